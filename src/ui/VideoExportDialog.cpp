/*
 * Turns the replay of a world into a video file: the controls are read into
 * VideoExporter::Settings, and the exporter asks back for frames, which source_ paints. open()
 * takes the palette and the land of the paused world and presets the controls; start_export()
 * checks the settings, makes source_ and starts the exporter. From then on the progress and
 * finished signals drive the bar, the status line and the buttons, until on_finished() drops
 * source_. A filter on the application, in place from open() to close_dialog(), keeps the dialog's
 * keys from whatever lies beneath.
 */
#include "ui/VideoExportDialog.h"
#include "ui/LiveText.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ui/GlassUI.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"
#include "ui/WheelGuard.h"
#include "view/TimelapseSource.h"
#include "world/Services.h"

namespace {

using Format = VideoExporter::Format;

const char* FIELD_STYLE =
    "QLineEdit, QSpinBox { color: white; background: rgba(255,255,255,22); border: 1px solid rgba(255,255,255,50);"
    " border-radius: 8px; padding: 3px 8px; font-size: 13px; }"
    "QLineEdit:focus, QSpinBox:focus { border: 1px solid rgba(10,132,255,220); }"
    "QLineEdit:disabled, QSpinBox:disabled { color: rgba(255,255,255,110); }";
const char* PROGRESS_STYLE =
    "QProgressBar { color: white; background: rgba(255,255,255,20); border: 1px solid rgba(255,255,255,40);"
    " border-radius: 7px; text-align: center; font-size: 12px; min-height: 18px; }"
    "QProgressBar::chunk { background: rgba(10,132,255,200); border-radius: 6px; }";

QString filter_of(Format f) {
    switch (f) {
        case Format::Mp4:
            return QCoreApplication::translate("VideoExportDialog", "MP4 视频 (*.mp4)");
        case Format::WebM:
            return QCoreApplication::translate("VideoExportDialog", "WebM 视频 (*.webm)");
        case Format::Gif:
            return QCoreApplication::translate("VideoExportDialog", "GIF 动图 (*.gif)");
    }
    return {};
}

// Rounds to whole seconds and leaves the hours out below one hour: 75 gives 01:15, 3725 gives
// 1:02:05. A negative time shows as 00:00.
QString clock_text(double seconds) {
    const int s = std::max(0, int(std::lround(seconds)));
    return s >= 3600
               ? QStringLiteral("%1:%2:%3")
                     .arg(s / 3600)
                     .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(s % 60, 2, 10, QLatin1Char('0'))
               : QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QLabel* row_label(const QString& text, QWidget* parent) {
    return GlassUI::plain_label(text, 13, GlassUI::white(0.85), parent);
}

}  // namespace

// The exporter's callback looks at source_ when a frame is wanted, so the exporter can be built
// before there is one; without a source the frame is left as it came. painter_ is built from
// palette_, so palette_ has to be declared first.
VideoExportDialog::VideoExportDialog(Services& services, UiServices& ui, QWidget* parent)
    : QWidget(parent),
      services_(services),
      ui_(ui),
      exporter_([this](double time, QImage& frame) {
          if (source_) (*source_)(time, frame);
      }),
      painter_(palette_) {
    setObjectName("video_export");
    build();
    LiveText::after(this, [this] { update_speed_hint(); });
    connect(&exporter_, &VideoExporter::progress, this, &VideoExportDialog::on_progress);
    connect(&exporter_, &VideoExporter::finished, this, &VideoExportDialog::on_finished);
    if (parent) parent->installEventFilter(this);
    hide();
}

VideoExportDialog::~VideoExportDialog() = default;

void VideoExportDialog::build() {
    GlassUI& glass = ui_.glass();
    panel_ = new QFrame(this);
    panel_->setObjectName("video_export_panel");
    panel_->setFixedWidth(PANEL_WIDTH);
    // Nearly opaque: the replay's picture beneath would show through the fields.
    GlassUI::apply_panel(panel_, 0.94);
    panel_->setStyleSheet(QString::fromLatin1(FIELD_STYLE));
    auto* col = new QVBoxLayout(panel_);
    col->setSpacing(10);
    QLabel* title = GlassUI::section_header(QString(), 17, panel_);
    QLabel* hint = GlassUI::hint_label(QString(), panel_);
    LiveText::keep(this, [title, hint] {
        title->setText(tr("🎞 导出视频"));
        hint->setText(tr("把世界的延时回放存成视频,由本机的ffmpeg编码。"));
    });
    col->addWidget(title);
    col->addWidget(hint);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int row = 0;
    // A row's label, worded now and after a switch of language.
    const auto label = [&](const char* text) {
        QLabel* l = row_label(QString(), panel_);
        LiveText::keep(this, [l, text] { l->setText(tr(text)); });
        return l;
    };
    // box is a reference to the member pointer, so the call also sets format_, size_ and so on.
    // text is kept as a pointer for later translations, so it has to be a string literal;
    // QT_TR_NOOP marks it for the translation tools.
    const auto chooser = [&](const char* text, QComboBox*& box, const char* name) {
        box = new QComboBox(panel_);
        box->setObjectName(name);
        GlassUI::style_chooser(box);
        WheelGuard::guard(box);
        grid->addWidget(label(text), row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        ++row;
    };
    chooser(QT_TR_NOOP("格式"), format_, "video_export_format");
    format_->addItem(QStringLiteral("MP4 (H.264)"), int(Format::Mp4));
    format_->addItem(QStringLiteral("WebM (VP9)"), int(Format::WebM));
    format_->addItem(QString(), int(Format::Gif));
    chooser(QT_TR_NOOP("分辨率"), size_, "video_export_size");
    for (const Resolution& r : RESOLUTIONS)
        size_->addItem(QStringLiteral("%1 × %2").arg(r.width).arg(r.height), QSize(r.width, r.height));
    size_->setCurrentIndex(2);
    chooser(QT_TR_NOOP("帧率"), rate_, "video_export_rate");
    for (int fps : FRAME_RATES) rate_->addItem(QString(), fps);
    rate_->setCurrentIndex(3);
    chooser(QT_TR_NOOP("画面"), layout_, "video_export_layout");
    for (ReplayLayout l : {ReplayLayout::Overworld, ReplayLayout::Nether, ReplayLayout::End, ReplayLayout::AllThree})
        layout_->addItem(QString(), int(l));
    // Sets the texts by position: 2 is the GIF entry, and layouts[] lists its names in the order
    // the layouts were added above. Adding or moving an entry means changing this too; the item
    // data, which settings() reads, is not touched.
    LiveText::keep(this, [this] {
        format_->setItemText(2, tr("GIF 动图"));
        for (int i = 0; i < rate_->count(); ++i) rate_->setItemText(i, tr("%1 帧/秒").arg(rate_->itemData(i).toInt()));
        const QString layouts[] = {tr("主世界"), tr("下界"), tr("末地"), tr("三界并排")};
        for (int i = 0; i < 4; ++i) layout_->setItemText(i, layouts[i]);
    });

    // Makes a box for whole seconds that takes the keyboard only after a click. Its signal already
    // fires during build(): setRange() lifts length_ from 0 to 1 before speed_hint_ exists, which
    // update_speed_hint() has to bear.
    const auto seconds_box = [this](const char* name) {
        auto* box = new QSpinBox(panel_);
        box->setObjectName(name);
        LiveText::keep(this, [box] { box->setSuffix(tr(" 秒")); });
        box->setFocusPolicy(Qt::ClickFocus);
        WheelGuard::guard(box);
        connect(box, &QSpinBox::valueChanged, this, [this] { update_speed_hint(); });
        return box;
    };
    from_ = seconds_box("video_export_from");
    to_ = seconds_box("video_export_to");
    grid->addWidget(label(QT_TR_NOOP("时间段")), row, 0);
    grid->addWidget(from_, row, 1);
    grid->addWidget(label(QT_TR_NOOP("到")), row, 2);
    grid->addWidget(to_, row, 3);
    ++row;
    length_ = seconds_box("video_export_length");
    length_->setRange(1, int(VideoExporter::MAX_SECONDS));
    grid->addWidget(label(QT_TR_NOOP("视频长度")), row, 0);
    grid->addWidget(length_, row, 1);
    speed_hint_ = GlassUI::plain_label(QString(), 12, GlassUI::white(0.6), panel_);
    grid->addWidget(speed_hint_, row, 2, 1, 2);
    ++row;
    file_ = new QLineEdit(panel_);
    file_->setObjectName("video_export_file");
    browse_ = new QPushButton(panel_);
    LiveText::keep(this, [this] {
        file_->setPlaceholderText(tr("保存到…"));
        browse_->setText(tr("选择…"));
    });
    browse_->setObjectName("video_export_browse");
    browse_->setFocusPolicy(Qt::NoFocus);
    browse_->setFixedSize(72, 30);
    glass.style_button(browse_, 8);
    connect(browse_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        choose_target();
    });
    auto* file_row = new QHBoxLayout;
    file_row->setSpacing(8);
    file_row->addWidget(file_, 1);
    file_row->addWidget(browse_);
    grid->addWidget(label(QT_TR_NOOP("文件")), row, 0);
    grid->addLayout(file_row, row, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    col->addLayout(grid);

    progress_ = new QProgressBar(panel_);
    progress_->setObjectName("video_export_progress");
    progress_->setStyleSheet(QString::fromLatin1(PROGRESS_STYLE));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%p%"));
    col->addWidget(progress_);
    status_ = GlassUI::plain_label(QString(), 12, GlassUI::white(0.8), panel_);
    status_->setObjectName("video_export_status");
    status_->setWordWrap(true);
    col->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    start_ = glass.row_button(QString(), 40, true, 12, panel_);
    start_->setObjectName("video_export_start");
    cancel_ = glass.row_button(QString(), 40, false, 12, panel_);
    cancel_->setObjectName("video_export_cancel");
    close_ = glass.row_button(QString(), 40, false, 12, panel_);
    close_->setObjectName("video_export_close");
    LiveText::keep(this, [this] {
        start_->setText(tr("▶ 开始导出"));
        cancel_->setText(tr("■ 取消导出"));
        close_->setText(tr("关闭"));
    });
    for (QPushButton* b : {start_, cancel_, close_}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    col->addLayout(buttons);
    connect(start_, &QPushButton::clicked, this, [this] { start_export(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel_export(); });
    connect(close_, &QPushButton::clicked, this, [this] { close_dialog(); });
    // Connected only after the items are in and file_ exists: adding the first item already
    // changes the current index, and on_format_changed() reads file_, size_ and rate_.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] { on_format_changed(); });
    set_running(false);
}

// A second call while open changes nothing, so a running export keeps its palette and land.
// Format, size, rate and a file name already entered stay as they were last time. The video's
// length is an eighth of the span, held between 5 and 60 seconds: a span of 400 gives 50, one of
// 1000 gives 60.
void VideoExportDialog::open(ReplayLayout layout, double from, double to) {
    if (open_) return;
    open_ = true;
    ui_.sound().play_open();
    // The live world stands paused beneath the replay, so what is taken now
    // stays true for the whole export.
    palette_ = ReplayPalette::of_world(services_.game(), services_.history(), services_.chronicle());
    painter_.set_palette(palette_);
    land_ = ReplayLand::capture(services_.grid());
    layout_->setCurrentIndex(layout_->findData(int(layout)));
    // Widened to whole seconds for the boxes: 12.4 to 80.2 becomes 12 to 81. An end before the
    // start is raised to it, so setRange() never gets a reversed pair.
    const int first = int(std::floor(from));
    const int last = std::max(first, int(std::ceil(to)));
    for (QSpinBox* box : {from_, to_}) {
        // setRange() may move the value and signal it; kept quiet, so the speed isn't worked out
        // from one new end and one old.
        const QSignalBlocker quiet(box);
        box->setRange(first, last);
    }
    from_->setValue(first);
    to_->setValue(last);
    // About a second of video for each recorded moment of a short game, a
    // minute at most for a long one.
    length_->setValue(std::clamp(int(std::lround((last - first) / 8.0)), 5, 60));
    if (file_->text().isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
        file_->setText(QDir(folder).filePath(QStringLiteral("ostrevane-timelapse.") +
                                             VideoExporter::extension(settings().format)));
    }
    progress_->setRange(0, 1);
    progress_->setValue(0);
    set_status(QString());
    update_speed_hint();
    set_running(false);
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    raise();
    place();
    setFocus(Qt::OtherFocusReason);
    // Installed anew at each opening so it comes before the filters of
    // whatever opened the dialog.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    ui_.glass().animate_in(panel_);
}

void VideoExportDialog::close_dialog() {
    if (!open_) return;
    if (exporter_.running()) cancel_export();
    open_ = false;
    qApp->removeEventFilter(this);
    ui_.sound().play_close();
    // The dialog may be opened again before the fade ends; open_ is then true and this late
    // callback must not hide it.
    ui_.glass().animate_out(panel_, 0.16, [this] {
        if (!open_) hide();
    });
    if (!isVisible() || !window()->isVisible()) hide();
}

// Reads the item data and not the shown words. A relative file name is made absolute from the
// working folder, while an empty one stays empty, which start_export() tests for.
VideoExporter::Settings VideoExportDialog::settings() const {
    VideoExporter::Settings s;
    s.format = Format(format_->currentData().toInt());
    s.size = size_->currentData().toSize();
    s.fps = rate_->currentData().toInt();
    s.from = from_->value();
    s.to = to_->value();
    s.seconds = length_->value();
    s.target = file_->text().trimmed();
    if (!s.target.isEmpty()) s.target = QFileInfo(s.target).absoluteFilePath();
    return s;
}

void VideoExportDialog::on_format_changed() {
    const Format f = Format(format_->currentData().toInt());
    // The file follows the format: its ending changes with it.
    const QString path = file_->text().trimmed();
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        // Only an ending that names a format is replaced; otherwise the whole name is kept and the
        // new ending added. So trip.mp4 becomes trip.gif, and a name like trip.final becomes
        // trip.final.gif.
        const QString stem = VideoExporter::format_for(path) ? info.completeBaseName() : info.fileName();
        file_->setText(QDir(info.path()).filePath(stem + QLatin1Char('.') + VideoExporter::extension(f)));
    }
    // A GIF of a large size is enormous; start it small.
    if (f == Format::Gif && size_->currentIndex() > 0) size_->setCurrentIndex(0);
    // 24 and more drop to 15, while 10 stays. Nothing here brings the old size or rate back when
    // the format is changed again.
    if (f == Format::Gif && rate_->currentData().toInt() > 15) rate_->setCurrentIndex(rate_->findData(15));
}

void VideoExportDialog::choose_target() {
    const Format f = Format(format_->currentData().toInt());
    // Listed in the order of the Format values, since the position of the chosen filter is turned
    // into a Format below.
    QStringList filters{filter_of(Format::Mp4), filter_of(Format::WebM), filter_of(Format::Gif)};
    const QString filter = filter_of(f);
    QString path;
    if (choose_file) {
        path = choose_file(tr("导出视频"), file_->text(), filter);
    } else {
        QString chosen = filter;
        path = QFileDialog::getSaveFileName(this, tr("导出视频"), file_->text(), filters.join(";;"), &chosen,
                                            QFileDialog::DontUseNativeDialog);
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + VideoExporter::extension(
                                           Format(filters.indexOf(chosen) < 0 ? int(f) : int(filters.indexOf(chosen))));
    }
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + VideoExporter::extension(f);
    // Set before the format changes, because on_format_changed() rewrites the ending of whatever
    // name stands in the field.
    file_->setText(path);
    // A name that asks for another format chooses it.
    if (const std::optional<Format> named = VideoExporter::format_for(path); named && *named != f)
        format_->setCurrentIndex(format_->findData(int(*named)));
}

// A refusal leaves its reason in the status line, except while an export is already running, when
// nothing changes. source_ and target_ are set before the exporter starts, because its callback
// and on_progress() use them.
bool VideoExportDialog::start_export() {
    if (exporter_.running()) return false;
    ui_.sound().play_click();
    VideoExporter::Settings s = settings();
    if (s.target.isEmpty()) {
        set_status(tr("请先选择要保存的文件"), true);
        return false;
    }
    // Here the chosen format wins over a typed ending, the reverse of choose_target(): with MP4
    // chosen, both trip and trip.gif become trip.mp4. The field then shows the name that is really
    // used.
    if (!VideoExporter::format_for(s.target))
        s.target += QLatin1Char('.') + VideoExporter::extension(s.format);
    else if (*VideoExporter::format_for(s.target) != s.format)
        s.target = QDir(QFileInfo(s.target).path())
                       .filePath(QFileInfo(s.target).completeBaseName() + QLatin1Char('.') +
                                 VideoExporter::extension(s.format));
    file_->setText(s.target);
    if (s.to <= s.from) {
        set_status(tr("时间段太短: 结束时间要晚于开始时间"), true);
        return false;
    }
    ReplayPaintOptions paint;
    paint.layout = ReplayLayout(layout_->currentData().toInt());
    // Only the address is passed on, so the land taken in open() has to last as long as the
    // source.
    paint.land = &land_;
    source_ = std::make_unique<TimelapseSource>(services_.replay(), TimelapseSource::with(painter_, paint));
    target_ = s.target;
    if (!exporter_.start(s)) {
        source_.reset();
        set_status(message_for(exporter_.failure()), true);
        return false;
    }
    set_running(true);
    return true;
}

// Leaves the controls alone: on_finished() puts them back and words the outcome once the exporter
// reports it.
void VideoExportDialog::cancel_export() {
    if (!exporter_.running()) return;
    exporter_.cancel();
}

// For a GIF, total counts both passes. With a total of 200 each pass has 100 frames, so 130
// written reads as frame 30 of 100 in the second pass.
void VideoExportDialog::on_progress(int written, int total) {
    progress_->setRange(0, std::max(1, total));
    progress_->setValue(written);
    // The bar repaints itself at once, which the panel's effect (the kit's
    // fade and scale) never sees; asked through update() it shows.
    progress_->update();
    // A GIF goes over its frames twice: first for the palette.
    const bool gif = VideoExporter::format_for(target_) == Format::Gif;
    const int per_pass = gif ? total / 2 : total;
    if (gif)
        set_status(written < per_pass ? tr("第一遍: 计算调色板… %1 / %2 帧").arg(written).arg(per_pass)
                                      : tr("第二遍: 写入动图… %1 / %2 帧").arg(written - per_pass).arg(per_pass));
    else
        set_status(tr("正在导出… %1 / %2 帧").arg(written).arg(total));
}

// Handles success, failure and cancelling alike. Cancelling isn't coloured as an error and empties
// the bar; after another failure the bar stays where it stopped.
void VideoExportDialog::on_finished(bool ok) {
    source_.reset();
    set_running(false);
    if (ok) {
        progress_->setValue(progress_->maximum());
        set_status(tr("✅ 导出完成: %1").arg(target_));
    } else {
        set_status(message_for(exporter_.failure()),
                   exporter_.failure().kind != VideoExporter::Failure::Kind::Cancelled);
        if (exporter_.failure().kind == VideoExporter::Failure::Kind::Cancelled) progress_->setValue(0);
    }
}

QString VideoExportDialog::missing_text() {
    return tr(
        "导出失败: 没有找到ffmpeg。请安装ffmpeg(Debian/Ubuntu: sudo apt install ffmpeg),"
        "或者用环境变量 OSTREVANE_FFMPEG 指定转换程序");
}

QString VideoExportDialog::message_for(const VideoExporter::Failure& f) {
    using Kind = VideoExporter::Failure::Kind;
    const auto with_tail = [&f](QString text) {
        // The last lines say what ffmpeg itself found wrong.
        const QStringList tail = f.error_tail.mid(std::max<qsizetype>(0, f.error_tail.size() - 4));
        if (!tail.isEmpty()) text += QLatin1Char('\n') + tail.join(QLatin1Char('\n'));
        return text;
    };
    switch (f.kind) {
        case Kind::None:
            return {};
        case Kind::BadSettings:
            return tr("无法导出: %1").arg(f.detail);
        // An empty detail or plain ffmpeg gets the advice on installing; another name is shown as
        // it is, so the user can see which program was tried.
        case Kind::Missing:
            return f.detail.isEmpty() || f.detail == QLatin1String("ffmpeg")
                       ? missing_text()
                       : tr("导出失败: 无法启动转换程序 %1").arg(f.detail);
        case Kind::CannotWrite:
            return tr("导出失败: 无法在 %1 写入文件").arg(f.detail);
        case Kind::Crashed:
            return with_tail(tr("导出失败: ffmpeg意外退出"));
        case Kind::ExitCode:
            return with_tail(tr("导出失败: ffmpeg出错了(退出码%1)").arg(f.exit_code));
        case Kind::CannotRename:
            return tr("导出失败: 无法保存到 %1").arg(f.detail);
        case Kind::Cancelled:
            return tr("已取消导出,没有留下任何文件");
    }
    return {};
}

// The colour is set each time, so the red of a failure goes away with the next message.
void VideoExportDialog::set_status(const QString& text, bool failed) {
    status_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                               .arg(GlassUI::css_rgba(failed ? QColor(0xff8a80) : GlassUI::white(0.8))));
    status_->setText(text);
}

// Locks the settings while an export runs and shows either start or cancel. The close button stays
// usable, since closing cancels the export.
void VideoExportDialog::set_running(bool running) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{format_, size_, rate_, layout_, from_, to_, length_, file_, browse_, start_})
        w->setEnabled(!running);
    cancel_->setVisible(running);
    start_->setVisible(!running);
}

