/*
 * Builds the ending card, plays its music and fades it in. The constructor lays out the picture,
 * title and text in a column of fixed width and leaves the whole card transparent; begin() then
 * starts the voice, shows the card and raises its opacity to full. The voice comes from the
 * caller's factory or else from a media player, and it is stopped by stop_music() or at the latest
 * by the destructor.
 */
#include "ui/EndingOverlay.h"

#include <QAudioOutput>
#include <QLabel>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "ui/TextureCache.h"
#include "ui/WidgetFx.h"

namespace {
class MediaVoice : public EndingVoice {
public:
    MediaVoice() { player_.setAudioOutput(&output_); }
    void play(const QString& path) override {
        player_.setSource(QUrl::fromLocalFile(path));
        player_.play();
    }
    void stop() override { player_.stop(); }

private:
    QAudioOutput output_;
    // Declared after output_ so that it is destroyed first and never holds an output that is
    // already gone.
    QMediaPlayer player_;
};

constexpr int PICTURE_MIN_W = 420;
constexpr int PICTURE_MIN_H = 336;
}  // namespace

QString EndingOverlay::title_text() {
    return tr("你我终究重逢");
}

QString EndingOverlay::body_text() {
    return tr("太阳渐渐升起,青金石与红石终于在一起了,这一次他们不会是分开……");
}

EndingOverlay::EndingOverlay(Engine& engine, const Resources& resources, TextureCache& textures, QWidget* parent,
                             VoiceFactory voices)
    : QWidget(parent), engine_(engine), resources_(resources), voices_(std::move(voices)) {
    setObjectName("EndingOverlay");
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (parent) setGeometry(parent->rect());

    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto* column = new QWidget(this);
    column->setFixedWidth(COLUMN_WIDTH);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(GAP);

    const QPixmap& pic = textures.pixmap(PICTURE);
    // If the picture cannot be loaded the card shows only its words, and picture_ stays null, so
    // callers of picture() must check it.
    if (!pic.isNull()) {
        picture_ = new QLabel(column);
        picture_->setObjectName("ending_picture");
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setMinimumSize(PICTURE_MIN_W, PICTURE_MIN_H);
        // Fitted to the column's width, proportions kept.
        picture_->setPixmap(pic.scaledToWidth(COLUMN_WIDTH, Qt::SmoothTransformation));
        col->addWidget(picture_, 0, Qt::AlignHCenter);
    }
    title_ = new QLabel(title_text(), column);
    title_->setObjectName("ending_title");
    title_->setAlignment(Qt::AlignCenter);
    title_->setStyleSheet(QStringLiteral("color: white; font-size: 34px; font-weight: bold;"));
    col->addWidget(title_);
    text_ = new QLabel(body_text(), column);
    text_->setObjectName("ending_text");
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,225); font-size: 17px;"));
    col->addWidget(text_);
    outer->addWidget(column, 0, Qt::AlignCenter);

    // Starts fully transparent; begin() fades up from here, so showing the card without it would
    // leave it unseen.
    WidgetFx::of(this)->set_opacity(0.0);
}

EndingOverlay::~EndingOverlay() {
    stop_music();
}

void EndingOverlay::begin() {
    if (resources_.exists(MUSIC)) {
        // A factory may return null, in which case the card runs without music and playing_ stays
        // false.
        voice_ = voices_ ? voices_() : std::make_unique<MediaVoice>();
        if (voice_) {
            voice_->play(resources_.path(MUSIC));
            playing_ = true;
        }
    }
    show();
    raise();
    // The game is paused behind the card; the card keeps its own time.
    WidgetFx* fx = WidgetFx::of(this);
    // Kept in a member because a local tween would be destroyed when begin() returns, before the
    // fade had run.
    fade_ = std::make_unique<Tween>(engine_, Clock::GameUnpaused);
    fade_->property([fx] { return fx->opacity(); }, [fx](double v) { fx->set_opacity(v); }, 1.0, FADE_TIME,
                    QEasingCurve::OutSine);
    fade_->play();
}

// May be called repeatedly: the flag lets stop() through once for each start. It records that
// music was started and not yet stopped here, so it stays true after the track has run out.
void EndingOverlay::stop_music() {
    if (voice_ && playing_) voice_->stop();
    playing_ = false;
}

void EndingOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted by hand because the widget has no system background; at 85 percent black the world
    // still shows faintly behind the card.
    p.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.85f));
}

// QWidget ignores mouse events by default, which passes them on to the parent. Accepting them here
// and in the handlers below ends them at the card.
void EndingOverlay::mousePressEvent(QMouseEvent* e) {
    e->accept();
}
void EndingOverlay::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}
void EndingOverlay::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}
void EndingOverlay::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}
// The wheel would travel to the parent in the same way, so it is accepted too.
void EndingOverlay::wheelEvent(QWheelEvent* e) {
    e->accept();
}
