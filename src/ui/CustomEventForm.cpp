#include "ui/CustomEventForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/UserData.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/PanelFit.h"
#include "ui/TextureCache.h"
#include "ui/ToggleSwitch.h"
#include "ui/UiServices.h"
#include "ui/WheelGuard.h"
#include "world/FactionData.h"

namespace {
const char* const EDIT_SHEET =
    "QLineEdit, QPlainTextEdit { color: white; background: rgba(0,0,0,60); border: 1px solid rgba(255,255,255,40);"
    " border-radius: 8px; padding: 4px 6px; selection-background-color: rgba(10,132,255,200); }"
    "QLineEdit:focus, QPlainTextEdit:focus { border: 1px solid rgba(10,132,255,200); }";

const char* const CHOOSER_SHEET =
    "QComboBox { color: white; background: rgba(255,255,255,20); border: 1px solid rgba(255,255,255,40);"
    " border-radius: 8px; padding: 4px 8px; min-height: 22px; }"
    "QComboBox:hover { background: rgba(255,255,255,36); }"
    "QComboBox::drop-down { border: none; width: 18px; }";

const char* const CHOOSER_LIST_SHEET =
    "QListView { color: white; background: rgb(30,32,38); border: 1px solid rgba(255,255,255,45); outline: none; }"
    "QListView::item { padding: 3px 6px; }"
    "QListView::item:selected { background: rgba(10,132,255,200); }";

// The form's green, (0.5, 0.9, 0.6).
const char* const FORM_STATUS_SHEET = "color: rgb(128,230,153); font-size: 11px;";
const char* const PICK_STATUS_SHEET = "color: rgba(255,255,255,190); font-size: 11px;";

// Content decides, whatever the name says; the general loader comes after.
const char* const CONTENT_FORMATS[] = {"PNG", "JPEG", "WEBP", "BMP", "TGA"};

// A field's name, worded again after a switch of language.
QLabel* field_label(const char* text, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setStyleSheet("color: rgba(255,255,255,220); font-size: 12px;");
    LiveText::set(l, "CustomEventForm", text);
    return l;
}

// Only a regular file that can be opened and holds something is worth
// reading; a folder, a device or a pipe could block or never end.
bool readable_file(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && info.size() > 0;
}

QString name_of(const QString& path) {
    return QFileInfo(path).fileName();
}

QString unreadable_text(const QString& path) {
    return QCoreApplication::translate("CustomEventForm", "读取失败: 文件是空的,或者没有访问权限 (%1)")
        .arg(name_of(path));
}

QSize declared_size(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// A photo stands the way its camera says it was held.
QImage read_upright(QImageReader& reader) {
    reader.setAutoTransform(true);
    return reader.read();
}

QImage decode_by_content(const QByteArray& bytes) {
    for (const char* format : CONTENT_FORMATS) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        if (QImage img = read_upright(reader); !img.isNull()) return img;
    }
    return {};
}

// The general loader, which goes by the name (SVG, EXR, HDR and the rest).
QImage load_general(const QString& path, int* error) {
    QImageReader reader(path);
    QImage img = read_upright(reader);
    *error = img.isNull() ? static_cast<int>(reader.error()) : 0;
    return img;
}
}  // namespace

QStringList CustomEventForm::file_filters() {
    return {
        tr("图片 (*.png *.jpg *.jpeg *.webp *.bmp *.tga *.svg *.exr *.hdr)"),
        tr("视频(仅.ogv原生播放,其它格式会尝试自动转码) (*.ogv *.mp4 *.mov *.avi *.mkv *.webm *.flv *.m4v *.wmv)"),
        tr("所有文件 (*.*)"),
    };
}

CustomEventForm::CustomEventForm(const FactionData& factions, UiServices& ui, Engine& engine, QWidget* parent)
    : QWidget(parent), factions_(factions), ui_(ui), engine_(engine) {
    setObjectName("custom_event_form");
    build();
}

QPushButton* CustomEventForm::add_button(QBoxLayout* layout, const char* name, const QString& text, int height,
                                         bool accent, std::function<void()> action) {
    auto* b = new QPushButton(text, layout->parentWidget());
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(height);
    ui_.glass().style_button(b, 12, accent);
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        ui_.sound().play_click();
        action();
    });
    layout->addWidget(b);
    return b;
}

