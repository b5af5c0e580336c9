/*
 * Drives a CustomEventForm through its buttons and `_on_file_chosen`, then checks its widgets, its
 * picked picture or video and the events it emits. The Form fixture puts the form on a shown
 * layer, records each emitted event in `sent` and routes conversions to a FakeConverter, so the
 * tests run no outside program until the last one, which clears `process_runner`. The fake's exit
 * code and output have to be set before a file is picked, because the conversion runs inside that
 * call. Picked files live in a temporary directory and converted ones below the user data folder.
 * Converted videos are named after the engine's clock, so tests move it on with `run_for` between
 * conversions.
 */
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "screens/ScreenFixture.h"
#include "ui/CustomEventForm.h"
#include "ui/ToggleSwitch.h"
#include "ui/UiServices.h"
#include "world/FactionData.h"

namespace {

// One emission of `custom_event_requested`, held by value so it can be checked after the form has
// changed or gone. The delay starts at -1, which no sent event should carry, since the form turns
// a negative delay into 0.
struct Sent {
    QString title, caption;
    QImage image;
    QString video;
    double delay = -1.0;
};

// What the converter was asked to do, and a script for what it does.
struct FakeConverter {
    struct Call {
        QString program;
        QStringList args;
    };
    // Grows in step with `inputs`: `inputs[i]` holds the bytes found by `calls[i]`.
    std::vector<Call> calls;
    // What it found at its input path.
    std::vector<QByteArray> inputs;
    // nullopt: cannot be started; otherwise the exit code.
    std::optional<int> exit_code;
    // What it leaves at the output path (nothing when empty).
    QByteArray output;

