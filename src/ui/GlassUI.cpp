/*
 * Builds the glass look of widgets and runs the animations on them. Looks go out in two ways:
 * buttons and choosers get Qt style sheets, while panels and cards hand a StyleBox to the widget's
 * WidgetFx, which also holds the opacity, scale, offset and rotation the animations write. An
 * animation is put together in start(), which stores the tween in the widget's GlassState, a child
 * object that dies with the widget. Where something must happen on time even if the tween's clock
 * stands still, after_real adds a one-shot timer on the real clock. Button feedback has a slot of
 * its own in GlassState, so a new one replaces the last.
 */
#include "ui/GlassUI.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPixmapCache>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "engine/Tween.h"
#include "ui/PanelFit.h"
#include "ui/UISound.h"

// What the kit remembers about a widget it has touched: whether its feedback
// is wired and allowed, the one feedback animation running on it, the looks
// it was given, and the animations and timers it started for it (which end
// with the widget).
class GlassState : public QObject {
    Q_OBJECT
public:
    // Being a child of the widget is what ties the lifetimes together: deleting the widget deletes
    // this record, and with it the tweens and timers it holds.
    explicit GlassState(QWidget* widget) : QObject(widget), widget_(widget) {}

    // Looks among direct children only, so a panel does not pick up the record of a button inside
    // it. Gives null for a null widget or one the kit has not touched.
    static GlassState* find(const QWidget* w) {
        return w ? w->findChild<GlassState*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    static GlassState* of(QWidget* w) {
        if (auto* s = find(w)) return s;
        return new GlassState(w);
    }

    // Finished tweens are dropped on the way in, so a widget animated again and again does not
    // gather them. A caller that wants to use a finished tween must hold its own shared pointer.
    void keep(GlassUI::Anim tween) {
        std::erase_if(anims, [](const GlassUI::Anim& t) { return !t->is_running(); });
        anims.push_back(std::move(tween));
    }
    void keep(std::unique_ptr<Timer> timer) {
        std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return !t->is_running(); });
        timers.push_back(std::move(timer));
    }

    // Hovering is noted even while feedback is disabled, because the released handler in
    // style_button reads it to choose the size to return to. Leaving shrinks the widget in either
    // case, so one disabled while enlarged is not left that way. The event is passed on, and the
    // button still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && kit) {
            if (event->type() == QEvent::Enter) {
                hovered = true;
                if (!feedback_disabled) kit->feedback(widget_, 1.045, 0.16, QEasingCurve::OutBack);
            } else if (event->type() == QEvent::Leave) {
                hovered = false;
                kit->feedback(widget_, 1.0, 0.2, QEasingCurve::OutBack);
            }
        }
        return QObject::eventFilter(watched, event);
    }

    // Null until style_button wires the widget; the event filter does nothing before that.
    GlassUI* kit = nullptr;
    bool wired = false;
    bool feedback_disabled = false;
    bool hovered = false;
    // Kept apart from anims so that feedback() can stop exactly this one and leave a running
    // entrance or shake alone.
    GlassUI::Anim feedback;
    ButtonLook look;
    std::vector<GlassUI::Anim> anims;
    std::vector<std::unique_ptr<Timer>> timers;

private:
    // The parent, which owns this object, so the bare pointer is valid as long as the record is.
    QWidget* widget_;
};

namespace {

using Setter = Tween::Setter;
using Getter = Tween::Getter;
using W = QPointer<QWidget>;

// Serves the free functions here; inside GlassUI's own methods the name finds the static member
// instead.
QColor white(double alpha) {
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, static_cast<float>(alpha));
}