void CustomEventForm::build() {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);

    auto* header = new QLabel(this);
    LiveText::keep(this, [header] { header->setText(tr("📢 自定义事件")); });
    header->setStyleSheet("color: rgba(255,255,255,217); font-weight: bold; font-size: 13px;");
    lay->addWidget(header);

    open_button_ = add_button(lay, "custom_event_open_button", QString(), 40, false,
                              [this] { show_details(details_->isHidden()); });
    LiveText::keep(this, [b = open_button_] { b->setText(tr("📢 创建自定义事件")); });

    details_ = new QWidget(this);
    details_->setObjectName("custom_event_details");
    details_->setStyleSheet(EDIT_SHEET);
    auto* d = new QVBoxLayout(details_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(5);
    lay->addWidget(details_);

    d->addWidget(field_label(QT_TR_NOOP("标题"), details_));
    title_edit_ = new QLineEdit(details_);
    title_edit_->setObjectName("custom_event_title");
    LiveText::keep(this, [e = title_edit_] { e->setPlaceholderText(tr("例如: 大战爆发")); });
    d->addWidget(title_edit_);

    auto* switch_row = new QHBoxLayout;
    switch_row->addWidget(field_label(QT_TR_NOOP("包含图片"), details_), 1);
    picture_switch_ = new ToggleSwitch(ui_.sound(), details_);
    picture_switch_->setObjectName("custom_event_picture_switch");
    connect(picture_switch_, &QAbstractButton::toggled, this, [this](bool on) { on_switch_changed(on); });
    switch_row->addWidget(picture_switch_, 0, Qt::AlignVCenter);
    d->addLayout(switch_row);

    chooser_ = new QComboBox(details_);
    chooser_->setObjectName("custom_event_chooser");
    auto* list = new QListView(chooser_);
    chooser_->setView(list);
    PanelFit::keep_popup_in_window(chooser_);
    chooser_->setStyleSheet(CHOOSER_SHEET);
    // The drop-down is a window of its own and takes no look from the box.
    list->setStyleSheet(CHOOSER_LIST_SHEET);
    if (QWidget* popup = list->parentWidget()) popup->setStyleSheet("background: rgb(30,32,38); border: none;");
    // Scrolling the palette past it must not swap the picture, which would
    // drop one picked from a file.
    WheelGuard::guard(chooser_);
    fill_chooser();
    connect(chooser_, &QComboBox::activated, this, [this] { on_entry_selected(); });
    d->addWidget(chooser_);

    file_button_ = add_button(d, "custom_event_file_button", QString(), 36, false, [this] { on_file_button(); });
    LiveText::keep(this, [b = file_button_] { b->setText(tr("📁 从本机选择图片…")); });

    pick_status_ = new QLabel(details_);
    pick_status_->setObjectName("custom_event_pick_status");
    pick_status_->setWordWrap(true);
    pick_status_->setStyleSheet(PICK_STATUS_SHEET);
    d->addWidget(pick_status_);

    d->addWidget(field_label(QT_TR_NOOP("文案"), details_));
    caption_edit_ = new QPlainTextEdit(details_);
    caption_edit_->setObjectName("custom_event_caption");
    LiveText::keep(this, [e = caption_edit_] { e->setPlaceholderText(tr("想显示的一段话…")); });
    caption_edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    caption_edit_->setFixedHeight(76);
    d->addWidget(caption_edit_);

    d->addWidget(field_label(QT_TR_NOOP("多少秒后弹出"), details_));
    delay_edit_ = new QLineEdit(details_);
    delay_edit_->setObjectName("custom_event_delay");
    LiveText::keep(this, [e = delay_edit_] { e->setPlaceholderText(tr("例如: 30")); });
    d->addWidget(delay_edit_);

    confirm_button_ = add_button(d, "custom_event_confirm", QString(), 40, true, [this] { _on_confirm(); });
    LiveText::keep(this, [b = confirm_button_] { b->setText(tr("✅ 确定,开始倒计时")); });

    form_status_ = new QLabel(details_);
    form_status_->setObjectName("custom_event_form_status");
    form_status_->setWordWrap(true);
    form_status_->setStyleSheet(FORM_STATUS_SHEET);
    d->addWidget(form_status_);

    on_switch_changed(false);
    details_->hide();
}

