/*
 * Puts one event on a dimmed backdrop and a centred card over its parent, and removes it after a
 * press on the backdrop. The constructor builds everything hidden and starts filtering the events
 * of the parent and its other child widgets; open() then sizes, shows, raises and animates the
 * popup. Closing runs through close_popup(), whose exit animation ends in remove(), where closed()
 * is emitted and deletion is queued. Popups under the same parent order themselves by seq_, and
 * the event filter restores that order when a sibling is added or restacked.
 */
#include "ui/CustomEventPopup.h"

#include <QChildEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/EventVideoPlayer.h"
#include "ui/GlassUI.h"
#include "ui/MouseCatcher.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"

namespace {
// Word wrap makes a label's height depend on its width. The title and the hint are always present,
// so the card's layout has a height for a given width, which build() and place_card() ask for;
// without such a label heightForWidth() would return -1.
QLabel* card_text(const QString& text, const char* name, const char* sheet, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(sheet);
    return l;
}
}  // namespace

QString CustomEventPopup::hint_text() {
    return tr("点击关闭");
}

CustomEventPopup::CustomEventPopup(UiServices& ui, const QString& title, const QString& caption, const QImage& image,
                                   const QString& video, QWidget* parent, const VideoMaker& videos)
    : QWidget(parent), ui_(ui), seq_(next_seq_++) {
    setObjectName("custom_event_popup");
    // Sized before build(), which lays the backdrop and the card out from rect().
    if (parent) setGeometry(parent->rect());
    build(title, caption, image, video, videos);
    // An explicit hide keeps the popup from appearing along with its parent; only open() shows it.
    hide();
    if (parent) {
        parent->installEventFilter(this);
        // Covers the widgets that exist already; later ones come in through ChildAdded in
        // eventFilter().
        for (QObject* child : parent->children()) watch_sibling(child);
    }
}

void CustomEventPopup::build(const QString& title, const QString& caption, const QImage& image, const QString& video,
                             const VideoMaker& videos) {
    // Covers the whole screen; a left press closes the popup.
    auto* backdrop = new MouseCatcher(this);
    backdrop->setObjectName("custom_event_backdrop");
    backdrop->setStyleSheet(
        QStringLiteral("QFrame#custom_event_backdrop { background: rgba(%1,%2,%3,%4); border: none; }")
            .arg(BACKDROP.red())
            .arg(BACKDROP.green())
            .arg(BACKDROP.blue())
            .arg(BACKDROP.alpha()));
    backdrop->on_press = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) close_popup();
    };
    backdrop_ = backdrop;
    backdrop_->setGeometry(rect());

    // Presses on the card stay on the card: they neither close the popup
    // nor reach the world.
    card_ = new MouseCatcher(this);
    card_->setObjectName("custom_event_card");
    card_->setFixedWidth(CARD_WIDTH);
    GlassUI::apply_panel(card_, 0.7, 24);
    auto* col = new QVBoxLayout(card_);
    col->setContentsMargins(24, 22, 24, 18);
    col->setSpacing(12);
    // The 48 is the layout's left and right margins, 24 each. With no margins on the card itself
    // this gives 420 - 48 = 372.
    const int inner = CARD_WIDTH - card_->contentsMargins().left() - card_->contentsMargins().right() - 48;

    title_ = card_text(title, "custom_event_title", "color: white; font-size: 22px; font-weight: bold;", card_);
    col->addWidget(title_);

    // A video wins over the picture.
    if (!video.isEmpty()) {
        // A maker may return null. The card then has neither video nor picture, since a video path
        // already rules the picture out.
        video_ = videos ? videos(video, card_) : new EventVideoPlayer(video, card_);
        if (video_) {
            video_->setMinimumSize(VIDEO_MIN_W, VIDEO_MIN_H);
            // 16:9 in whole pixels: a width of 372 gives 372 * 9 / 16 = 209.
            video_->setFixedSize(inner, inner * 9 / 16);
            // close_popup() hides the video while the card is still fading; without the kept size
            // the layout would close the gap in mid-fade.
            QSizePolicy keep = video_->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            video_->setSizePolicy(keep);
            col->addWidget(video_, 0, Qt::AlignHCenter);
        }
    } else if (!image.isNull()) {
        picture_ = new QLabel(card_);
        picture_->setObjectName("custom_event_picture");
        picture_->setAlignment(Qt::AlignCenter);
        // The smaller ratio wins, so both sides fit. A 64x64 image with 372 of width allows 5.81
        // across but 280 / 64 = 4.375 down, and becomes 280x280.
        const double s =
            std::min(static_cast<double>(inner) / image.width(), static_cast<double>(PICTURE_MAX_H) / image.height());
        // Truncation could take the short side of a very thin image to 0, hence the floor of 1.
        const QSize fitted(std::max(1, static_cast<int>(image.width() * s)),
                           std::max(1, static_cast<int>(image.height() * s)));
        // Small pixel art grows in sharp blocks; large photos shrink smoothly.
        const Qt::TransformationMode mode = s > 1.0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        picture_->setPixmap(QPixmap::fromImage(image.scaled(fitted, Qt::KeepAspectRatio, mode)));
        picture_->setFixedHeight(std::max(PICTURE_MIN_H, fitted.height()));
        col->addWidget(picture_);
    }

    if (!caption.isEmpty()) {
        caption_ = card_text(caption, "custom_event_caption", "color: rgba(255,255,255,225); font-size: 15px;", card_);
        // A long text scrolls inside the card instead of pushing the card
        // past the screen's edges.
        auto* scroll = new QScrollArea(card_);
        scroll->setObjectName("custom_event_caption_scroll");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setStyleSheet(
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
            "QScrollBar:vertical { background: transparent; width: 5px; }"
            "QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: 2px; min-height: 20px; }"
            "QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page"
            " { background: transparent; height: 0; }");
        // Appending works because the sheet given to card_text() ends with a semicolon.
        caption_->setStyleSheet(caption_->styleSheet() + " background: transparent;");
        // The scroll area takes ownership of the label here; caption_ only points to it.
        scroll->setWidget(caption_);
        // A short caption gets just the height it needs; from 220 on the height stays and the rest
        // scrolls.
        scroll->setFixedHeight(std::min(caption_->heightForWidth(inner), CAPTION_MAX_H));
        col->addWidget(scroll);
    }

    hint_ = card_text(hint_text(), "custom_event_hint", "color: rgba(255,255,255,110); font-size: 11px;", card_);
    col->addWidget(hint_);

    card_->resize(CARD_WIDTH, card_->heightForWidth(CARD_WIDTH));
    place_card();
}