// Replaces the colour's alpha rather than multiplying it, on a copy.
QColor with_alpha(QColor c, double alpha) {
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The WidgetFx values as tween setters and getters; a widget that is gone
// takes the writes silently.
Setter set_opacity(W w) {
    return [w](double v) {
        if (w) WidgetFx::of(w)->set_opacity(v);
    };
}
Getter get_opacity(W w) {
    return [w] { return w ? WidgetFx::of(w)->opacity() : 0.0; };
}
Setter set_scale(W w) {
    return [w](double v) {
        if (w) WidgetFx::of(w)->set_scale(v);
    };
}
// Reads the horizontal scale alone and lets it stand for both axes, also where toast_in has set
// the two apart.
Getter get_scale(W w) {
    return [w] { return w ? WidgetFx::of(w)->scale_x() : 1.0; };
}
Setter set_scale_x(W w) {
    return [w](double v) {
        if (w) WidgetFx::of(w)->set_scale_x(v);
    };
}
Setter set_scale_y(W w) {
    return [w](double v) {
        if (w) WidgetFx::of(w)->set_scale_y(v);
    };
}
Setter set_offset_x(W w) {
    return [w](double v) {
        if (w) WidgetFx::of(w)->set_offset_x(v);
    };
}
Getter get_offset_x(W w) {
    return [w] { return w ? WidgetFx::of(w)->offset().x() : 0.0; };
}
Setter set_offset_y(W w) {
    return [w](double v) {
        if (w) WidgetFx::of(w)->set_offset_y(v);
    };
}
Getter get_offset_y(W w) {
    return [w] { return w ? WidgetFx::of(w)->offset().y() : 0.0; };
}
Setter set_rotation(W w) {
    return [w](double v) {
        if (w) WidgetFx::of(w)->set_rotation(v);
    };
}

// A zero direction stays zero instead of dividing by zero, so a slide without a direction only
// fades and scales in place. For example (3, 4) has length 5 and gives (0.6, 0.8).
QPointF normalised(QPointF d) {
    const double len = std::hypot(d.x(), d.y());
    return len > 0.0 ? d / len : QPointF();
}

// Stepping by the total duration covers whatever is left, however far the tween has come, so it
// ends in this one call. A tween that is already gone or no longer running is left alone.
void finish_now(const std::weak_ptr<Tween>& weak) {
    if (auto t = weak.lock(); t && t->is_running()) t->step(t->total_duration());
}

// Searches nested layouts too, since a widget in a row inside a column is an item of the row, not
// of the column.
bool layout_holds(const QLayout* layout, const QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && layout_holds(item->layout(), w)) return true;
    }
    return false;
}

bool placed_by_layout(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && layout_holds(parent->layout(), w);
}

// Written as #AARRGGBB, the order in which Qt style sheets read eight digits: opaque white is
// #ffffffff.
QString css(const QColor& c) {
    return c.name(QColor::HexArgb);
}

// Carries over fill, radius, border and padding; the shadow fields have no part in the sheet.
// Padding goes in CSS order, top, right, bottom, left, whereas QMargins is built left, top, right,
// bottom: the accent button's QMargins(14, 9, 14, 9) becomes 9px 14px 9px 14px.
QString box_css(const StyleBox& b) {
    QString s = QString("background-color: %1; border-radius: %2px; ").arg(css(b.bg)).arg(b.radius);
    if (b.border_width > 0) {
        s += QString("border: %1px solid %2; ").arg(b.border_width).arg(css(b.border));
    } else {
        s += "border: none; ";
    }
    const QMargins m = b.margins;
    s += QString("padding: %1px %2px %3px %4px; ").arg(m.top()).arg(m.right()).arg(m.bottom()).arg(m.left());
    return s;
}

// An unset box or font is left out of the rule, so that property falls back to an earlier rule
// that matches. With neither set there is no rule at all.
QString rule(const char* state, const std::optional<StyleBox>& box, const std::optional<QColor>& font) {
    if (!box && !font) return {};
    QString body;
    if (box) body += box_css(*box);
    if (font) body += QString("color: %1; ").arg(css(*font));
    return QString("QAbstractButton%1 { %2}\n").arg(state, body);
}

// Later rules win, so a hovered button that is also focused shows its hover
// look, and a held or toggled-on one its pressed look.
QString button_sheet(const ButtonLook& l) {
    QString s;
    s += rule("", l.normal, l.font);
    // No text colour is given for focus, so a focused button keeps the normal one.
    s += rule(":focus", l.focus, std::nullopt);
    s += rule(":hover", l.hover, l.font_hover);
    s += rule(":checked", l.pressed, l.font_pressed);
    s += rule(":pressed", l.pressed, l.font_pressed);
    // The interface's usual dimmed text for a button that cannot be used.
    s += QString("QAbstractButton:disabled { color: %1; }\n").arg(css(white(0.45)));
    return s;
}

}  // namespace

