#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "world/Faction.h"
#include "world/GridPos.h"

class AllianceRenameDialog;
class PlayerMode;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class Services;
class Timer;
class Tween;
class UiServices;

// The modal card with everything about one nation. It keeps no game state:
// each show reads the world afresh, and every action either calls into the
// world or asks the world screen (removal, travel) and then shows the nation
// again so the card follows the outcome. It never refreshes on its own.
//
// The panel covers its parent; while closed it is hidden, and while open its
// backdrop takes every click outside the card so the world gets none.
class CountryDetailPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int CARD_WIDTH = 400;
    static constexpr int CARD_HEIGHT = 540;
    static constexpr double COUNT_UP_TIME = 0.45;

    CountryDetailPanel(Services& services, UiServices& ui, QWidget* parent = nullptr);
    ~CountryDetailPanel() override;

    // Fills every row for the nation and opens the card if it is closed; a
    // nation the world does not know leaves everything as it was.
    void show_nation(int nation_id);
    // The nation holding the square, with the square's history in its own
    // section (the square that was double-clicked).
    void show_square(int nation_id, int dim, GridPos pos);
    // Closes with the exit effects; nothing when already closed or closing.
    void hide_panel();
    // Gone at once, without effects (the world reset covers the screen).
    void hide_immediately();

    int current_nation() const { return current_nation_; }
    // Open, or opening; a closing card no longer counts.
    bool is_open() const { return open_; }

    // --- the card's parts, for whoever checks them ---
    QWidget* backdrop() const { return backdrop_; }
    QFrame* card() const { return card_; }
    QLabel* portrait() const { return portrait_; }
    QLabel* flag() const { return flag_; }
    QLabel* name_label() const { return name_label_; }
    QLabel* faction_pill() const { return pill_; }
    QPushButton* close_button() const { return close_button_; }
    QLabel* attack_label() const { return attack_value_; }
    QLabel* defense_label() const { return defense_value_; }
    QLabel* population_label() const { return population_value_; }
    QLabel* land_label() const { return land_value_; }
    QWidget* emerald_row() const { return emerald_row_; }
    QLabel* emerald_label() const { return emerald_value_; }
    QWidget* swift_sneak_row() const { return swift_row_; }
    QLabel* swift_sneak_label() const { return swift_value_; }
    QLabel* ability_title() const { return ability_title_; }
    QLabel* ability_desc() const { return ability_desc_; }
    QWidget* alliance_row() const { return alliance_row_; }
    QLabel* alliance_label() const { return alliance_label_; }
    QPushButton* rename_button() const { return rename_button_; }
    QLabel* allies_label() const { return allies_label_; }
    QLabel* neutrals_label() const { return neutrals_label_; }
    QWidget* wars_list() const { return wars_list_; }
    QWidget* diplomacy_section() const { return diplomacy_section_; }
    QLabel* favorability_label() const { return favorability_label_; }
    // "⚔ 宣战", "🕊 求和", "🤝 结盟", "💚 增进关系", "💢 破坏关系", in that order.
    const std::vector<QPushButton*>& diplomacy_buttons() const { return diplomacy_buttons_; }
    QPushButton* portal_button() const { return portal_button_; }
    QPushButton* end_portal_button() const { return end_portal_button_; }
    QPushButton* remove_button() const { return remove_button_; }
    QWidget* square_section() const { return square_section_; }
    QLabel* square_holder_label() const { return square_holder_; }
    QLabel* square_history_label() const { return square_history_; }
    QPushButton* chronicle_button() const { return chronicle_button_; }
    // The open rename dialog, if any.
    AllianceRenameDialog* rename_dialog() const;
    // The items that come in one after another when the card opens.
    const std::vector<QPointer<QWidget>>& content_items() const { return items_; }