void CustomEventForm::fill_chooser() {
    chooser_->addItem(QString(), QString());
    for (int i = 0; i < factions_.get_faction_count(); ++i) {
        const FactionRecord& rec = factions_.get_faction(i);
        if (!rec.texture.isEmpty()) chooser_->addItem(QString(), rec.texture);
    }
    chooser_->addItem(QString(), QStringLiteral("assets/effects/golden_apple.png"));
    chooser_->addItem(QString(), QStringLiteral("assets/effects/iron_golem.png"));
    chooser_->addItem(QString(), QStringLiteral("assets/effects/copper_golem.png"));
    chooser_->setCurrentIndex(0);
    LiveText::keep(this, [this] {
        // In the order the entries were added.
        QStringList names{tr("(无)")};
        for (int i = 0; i < factions_.get_faction_count(); ++i) {
            const FactionRecord& rec = factions_.get_faction(i);
            if (!rec.texture.isEmpty()) names << tr("%1 材质").arg(rec.name);
        }
        names << tr("金苹果") << tr("铁傀儡") << tr("铜傀儡");
        for (int i = 0; i < names.size(); ++i) chooser_->setItemText(i, names[i]);
    });
}

QStringList CustomEventForm::chooser_paths() const {
    QStringList out;
    for (int i = 0; i < chooser_->count(); ++i) out << chooser_->itemData(i).toString();
    return out;
}

void CustomEventForm::show_details(bool shown) {
    details_->setVisible(shown);
}

void CustomEventForm::on_switch_changed(bool on) {
    chooser_->setVisible(on);
    file_button_->setVisible(on);
    pick_status_->setVisible(on && !pick_status_->text().isEmpty());
}

void CustomEventForm::on_entry_selected() {
    _custom_event_texture = QImage();
    _custom_event_video.clear();
    pick_status_->hide();
}

void CustomEventForm::set_pick_status(const QString& text) {
    pick_status_->setText(text);
    pick_status_->show();
}

void CustomEventForm::show_status_now() {
    // The converter blocks the interface; the player reads why before it
    // does. Only layouts are run here, no timers and no input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    pick_status_->repaint();
}

// --- picking a file --------------------------------------------------------

void CustomEventForm::on_file_button() {
    // The world goes on behind the dialog, and an ending may leave the
    // screen (and this form) before the dialog returns.
    QPointer<CustomEventForm> self(this);
    // A copy, so the chooser lives on even if it outlives the form.
    const auto chooser = file_chooser;
    const QString path = chooser ? chooser(this) : default_choose_file(this);
    if (self && !path.isEmpty()) _on_file_chosen(path);
}

QString CustomEventForm::default_choose_file(QWidget* parent) const {
    QWidget* window = parent ? parent->window() : nullptr;
    QFileDialog dialog(window);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(file_filters());
    // Over the game's window, which may be smaller than the monitor and lie
    // anywhere on it: within the window where it fits, and on the screen.
    QSize size(720, 480);
    if (window) size = size.boundedTo(window->size() - QSize(40, 40));
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    QRect placed(QPoint(), dialog.size());
    QScreen* screen = window ? window->screen() : dialog.screen();
    if (window)
        placed.moveCenter(window->frameGeometry().center());
    else if (screen)
        placed.moveCenter(screen->availableGeometry().center());
    if (screen) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(
            std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width() + 1)));
        placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height() + 1)));
    }
    dialog.move(placed.topLeft());
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