// The engine is held by reference and later passed to every tween and timer, so it must outlive
// them. The cache limit counts kilobytes, making 64 * 1024 equal 64 MB; it belongs to the whole
// application and is only ever raised here.
GlassUI::GlassUI(Engine& engine, UISound* sound, Clock clock) : engine_(engine), sound_(sound), clock_(clock) {
    // Panels at rest are drawn from pictures Qt keeps in its pixmap cache
    // (see WidgetFx); the default room, 10 MB, holds fewer than a screen's
    // panels at a high device scale, and an evicted picture is drawn again.
    if (QPixmapCache::cacheLimit() < 64 * 1024) QPixmapCache::setCacheLimit(64 * 1024);
}

// --- styles ---------------------------------------------------------------

StyleBox GlassUI::panel_stylebox(double bg_alpha, int radius) {
    StyleBox b;
    b.bg = with_alpha(GLASS_BG, bg_alpha);
    b.radius = radius;
    b.border_width = 1;
    b.border = GLASS_BORDER;
    b.shadow = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.32f);
    b.shadow_size = 22;
    b.shadow_offset = QPoint(0, 8);
    b.margins = QMargins(4, 4, 4, 4);
    return b;
}

StyleBox GlassUI::button_stylebox(double bg_alpha, int radius) {
    StyleBox b;
    b.bg = white(bg_alpha);
    b.radius = radius;
    b.border_width = 1;
    b.border = white(0.12);
    return b;
}

StyleBox GlassUI::accent_button_stylebox(double bg_alpha, int radius) {
    StyleBox b;
    b.bg = with_alpha(ACCENT, bg_alpha);
    b.radius = radius;
    b.margins = QMargins(14, 9, 14, 9);
    return b;
}

// The box's margins also become the panel's contents margins, which keeps a layout inside 4 pixels
// off the edge. Calling it again replaces both.
void GlassUI::apply_panel(QWidget* panel, double bg_alpha, int radius) {
    if (!panel) return;
    const StyleBox box = panel_stylebox(bg_alpha, radius);
    WidgetFx::of(panel)->set_background(box);
    panel->setContentsMargins(box.margins);
}

void GlassUI::apply_card(QWidget* control, double bg_alpha, int radius) {
    if (!control) return;
    StyleBox box;
    box.bg = white(bg_alpha);
    box.radius = radius;
    // The margins are set only if the control has its layout by now, so install the layout before
    // calling this.
    if (control->layout()) {
        box.margins = QMargins(2, 2, 2, 2);
        control->setContentsMargins(box.margins);
    }
    WidgetFx::of(control)->set_background(box);
}

QFrame* GlassUI::sub_card(int radius, double bg_alpha, QWidget* parent) {
    auto* card = new QFrame(parent);
    // The layout has to exist before apply_card, which gives its 2 pixel margins only to a control
    // that has one. The layout's own margins are zero, so those 2 pixels are the whole inset.
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    apply_card(card, bg_alpha, radius);
    return card;
}

QLabel* GlassUI::section_header(const QString& text, int font_size, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(font_size);
    label->setFont(f);
    label->setWordWrap(true);
    // This is the same opacity the animations write: animate_in on a header would leave it at 1.0,
    // not 0.85.
    WidgetFx::of(label)->set_opacity(0.85);
    return label;
}

QFrame* GlassUI::separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName("separator");
    line->setFixedHeight(1);
    line->setStyleSheet("background: rgba(255,255,255,30);");
    return line;
}

QLabel* GlassUI::hint_label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet("color: rgba(255,255,255,150); font-size: 11px;");
    return l;
}

// Meant for an event filter that sees events of many objects. It gives the key event only if it
// was sent to a widget in the overlay's own window, and null otherwise, so keys typed in another
// window are not taken. ShortcutOverride counts as well as KeyPress, because Qt sends it first, to
// ask whether a widget wants the key before a shortcut gets it.
const QKeyEvent* GlassUI::window_key(const QWidget* overlay, QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return nullptr;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != overlay->window()) return nullptr;
    // Qt delivers both accepted types as QKeyEvent, which the static cast relies on.
    return static_cast<const QKeyEvent*>(event);
}

// A mask cuts off both drawing and pointer input outside it, so clicks beside the button reach the
// widgets below. While the backdrop is up the overlay must cover everything, and the mask is
// lifted. Call it again whenever the button moves or the backdrop is shown or hidden, as the
// region is a fixed copy.
void GlassUI::mask_to_button(QWidget* overlay, const QWidget* button, const QWidget* backdrop) {
    if (backdrop && backdrop->isVisibleTo(overlay)) {
        overlay->clearMask();
        return;
    }
    constexpr int room = 8;
    // geometry() is in the coordinates of the button's parent, so the button must be a direct
    // child of the overlay. A 40 by 30 button at (100, 10) gives a region of 56 by 46 at (92, 2).
    overlay->setMask(QRegion(button->geometry().adjusted(-room, -room, room, room)));
}

