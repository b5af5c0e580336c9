/*
 * Builds a music control panel and keeps it in step with the music service. Commands go one way:
 * button clicks, the volume slider and the release of the progress bar call straight into the
 * service. News comes back two ways: the service's signals update the track label and the play
 * button, while a repeating timer reads position and length for the bar and the time label. The
 * progress bar is shared between that timer and the player's hand, so polling leaves it alone
 * while it is held. Importing runs through a file dialog that is shown without waiting, and its
 * answer appears in a status line that stays hidden until the first import.
 */
#include "ui/MusicControlPanel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "engine/Timer.h"
#include "engine/Tween.h"
#include "ui/MusicManager.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"
#include "ui/WheelGuard.h"

namespace {

// The 14px handle sits on a 6px groove; the margin of -4px lets it stand out on both sides (4 + 6
// + 4 = 14).
const char* SLIDER_CSS =
    "QSlider { background: transparent; min-height: 18px; }"
    "QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: rgba(255,255,255,28); }"
    "QSlider::sub-page:horizontal { height: 6px; border-radius: 3px; background: rgba(10,132,255,220); }"
    "QSlider::handle:horizontal { width: 14px; height: 14px; margin: -4px 0; border-radius: 7px;"
    " background: rgba(255,255,255,235); }";

// A press anywhere on the groove takes hold of the handle right there, so
// the player can grab the track at any point and drag from it.
class SeekSlider : public QSlider {
public:
    explicit SeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

protected:
    // Off the handle, the value is first set so that the handle is centred under the cursor. The
    // base class then finds the press on the handle and starts a normal drag, with its
    // sliderPressed and sliderReleased signals, instead of a page step.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            QStyleOptionSlider opt;
            initStyleOption(&opt);
            const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
            if (!handle.contains(e->position().toPoint())) {
                // The handle's left edge can travel only the width minus the handle. On a 200px
                // bar with a 14px handle the span is 186; a press at 100 gives 100 - 7 = 93, which
                // is 500 of 1000.
                const int span = std::max(1, width() - handle.width());
                const int x = static_cast<int>(e->position().x()) - handle.width() / 2;
                setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span));
            }
        }
        QSlider::mousePressEvent(e);
    }
};

// The text is centred and wraps; the opacity effect is attached only for labels that are less than
// fully opaque.
QLabel* text_label(const QString& text, int pixel_size, QWidget* parent, double opacity = 1.0) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(pixel_size);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (opacity < 1.0) WidgetFx::of(label)->set_opacity(opacity);
    return label;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet("background: rgba(255,255,255,26); border: none;");
    return line;
}

}  // namespace

MusicControlPanel::MusicControlPanel(UiServices& ui, QWidget* parent)
    : MusicControlPanel(ui.glass(), ui.sound(), ui.music(), parent) {}

