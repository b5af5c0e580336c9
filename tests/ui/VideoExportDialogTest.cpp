#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "screens/ScreenFixture.h"
#include "support/StandinConverter.h"
#include "ui/UiServices.h"
#include "ui/VideoExportDialog.h"
#include "world/ReplayRecorder.h"

namespace {

using Format = VideoExporter::Format;

// Two recorded moments 8 s apart of a small world, and the dialog over a
// shown screen, its converter the stand-in.
class ExportDialog : public ::testing::Test {
protected:
    ExportDialog() {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        screen.resize(1280, 800);
        dialog = new VideoExportDialog(w.services(), *ui, &screen);
        // Must come before any export starts, so that no test depends on a converter being
        // installed.
        dialog->exporter().set_program(QStringLiteral(OSTREVANE_STANDIN_CONVERTER));
        screen.show();
        w.game().diplomacy().timer().stop();
        w.spawn({1, 1}, Faction::Coal);
        w.services().replay().record();
        w.step(8.0);
        w.spawn({5, 5}, Faction::Gold);
        w.services().replay().record();
        const auto frames = w.services().replay().frames();
        dialog->open(ReplayLayout::AllThree, frames.front().time, frames.back().time + 40.0);
        dialog->size_box()->setCurrentIndex(0);
        dialog->rate_box()->setCurrentIndex(dialog->rate_box()->findData(10));
        // 2 seconds at 10 frames a second make the 20 frames the export test counts; the first
        // size is 640x360.
        dialog->length_box()->setValue(2);
        dialog->file_edit()->setText(out.filePath("world.mp4"));
    }
    // Runs the event loop until the exporter finishes and returns whether it succeeded. The spy
    // only hears signals sent after it is made, so a run that has already ended returns false at
    // once instead of waiting. False also covers a timeout after 60 seconds, which is why callers
    // check the status text as well.
    bool wait_end() {
        QSignalSpy done(&dialog->exporter(), &VideoExporter::finished);
        return dialog->exporting() && done.wait(60000) && done.first().first().toBool();
    }
    // Hidden files are listed too, so a half-written file under a dot name would not go unnoticed.
    QStringList files() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }
    QString status() const { return dialog->status_label()->text(); }

    // w and sounds must outlive ui, and ui must outlive screen, whose child the dialog is;
    // destruction runs from the bottom up.
    WorldFixture w{10};
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget screen;
    VideoExportDialog* dialog = nullptr;
    QTemporaryDir out;
    Standin standin;
};

TEST_F(ExportDialog, OpensOnTheReplaysSpanAndLayoutAndTheFileFollowsTheFormat) {
    EXPECT_TRUE(dialog->is_open());
    EXPECT_TRUE(dialog->panel()->isVisible());
    const auto frames = w.services().replay().frames();
    EXPECT_EQ(dialog->from_box()->value(), int(frames.front().time));
    // The start is cut down and the end rounded up to whole seconds, so the boxes never cover less
    // than the replay.
    EXPECT_EQ(dialog->to_box()->value(), int(std::ceil(frames.back().time + 40.0)));
    EXPECT_EQ(dialog->layout_box()->currentData().toInt(), int(ReplayLayout::AllThree));

    // Looked up by value, not position, so the order of the list is free to change. Only the
    // ending of the path follows: world.mp4 becomes world.webm.
    dialog->format_box()->setCurrentIndex(dialog->format_box()->findData(int(Format::WebM)));
    EXPECT_EQ(dialog->file_edit()->text(), out.filePath("world.webm"));
    dialog->format_box()->setCurrentIndex(dialog->format_box()->findData(int(Format::Gif)));
    EXPECT_EQ(dialog->file_edit()->text(), out.filePath("world.gif"));

    // A file chosen with another ending chooses its format; one with none gets the format's.
    dialog->choose_file = [this](const QString&, const QString&, const QString&) { return out.filePath("a.mp4"); };
    // choose_file takes the place of a file chooser. The format is still Gif here, so Mp4 can only
    // come from the ending of a.mp4.
    dialog->choose_target();
    EXPECT_EQ(dialog->settings().format, Format::Mp4);
    dialog->choose_file = [this](const QString&, const QString&, const QString&) { return out.filePath("b"); };
    dialog->choose_target();
    EXPECT_EQ(dialog->file_edit()->text(), out.filePath("b.mp4"));
    dialog->choose_file = [](const QString&, const QString&, const QString&) { return QString(); };
    // An empty answer means nothing was chosen, and the earlier path must stay.
    dialog->choose_target();
    EXPECT_EQ(dialog->file_edit()->text(), out.filePath("b.mp4"));
}