QLabel* GlassUI::plain_label(const QString& text, int pixel_size, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(parent);
    // QLabel otherwise guesses the format and would take text with tags in it for rich text; this
    // shows it as written.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    QFont f = l->font();
    f.setPixelSize(pixel_size);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css_rgba(colour)));
    return l;
}

// Alpha goes out as a whole number from 0 to 255, like the other channels, not as a fraction.
QString GlassUI::css_rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor GlassUI::white(double alpha) {
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, static_cast<float>(alpha));
}

void GlassUI::style_chooser(QComboBox* chooser) {
    if (!chooser) return;
    auto* list = new QListView(chooser);
    // setView moves the list into the combo box's popup container. The last line here depends on
    // that: before this call the list's parent is the chooser, and styling the parent would
    // overwrite the chooser's own sheet.
    chooser->setView(list);
    PanelFit::keep_popup_in_window(chooser);
    chooser->setStyleSheet(
        "QComboBox { color: white; background: rgba(255,255,255,20); border: 1px solid rgba(255,255,255,40);"
        " border-radius: 10px; padding: 4px 10px; min-height: 24px; }"
        "QComboBox:hover { background: rgba(255,255,255,36); }"
        "QComboBox::drop-down { border: none; width: 20px; }"
        "QComboBox QAbstractItemView { color: white; background: rgb(30,32,38); border: 1px solid rgba(255,255,255,40);"
        " selection-background-color: rgba(10,132,255,200); outline: none; }");
    // The open list is a window of its own and takes no look from the box.
    list->setStyleSheet(
        "QListView { color: white; background: rgb(30,32,38); border: 1px solid rgba(255,255,255,45);"
        " border-radius: 6px; outline: none; padding: 2px; }"
        "QListView::item { padding: 4px 8px; border-radius: 4px; }"
        "QListView::item:hover { background: rgba(255,255,255,30); }"
        "QListView::item:selected { background: rgba(10,132,255,200); }");
    if (QWidget* popup = list->parentWidget()) popup->setStyleSheet("background: rgb(30,32,38); border: none;");
}

// Focus has the same box as normal, so keyboard focus does not show. The pressed font is left
// unset, which style_button relies on when it puts an earlier one back.
ButtonLook GlassUI::plain_look(int radius) {
    ButtonLook l;
    l.normal = button_stylebox(0.07, radius);
    l.hover = button_stylebox(0.16, radius);
    l.pressed = button_stylebox(0.24, radius);
    l.focus = button_stylebox(0.07, radius);
    l.font = white(0.92);
    l.font_hover = white(1.0);
    return l;
}

// Gives the sheet alone, for buttons that should have the look without the hover and press
// animation.
QString GlassUI::plain_button_sheet(int radius) {
    return button_sheet(plain_look(radius));
}

// May be called again to change the look; the sheet is rebuilt each time, but the filter and
// signals are wired only once. The handlers hold a pointer to this kit, so it must outlive the
// buttons it has styled.
void GlassUI::style_button(QAbstractButton* button, int radius, bool accent) {
    if (!button) return;
    GlassState* st = GlassState::of(button);
    ButtonLook& l = st->look;
    if (accent) {
        l.normal = accent_button_stylebox(0.92, radius);
        l.hover = accent_button_stylebox(1.0, radius);
        l.pressed = accent_button_stylebox(0.78, radius);
        l.focus = accent_button_stylebox(0.92, radius);
        l.font = white(0.98);
        l.font_hover = white(1.0);
        l.font_pressed = white(0.9);
    } else {
        // A button once accented keeps its pressed text, as it always has.
        const std::optional<QColor> pressed_font = l.font_pressed;
        l = plain_look(radius);
        l.font_pressed = pressed_font;
    }
    button->setStyleSheet(button_sheet(l));

    if (st->wired) return;
    st->wired = true;
    st->kit = this;
    button->installEventFilter(st);
    QObject::connect(button, &QAbstractButton::pressed, st,
                     [this, button] { feedback(button, 0.93, 0.07, QEasingCurve::OutSine); });
    // Springs back to the hover size if the pointer is still on the button, otherwise to its
    // natural size.
    QObject::connect(button, &QAbstractButton::released, st, [this, button, st] {
        feedback(button, st->hovered ? 1.045 : 1.0, 0.22, QEasingCurve::OutElastic);
    });
}

