/*
 * Checks the way from the replay to video export: a short recording is made by hand, and the
 * replay's export button must pause playback and open the dialog with the replay's layout and time
 * range filled in. Closing then goes one layer at a time.
 */
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "screens/ScreenFixture.h"
#include "ui/ReplayView.h"
#include "ui/VideoExportDialog.h"
#include "world/ReplayRecorder.h"

namespace {

TEST(ReplayExport, TheReplaysButtonOpensTheDialogOverThePausedReplay) {
    WorldScreen s;
    s.game().diplomacy().timer().stop();
    for (int x = 0; x < 4; ++x) s.w.spawn({x, 1}, Faction::Lapis, 0);
    for (double t : {0.0, 8.0, 16.0}) {
        // The clock takes milliseconds, so the moment at 8 seconds is set as 8000.
        s.game().clock().set_ms(t * 1000.0);
        s.w.services().replay().record();
    }
    ReplayView& replay = *s.screen->replay_view();
    replay.open();
    replay.set_layout(ReplayLayout::AllThree);
    ASSERT_TRUE(replay.playing());
    ASSERT_TRUE(replay.export_button()->isVisibleTo(&replay));

    replay.export_button()->click();
    VideoExportDialog& dialog = *s.screen->export_dialog();
    EXPECT_TRUE(dialog.is_open());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(replay.playing());
    EXPECT_EQ(dialog.layout_box()->currentData().toInt(), int(ReplayLayout::AllThree));
    EXPECT_EQ(dialog.from_box()->value(), int(replay.start_time()));
    // The end is rounded up and the start down, so whole seconds still cover the entire recording.
    EXPECT_EQ(dialog.to_box()->value(), int(std::ceil(replay.end_time())));

    // Escape closes the dialog alone; the replay stays for the next one.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.is_open());
    EXPECT_TRUE(replay.is_open());
    s.w.step(0.5);  // the dialog's way out
    EXPECT_FALSE(dialog.isVisible());
    QTest::keyClick(s.screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(replay.is_open());
}

}  // namespace