    // The returned function keeps a pointer to this object and reads the script at call time. A
    // test can therefore change `exit_code` or `output` between two picks, but the fake must stay
    // in place for as long as the form may convert.
    CustomEventForm::ProcessRunner runner() {
        return [this](const QString& program, const QStringList& args) -> std::optional<int> {
            calls.push_back({program, args});
            // The input path follows "-y" and "-i". It is read during the call because the form
            // may remove a temporary input straight afterwards. `value()` yields an empty string
            // instead of asserting if the list is too short.
            QFile in(args.value(2));
            // An input that cannot be opened still adds an entry, an empty one, which keeps the
            // two vectors the same length.
            inputs.push_back(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray());
            // Output is written for any exit code, not just 0, so a test can stage a converter
            // that fails and leaves half a file behind. A converter that cannot be started leaves
            // nothing.
            if (exit_code && !output.isEmpty()) {
                // The output path comes last in both the four-argument picture command and the
                // twelve-argument video command.
                QFile f(args.last());
                if (f.open(QIODevice::WriteOnly)) f.write(output);
            }
            return exit_code;
        };
    }
};

// Encodes a plain red picture in memory. Passing another format, such as "BMP", gives bytes whose
// real type need not match the file name a test gives them.
QByteArray png_bytes(int w, int h, const char* format = "PNG") {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

// A JPEG of w x h pixels that says it was taken held a quarter turn round.
QByteArray turned_jpeg(int w, int h) {
    // The width and height are those of the stored pixels. A reader that honours the rotation
    // reports them swapped, so 6 x 2 comes back as 2 x 6.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "JPEG");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    writer.write(img);
    return out;
}

// A PNG whose header claims a picture of w x h pixels; its data is a token.
QByteArray png_header(quint32 w, quint32 h) {
    // PNG stores its integers with the most significant byte first: 100000 is 0x000186a0 and
    // becomes the bytes 00 01 86 a0.
    auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
        return b;
    };
    // Lays out one PNG chunk: length, type, data, checksum. The length counts the data alone,
    // while the checksum covers the type as well, so an empty IEND has length 0 but still a
    // checksum over its four letters.
    auto chunk = [&](const char* type, const QByteArray& data) {
        const QByteArray body = QByteArray(type) + data;
        // This is the bitwise CRC-32 that PNG asks for: it starts with all bits set and is
        // inverted at the end. A wrong checksum could get the file refused as damaged before its
        // size is looked at.
        quint32 crc = 0xffffffffu;
        for (char c : body) {
            // Without the cast a byte above 0x7f, such as 0x9c, would be sign-extended where char
            // is signed and would disturb the upper 24 bits.
            crc ^= static_cast<quint8>(c);
            // `0u - (crc & 1u)` is all ones when the lowest bit is set and zero otherwise, so the
            // polynomial is mixed in only when a 1 is shifted out.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return be32(static_cast<quint32>(data.size())) + body + be32(crc ^ 0xffffffffu);
    };
    // The explicit lengths keep the zero bytes inside the IHDR and IDAT data; without them the
    // strings would end at the first zero.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(w) + be32(h) + QByteArray("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// A form on a shown layer, its user folder a fresh temporary one, the files
// it picks written into a folder of their own.
class Form : public ::testing::Test {
protected:
    // The layer becomes the form's Qt parent and so its owner, which is why `form` is a raw
    // pointer. The layer is shown last; `isVisible()` is false for every child of a hidden window,
    // so the visibility checks depend on it.
    Form() {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        layer.resize(300, 900);
        form = new CustomEventForm(w.services().factions(), *ui, w.engine(), &layer);
        form->set_user_data(&w.services().user_data());
        form->process_runner = converter.runner();
        QObject::connect(form, &CustomEventForm::custom_event_requested,
                         [this](const QString& t, const QString& c, const QImage& i, const QString& v, double d) {
                             sent.push_back({t, c, i, v, d});
                         });
        layer.show();
    }

    // Writes the bytes under the given name, replacing an earlier file of that name, and returns
    // the full path. The local QFile closes on return, so the content is on disk before the form
    // opens it.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString status() const { return form->pick_status()->text(); }
    QString converted(const QString& folder) { return w.services().user_data().path(folder); }
    void confirm() { form->confirm_button()->click(); }

    // The order of these members matters. They are destroyed from the bottom up, so `layer` takes
    // the form down while `ui`, `sounds` and the world it was built with are still alive.
    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget layer;
    QTemporaryDir files;
    FakeConverter converter;
    CustomEventForm* form = nullptr;
    std::vector<Sent> sent;
};

// The status expected when a video needs converting and the runner returns nullopt, meaning that
// ffmpeg could not be started.
const QString NO_FFMPEG = QStringLiteral(
    "转码失败: 这台电脑没有安装ffmpeg,或者ffmpeg不在系统PATH里\n"
    "解决办法: 去ffmpeg官网下载安装后重新选择这个文件,或者改选一个.ogv格式的视频");

}  // namespace

TEST_F(Form, HiddenUntilOpenedAndTheSwitchShowsThePictureControls) {
    EXPECT_TRUE(form->details()->isHidden());
    EXPECT_EQ(form->open_button()->text(), QStringLiteral("📢 创建自定义事件"));
    form->open_button()->click();
    EXPECT_TRUE(form->details()->isVisible());
    EXPECT_EQ(sounds.count("click.wav"), 1);
    EXPECT_EQ(form->title_edit()->placeholderText(), QStringLiteral("例如: 大战爆发"));
    EXPECT_EQ(form->caption_edit()->placeholderText(), QStringLiteral("想显示的一段话…"));
    EXPECT_EQ(form->delay_edit()->placeholderText(), QStringLiteral("例如: 30"));
    EXPECT_EQ(form->confirm_button()->text(), QStringLiteral("✅ 确定,开始倒计时"));
    EXPECT_EQ(form->form_status()->text(), QString());

    // The details are open here but the switch is still off, so these controls must be hidden by
    // the switch alone.
    EXPECT_FALSE(form->chooser()->isVisible());
    EXPECT_FALSE(form->file_button()->isVisible());
    EXPECT_FALSE(form->pick_status()->isVisible());
    form->picture_switch()->click();
    EXPECT_TRUE(form->chooser()->isVisible());
    EXPECT_TRUE(form->file_button()->isVisible());
    // Empty status stays out of sight; a status with text shows with the switch.
    EXPECT_FALSE(form->pick_status()->isVisible());
    form->_on_file_chosen(file("a.png", png_bytes(3, 2)));
    EXPECT_TRUE(form->pick_status()->isVisible());
    form->picture_switch()->click();
    EXPECT_FALSE(form->pick_status()->isVisible());
    form->picture_switch()->click();
    EXPECT_TRUE(form->pick_status()->isVisible());

    form->open_button()->click();
    EXPECT_TRUE(form->details()->isHidden());
}

// The 21 entries are one for no picture, 17 factions and 3 effects. `chooser_paths()` runs
// parallel to the items, so faction i sits at i + 1 in both, and the effects start at 18.
TEST_F(Form, ChooserOffersEveryFactionTextureThenTheThreeEffects) {
    QComboBox* c = form->chooser();
    ASSERT_EQ(c->count(), 21);
    EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(c->itemText(0), QStringLiteral("(无)"));
    EXPECT_EQ(form->chooser_paths()[0], QString());
    const FactionData& f = w.services().factions();
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(c->itemText(i + 1), f.get_faction(i).name + QStringLiteral(" 材质"));
        EXPECT_EQ(form->chooser_paths()[i + 1], f.get_faction(i).texture);
    }
    EXPECT_EQ(c->itemText(18), QStringLiteral("金苹果"));
    EXPECT_EQ(c->itemText(19), QStringLiteral("铁傀儡"));
    EXPECT_EQ(c->itemText(20), QStringLiteral("铜傀儡"));
    EXPECT_EQ(form->chooser_paths().mid(18),
              (QStringList{"assets/effects/golden_apple.png", "assets/effects/iron_golem.png",
                           "assets/effects/copper_golem.png"}));
}

TEST_F(Form, PicturesAreKnownByTheirBytesAndUnreadableFilesSaySo) {
    QDir(files.path()).mkdir("folder");
    // The file ends up one byte over the form's limit, so the refusal is tested right at the edge
    // and not with some far larger size.
    QFile big(files.filePath("huge.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sparse: the size is there without the bytes being written.
    ASSERT_TRUE(big.resize(CustomEventForm::MAX_PICTURE_BYTES + 1));
    big.close();
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='5' height='4'>"
        "<rect width='5' height='4' fill='red'/></svg>";
    struct Case {
        QString path;
        QString status;
        QSize size;  // empty: no picture
    };
    // The files are written while this table is being built, so they all exist before the first
    // pick. "gone.png" is never created, and "folder" is a directory. The names deliberately
    // disagree with the contents in places: "really_png.jpg" holds a PNG and must still load.
    const std::vector<Case> cases = {
        {file("a.png", png_bytes(3, 2)), "已选择图片: a.png (3×2)", {3, 2}},
        {file("shout.PNG", png_bytes(4, 4)), "已选择图片: shout.PNG (4×4)", {4, 4}},
        {file("really_png.jpg", png_bytes(6, 5)), "已选择图片: really_png.jpg (6×5)", {6, 5}},
        {file("photo.bmp", png_bytes(2, 7, "BMP")), "已选择图片: photo.bmp (2×7)", {2, 7}},
        {file("turned.jpg", turned_jpeg(6, 2)), "已选择图片: turned.jpg (2×6)", {2, 6}},
        {file("vector.svg", svg), "已选择图片: vector.svg (5×4)", {5, 4}},
        {file("empty.png", QByteArray()), "读取失败: 文件是空的,或者没有访问权限 (empty.png)", {}},
        {files.filePath("gone.png"), "读取失败: 文件是空的,或者没有访问权限 (gone.png)", {}},
        {files.filePath("folder"), "读取失败: 文件是空的,或者没有访问权限 (folder)", {}},
        {files.filePath("huge.png"), "读取失败: 文件太大了(超过64MB),请换一张小一些的图片 (huge.png)", {}},
        {file("bomb.png", png_header(100000, 100000)),
         "读取失败: 图片的尺寸太大了(100000×100000),请换一张小一些的图片 (bomb.png)",
         {}},
    };
    // One form handles all the cases in turn, so a refused file must also clear the picture left
    // by the case before it; the size check below would otherwise see the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        form->_on_file_chosen(c.path);
        EXPECT_EQ(status(), c.status);
        EXPECT_FALSE(form->pick_status()->isHidden());
        // A null QImage reports 0 x 0, while a default QSize is -1 x -1 and counts as invalid, so
        // the table's empty size has to be translated before comparing.
        EXPECT_EQ(form->_custom_event_texture.size(), c.size.isValid() ? c.size : QSize(0, 0));
        EXPECT_TRUE(form->_custom_event_video.isEmpty());
    }
    // Nothing here needed the converter.
    EXPECT_TRUE(converter.calls.empty());
}

// `exit_code` is left unset, so the fake behaves like a program that cannot be started, and the
// form has to turn that into a readable status.
TEST_F(Form, AnUnknownPictureGoesThroughTheConverterAndFailsWithTwoLines) {
    const QString p = file("scan.heic", "not a picture at all");
    form->_on_file_chosen(p);
    ASSERT_EQ(converter.calls.size(), 1u);
    const FakeConverter::Call& call = converter.calls[0];
    EXPECT_EQ(call.program, QStringLiteral("ffmpeg"));
    ASSERT_EQ(call.args.size(), 4);
    // A name without a percent sign is handed over as it is, with no copy made first.
    EXPECT_EQ(call.args.mid(0, 3), (QStringList{"-y", "-i", p}));
    const QString out = call.args[3];
    EXPECT_TRUE(out.startsWith(QFileInfo(converted("converted_images")).absoluteFilePath() + "/scan_"))
        << out.toStdString();
    EXPECT_TRUE(out.endsWith(".png"));
    EXPECT_TRUE(QFileInfo(converted("converted_images")).isDir());

    // The error code between the two fixed parts of the first line is left unchecked; only its
    // place in the text matters here.
    const QStringList lines = status().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("读取失败(错误码"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("): scan.heic")));
    EXPECT_TRUE(lines[1].contains("ffmpeg"));
    EXPECT_TRUE(form->_custom_event_texture.isNull());
}

// The output has to be a real PNG because the form reads it back. The status joins the picked
// file's name with the converted picture's size, 8×3.
TEST_F(Form, AConvertedPictureIsLoadedFromTheConvertersOutput) {
    converter.exit_code = 0;
    converter.output = png_bytes(8, 3);
    form->_on_file_chosen(file("odd.xyz", "garbage"));
    EXPECT_EQ(status(), QStringLiteral("已选择图片: odd.xyz (8×3)"));
    EXPECT_EQ(form->_custom_event_texture.size(), QSize(8, 3));
    // Converted files stay.
    EXPECT_EQ(QDir(converted("converted_images")).entryList(QDir::Files).size(), 1);
}

TEST_F(Form, APercentInTheNameReachesTheConverterAsNoPattern) {
    // ffmpeg would read "%d" as frame numbers and find no such frames.
    converter.exit_code = 0;
    converter.output = png_bytes(5, 2);
    // These bytes are unlike any other content in the test, so finding them in `inputs[0]` proves
    // that the converter was given a true copy under another name.
    const QString p = file("shot%d 100%.heic", "the picked file's own bytes");
    form->_on_file_chosen(p);
    EXPECT_EQ(status(), QStringLiteral("已选择图片: shot%d 100%.heic (5×2)"));
    ASSERT_EQ(converter.calls.size(), 1u);
    const QStringList& args = converter.calls[0].args;
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args.mid(0, 2), (QStringList{"-y", "-i"}));
    EXPECT_FALSE(args[2].contains('%')) << args[2].toStdString();
    // The suffix survives the renaming, so the converter still sees what kind of file it is given.
    EXPECT_TRUE(args[2].endsWith(".heic"));
    EXPECT_EQ(converter.inputs[0], "the picked file's own bytes");
    EXPECT_FALSE(args[3].contains('%')) << args[3].toStdString();
    // The stand-in goes once ffmpeg is done; the picked file stays.
    EXPECT_FALSE(QFileInfo::exists(args[2]));
    EXPECT_TRUE(QFileInfo::exists(p));
}