QPushButton* GlassUI::row_button(const QString& text, int height, bool accent, int radius, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setMinimumHeight(height);
    if (sound_) {
        // The handler copies the pointer rather than this kit, so the sound object must outlive
        // the button. Without a sound object the button is silent.
        UISound* sound = sound_;
        QObject::connect(button, &QPushButton::pressed, button, [sound] { sound->play_click(); });
    }
    style_button(button, radius, accent);
    return button;
}

ButtonLook GlassUI::button_look(const QAbstractButton* button) {
    const GlassState* st = GlassState::find(button);
    return st ? st->look : ButtonLook{};
}

// The running feedback is stopped first, or two tweens would write the same scale. The new one
// sets out from the current scale, so a press in the middle of the hover growth does not jump.
void GlassUI::feedback(QWidget* control, double to, double duration, QEasingCurve::Type curve) {
    GlassState* st = GlassState::of(control);
    if (st->feedback) st->feedback->stop();
    auto t = std::make_shared<Tween>(engine_, clock_);
    const W w(control);
    t->property(get_scale(w), set_scale(w), to, duration, curve);
    st->feedback = t;
    t->play();
}

// Disabling also settles a control that is enlarged at the moment. Enabling starts nothing: hover
// growth returns the next time the pointer enters.
void GlassUI::set_interactive_enabled(QWidget* control, bool enabled) {
    if (!control) return;
    GlassState* st = GlassState::of(control);
    st->feedback_disabled = !enabled;
    if (!enabled) feedback(control, 1.0, 0.15, QEasingCurve::InOutSine);
}

// --- animations -----------------------------------------------------------

GlassUI::Anim GlassUI::start(QWidget* owner, const std::function<void(Tween&)>& build) {
    // build runs at once, before this returns, so it may capture the caller's locals by reference.
    // The setters and getters it hands to the tween run later and must capture by value, as the
    // QPointer ones do. Both the record and the caller share the tween.
    auto t = std::make_shared<Tween>(engine_, clock_);
    build(*t);
    GlassState::of(owner)->keep(t);
    t->play();
    return t;
}

void GlassUI::after_real(QWidget* item, double seconds, Done fn) {
    // Only a widget on a shown window is part of the interface on screen.
    if (!item->window()->isVisible()) return;
    // fn is lost in two cases: the window was not visible, where the method has already returned,
    // or the item is deleted before the time is up, taking its timer along. Do not put work in fn
    // that must happen regardless.
    auto timer = std::make_unique<Timer>(engine_, Clock::Real, std::move(fn));
    timer->set_one_shot(true);
    timer->start(seconds);
    GlassState::of(item)->keep(std::move(timer));
}

// The start values are written before the tween plays, so the item is not seen at full strength
// first. The fade ends before the growth does: with a duration of 1.0 it is done at 0.7, while the
// scale overshoots and settles until 1.0.
GlassUI::Anim GlassUI::animate_in(QWidget* item, double duration) {
    if (!item) return {};
    const W w(item);
    WidgetFx* fx = WidgetFx::of(item);
    fx->set_opacity(0.0);
    fx->set_scale(0.88);
    Anim anim = start(item, [&](Tween& t) {
        t.property(set_opacity(w), 0.0, 1.0, 0.7 * duration, QEasingCurve::OutSine);
        t.parallel().property(set_scale(w), 0.88, 1.0, duration, QEasingCurve::OutBack);
    });
    // Guarantees the end state when the clock of the tween stands still. The
    // tween is run to its end rather than dropped, so whoever waits for it
    // still hears that it finished.
    std::weak_ptr<Tween> weak = anim;
    after_real(item, duration, [w, weak] {
        finish_now(weak);
        if (!w) return;
        // Set outright as well, for a tween that was stopped midway, which finish_now does not
        // touch.
        WidgetFx::of(w)->set_opacity(1.0);
        WidgetFx::of(w)->set_scale(1.0);
    });
    return anim;
}

