#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ui/SceneManager.h"

class FrameHandle;
class MapOptionsPanel;
class MusicControlPanel;
class QAbstractButton;
class QVBoxLayout;
class Services;
class Tween;
class UiServices;

// One page of the tutorial.
struct TutorialPage {
    QString icon;
    QString title;
    QString body;
};

// The title screen: where the game opens and where the world screen, the
// ending and the easter egg come back to. From here a new world begins, a
// save is loaded or deleted, the tutorial, the settings (with the music) and
// the credits are read. Everything is built anew on each entry, and the
// screen takes every mouse event over the window, so nothing falls through.
class MainMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr double TUTORIAL_SWIPE_THRESHOLD = 60.0;
    static constexpr std::array<int, 4> MAP_SIZES = {16, 20, 30, 50};
    // Offered beside the custom size, for worlds far larger than the screen.
    static constexpr std::array<int, 3> LARGE_MAP_SIZES = {100, 200, 512};
    static constexpr int TUTORIAL_PAGE_COUNT = 6;

    // The people behind the game, as the badges, credits and notice name them.
    // Their names are written in the player's script: in Chinese as they write
    // them, elsewhere romanised, so an English player can read and search them.
    static QString author_name();
    static QString inspiration_name();
    static QString production_credit();
    static QString rights_holder();
    // The badges' links are chosen when the game is built.
    static QUrl inspiration_url();
    static QUrl author_url();
    // A link a badge may promise and open: set, and well formed.
    static bool has_link(const QUrl& url);

    // In the language in force when asked.
    static std::array<TutorialPage, TUTORIAL_PAGE_COUNT> tutorial_pages();

    MainMenu(Services& services, UiServices& ui, SceneManager& scenes, QWidget* parent = nullptr);
    ~MainMenu() override;

    // --- what the controls do ---
    void start_new_world(int width, int height);
    void load_slot(int slot);
    void delete_slot(int slot);
    // "恢复上一个版本": the slot's newest readable backup back in its place.
    void restore_slot(int slot);
    // Menu card out, the panel in; only from the menu card.
    void open_panel(QWidget* panel);
    // The panel showing out, the menu card in.
    void back_to_menu();
    void open_save_panel();
    void open_tutorial();
    // One page on (+1) or back (-1), sliding; clamped, and nothing at an end.
    void go_to_page(int direction);
    // "下一步 →" and "完成": the next page, or out of the tutorial from the last.
    void tutorial_forward();
    void dismiss_notice();
    void rebuild_slot_list();

    // --- screen state ---
    int tutorial_page = 0;
    bool swipe_active = false;
    QPointF swipe_start;

    // How a badge's link is opened; the system's browser unless replaced.
    std::function<void(const QUrl&)> link_opener;

    // --- parts, for the panels' hosts and tests ---
    QWidget* menu_card() const { return menu_card_; }
    QWidget* size_card() const { return size_card_; }
    MapOptionsPanel* map_options() const { return map_options_; }
    QWidget* save_panel() const { return save_panel_; }
    QWidget* settings_panel() const { return settings_panel_; }
    QWidget* credits_panel() const { return credits_panel_; }
    QWidget* tutorial_panel() const { return tutorial_panel_; }
    QWidget* showing() const { return showing_; }
    QWidget* notice() const { return notice_; }
    QWidget* logo() const { return logo_; }
    QWidget* slot_list() const { return slot_list_; }
    QAbstractButton* peace_switch() const { return peace_switch_; }
    QPushButton* egg_button() const { return egg_; }
    QWidget* inspiration_badge() const { return badges_[0]; }
    QWidget* author_badge() const { return badges_[1]; }
    QLabel* tutorial_icon() const { return tut_icon_; }
    QLabel* tutorial_title() const { return tut_title_; }
    QLabel* tutorial_body() const { return tut_body_; }
    QPushButton* tutorial_prev() const { return tut_prev_; }
    QPushButton* tutorial_next() const { return tut_next_; }
    const std::vector<QLabel*>& tutorial_dots() const { return tut_dots_; }
    MusicControlPanel* music_controls() const { return music_controls_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Built in this order at creation.
    void build_background();
    void build_hero();
    void build_menu_card();
    void build_size_card();
    void build_credits_panel();
    void build_settings_panel();
    void build_save_panel();
    void build_tutorial_panel();
    void build_egg_button();
    void build_footer();
    void build_badges();
    void build_notice();

    void place_children();
    // One row of the slot list: what the slot holds and what can be done with it.
    QFrame* build_slot_row(int slot);
    void start_intro();
    void start_logo_float();
    void fit_logo(int room);
    void set_page_content();
    void leave_tutorial();
    // A centred glass panel of a fixed size with a title at its top.
    QFrame* make_panel(const QString& title, int width, int height, QVBoxLayout** layout);
    QPushButton* back_button(QWidget* parent, int height);
    void fade_to(SceneId scene);
    void dim_hero(bool dim);

    Services& services_;
    UiServices& ui_;
    SceneManager& scenes_;

    QPixmap background_;
    QPixmap background_scaled_;
    QPixmap backdrop_;  // the scaled picture with its shades
    QWidget* sparkles_ = nullptr;
    QWidget* hero_ = nullptr;
    QLabel* logo_ = nullptr;
    QPixmap logo_art_;  // the logo at its full height, before fitting it beside the menu
    QFrame* menu_card_ = nullptr;
    std::vector<QPointer<QWidget>> menu_items_;
    QFrame* size_card_ = nullptr;
    MapOptionsPanel* map_options_ = nullptr;
    QFrame* save_panel_ = nullptr;
    QWidget* slot_list_ = nullptr;
    QFrame* settings_panel_ = nullptr;
    QAbstractButton* peace_switch_ = nullptr;
    MusicControlPanel* music_controls_ = nullptr;
    QFrame* credits_panel_ = nullptr;
    QFrame* tutorial_panel_ = nullptr;
    QWidget* tut_block_ = nullptr;
    QLabel* tut_icon_ = nullptr;
    QLabel* tut_title_ = nullptr;
    QLabel* tut_body_ = nullptr;
    std::vector<QLabel*> tut_dots_;
    QPushButton* tut_prev_ = nullptr;
    QPushButton* tut_next_ = nullptr;
    QPushButton* egg_ = nullptr;
    QLabel* footer_ = nullptr;
    std::array<QWidget*, 2> badges_{};
    QPointer<QWidget> notice_;
    QWidget* notice_panel_ = nullptr;
    QWidget* showing_ = nullptr;
    bool notice_closing_ = false;

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::shared_ptr<Tween> hero_dim_;
};