signals:
    void remove_requested(int nation_id);
    void teleport_requested(int nation_id);
    void teleport_end_requested(int nation_id);
    // The world chronicle asked for, from the square's section.
    void chronicle_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* build_header(QWidget* parent);
    QWidget* build_stats(QWidget* parent);
    QWidget* build_ability(QWidget* parent);
    QWidget* build_alliance_row(QWidget* parent);
    QWidget* build_relations(QWidget* parent);
    QWidget* build_diplomacy(QWidget* parent);
    QWidget* build_square(QWidget* parent);
    void fill_nation(int nation_id);
    void fill_square(int nation_id);
    QPushButton* make_button(const QString& text, QWidget* parent, bool accent = false, int height = 40);
    // A button that plays the click before its action.
    void on_press(QPushButton* button, std::function<void()> action);

    void fill_portal_buttons(int nation_id);
    void fill_images(const QString& leader, const QString& texture);
    void fill_numbers(int nation_id, bool reshow);
    void fill_faction_rows(int nation_id, Faction faction);
    void fill_relations(int nation_id);
    void fill_diplomacy(int nation_id);
    void refit_content();
    void open_card();
    void finish_close();
    void return_focus();
    void place_card();

    // Gives the player's order about the nation on the card; the world
    // checks it and may refuse.
    void diplomacy_action(bool (PlayerMode::*order)(int));
    void ceasefire(int enemy_id);
    void open_rename_dialog();

    Services& services_;
    UiServices& ui_;

    int current_nation_ = -1;
    double prev_attack_ = -1.0;
    double prev_defense_ = -1.0;
    double prev_population_ = -1.0;
    double prev_land_ = -1.0;
    bool open_ = false;

    QWidget* backdrop_ = nullptr;
    QFrame* card_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* portrait_ = nullptr;
    QLabel* flag_ = nullptr;
    QLabel* name_label_ = nullptr;
    QLabel* pill_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QLabel* attack_value_ = nullptr;
    QLabel* defense_value_ = nullptr;
    QLabel* population_value_ = nullptr;
    QLabel* land_value_ = nullptr;
    QWidget* emerald_row_ = nullptr;
    QLabel* emerald_value_ = nullptr;
    QWidget* swift_row_ = nullptr;
    QLabel* swift_value_ = nullptr;
    QLabel* ability_title_ = nullptr;
    QLabel* ability_desc_ = nullptr;
    QWidget* alliance_row_ = nullptr;
    QLabel* alliance_label_ = nullptr;
    QPushButton* rename_button_ = nullptr;
    QLabel* allies_label_ = nullptr;
    QLabel* neutrals_label_ = nullptr;
    QWidget* wars_list_ = nullptr;
    QVBoxLayout* wars_layout_ = nullptr;
    QWidget* diplomacy_section_ = nullptr;
    QLabel* favorability_label_ = nullptr;
    std::vector<QPushButton*> diplomacy_buttons_;
    QPushButton* portal_button_ = nullptr;
    QPushButton* end_portal_button_ = nullptr;
    QPushButton* remove_button_ = nullptr;
    QWidget* square_section_ = nullptr;
    QLabel* square_title_ = nullptr;
    QLabel* square_holder_ = nullptr;
    QLabel* square_history_ = nullptr;
    QPushButton* chronicle_button_ = nullptr;
    bool has_square_ = false;
    int square_dim_ = 0;
    GridPos square_pos_{};
    QPointer<AllianceRenameDialog> rename_dialog_;
    std::vector<QPointer<QWidget>> items_;

    // The frame after opening, when the layout has settled; and the end of
    // the card's exit. Both on real time, so they run while paused.
    std::unique_ptr<Timer> settle_timer_;
    std::unique_ptr<Timer> close_timer_;
    // The exit's tweens, stopped when the card opens again before they end.
    std::vector<std::shared_ptr<Tween>> exit_anims_;
    // One count-up per headline number, so a new one replaces the old.
    std::array<std::shared_ptr<Tween>, 4> count_anims_;
};