// Starts from the present opacity and scale, so it can take over from an unfinished animate_in
// without a jump. It only makes the item invisible; hiding or deleting it is left to on_done,
// which runs under the conditions of after_real.
GlassUI::Anim GlassUI::animate_out(QWidget* item, double duration, Done on_done) {
    if (!item) return {};
    const W w(item);
    Anim anim = start(item, [&](Tween& t) {
        t.property(get_opacity(w), set_opacity(w), 0.0, duration, QEasingCurve::InQuad);
        t.parallel().property(get_scale(w), set_scale(w), 0.92, duration, QEasingCurve::InQuad);
    });
    if (on_done) after_real(item, duration, std::move(on_done));
    return anim;
}

// The widget starts away from its place along direction and moves to offset zero, so an offset it
// had before is lost. Direction (0, 2) with distance 30 starts it at (0, 30), as only the
// direction's angle counts.
GlassUI::Anim GlassUI::animate_in_slide(QWidget* control, QPointF direction, double distance, double duration) {
    if (!control) return {};
    const W w(control);
    // The resting place is where the layout put the widget: no offset.
    const QPointF from = normalised(direction) * distance;
    WidgetFx* fx = WidgetFx::of(control);
    fx->set_opacity(0.0);
    fx->set_offset(from);
    fx->set_scale(0.96);
    Anim anim = start(control, [&](Tween& t) {
        t.property(set_opacity(w), 0.0, 1.0, 0.75 * duration, QEasingCurve::OutSine);
        t.parallel().property(set_offset_x(w), from.x(), 0.0, duration, QEasingCurve::OutBack);
        t.parallel().property(set_offset_y(w), from.y(), 0.0, duration, QEasingCurve::OutBack);
        t.parallel().property(set_scale(w), 0.96, 1.0, duration, QEasingCurve::OutBack);
    });
    std::weak_ptr<Tween> weak = anim;
    after_real(control, duration, [w, weak] {
        finish_now(weak);
        if (!w) return;
        WidgetFx* f = WidgetFx::of(w);
        f->set_opacity(1.0);
        f->set_offset(QPointF());
        f->set_scale(1.0);
    });
    return anim;
}

// direction points the way the widget leaves. It ends transparent and still offset, and needs both
// reset before it can be seen again, which animate_in_slide does.
GlassUI::Anim GlassUI::animate_out_slide(QWidget* control, QPointF direction, double distance, double duration,
                                         Done on_done) {
    if (!control) return {};
    const W w(control);
    const QPointF to = normalised(direction) * distance;
    Anim anim = start(control, [&](Tween& t) {
        t.property(get_opacity(w), set_opacity(w), 0.0, duration, QEasingCurve::InQuad);
        t.parallel().property(get_offset_x(w), set_offset_x(w), to.x(), duration, QEasingCurve::InQuad);
        t.parallel().property(get_offset_y(w), set_offset_y(w), to.y(), duration, QEasingCurve::InQuad);
    });
    if (on_done) after_real(control, duration, std::move(on_done));
    return anim;
}

// Ends at target_alpha rather than at full opacity, so the overlay can stay translucent.
GlassUI::Anim GlassUI::animate_backdrop_in(QWidget* overlay, double target_alpha, double duration) {
    if (!overlay) return {};
    const W w(overlay);
    WidgetFx::of(overlay)->set_opacity(0.0);
    return start(overlay,
                 [&](Tween& t) { t.property(set_opacity(w), 0.0, target_alpha, duration, QEasingCurve::OutSine); });
}

GlassUI::Anim GlassUI::animate_backdrop_out(QWidget* overlay, double duration, Done on_done) {
    if (!overlay) return {};
    const W w(overlay);
    Anim anim = start(
        overlay, [&](Tween& t) { t.property(get_opacity(w), set_opacity(w), 0.0, duration, QEasingCurve::InSine); });
    if (on_done) after_real(overlay, duration, std::move(on_done));
    return anim;
}