// Shows how much game time passes in a second of video. From 0 to 69 in 9 seconds reads as 01:09
// at about 7.7×; from 10× on the decimal is left out. When the end isn't after the start, the hint
// is empty.
void VideoExportDialog::update_speed_hint() {
    if (!speed_hint_) return;  // while the boxes are still being made
    const double span = to_->value() - from_->value();
    const double speed = length_->value() > 0 ? span / length_->value() : 0.0;
    speed_hint_->setText(
        span > 0 ? tr("游戏时间 %1 · 约 %2× 速度").arg(clock_text(span)).arg(speed, 0, 'f', speed < 10 ? 1 : 0)
                 : QString());
}

// A panel taller than the dialog starts at its top edge and not above it: a height of 400 with a
// panel of 500 would give -50, which is held at 0.
void VideoExportDialog::place() {
    panel_->adjustSize();
    panel_->move((width() - panel_->width()) / 2, std::max(0, (height() - panel_->height()) / 2));
}

// Does two jobs: it follows the parent's resizes, and through the application it takes Escape,
// Space and the arrows. Returning true ends the event here; false lets it go on to its receiver.
bool VideoExportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && open_) {
        setGeometry(parentWidget()->rect());
        place();
        return false;
    }
    const QKeyEvent* key = open_ ? GlassUI::window_key(this, watched, event) : nullptr;
    if (!key) return false;
    const int k = key->key();
    // Shift isn't in this list, so Shift with an arrow is still handled here and passed on to a
    // field.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (k != Qt::Key_Escape && k != Qt::Key_Space && k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Up &&
        k != Qt::Key_Down)
        return false;
    // The replay beneath and the world's shortcuts listen for these keys
    // too; while the dialog shows they are the dialog's alone. Ours is the
    // filter installed last, so it is asked first.
    event->accept();
    // A release is swallowed as well, so nothing beneath sees half a key stroke.
    if (event->type() != QEvent::KeyPress) return true;
    if (k == Qt::Key_Escape) {
        // Holding Escape must not cancel the export with the first press and close the dialog with
        // the repeats.
        if (key->isAutoRepeat()) return true;
        if (exporter_.running())
            cancel_export();
        else
            close_dialog();
        return true;
    }
    // A field of the dialog still gets its key (the arrows step a number,
    // move in the file name); straight to it, past the other filters.
    auto* target = static_cast<QWidget*>(watched);  // a widget: window_key said so
    // event() is protected in QWidget but public in QObject, hence the cast; being virtual, it
    // still runs the widget's own. Sending the event through the application would bring it back
    // to this filter. Keys aimed at widgets outside the dialog stop here.
    if (target != this && isAncestorOf(target)) static_cast<QObject*>(target)->event(event);
    return true;
}

void VideoExportDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 120));
}

void VideoExportDialog::mousePressEvent(QMouseEvent* event) {
    // A click beside the panel closes it, unless an export is running.
    if (!panel_->geometry().contains(event->position().toPoint()) && !exporter_.running()) close_dialog();
    // An ignored press would go on to the parent widget beneath.
    event->accept();
}