TEST_F(Form, TheFileDialogOpensCentredOnTheGameWindow) {
    form->file_chooser = nullptr;
    // A game window smaller than the screen, away from its middle.
    layer.setGeometry(230, 190, 560, 400);
    QRect shown;
    // The click below blocks until the dialog closes, so the check is queued beforehand and runs
    // in the dialog's own event loop. It notes the frame and rejects the dialog, which lets the
    // click return; without that the test would hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                shown = dialog->frameGeometry();
                dialog->reject();
            }
    });
    // `click()` works on an enabled button even while it is hidden, so neither the details nor the
    // switch has to be opened first.
    form->file_button()->click();
    // The rectangle stays null if no visible dialog was found when the timer fired, and the
    // position checks would then mean nothing.
    ASSERT_FALSE(shown.isNull());
    const QRect window = layer.frameGeometry();
    // Its layout may still add a pixel or two round the size it was given.
    EXPECT_LE((shown.center() - window.center()).manhattanLength(), 6)
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    EXPECT_TRUE(window.contains(shown));
}

// The steps build on one another: one form and one output folder serve them all, so both file
// counts depend on what the earlier conversions left behind.
TEST_F(Form, VideosPlayAsOgvOrGoThroughTheConverter) {
    // .ogv plays as it is.
    const QString ogv = file("clip.ogv", "OggS....");
    form->_on_file_chosen(ogv);
    EXPECT_EQ(status(), QStringLiteral("已选择视频: clip.ogv"));
    EXPECT_EQ(form->_custom_event_video, ogv);
    EXPECT_TRUE(converter.calls.empty());

    // Without ffmpeg an .MP4 ends with two lines and no video.
    const QString mp4 = file("Battle.MP4", "....ftyp");
    form->_on_file_chosen(mp4);
    EXPECT_EQ(status(), NO_FFMPEG);
    EXPECT_TRUE(form->_custom_event_video.isEmpty());
    ASSERT_EQ(converter.calls.size(), 1u);
    const QStringList args = converter.calls[0].args;
    ASSERT_EQ(args.size(), 12);
    EXPECT_EQ(args.mid(0, 11),
              (QStringList{"-y", "-i", mp4, "-c:v", "libtheora", "-q:v", "6", "-c:a", "libvorbis", "-q:a", "4"}));
    const QString dir = QFileInfo(converted("converted_videos")).absoluteFilePath();
    // The name is the picked file's base name plus the engine's clock in milliseconds. Two
    // conversions of one file within the same millisecond would therefore share a path.
    EXPECT_EQ(args[11], dir + "/Battle_" + QString::number(w.engine().wall_clock_ms()) + ".ogv");

    // ffmpeg that runs and gives up: its exit code, and no half-written file left.
    converter.exit_code = 1;
    converter.output = "half";
    // Moves the clock on, so this attempt gets a path of its own. The successful one after it can
    // reuse the same time because the failed output has been removed.
    w.engine().run_for(0.1);
    form->_on_file_chosen(mp4);
    EXPECT_EQ(status(), QStringLiteral("转码失败: ffmpeg没能转换这个视频(退出码1),文件可能已损坏或格式不受支持\n"
                                       "解决办法: 换一个视频文件再试,或者改选一个.ogv格式的视频"));
    EXPECT_TRUE(form->_custom_event_video.isEmpty());
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());

    // Success: the converted file is the video, and a second conversion
    // later is a second file.
    converter.exit_code = 0;
    converter.output = "theora";
    form->_on_file_chosen(mp4);
    EXPECT_EQ(status(), QStringLiteral("已自动转码并选择视频: Battle.MP4"));
    EXPECT_EQ(form->_custom_event_video, converter.calls.back().args.last());
    // Without this step the next conversion would write over the first file, and the folder would
    // hold one file instead of two.
    w.engine().run_for(0.1);
    form->_on_file_chosen(mp4);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 2);

    // An empty or missing video is refused before anything runs.
    const std::size_t runs = converter.calls.size();
    form->_on_file_chosen(file("nothing.mkv", QByteArray()));
    EXPECT_EQ(status(), QStringLiteral("读取失败: 文件是空的,或者没有访问权限 (nothing.mkv)"));
    form->_on_file_chosen(files.filePath("gone.ogv"));
    EXPECT_EQ(status(), QStringLiteral("读取失败: 文件是空的,或者没有访问权限 (gone.ogv)"));
    EXPECT_TRUE(form->_custom_event_video.isEmpty());
    EXPECT_EQ(converter.calls.size(), runs);
}