// Returns the tween of the last item still alive, or an empty pointer if there is none; with a
// positive step that is the one that finishes last, so it can be used to tell when the whole row
// is in.
GlassUI::Anim GlassUI::stagger_in(const std::vector<QPointer<QWidget>>& items, double delay_step, double item_duration,
                                  double start_delay) {
    Anim last;
    for (std::size_t i = 0; i < items.size(); ++i) {
        QWidget* item = items[i];
        if (!item) continue;  // gone, but it keeps its place in the rhythm
        const W w(item);
        // With a start delay of 0.1 and a step of 0.05, the third item (i = 2) waits 0.2.
        const double wait = start_delay + static_cast<double>(i) * delay_step;
        WidgetFx* fx = WidgetFx::of(item);
        // Only an item that no layout places also rises, over 10 pixels, to the offset it had. For
        // the others the offset is not touched.
        const bool moves = !placed_by_layout(item);
        const double rest_y = fx->offset().y();
        fx->set_opacity(0.0);
        fx->set_scale(0.9);
        if (moves) fx->set_offset_y(rest_y + 10.0);
        last = start(item, [&](Tween& t) {
            t.set_parallel(true);
            t.property(set_opacity(w), 0.0, 1.0, item_duration, QEasingCurve::OutSine).delay(wait);
            t.property(set_scale(w), 0.9, 1.0, item_duration, QEasingCurve::OutBack).delay(wait);
            if (moves) {
                t.property(set_offset_y(w), rest_y + 10.0, rest_y, item_duration, QEasingCurve::OutBack).delay(wait);
            }
        });
    }
    return last;
}

// The two parts run one after the other: 40% of the time out to scale_amount, 60% springing back
// to 1.0. It ends at 1.0 whatever the scale was before.
GlassUI::Anim GlassUI::pulse(QWidget* item, double scale_amount, double duration) {
    if (!item) return {};
    const W w(item);
    return start(item, [&](Tween& t) {
        t.property(get_scale(w), set_scale(w), scale_amount, 0.4 * duration, QEasingCurve::OutSine);
        t.property(set_scale(w), scale_amount, 1.0, 0.6 * duration, QEasingCurve::OutElastic);
    });
}

GlassUI::Anim GlassUI::pulse_loop(QWidget* item, double low, double high, double duration) {
    if (!item) return {};
    const W w(item);
    return start(item, [&](Tween& t) {
        // The first part starts from the opacity the item has now, which need not be high, so
        // starting the loop causes no jump.
        t.property(get_opacity(w), set_opacity(w), low, duration, QEasingCurve::InOutSine);
        t.property(get_opacity(w), set_opacity(w), high, duration, QEasingCurve::InOutSine);
        t.set_loops(0);
    });
}

GlassUI::Anim GlassUI::shake(QWidget* item, double amount, double duration) {
    if (!item) return {};
    const W w(item);
    const double x0 = WidgetFx::of(item)->offset().x();
    const double step = duration / 5.0;
    return start(item, [&](Tween& t) {
        for (int i = 0; i < 5; ++i) {
            const double sign = i % 2 == 0 ? 1.0 : -1.0;
            // Swings to alternate sides of x0 and shrinks by a fifth each time: amount 10 gives
            // +10, -8, +6, -4 and +2. The step after the loop brings it back to x0 exactly.
            const double x = x0 + sign * amount * (1.0 - i / 5.0);
            t.property(get_offset_x(w), set_offset_x(w), x, step, QEasingCurve::InOutSine);
        }
        t.property(get_offset_x(w), set_offset_x(w), x0, step, QEasingCurve::InOutSine);
    });
}

// The label is rewritten in full at each step. Without decimals the value is rounded to the
// nearest whole: 12.6 with prefix "+" and suffix "%" reads "+13%", and with one decimal "+12.6%".
GlassUI::Anim GlassUI::animate_number(QLabel* label, double from, double to, double duration, const QString& prefix,
                                      const QString& suffix, int decimals) {
    if (!label) return {};
    const QPointer<QLabel> l(label);
    return start(label, [&](Tween& t) {
        t.property(
            [l, prefix, suffix, decimals](double v) {
                if (!l) return;
                const QString shown =
                    decimals > 0 ? QString::number(v, 'f', decimals) : QString::number(std::llround(v));
                l->setText(prefix + shown + suffix);
            },
            from, to, duration, QEasingCurve::OutCubic);
    });
}

