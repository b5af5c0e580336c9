#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class Services;
class Timer;
class Tween;
class UiServices;

// The upper part of the tool palette: the button that starts play mode and,
// while a nation is commanded, its name, the attack lock, the skill attack,
// piglin placing and command, the skills of its faction and the way back.
//
// It decides no rule. Buttons that need a target on the map only announce
// the wish (the world screen knows the target); the others call the world
// directly and log a refusal in the player's words. Cooldowns are read from
// the world on every refresh and never kept here.
class PlayModePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double SKILL_REFRESH = 0.25;
    static constexpr double PIGLIN_REFRESH = 1.0;
    static constexpr double CHOOSER_REFRESH = 2.5;
    static constexpr double SECTION_IN_TIME = 0.26;
    static constexpr double SECTION_OUT_TIME = 0.15;
    static constexpr double FACTION_SECTION_DELAY = 0.08;
    // Less than this left of a cooldown already counts as ready.
    static constexpr double READY_EPSILON = 0.05;

    // `palette` is the whole palette: the choosers fill only while it shows.
    PlayModePanel(Services& services, UiServices& ui, QWidget* palette, QWidget* parent = nullptr);
    ~PlayModePanel() override;

    void set_play_mode_ui(bool active, const QString& nation_name);
    void set_picking_hint(bool picking);
    // Shows a part of the palette with the kit's entry (after `delay`, the
    // part staying transparent meanwhile) or hides it after the kit's exit.
    void _set_section_visible(QWidget* part, bool visible, double delay = 0.0);

    // The work of the refresh timers, callable alone.
    void refresh_skills();
    void refresh_piglin_command();
    void refill_lapis_allies();
    void refill_emerald_allies();

    // --- parts, for whoever checks them ---
    QPushButton* play_button() const { return play_button_; }
    QLabel* play_hint() const { return play_hint_; }
    QWidget* playing_section() const { return playing_; }
    QLabel* playing_label() const { return playing_label_; }
    QPushButton* attack_lock() const { return attack_lock_; }
    QPushButton* skill_attack_button() const { return skill_button_; }
    QPushButton* piglin_place_toggle() const { return piglin_toggle_; }
    QWidget* piglin_command_card() const { return piglin_card_; }
    QPushButton* piglin_command_button() const { return piglin_button_; }
    QWidget* lapis_section() const { return lapis_; }
    QWidget* coal_section() const { return coal_; }
    QWidget* emerald_section() const { return emerald_; }
    QWidget* purpur_section() const { return purpur_; }
    QWidget* sculk_section() const { return sculk_; }
    QPushButton* water_button() const { return water_button_; }
    QPushButton* rain_button() const { return rain_button_; }
    QComboBox* lapis_ally_chooser() const { return lapis_allies_; }
    QPushButton* sharp_button() const { return sharp_button_; }
    QPushButton* protect_button() const { return protect_button_; }
    QPushButton* swift_sneak_button() const { return sneak_button_; }
    QPushButton* lava_button() const { return lava_button_; }
    QComboBox* emerald_ally_chooser() const { return emerald_allies_; }
    QPushButton* volunteer_button() const { return volunteer_button_; }
    QPushButton* crystal_button() const { return crystal_button_; }
    QPushButton* shrieker_button() const { return shrieker_button_; }
    QPushButton* catalyst_button() const { return catalyst_button_; }
    QPushButton* exit_button() const { return exit_button_; }

signals:
    void play_mode_pick_requested();
    void play_mode_exit_requested();
    void attack_mode_toggled(bool active);
    void skill_attack_requested();
    void piglin_mode_selected();
    void piglin_mode_deselected();
    void piglin_command_requested();
    void sculk_shrieker_requested();
    void sculk_catalyst_requested();

private:
    struct Fade {
        QPointer<QWidget> part;
        bool wanted = true;
        std::shared_ptr<Tween> anim;
        std::unique_ptr<Timer> delay;
    };

    void build();
    // Texts are sources (QT_TR_NOOP), so they follow a switch of language.
    QFrame* add_card(QVBoxLayout* into, const QString& name, const char* header = nullptr);
    // Accent style unless told otherwise; into the card's column unless a row is given.
    QPushButton* add_button(QWidget* card, const QString& name, const char* text, QBoxLayout* row = nullptr,
                            bool accent = true);
    QLabel* add_hint(QWidget* card, const char* text);
    QComboBox* add_chooser(QWidget* card, const QString& name);
    void build_lapis(QVBoxLayout* into);
    void build_coal(QVBoxLayout* into);
    void build_emerald(QVBoxLayout* into);
    void build_purpur(QVBoxLayout* into);
    void build_sculk(QVBoxLayout* into);
    void apply_attack_lock(bool locked);
    void refill(QComboBox* chooser, QWidget* section, const std::vector<int>& nations);
    // The chooser's nation, or -1 when it is empty or has no selection.
    static int chosen(const QComboBox* chooser);
    Fade& fade_of(QWidget* part);
    // Shows "label" or, while more than READY_EPSILON remains, the cooldown
    // text with the whole seconds left, disabled.
    static void show_cooldown(QPushButton* button, double remaining, const QString& ready_text,
                              const QString& cooling_format);

    Services& services_;
    UiServices& ui_;
    QPointer<QWidget> palette_;

    QPushButton* play_button_ = nullptr;
    QLabel* play_hint_ = nullptr;
    QWidget* playing_ = nullptr;
    QLabel* playing_label_ = nullptr;
    QPushButton* attack_lock_ = nullptr;
    QPushButton* skill_button_ = nullptr;
    QPushButton* piglin_toggle_ = nullptr;
    QWidget* piglin_card_ = nullptr;
    QPushButton* piglin_button_ = nullptr;
    QWidget* lapis_ = nullptr;
    QWidget* coal_ = nullptr;
    QWidget* emerald_ = nullptr;
    QWidget* purpur_ = nullptr;
    QWidget* sculk_ = nullptr;
    QPushButton* water_button_ = nullptr;
    QPushButton* rain_button_ = nullptr;
    QComboBox* lapis_allies_ = nullptr;
    QPushButton* sharp_button_ = nullptr;
    QPushButton* protect_button_ = nullptr;
    QPushButton* sneak_button_ = nullptr;
    QPushButton* lava_button_ = nullptr;
    QComboBox* emerald_allies_ = nullptr;
    QPushButton* volunteer_button_ = nullptr;
    QPushButton* crystal_button_ = nullptr;
    QPushButton* shrieker_button_ = nullptr;
    QPushButton* catalyst_button_ = nullptr;
    QPushButton* exit_button_ = nullptr;
    QString nation_name_;
    bool picking_ = false;

    std::vector<std::unique_ptr<Fade>> fades_;
    std::unique_ptr<Timer> skill_timer_;
    std::unique_ptr<Timer> piglin_timer_;
    std::unique_ptr<Timer> lapis_timer_;
    std::unique_ptr<Timer> emerald_timer_;
};