TEST_F(Form, ChoosingAnEntryDropsWhatWasPicked) {
    form->picture_switch()->click();
    form->_on_file_chosen(file("a.png", png_bytes(3, 2)));
    ASSERT_FALSE(form->_custom_event_texture.isNull());
    // QComboBox sends `activated` only for a choice made by the user, not for `setCurrentIndex`,
    // so the test emits it by hand. Doing so leaves the current index as it was.
    emit form->chooser()->activated(2);
    EXPECT_TRUE(form->_custom_event_texture.isNull());
    EXPECT_FALSE(form->pick_status()->isVisible());
    EXPECT_EQ(status(), QStringLiteral("已选择图片: a.png (3×2)"));  // the text stays

    form->_on_file_chosen(file("clip.ogv", "OggS"));
    emit form->chooser()->activated(0);
    EXPECT_TRUE(form->_custom_event_video.isEmpty());
}

// Each case types into the same form and reads the one event it sends. Title and caption are
// trimmed at the ends while the caption's inner line break stays, and a blank title becomes "事件".
TEST_F(Form, ConfirmReadsTitleCaptionAndDelay) {
    struct Case {
        QString title, caption, delay;
        QString sent_title, sent_caption;
        double sent_delay;
        QString form_status;
    };
    // The event carries the exact delay but the status drops the fraction: "2.9" sends 2.9 and
    // shows 2. Spaces inside the number are removed, so " 1 5 " means 15. Negative, unreadable and
    // empty delays become 0, and so does "inf", which Qt would accept as a number.
    const std::vector<Case> cases = {
        {"  大战爆发 ", "  第一段话\n第二段 ", "30", "大战爆发", "第一段话\n第二段", 30.0, "已创建,30秒后弹出"},
        {"   ", "", "2.9", "事件", "", 2.9, "已创建,2秒后弹出"},
        {"", "", "-5", "事件", "", 0.0, "已创建,0秒后弹出"},
        {"a", "", "soon", "a", "", 0.0, "已创建,0秒后弹出"},
        {"a", "", " 1 5 ", "a", "", 15.0, "已创建,15秒后弹出"},
        {"a", "", "inf", "a", "", 0.0, "已创建,0秒后弹出"},
        {"a", "", "", "a", "", 0.0, "已创建,0秒后弹出"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay.toStdString());
        sent.clear();
        form->title_edit()->setText(c.title);
        form->caption_edit()->setPlainText(c.caption);
        form->delay_edit()->setText(c.delay);
        confirm();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].title, c.sent_title);
        EXPECT_EQ(sent[0].caption, c.sent_caption);
        EXPECT_DOUBLE_EQ(sent[0].delay, c.sent_delay);
        EXPECT_TRUE(sent[0].image.isNull());
        EXPECT_EQ(form->form_status()->text(), c.form_status);
    }
    // The form keeps what it holds, so the same event can be staged again.
    confirm();
    EXPECT_EQ(sent.size(), 2u);
    // Empty because the last case typed nothing there, not because confirming cleared the field.
    EXPECT_EQ(form->delay_edit()->text(), QString());
}