void CustomEventForm::_on_file_chosen(const QString& path) {
    _custom_event_texture = QImage();
    _custom_event_video.clear();
    const QString ext = QFileInfo(path).suffix().toLower();

    // Played as it is.
    if (ext == QLatin1String("ogv")) {
        if (!readable_file(path)) return set_pick_status(unreadable_text(path));
        _custom_event_video = QFileInfo(path).absoluteFilePath();
        return set_pick_status(tr("已选择视频: %1").arg(name_of(path)));
    }

    // Other videos go through the converter.
    if (CONVERTED_VIDEO_EXTENSIONS.contains(ext)) {
        if (!readable_file(path)) return set_pick_status(unreadable_text(path));
        set_pick_status(tr("检测到视频格式 .%1,游戏本身无法直接播放,正在尝试调用本机的ffmpeg转码,"
                           "可能会卡住几秒…")
                            .arg(ext));
        show_status_now();
        const QString converted = _convert_video(path);
        if (!converted.isEmpty()) {
            _custom_event_video = converted;
            return set_pick_status(tr("已自动转码并选择视频: %1").arg(name_of(path)));
        }
        if (last_conversion_ == Conversion::NotStarted)
            return set_pick_status(
                tr("转码失败: 这台电脑没有安装ffmpeg,或者ffmpeg不在系统PATH里\n"
                   "解决办法: 去ffmpeg官网下载安装后重新选择这个文件,或者改选一个.ogv格式的视频"));
        // The converter ran and gave up: the file is the likely cause, not
        // a missing converter.
        return set_pick_status(tr("转码失败: ffmpeg没能转换这个视频(退出码%1),文件可能已损坏或格式不受支持\n"
                                  "解决办法: 换一个视频文件再试,或者改选一个.ogv格式的视频")
                                   .arg(last_exit_code_));
    }

    // Anything else is taken as a picture.
    pick_picture(path);
}

void CustomEventForm::pick_picture(const QString& path) {
    if (!readable_file(path)) return set_pick_status(unreadable_text(path));
    if (QFileInfo(path).size() > MAX_PICTURE_BYTES)
        return set_pick_status(tr("读取失败: 文件太大了(超过%1MB),请换一张小一些的图片 (%2)")
                                   .arg(MAX_PICTURE_BYTES / (1024 * 1024))
                                   .arg(name_of(path)));
    QFile file(path);
    QByteArray bytes;
    // A file that grew since it was measured is still read no further.
    if (file.open(QIODevice::ReadOnly)) bytes = file.read(MAX_PICTURE_BYTES);
    if (bytes.isEmpty()) return set_pick_status(unreadable_text(path));
    // A small file may declare a picture of billions of pixels; that is
    // refused from its header, before any decoder or the converter tries it.
    if (const QSize declared = declared_size(bytes);
        declared.isValid() && static_cast<qint64>(declared.width()) * declared.height() > MAX_PICTURE_PIXELS)
        return set_pick_status(tr("读取失败: 图片的尺寸太大了(%1×%2),请换一张小一些的图片 (%3)")
                                   .arg(declared.width())
                                   .arg(declared.height())
                                   .arg(name_of(path)));

    QImage img = decode_by_content(bytes);
    bytes.clear();
    int error = 0;
    if (img.isNull()) img = load_general(path, &error);

    if (img.isNull()) {
        set_pick_status(tr("识别不出这个图片格式,正在尝试用本机ffmpeg转码…"));
        show_status_now();
        const QString converted = _convert_image(path);
        if (!converted.isEmpty()) img = load_general(converted, &error);
    }

    if (img.isNull())
        return set_pick_status(tr("读取失败(错误码%1): %2\n"
                                  "常见原因: HEIC、GIF、TIFF等格式游戏无法直接读取;已经尝试用ffmpeg转码,"
                                  "也没有成功。可以去ffmpeg官网安装ffmpeg后重新选择,"
                                  "或者先手动把图片转成png或jpg")
                                   .arg(QString::number(error), name_of(path)));

    if (img.width() == 0 || img.height() == 0)
        return set_pick_status(tr("读取失败: 解出来的图片是空的(0×0),可能是文件损坏"));

    _custom_event_texture = img;
    set_pick_status(
        tr("已选择图片: %1 (%2×%3)").arg(name_of(path), QString::number(img.width()), QString::number(img.height())));
}

// --- the converter ------------------------------------------------------------