// Moves the real geometry, not the WidgetFx offset, so a layout that holds the control would move
// it back. Each setter reads the other coordinate afresh, which lets the x and y tweens run side
// by side without undoing one another.
GlassUI::Anim GlassUI::slide_indicator(QWidget* control, QPointF target_position, QSizeF target_size, double duration) {
    if (!control) return {};
    const W w(control);
    return start(control, [&](Tween& t) {
        t.set_parallel(true);
        t.property([w] { return w ? w->x() : 0.0; },
                   [w](double v) {
                       if (w) w->move(static_cast<int>(std::lround(v)), w->y());
                   },
                   target_position.x(), duration, QEasingCurve::OutCubic);
        t.property([w] { return w ? w->y() : 0.0; },
                   [w](double v) {
                       if (w) w->move(w->x(), static_cast<int>(std::lround(v)));
                   },
                   target_position.y(), duration, QEasingCurve::OutCubic);
        // A negative width leaves the size alone, height included; a default QSizeF is -1 by -1
        // and so means move only.
        if (target_size.width() >= 0.0) {
            t.property([w] { return w ? w->width() : 0.0; },
                       [w](double v) {
                           if (w) w->resize(static_cast<int>(std::lround(v)), w->height());
                       },
                       target_size.width(), duration, QEasingCurve::OutCubic);
            t.property([w] { return w ? w->height() : 0.0; },
                       [w](double v) {
                           if (w) w->resize(w->width(), static_cast<int>(std::lround(v)));
                       },
                       target_size.height(), duration, QEasingCurve::OutCubic);
        }
    });
}

GlassUI::Anim GlassUI::toast_in(QWidget* control, double duration) {
    if (!control) return {};
    const W w(control);
    WidgetFx* fx = WidgetFx::of(control);
    fx->set_offset(QPointF(0.0, -24.0));
    fx->set_opacity(0.0);
    // Slightly narrower than it is short, so width and height need tweens of their own below.
    fx->set_scale(0.94, 0.97);
    return start(control, [&](Tween& t) {
        t.set_parallel(true);
        t.property(set_offset_y(w), -24.0, 0.0, duration, QEasingCurve::OutBack);
        t.property(set_opacity(w), 0.0, 1.0, 0.6 * duration, QEasingCurve::OutSine);
        t.property(set_scale_x(w), 0.94, 1.0, duration, QEasingCurve::OutBack);
        t.property(set_scale_y(w), 0.97, 1.0, duration, QEasingCurve::OutBack);
    });
}

GlassUI::Anim GlassUI::toast_out(QWidget* control, double duration, Done on_done) {
    if (!control) return {};
    const W w(control);
    // Counted from where the toast is now: at rest it goes to -18, and if caught at -10 on its way
    // in, to -28.
    const double to_y = WidgetFx::of(control)->offset().y() - 18.0;
    return start(control, [&](Tween& t) {
        t.property(get_offset_y(w), set_offset_y(w), to_y, duration, QEasingCurve::InSine);
        t.parallel().property(get_opacity(w), set_opacity(w), 0.0, duration, QEasingCurve::InSine);
        // Runs as the tween's last step, after the fade, and so on the tween's clock, unlike the
        // after_real callbacks of the other exits.
        if (on_done) t.callback(std::move(on_done));
    });
}

// Sliders hold whole numbers, so each step is rounded, and the slider's own range limits the
// result. Every change goes through setValue and emits valueChanged as if the value had been set
// directly.
GlassUI::Anim GlassUI::animate_value(QAbstractSlider* range, double value, double duration) {
    if (!range) return {};
    const QPointer<QAbstractSlider> r(range);
    return start(range, [&](Tween& t) {
        t.property([r] { return r ? r->value() : 0.0; },
                   [r](double v) {
                       if (r) r->setValue(static_cast<int>(std::lround(v)));
                   },
                   value, duration, QEasingCurve::OutCubic);
    });
}

// A separate overload because QProgressBar is not a QAbstractSlider, though both have value() and
// setValue().
GlassUI::Anim GlassUI::animate_value(QProgressBar* range, double value, double duration) {
    if (!range) return {};
    const QPointer<QProgressBar> r(range);
    return start(range, [&](Tween& t) {
        t.property([r] { return r ? r->value() : 0.0; },
                   [r](double v) {
                       if (r) r->setValue(static_cast<int>(std::lround(v)));
                   },
                   value, duration, QEasingCurve::OutCubic);
    });
}

GlassUI::Anim GlassUI::spin_once(QWidget* item, double duration) {
    if (!item) return {};
    const W w(item);
    // A full turn ends looking as it began, but the stored angle is 360 higher, so the next spin
    // goes on from there instead of turning back.
    const double r0 = WidgetFx::of(item)->rotation();
    return start(item,
                 [&](Tween& t) { t.property(set_rotation(w), r0, r0 + 360.0, duration, QEasingCurve::OutCubic); });
}

#include "GlassUI.moc"