TEST_F(ExportDialog, ExportsWithProgressAndSaysWhereTheVideoWent) {
    std::vector<int> shown;
    // Reads the bar rather than the signal's numbers. This relies on the dialog's own slot having
    // run first, which holds while it is connected before this one.
    QObject::connect(&dialog->exporter(), &VideoExporter::progress, dialog,
                     [this, &shown](int, int) { shown.push_back(dialog->progress_bar()->value()); });
    ASSERT_TRUE(dialog->start_export()) << status().toStdString();
    // isVisibleTo() asks about the button's own state, whatever the windows above it do.
    EXPECT_TRUE(dialog->cancel_button()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->start_button()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->format_box()->isEnabled());
    ASSERT_TRUE(wait_end());
    EXPECT_EQ(status(), QStringLiteral("✅ 导出完成: %1").arg(out.filePath("world.mp4")));
    // The bar follows every frame written.
    ASSERT_EQ(shown.size(), 21u);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(shown[std::size_t(i)], i);
    EXPECT_EQ(dialog->progress_bar()->value(), 20);
    EXPECT_EQ(dialog->progress_bar()->maximum(), 20);
    EXPECT_EQ(files(), QStringList{"world.mp4"});
    const auto runs = standin.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Standin::frames(runs[0]).size(), 20);
    EXPECT_TRUE(Standin::args(runs[0]).contains("640x360"));
    EXPECT_TRUE(dialog->start_button()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->format_box()->isEnabled());
}

TEST_F(ExportDialog, CancelOrClosingLeavesNoFile) {
    // 60 seconds at 10 frames a second are 600 frames, so cancelling at the fourth comes long
    // before the end.
    dialog->length_box()->setValue(60);
    QObject::connect(&dialog->exporter(), &VideoExporter::progress, dialog, [this](int written, int) {
        // The click arrives from inside the exporter's own progress signal, so cancelling has to
        // work while that signal is still being delivered.
        if (written == 4) dialog->cancel_button()->click();
    });
    ASSERT_TRUE(dialog->start_export());
    EXPECT_FALSE(wait_end());
    EXPECT_EQ(status(), QStringLiteral("已取消导出,没有留下任何文件"));
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    EXPECT_TRUE(dialog->is_open());

    // Closed while it runs: the export goes with it.
    QObject::disconnect(&dialog->exporter(), &VideoExporter::progress, dialog, nullptr);
    // The slot that cancelled the first run is gone, so only the close button can end this one.
    ASSERT_TRUE(dialog->start_export());
    dialog->close_button()->click();
    // No event loop runs in between: closing must have stopped the export and removed its file by
    // the time click() returns.
    EXPECT_FALSE(dialog->exporting());
    EXPECT_FALSE(dialog->is_open());
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
}

TEST_F(ExportDialog, AMissingOrFailingConverterIsTold) {
    dialog->exporter().set_program(out.filePath("no-ffmpeg"));
    // A program that can't be started is reported by start_export() itself, so there is no end to
    // wait for.
    EXPECT_FALSE(dialog->start_export());
    EXPECT_EQ(status(), QStringLiteral("导出失败: 无法启动转换程序 %1").arg(out.filePath("no-ffmpeg")));
    // Built by hand, so the wording is checked whether or not the machine has a converter.
    VideoExporter::Failure missing;
    missing.kind = VideoExporter::Failure::Kind::Missing;
    missing.detail = QStringLiteral("ffmpeg");
    EXPECT_EQ(VideoExportDialog::message_for(missing), VideoExportDialog::missing_text());

    dialog->exporter().set_program(QStringLiteral(OSTREVANE_STANDIN_CONVERTER));
    // Set before the start because a child process gets its environment when it is launched. The
    // bar in the error text comes out as a line break in the status below.
    qputenv("OSTREVANE_STANDIN_EXIT", "69");
    qputenv("OSTREVANE_STANDIN_STDERR", "[libx264] broken|Conversion failed!");
    ASSERT_TRUE(dialog->start_export());
    EXPECT_FALSE(wait_end());
    EXPECT_EQ(status(), QStringLiteral("导出失败: ffmpeg出错了(退出码69)\n[libx264] broken\nConversion failed!"));
    EXPECT_TRUE(files().isEmpty());

    dialog->file_edit()->clear();
    EXPECT_FALSE(dialog->start_export());
    EXPECT_EQ(status(), QStringLiteral("请先选择要保存的文件"));
}

// What the replay view beneath does with the keys: it listens to the whole
// application for them.
struct KeyListener : QObject {
    int keys = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        // Counts presses only, so one keyClick(), a press and a release, adds one. Returning false
        // lets the event travel on.
        if (e->type() == QEvent::KeyPress) ++keys;
        return false;
    }
};

TEST_F(ExportDialog, TheKeysAreTheDialogsWhileItShows) {
    dialog->close_dialog();
    KeyListener replay;
    // Installed while the dialog is closed, as the view beneath would be. Qt asks the newest
    // application filter first, so one installed on opening would see the keys before this one.
    qApp->installEventFilter(&replay);
    dialog->open(ReplayLayout::Overworld, 0.0, 100.0);
    QSpinBox* length = dialog->length_box();
    length->setFocus();
    const int before = length->value();
    QTest::keyClick(length, Qt::Key_Up);
    EXPECT_EQ(length->value(), before + 1);
    // Sent to the screen and not to the dialog, yet still kept from the listener while the dialog
    // shows.
    QTest::keyClick(&screen, Qt::Key_Space);
    EXPECT_EQ(replay.keys, 0);
    EXPECT_TRUE(dialog->is_open());
    QTest::keyClick(length, Qt::Key_Escape);
    EXPECT_FALSE(dialog->is_open());
    EXPECT_EQ(replay.keys, 0);
    // Closed, the keys go where they went before.
    QTest::keyClick(&screen, Qt::Key_Space);
    EXPECT_EQ(replay.keys, 1);
    qApp->removeEventFilter(&replay);
}

}  // namespace