TEST_F(Form, ConfirmPicksThePictureOrTheVideo) {
    auto last = [this] { return sent.back(); };
    const QImage apple = ui->textures().image("assets/effects/golden_apple.png");
    ASSERT_FALSE(apple.isNull());
    // Index 18 is the first effect, after the empty entry and 17 factions. `setCurrentIndex` does
    // not send `activated`, so it selects an entry without dropping a picked file.
    form->chooser()->setCurrentIndex(18);

    // Switch off: no picture at all.
    confirm();
    EXPECT_TRUE(last().image.isNull());
    // Switch on: the chosen entry's texture.
    form->picture_switch()->click();
    confirm();
    EXPECT_EQ(last().image, apple);
    // A picked picture comes before the entry.
    form->_on_file_chosen(file("a.png", png_bytes(3, 2)));
    confirm();
    EXPECT_EQ(last().image.size(), QSize(3, 2));
    // A picked video wins and leaves the picture out, and it comes along
    // with the switch off too.
    const QString ogv = file("clip.ogv", "OggS");
    form->_on_file_chosen(ogv);
    // Keeps an entry with a texture selected, so the null image below shows that the video kept it
    // out.
    form->chooser()->setCurrentIndex(18);
    confirm();
    EXPECT_EQ(last().video, ogv);
    EXPECT_TRUE(last().image.isNull());
    form->picture_switch()->click();
    confirm();
    EXPECT_EQ(last().video, ogv);
    // "(无)" carries no picture.
    form->picture_switch()->click();
    // Both calls are needed: the signal drops the picked video, and the index selects the entry
    // that `confirm()` reads.
    emit form->chooser()->activated(0);
    form->chooser()->setCurrentIndex(0);
    confirm();
    EXPECT_TRUE(last().image.isNull());
    EXPECT_TRUE(last().video.isEmpty());
}