void CustomEventPopup::place_card() {
    // The height is asked for anew each time and capped at the popup's own. In 1280x720 a card
    // needing 500 lands at (430, 110); in a height of 400 it is cut to 400 and starts at y = 0.
    const int h = std::min(card_->heightForWidth(CARD_WIDTH), std::max(0, height()));
    card_->setGeometry((width() - CARD_WIDTH) / 2, (height() - h) / 2, CARD_WIDTH, h);
}

// The popup has no layout, so both children are placed by hand. Qt holds back the resize event of
// a hidden widget until it is shown, so the setGeometry() in the constructor does not get here
// before build() has made them.
void CustomEventPopup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    backdrop_->setGeometry(rect());
    place_card();
}

void CustomEventPopup::open() {
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    // Must follow show(), as keep_on_top() passes over popups that are not visible.
    keep_on_top();
    GlassUI& glass = ui_.glass();
    glass.animate_backdrop_in(backdrop_, 1.0, BACKDROP_IN_TIME);
    glass.animate_in(card_, CARD_IN_TIME);
}

void CustomEventPopup::close_popup() {
    // Further presses during the fade end here, so the sound and the exits start once. The flag is
    // not reset: a closed popup is not opened again.
    if (closing_) return;
    closing_ = true;
    ui_.sound().play_close();
    // The picture of a playing video is a window of its own that no fade
    // reaches; it leaves first, its room kept.
    if (video_) video_->hide();
    GlassUI& glass = ui_.glass();
    glass.animate_backdrop_out(backdrop_, OUT_TIME);
    // The popup can be destroyed with its parent before the animation ends; the guarded pointer
    // turns the late callback into nothing.
    QPointer<CustomEventPopup> self(this);
    glass.animate_out(card_, OUT_TIME, [self] {
        if (self) self->remove();
    });
    // Off screen the exits keep no clock; nothing would ever remove it.
    if (!window()->isVisible()) remove();
}

// Deletion is deferred because this can run inside the popup's own animation callback or the
// backdrop's press handler. A slot on closed() must not delete the popup itself, since hide() and
// deleteLater() still follow.
void CustomEventPopup::remove() {
    emit closed();
    hide();
    deleteLater();
}

// --- staying on top ----------------------------------------------------------

void CustomEventPopup::watch_sibling(QObject* child) {
    if (child == this || !child->isWidgetType() || qobject_cast<CustomEventPopup*>(child)) return;
    // Installing the same filter again does not double it, so a child that is added twice does no
    // harm.
    child->installEventFilter(this);
}

void CustomEventPopup::keep_on_top() {
    QWidget* parent = parentWidget();
    // raise() sends ZOrderChange, which can lead back here through the filter; raising_ stops that
    // loop.
    if (!parent || raising_) return;
    raising_ = true;
    // Raised in the order they were made, the newest ends highest.
    QList<CustomEventPopup*> open = parent->findChildren<CustomEventPopup*>(Qt::FindDirectChildrenOnly);
    // Popups not opened yet, or already removed and awaiting deletion, take no part.
    open.removeIf([](CustomEventPopup* p) { return !p->isVisible(); });
    std::sort(open.begin(), open.end(), [](CustomEventPopup* a, CustomEventPopup* b) { return a->seq_ < b->seq_; });
    // Each raise puts one popup above all siblings. With numbers 3 and 5 open under a freshly
    // raised panel, the result from the bottom is panel, 3, 5.
    for (CustomEventPopup* popup : open) popup->raise();
    raising_ = false;
}

bool CustomEventPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The new size reaches the backdrop and the card through resizeEvent().
        setGeometry(parentWidget()->rect());
    } else if (watched == parentWidget() && event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        watch_sibling(child);
        // A new widget starts above its siblings. (A popup being made looks
        // like any widget here; it is still hidden, so it is not raised.)
        if (child->isWidgetType()) keep_on_top();
    } else if (event->type() == QEvent::ZOrderChange && watched != parentWidget() &&
               !qobject_cast<CustomEventPopup*>(watched)) {
        // Popups are ruled out again here because watch_sibling() cannot recognise one still under
        // construction, so older popups do filter newer ones. raising_ belongs to a single popup
        // and would not stop one from answering another's raises.
        keep_on_top();
    }
    return QWidget::eventFilter(watched, event);
}