QString CustomEventForm::_convert_video(const QString& path) {
    return convert(path, QStringLiteral("converted_videos"), QStringLiteral(".ogv"),
                   {"-c:v", "libtheora", "-q:v", "6", "-c:a", "libvorbis", "-q:a", "4"});
}

QString CustomEventForm::_convert_image(const QString& path) {
    return convert(path, QStringLiteral("converted_images"), QStringLiteral(".png"), {});
}

QString CustomEventForm::convert(const QString& path, const QString& folder, const QString& extension,
                                 const QStringList& middle) {
    last_conversion_ = Conversion::Failed;
    last_exit_code_ = -1;
    if (!user_data_ || !user_data_->make_dir(folder)) return {};
    // ffmpeg reads a '%' in a file name as a frame-number pattern: "shot%d.png"
    // would mean shot1.png, shot2.png and so on. Such a file goes in through
    // a link with a plain name (removed with its folder once ffmpeg is done),
    // and the converted file is named without the '%'.
    QString input = QFileInfo(path).absoluteFilePath();
    QTemporaryDir plain_names;
    if (input.contains(QLatin1Char('%'))) {
        const QString suffix = QFileInfo(path).suffix();
        static const QRegularExpression plain_suffix(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
        const QString link = plain_names.filePath(QStringLiteral("picked") +
                                                  (plain_suffix.match(suffix).hasMatch() ? "." + suffix : QString()));
        if (!plain_names.isValid() || !(QFile::link(input, link) || QFile::copy(input, link))) return {};
        input = link;
    }
    // The time in the name keeps a second conversion of the same file apart.
    const QString out = QFileInfo(user_data_->path(folder)).absoluteFilePath() + QLatin1Char('/') +
                        QFileInfo(path).completeBaseName().replace(QLatin1Char('%'), QLatin1Char('_')) +
                        QLatin1Char('_') + QString::number(engine_.wall_clock_ms()) + extension;
    // One argument each, never through a shell: the path stays a path
    // whatever characters it holds, and an absolute one never reads as one
    // of ffmpeg's options.
    QStringList args{QStringLiteral("-y"), QStringLiteral("-i"), input};
    args << middle << out;
    const std::optional<int> code = process_runner ? process_runner(CONVERTER, args) : run_process(CONVERTER, args);
    if (!code) {
        last_conversion_ = Conversion::NotStarted;
        return {};
    }
    last_exit_code_ = *code;
    if (*code == 0 && QFileInfo(out).isFile()) {
        last_conversion_ = Conversion::Done;
        return out;
    }
    // What a failed run left behind is no converted file.
    QFile::remove(out);
    return {};
}

std::optional<int> CustomEventForm::run_process(const QString& program, const QStringList& arguments) const {
    QProcess process;
    // Its words are of no use to the game; nothing piles up in memory.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) return std::nullopt;
    process.waitForFinished(-1);
    // A converter that crashed did run: that is a failure of the file, not
    // a missing program.
    if (process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

// --- confirming ------------------------------------------------------------------

void CustomEventForm::_on_confirm() {
    QString title = title_edit_->text().trimmed();
    if (title.isEmpty()) title = tr("事件");
    const QString caption = caption_edit_->toPlainText().trimmed();

    // A picked video wins over any picture and comes along with the switch off.
    QImage image;
    if (picture_switch_->isChecked() && _custom_event_video.isEmpty()) {
        if (!_custom_event_texture.isNull()) {
            image = _custom_event_texture;
        } else {
            const QString path = chooser_->currentData().toString();
            if (!path.isEmpty() && ui_.textures().has(path)) image = ui_.textures().image(path);
        }
    }

    QString text = delay_edit_->text();
    text.removeIf([](QChar c) { return c.isSpace(); });
    bool ok = false;
    double delay = text.toDouble(&ok);
    // "inf" and "nan" read as numbers but wait for nothing sensible.
    if (!ok || !std::isfinite(delay) || delay < 0.0) delay = 0.0;

    emit custom_event_requested(title, caption, image, _custom_event_video, delay);
    const auto whole = static_cast<long long>(std::trunc(std::min(delay, 9.0e15)));
    form_status_->setText(tr("已创建,%1秒后弹出").arg(whole));
}