// The three services are kept as references, so they must outlive the panel. Child widgets belong
// to the panel through their Qt parent.
MusicControlPanel::MusicControlPanel(GlassUI& glass, UISound& sound, MusicManager& music, QWidget* parent)
    : QFrame(parent), glass_(glass), sound_(sound), music_(music) {
    setObjectName("MusicControlPanel");
    setStyleSheet("QPushButton { font-size: 13px; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);

    auto* title = text_label(tr("背景音乐"), 15, this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(title);

    track_ = text_label(QString(), 13, this);
    track_->setObjectName("music_track");
    layout->addWidget(track_);

    progress_ = new SeekSlider(this);
    progress_->setObjectName("music_progress");
    progress_->setRange(0, PROGRESS_STEPS);
    WheelGuard::guard(progress_);
    progress_->setStyleSheet(SLIDER_CSS);
    layout->addWidget(progress_);

    time_ = text_label("--:-- / --:--", 11, this, 0.55);
    time_->setObjectName("music_time");
    layout->addWidget(time_);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    prev_ = glass.row_button(tr("⏮ 上一首"), 36, false, 12, this);
    play_ = glass.row_button(tr("⏸ 暂停"), 36, true, 12, this);
    next_ = glass.row_button(tr("下一首 ⏭"), 36, false, 12, this);
    for (QPushButton* b : {prev_, play_, next_}) {
        // Without focus, a click here leaves the keyboard with the widget that had it.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    auto* volume_row = new QHBoxLayout();
    auto* volume_label = text_label(tr("音量"), 13, this);
    volume_label->setWordWrap(false);
    volume_row->addWidget(volume_label);
    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setObjectName("music_volume");
    volume_->setRange(0, VOLUME_STEPS);
    WheelGuard::guard(volume_);
    volume_->setStyleSheet(SLIDER_CSS);
    // The range must be set before this, as a slider's default maximum of 99 would cut off full
    // volume. Rounding matters too: 0.29 * 100 falls just under 29 and would truncate to 28.
    // valueChanged is connected further down, so this first value is not written back to the
    // service.
    volume_->setValue(static_cast<int>(std::lround(music_.get_volume() * VOLUME_STEPS)));
    volume_row->addWidget(volume_, 1);
    layout->addLayout(volume_row);

    layout->addWidget(separator(this));

    import_ = glass.row_button(tr("📂 导入本地音频 (mp3 / ogg / wav)"), 38, false, 12, this);
    import_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(import_);

    status_ = text_label(QString(), 12, this);
    status_->setObjectName("music_status");
    status_->hide();
    layout->addWidget(status_);

    // The click handlers below never touch the labels; those change when these signals arrive, so
    // a change made elsewhere shows here as well.
    connect(&music_, &MusicManager::track_changed, this, &MusicControlPanel::show_track);
    connect(&music_, &MusicManager::playback_state_changed, this, &MusicControlPanel::show_state);
    connect(prev_, &QPushButton::clicked, this, [this] { music_.play_previous(); });
    connect(play_, &QPushButton::clicked, this, [this] { music_.toggle_pause(); });
    connect(next_, &QPushButton::clicked, this, [this] { music_.play_next(); });
    connect(volume_, &QSlider::valueChanged, this,
            [this](int v) { music_.set_volume(static_cast<double>(v) / VOLUME_STEPS); });
    connect(import_, &QPushButton::clicked, this, &MusicControlPanel::open_import_dialog);
    // Holding the bar stops it following the music; letting go seeks there.
    connect(progress_, &QSlider::sliderPressed, this, [this] {
        if (progress_anim_) progress_anim_->stop();
    });
    // The seek happens once, on release; dragging only moves the bar. A value of 250 seeks to
    // ratio 0.25.
    connect(progress_, &QSlider::sliderReleased, this,
            [this] { music_.seek_ratio(static_cast<double>(progress_->value()) / PROGRESS_STEPS); });

    // The starting state, without the entrance of a change.
    const int total = music_.get_playlist_size();
    const int index = music_.get_current_index();
    track_->setText(total <= 0
                        ? tr("(没有可播放的背景音乐)")
                        : QStringLiteral("%1 / %2  %3").arg(index + 1).arg(total).arg(music_.get_current_name()));
    play_->setText(music_.is_paused() ? tr("▶ 继续") : tr("⏸ 暂停"));

    // The callback uses the child widgets. The timer is a member, so it is destroyed before the
    // base class deletes them.
    poll_ = std::make_unique<Timer>(glass.engine(), Clock::Real, [this] { update_progress(); });
    poll_->start(POLL_INTERVAL);
    // Fills in the bar and time at once instead of after the first interval.
    update_progress();
}

// Defined here because the unique_ptr needs the complete Timer type, which the header only
// declares.
MusicControlPanel::~MusicControlPanel() = default;

// Fractions are cut off, so 65.9 reads 1:05. Zero, negative and NaN input all fail the comparison
// and read 0:00.
QString MusicControlPanel::format_time(double seconds) {
    const long long whole = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
}

// The index counts from zero: index 0 of 5 shows "1 / 5". The name is filled in last, so a "%1"
// inside a title is not taken for a placeholder.
void MusicControlPanel::show_track(const QString& name, int index, int total) {
    if (total <= 0)
        track_->setText(tr("(没有可播放的背景音乐)"));
    else
        track_->setText(QStringLiteral("%1 / %2  %3").arg(index + 1).arg(total).arg(name));
    glass_.animate_backdrop_in(track_, 1.0, 0.28);
}

// The button names what the next press does, not the current state.
void MusicControlPanel::show_state(bool playing) {
    play_->setText(playing ? tr("⏸ 暂停") : tr("▶ 继续"));
    glass_.pulse(play_, 1.12, 0.3);
}

void MusicControlPanel::update_progress() {
    // While the bar is held, the time label stands still along with it.
    if (progress_->isSliderDown()) return;
    const double length = music_.get_length();
    if (length > 0.0) {
        const double ratio = std::clamp(music_.get_position() / length, 0.0, 1.0);
        // The 0.22 s glide ends before the next poll at 0.25 s. The animation is kept so that a
        // grab can stop it. At 60 s of 240 s the target is 250.
        progress_anim_ = glass_.animate_value(progress_, ratio * PROGRESS_STEPS, 0.22);
        time_->setText(format_time(music_.get_position()) + " / " + format_time(length));
    } else {
        // A glide still running would overwrite the zero set next.
        if (progress_anim_) progress_anim_->stop();
        progress_->setValue(0);
        time_->setText("--:-- / --:--");
    }
}

void MusicControlPanel::open_import_dialog() {
    // The dialog belongs to the window rather than the panel, so it can outlive the panel; it
    // deletes itself on closing.
    auto* dialog = new QFileDialog(window(), tr("选择要导入的背景音乐"), QDir::homePath());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters({tr("MP3 音频 (*.mp3)"), tr("OGG 音频 (*.ogg)"), tr("WAV 音频 (*.wav)")});
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(640, 420);
    // Relies on the size set just before: for 640 by 420 the centre is (319, 209), so a window
    // centred on (960, 540) puts the corner at (641, 331).
    if (QWidget* w = window()) dialog->move(w->geometry().center() - dialog->rect().center());
    UISound* sound = &sound_;
    connect(dialog, &QFileDialog::fileSelected, this, &MusicControlPanel::import_chosen);
    // Tied to the dialog and holding the sound service itself, so it still works if the panel is
    // gone by then.
    connect(dialog, &QFileDialog::finished, dialog, [sound] { sound->play_close(); });
    sound->play_open();
    dialog->open();
}

void MusicControlPanel::import_chosen(const QString& path) {
    if (path.isEmpty()) return;
    const bool ok = music_.import_file(path);
    if (ok) {
        status_->setText(tr("✅ 导入成功: %1").arg(QFileInfo(path).fileName()));
        status_->setStyleSheet("color: #6fe08a;");
    } else {
        status_->setText(tr("⚠ 导入失败:请选择真正的 mp3/ogg/wav 音频文件(伪装成mp3的视频文件无法直接导入)"));
        status_->setStyleSheet("color: #ff6b6b;");
    }
    GlassUI& glass = glass_;
    // The first answer slides in; later ones replace the text in place and pulse.
    if (status_shown_) {
        glass.pulse(status_, 1.06, 0.3);
    } else {
        status_shown_ = true;
        status_->show();
        glass.animate_in_slide(status_, QPointF(0.0, -1.0), 8.0, 0.26);
    }
    if (!ok) glass.shake(status_, 5.0, 0.3);
    // A host that scrolls brings the answer into view.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // Only the nearest enclosing scroll area is moved.
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            // Once the grown content has been laid out.
            QTimer::singleShot(0, area, [area, status = QPointer<QLabel>(status_)] {
                // The call is dropped if the area is destroyed first, and the guarded pointer
                // covers the label going away alone.
                if (status) area->ensureWidgetVisible(status, 0, 12);
            });
            break;
        }
    }
}