TEST_F(Form, TheFileButtonAsksForAFileAndSurvivesTheFormGoingMeanwhile) {
    form->picture_switch()->click();
    QString answer;
    int asked = 0;
    form->file_chooser = [&](QWidget*) {
        ++asked;
        return answer;
    };
    form->file_button()->click();  // cancelled: nothing changes
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(status(), QString());
    answer = file("a.png", png_bytes(3, 2));
    form->file_button()->click();
    EXPECT_EQ(status(), QStringLiteral("已选择图片: a.png (3×2)"));

    // The world runs on behind the dialog; if the screen goes, the answer
    // comes back to nothing and is dropped.
    form->file_chooser = [&](QWidget*) {
        delete form;
        return answer;
    };
    // Turns null when the callback deletes the form, whereas the fixture's own pointer is left
    // dangling and must not be used afterwards. Qt takes a deleted child out of its parent, so the
    // layer does not delete it again at teardown.
    QPointer<CustomEventForm> alive(form);
    form->file_button()->click();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(Form, WithoutAUserFolderConversionsFailCleanly) {
    form->set_user_data(nullptr);
    // The fake is set to succeed, so only the missing user folder can make this conversion fail,
    // and it has to do so before the converter is called.
    converter.exit_code = 0;
    converter.output = "x";
    form->_on_file_chosen(file("clip.webm", "webm"));
    EXPECT_TRUE(converter.calls.empty());
    EXPECT_TRUE(form->_custom_event_video.isEmpty());
    EXPECT_TRUE(status().startsWith(QStringLiteral("转码失败")));
}

// The real converter, when this machine has it: a picture the game cannot
// read and a video it cannot play both come out usable.
TEST_F(Form, RealFfmpegConvertsWhenItIsOnThePath) {
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg is not on PATH";
    // With no runner set, the form starts ffmpeg itself.
    form->process_runner = nullptr;
    // Makes an input file with the real ffmpeg. A failed ASSERT leaves only this lambda, not the
    // test, so the checks after it still run. The merged channels let the failure message include
    // what ffmpeg wrote to its error output.
    auto make = [&](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(ffmpeg, QStringList{"-y", "-loglevel", "error"} + args);
        ASSERT_TRUE(p.waitForFinished(-1));
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    };
    const QString pcx = files.filePath("tiny.pcx");
    make({"-f", "lavfi", "-i", "color=c=red:s=6x4", "-frames:v", "1", pcx});
    form->_on_file_chosen(pcx);
    EXPECT_EQ(status(), QStringLiteral("已选择图片: tiny.pcx (6×4)"));
    // Named as if it were a numbered sequence of frames.
    const QString numbered = files.filePath("frame%d.pcx");
    ASSERT_TRUE(QFile::copy(pcx, numbered));
    form->_on_file_chosen(numbered);
    EXPECT_EQ(status(), QStringLiteral("已选择图片: frame%d.pcx (6×4)"));

    const QString mp4 = files.filePath("tiny.mp4");
    // At 10 frames a second, 0.2 seconds gives two frames, which keeps the conversion short. The
    // width and height are even, as yuv420p halves both for its colour planes.
    make({"-f", "lavfi", "-i", "testsrc=s=32x24:d=0.2:r=10", "-pix_fmt", "yuv420p", mp4});
    form->_on_file_chosen(mp4);
    EXPECT_EQ(status(), QStringLiteral("已自动转码并选择视频: tiny.mp4"));
    ASSERT_FALSE(form->_custom_event_video.isEmpty());
    QFile out(form->_custom_event_video);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Every Ogg page begins with "OggS", so the first four bytes show that the container is right
    // whatever the file is called.
    EXPECT_EQ(out.read(4), QByteArray("OggS"));
}
