/*
 * Checks how interface sounds are spread over a pool of players, without making any noise. UISound
 * gets its players from a factory, and the recorder's factory hands out voices that append each
 * request to one shared list. A temporary resource root decides which sounds exist, so the tests
 * can tell a played sound from a missing one.
 */
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"

namespace {

struct Play {
    int player;
    QString path;
    double volume_db;
};

// Voices that write down what they were asked to play.
class Recorder {
public:
    UISound::PlayerFactory factory() {
        // Numbers the voices in the order they are made, which is how a test knows which player
        // was used. The factory and its voices refer back to the recorder, so it must be declared
        // before the UISound that holds them.
        return [this] { return std::make_unique<Voice>(*this, count_++); };
    }
    std::vector<Play> plays;

private:
    class Voice : public SoundPlayer {
    public:
        Voice(Recorder& r, int index) : r_(r), index_(index) {}
        void play(const QString& path, double volume_db) override {
            r_.plays.push_back({index_, path, volume_db});
        }

    private:
        Recorder& r_;
        int index_;
    };
    int count_ = 0;
};

// A resource root holding only the click sound.
class SoundRoot {
public:
    SoundRoot() {
        QDir(dir_.path()).mkpath("assets/audio/ui");
        QFile f(dir_.filePath(UISound::CLICK));
        f.open(QIODevice::WriteOnly);
        // The file only has to exist, since the recording voices never open it.
        f.write("RIFF");
    }
    Resources resources() const { return Resources(dir_.path()); }

private:
    QTemporaryDir dir_;
};

}  // namespace

TEST(UISound, SeventhClickReusesTheFirstPlayer) {
    SoundRoot root;
    const Resources res = root.resources();
    Recorder rec;
    UISound sound(res, rec.factory());
    for (int i = 0; i < 7; ++i) sound.play_click();
    ASSERT_EQ(rec.plays.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // The seventh click has i = 6 and is back at player 0, which leaves player 1 next.
        EXPECT_EQ(rec.plays[i].player, i % UISound::PLAYER_POOL_SIZE);
        EXPECT_EQ(rec.plays[i].path, res.path(UISound::CLICK));
        EXPECT_DOUBLE_EQ(rec.plays[i].volume_db, -6.0);
    }
    EXPECT_EQ(sound.next_player(), 1);
}

TEST(UISound, MissingSoundsStaySilentAndKeepTheirTurn) {
    SoundRoot root;
    Recorder rec;
    UISound sound(root.resources(), rec.factory());
    sound.play_open();
    sound.play_close();
    EXPECT_TRUE(rec.plays.empty());
    // A sound without a file must not use up a player's turn.
    EXPECT_EQ(sound.next_player(), 0);
    sound.play_click();
    ASSERT_EQ(rec.plays.size(), 1u);
    EXPECT_EQ(rec.plays[0].player, 0);
}

TEST(UISound, RowButtonClicksBeforeItsOwnActionEvenWhilePaused) {
    SoundRoot root;
    const Resources res = root.resources();
    Engine engine;
    engine.set_paused(true);
    Recorder rec;
    UiServices ui(engine, res, rec.factory());
    std::unique_ptr<QPushButton> button(ui.glass().row_button("💾 保存"));
    EXPECT_EQ(button->minimumHeight(), 46);
    std::size_t clicks_at_action = 0;
    // Qt runs slots in the order they were connected. The button's own sound was connected inside
    // row_button(), so this slot should already find one play; a sound played later would leave
    // the count at 0.
    QObject::connect(button.get(), &QPushButton::clicked,
                     [&] { clicks_at_action = rec.plays.size(); });
    button->click();
    EXPECT_EQ(rec.plays.size(), 1u);
    EXPECT_EQ(clicks_at_action, 1u);
}
