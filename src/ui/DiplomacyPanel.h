#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>

#include "ui/LongPressDrag.h"
#include "world/Relation.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class Services;
class Timer;
class Tween;
class UiServices;

// A testing tool at the left edge of the world screen: pick any two nations
// and force their relation, then read what it became. Forcing goes through
// the world's own relation change, so every consequence (and every refusal)
// follows as for any other change.
//
// It covers its parent but takes the mouse only on its tab and its body. It
// keeps working while the game is paused: the list refresh runs on game time
// that ignores the pause, the slides and the grip on real time.
class DiplomacyPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PANEL_WIDTH = 240;
    static constexpr double LONG_PRESS_TIME = 0.35;
    static constexpr double DRAG_CANCEL_DIST = 10.0;
    static constexpr double REFRESH_PERIOD = 2.5;
    static constexpr int BODY_LEFT = 16;
    static constexpr int BODY_TOP = 96;
    static constexpr int BODY_BOTTOM = 16;
    // A dropped body keeps at least this much of itself in the window.
    static constexpr int MIN_BODY_HEIGHT = 160;

    DiplomacyPanel(Services& services, UiServices& ui, QWidget* parent = nullptr);
    ~DiplomacyPanel() override;

    void toggle_panel();
    // Fills both pickers from the nations that hold land, keeping each
    // picker's nation when it is still there.
    void refresh_lists();
    // War, alliance or neutrality between the two picked nations.
    void force_relation(Relation relation);

    bool is_open() const { return open_; }
    bool grip_dragging() const { return grip_drag_ && grip_drag_->dragging(); }
    QWidget* body() const { return body_; }
    QWidget* grip() const { return grip_; }
    QPushButton* toggle_tab() const { return tab_; }
    QPushButton* close_button() const { return close_; }
    QComboBox* picker_a() const { return picker_a_; }
    QComboBox* picker_b() const { return picker_b_; }
    QLabel* status_label() const { return status_; }
    QPushButton* war_button() const { return war_; }
    QPushButton* ally_button() const { return ally_; }
    QPushButton* neutral_button() const { return neutral_; }
    QPushButton* refresh_button() const { return refresh_; }
    // Where the body rests: at the left edge, or where it was last dropped,
    // always inside the panel's area.
    QPoint body_place() const;
    // Room kept free below the body for the controls of the corner under it.
    void set_bottom_reserve(int pixels);

signals:
    // A relation forced from the editor, for the undo of edits.
    void relation_forced(int a, int b, Relation before, Relation after);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_body();
    QPushButton* body_button(const char* text, const char* name);  // a QT_TR_NOOP source
    void place();
    void update_mask();
    void update_status();
    void flip_arrow();
    void on_grip_drag_started();
    void on_grip_dropped();
    void scale_body(double to, double duration);

    Services& services_;
    UiServices& ui_;

    bool open_ = true;
    QWidget* body_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* grip_ = nullptr;
    QPushButton* tab_ = nullptr;
    QPushButton* close_ = nullptr;
    QComboBox* picker_a_ = nullptr;
    QComboBox* picker_b_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* war_ = nullptr;
    QPushButton* ally_ = nullptr;
    QPushButton* neutral_ = nullptr;
    QPushButton* refresh_ = nullptr;

    bool dropped_ = false;
    QPoint dropped_at_;
    int bottom_reserve_ = BODY_BOTTOM;

    LongPressDrag* grip_drag_ = nullptr;

    std::unique_ptr<Timer> refresh_timer_;
    std::shared_ptr<Tween> slide_;
    std::shared_ptr<Tween> flip_;
    std::shared_ptr<Tween> grip_anim_;
    // Tells a closing slide's end that a later toggle has taken over.
    int slide_generation_ = 0;
};
