/*
 * Checks the music service and its control panel without sound hardware. MusicFixture lays out
 * temporary folders for built-in tracks, the player's data and files to import, and gives the
 * manager a FakeVoice that writes down what it was asked to do. Tests prepare the files first,
 * because the manager is created at the first call of music() and told to start() after that. They
 * then act through the manager or the panel, play the voice's part by calling its on_end, on_error
 * or on_loaded, and compare the log, the settings file and the playlist.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UserData.h"
#include "ui/MusicControlPanel.h"
#include "ui/MusicManager.h"
#include "ui/UiServices.h"

namespace {

// What the music voice was asked to do, with a track length and position
// the test sets by hand.
struct VoiceLog {
    std::vector<QString> sources;
    std::vector<double> volumes_db;
    int pauses = 0, resumes = 0;
    std::vector<double> seeks;
    double length = 0.0;
    double position = 0.0;
    // The voice made last, through which tests report the end or failure of a track. It stays null
    // until the manager asks for a voice.
    MusicPlayer* voice = nullptr;
};

// Records requests instead of playing. Position and length come straight from the log, so a test
// moves the track by changing those numbers. The log must outlive the voice.
class FakeVoice : public MusicPlayer {
public:
    explicit FakeVoice(VoiceLog& log) : log_(log) { log_.voice = this; }
    void set_source(const QString& path) override { log_.sources.push_back(path); }
    void play_from_start() override { log_.position = 0.0; }
    void pause() override { ++log_.pauses; }
    void resume() override { ++log_.resumes; }
    void set_volume_db(double db) override { log_.volumes_db.push_back(db); }
    void seek(double seconds) override { log_.seeks.push_back(seconds); }
    double position() const override { return log_.position; }
    double length() const override { return log_.length; }

private:
    VoiceLog& log_;
};

// A resource root with chosen built-in tracks, a user folder and a log.
class MusicFixture {
public:
    // resources_ is initialised from the path of assets_, which works because assets_ is declared
    // before it. The numbers choose which built-in tracks exist, so 3 creates bgm_03.mp3.
    explicit MusicFixture(std::vector<int> built_ins = {1, 2, 3, 4, 5}) : resources_(assets_.path()) {
        user_ = std::make_unique<UserData>(user_dir_.path());
        QDir().mkpath(assets_.path() + "/assets/audio/bgm");
        for (int n : built_ins) touch(assets_.path() + QString("/assets/audio/bgm/bgm_0%1.mp3").arg(n));
        log_.set_echo(false);
        // Keeps the warnings in memory, where tests compare their exact text.
        log_.set_capture(true);
    }
    // Creates the manager on first use, so a test can write settings and imports beforehand. After
    // music_ is reset, the next call builds a new manager over the same folders, as a restart of
    // the game would.
    MusicManager& music() {
        if (!music_) {
            music_ = std::make_unique<MusicManager>(resources_, user_.get(), &log_,
                                                    [this] { return std::make_unique<FakeVoice>(voice); });
            // Every file the fixture writes decodes but those marked otherwise.
            music_->set_decode_check([](const QString& path) {
                QFile f(path);
                // Decoding is stood in for by a look at the first bytes: contents that begin with
                // NOT_AUDIO fail, others pass, whatever the name says.
                return f.open(QIODevice::ReadOnly) && !f.readAll().startsWith(NOT_AUDIO);
            });
        }
        return *music_;
    }
    static constexpr const char* NOT_AUDIO = "just some text";
    // Puts a file straight into the player's import folder, going round the manager's own import
    // and its checks.
    void import(const QString& name, const QByteArray& data = "ID3") {
        QDir().mkpath(user_->path("imported_music"));
        touch(user_->path("imported_music/" + name), data);
    }
    void write_config(const QByteArray& text) { ASSERT_TRUE(user_->write("music_settings.cfg", text)); }
    QString config_path() const { return user_->path("music_settings.cfg"); }
    static void touch(const QString& path, const QByteArray& data = "ID3") {
        // ASSERT only leaves this helper: if the file cannot be opened the failure is recorded,
        // but the calling test goes on.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Writes to a folder apart from the player's, as a file chosen from elsewhere on the disk
    // would be. The same name again overwrites the earlier file.
    QString source_file(const QString& name, const QByteArray& data = "ID3") {
        const QString p = src_dir_.path() + "/" + name;
        touch(p, data);
        return p;
    }

    // Members are destroyed in reverse order: the manager and its voice go first, then the log,
    // data and resources they refer to, and the temporary folders last.
    QTemporaryDir assets_, user_dir_, src_dir_;
    Resources resources_;
    std::unique_ptr<UserData> user_;
    Log log_;
    VoiceLog voice;
    std::unique_ptr<MusicManager> music_;
};

}  // namespace

// The settings file is the player's own to break: whatever it holds, the
// service starts with sound values.
TEST(MusicManager, SettingsFileValuesAndTheirDefaults) {
    struct Case {
        const char* what;
        QByteArray text;
        double volume;
        // The index expected to play after the start.
        int started;
    };
    // Each value is judged by itself: a volume that is not a number falls back to 0.7 while the
    // index beside it is kept, and a bad index falls back to 0 while the volume is kept. A number
    // out of range is brought to the nearest limit, so 5 becomes 1.0. From the overlong file
    // neither value is taken.
    const std::vector<Case> cases = {
        {"no file", QByteArray(), 0.7, 0},
        {"stored values", "[music]\nvolume=0.25\nlast_index=3\n", 0.25, 3},
        {"index past the playlist", "[music]\nvolume=0.5\nlast_index=7\n", 0.5, 0},
        {"negative index", "[music]\nlast_index=-1\n", 0.7, 0},
        {"not numbers", "[music]\nvolume=loud\nlast_index=three\n", 0.7, 0},
        {"not a number volume", "[music]\nvolume=nan\nlast_index=5\n", 0.7, 5},
        {"volume out of range", "[music]\nvolume=5\n", 1.0, 0},
        {"another section", "[other]\nvolume=0.1\nlast_index=2\n", 0.7, 0},
        {"binary noise", QByteArray::fromHex("00ff135b6d757369630a3d01766f6c756d65"), 0.7, 0},
        {"far too large", "[music]\nvolume=0.3\nlast_index=2\n" + QByteArray(70 * 1024, '#'), 0.7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MusicFixture f;
        // Five built-ins and this import make indices 0 to 5, so 5 can be restored and 7 cannot.
        f.import("mine.mp3");  // six entries
        // A null text means that no settings file is written at all.
        if (!c.text.isNull()) f.write_config(c.text);
        f.music().start();
        EXPECT_DOUBLE_EQ(f.music().get_volume(), c.volume);
        EXPECT_EQ(f.music().get_current_index(), c.started);
        ASSERT_FALSE(f.voice.volumes_db.empty());
        // The restored volume must have reached the voice, not only the manager.
        EXPECT_DOUBLE_EQ(f.voice.volumes_db.back(), MusicManager::volume_to_db(c.volume));
    }
}

TEST(MusicManager, RewritesTheSettingsFileOnTrackStartsAndVolumeChanges) {
    MusicFixture f;
    f.music().start();
    f.music().play_index(3);
    {
        QSettings cfg(f.config_path(), QSettings::IniFormat);
        EXPECT_EQ(cfg.value("music/last_index").toInt(), 3);
        EXPECT_DOUBLE_EQ(cfg.value("music/volume").toDouble(), 0.7);
    }
    f.music().set_volume(0.0);
    // Silence is sent as -80 dB, since the logarithm of 0 has no finite value. Full volume is 0
    // dB.
    EXPECT_DOUBLE_EQ(f.voice.volumes_db.back(), -80.0);
    f.music().set_volume(1.0);
    EXPECT_DOUBLE_EQ(f.voice.volumes_db.back(), 0.0);
    // Brought up to 0.0, which is also what gets stored.
    f.music().set_volume(-3.0);
    QSettings cfg(f.config_path(), QSettings::IniFormat);
    EXPECT_DOUBLE_EQ(cfg.value("music/volume").toDouble(), 0.0);
    EXPECT_EQ(cfg.value("music/last_index").toInt(), 3);
    // A pause is not remembered.
    const QByteArray before = *f.user_->read("music_settings.cfg", 1 << 16);
    f.music().toggle_pause();
    EXPECT_EQ(*f.user_->read("music_settings.cfg", 1 << 16), before);
}

TEST(MusicManager, PlaylistIsBuiltInsInOrderThenImportsByName) {
    // Tracks 2 and 4 are left out: the names keep the track numbers while the indices close up, so
    // track 3 has index 1.
    MusicFixture f({1, 3, 5});
    f.import("zeta.ogg");
    f.import("Alpha.wav");
    // Only the last suffix is dropped for the name, which leaves beta.tar.
    f.import("beta.tar.mp3");
    // A folder with a music suffix must not become an entry.
    QDir().mkpath(f.user_->path("imported_music/folder.mp3"));
    f.music().start();
    EXPECT_EQ(f.music().get_playlist_names(),
              QStringList({"背景音乐1", "背景音乐3", "背景音乐5", "Alpha", "beta.tar", "zeta"}));
    EXPECT_FALSE(f.music().playlist()[2].is_external);
    EXPECT_TRUE(f.music().playlist()[3].is_external);
    ASSERT_EQ(f.voice.sources.size(), 1u);
    EXPECT_TRUE(f.voice.sources[0].endsWith("assets/audio/bgm/bgm_01.mp3"));
}

TEST(MusicManager, NextAndPreviousWrapAndATrackEndStartsTheNext) {
    MusicFixture f({1, 2, 3});
    std::vector<std::tuple<QString, int, int>> changes;
    // Connected before start(), so the first track's signal is counted too.
    QObject::connect(&f.music(), &MusicManager::track_changed,
                     [&](const QString& name, int i, int n) { changes.emplace_back(name, i, n); });
    f.music().start();
    f.music().play_previous();
    EXPECT_EQ(f.music().get_current_index(), 2);
    f.music().play_next();
    EXPECT_EQ(f.music().get_current_index(), 0);
    // A negative index wraps as well: -1 is the last of three, index 2.
    f.music().play_index(-1);
    EXPECT_EQ(f.music().get_current_name(), "背景音乐3");
    f.voice.voice->on_end();
    EXPECT_EQ(f.music().get_current_index(), 0);
    f.voice.voice->on_end();
    EXPECT_EQ(f.music().get_current_index(), 1);
    // The indices run 0, 2, 0, 2, 0, 1: the start, back, on, -1 and two track ends. changes[1] is
    // therefore the step back, and changes[5] the second end.
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(changes[1], std::make_tuple(QString("背景音乐3"), 2, 3));
    EXPECT_EQ(changes[5], std::make_tuple(QString("背景音乐2"), 1, 3));
}

TEST(MusicManager, AnEntryThatCannotLoadLeavesTheCurrentTrackPlaying) {
    MusicFixture f({1});
    // The contents would pass the fixture's decode check, so it is not the bytes that rule this
    // entry out. It is listed all the same, but no source is ever handed to the voice for it.
    f.import("notes.txt");
    f.music().start();
    bool changed = false;
    QObject::connect(&f.music(), &MusicManager::track_changed, [&] { changed = true; });
    f.music().play_next();
    EXPECT_EQ(f.music().get_current_index(), 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(f.log_.warnings(),
              QStringList({"[MusicManager] 无法加载音频: " + f.user_->path("imported_music/notes.txt")}));
    // The index did not move, so the next try is that same entry again.
    f.music().play_next();
    EXPECT_EQ(f.log_.warnings().size(), 2);
    EXPECT_EQ(f.voice.sources.size(), 1u);
}

TEST(MusicManager, AnEntryThatDoesNotDecodeIsSkippedOnceRoundTheList) {
    MusicFixture f({1, 2, 3});
    f.music().start();
    const QString first = f.voice.sources[0];
    // The voice finds the first track will not decode: the next one plays.
    f.voice.voice->on_error();
    EXPECT_EQ(f.music().get_current_index(), 1);
    EXPECT_EQ(f.log_.warnings(), QStringList({"[MusicManager] 无法加载音频: assets/audio/bgm/bgm_01.mp3"}));
    // It does: a later failure has the whole round again.
    f.voice.voice->on_loaded();
    f.voice.voice->on_error();
    f.voice.voice->on_error();
    EXPECT_EQ(f.music().get_current_index(), 0);
    f.voice.voice->on_error();
    // Nothing decodes: after one round the music stops, said once for each.
    EXPECT_EQ(f.music().get_current_index(), 0);
    EXPECT_TRUE(f.music().is_paused());
    // One warning from the first failure and three from the full round. The four sources are
    // tracks 0, 1, 2 and 0 again.
    EXPECT_EQ(f.log_.warnings().size(), 4);
    EXPECT_EQ(f.voice.sources.size(), 4u);
    EXPECT_EQ(f.voice.sources[3], first);
    // Choosing a track tries again.
    f.music().play_index(2);
    EXPECT_FALSE(f.music().is_paused());
    EXPECT_EQ(f.voice.sources.size(), 5u);
}

TEST(MusicManager, AStoredIndexOnABrokenEntryFallsBackToTheFirstThatPlays) {
    // The same outcome by two routes: the mp3 is handed to the voice, which reports the failure
    // afterwards, while the txt fails during start() itself.
    const struct {
        const char* what;
        const char* name;
    } cases[] = {
        {"an import that does not decode", "broken.mp3"},  // found by the voice, later
        {"an entry that cannot even be opened", "broken.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MusicFixture f({1, 2});
        f.import(c.name, MusicFixture::NOT_AUDIO);
        f.import("later.mp3");
        // Imports follow the two built-ins by name, so index 2 is the broken entry and 3 is
        // later.mp3.
        f.write_config("[music]\nlast_index=2\n");
        f.music().start();
        ASSERT_EQ(f.music().get_playlist_size(), 4);
        // Only the first case still stands on the broken entry here and needs the voice's report.
        if (f.music().get_current_index() == 2) f.voice.voice->on_error();
        // The fallback goes to the start of the list, not on to later.mp3, and the new index is
        // stored, so the next start does not meet the broken entry again.
        EXPECT_EQ(f.music().get_current_index(), 0);
        EXPECT_FALSE(f.music().is_paused());
        EXPECT_EQ(f.log_.warnings(),
                  QStringList({"[MusicManager] 无法加载音频: " + f.user_->path(QString("imported_music/") + c.name)}));
        QSettings cfg(f.config_path(), QSettings::IniFormat);
        EXPECT_EQ(cfg.value("music/last_index").toInt(), 0);
    }
}

TEST(MusicManager, AFifoWhereTheSettingsFileBelongsIsLeftAlone) {
    // Opening a FIFO blocks until someone writes to it: the scenario runs in
    // a child process that an alarm ends if it ever gets stuck.
    for (const bool through_link : {false, true}) {
        SCOPED_TRACE(through_link ? "a link to a FIFO" : "a FIFO");
        MusicFixture f({1, 2});
        // With the link, the FIFO lies in another folder and the settings path only points to it,
        // so a check of the path has to follow links.
        const QString fifo = through_link ? f.src_dir_.path() + "/pipe" : f.config_path();
        ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (through_link) {
            ASSERT_TRUE(QFile::link(fifo, f.config_path()));
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // An unhandled alarm kills the process, so a blocked open ends after 20 s.
            alarm(20);
            f.music().start();
            f.music().play_next();
            // Starting, changing track and changing volume cover both reading the settings and
            // trying to save them.
            f.music().set_volume(0.3);
            // _exit() runs no destructors, so the child does not delete the temporary folders the
            // parent still uses. Code 3 tells a wrong track from an end by the alarm.
            _exit(f.music().get_current_index() == 1 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by the alarm has not exited normally, so the first condition fails.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        // A link must still be a link, and the FIFO must not have been replaced by a regular file.
        EXPECT_EQ(QFileInfo(f.config_path()).isSymLink(), through_link);
        EXPECT_FALSE(QFileInfo(fifo).isFile());
    }
}

TEST(MusicManager, ImportPicksAFreeNameAppendsAndPlays) {
    MusicFixture f({1, 2});
    f.import("song.mp3");
    f.import("song_1.mp3");
    f.music().start();
    int playlist_changes = 0;
    QObject::connect(&f.music(), &MusicManager::playlist_changed, [&] { ++playlist_changes; });

    // song and song_1 are taken, so the copy becomes song_2. The list held four entries, which
    // puts the new one at index 4, and it starts playing at once.
    EXPECT_TRUE(f.music().import_file(f.source_file("song.mp3")));
    EXPECT_TRUE(QFile::exists(f.user_->path("imported_music/song_2.mp3")));
    EXPECT_EQ(f.music().get_playlist_names().last(), "song_2");
    EXPECT_EQ(f.music().get_current_index(), 4);
    EXPECT_EQ(playlist_changes, 1);

    // The extension is compared in lower case and kept as written.
    EXPECT_TRUE(f.music().import_file(f.source_file("Loud.MP3")));
    EXPECT_TRUE(QFile::exists(f.user_->path("imported_music/Loud.MP3")));
    EXPECT_TRUE(f.music().import_file(f.source_file("Loud.MP3")));
    EXPECT_TRUE(QFile::exists(f.user_->path("imported_music/Loud_1.MP3")));
    // The first five entries are the two built-ins, song, song_1 and song_2; what follows shows
    // the order of arrival.
    EXPECT_EQ(f.music().get_playlist_names().mid(5), QStringList({"Loud", "Loud_1"}));

    // At the next start imports are listed by name, not by arrival.
    MusicFixture* same = &f;
    // Destroys the manager, so the next music() call reads the folders anew.
    same->music_.reset();
    same->music().start();
    EXPECT_EQ(same->music().get_playlist_names().mid(2), QStringList({"Loud", "Loud_1", "song", "song_1", "song_2"}));
}

TEST(MusicManager, ImportRefusals) {
    MusicFixture f({1});
    f.music().start();
    // The warning names the suffix in lower case, mp4, though the file has it in capitals.
    EXPECT_FALSE(f.music().import_file(f.source_file("clip.MP4")));
    EXPECT_FALSE(f.music().import_file(f.src_dir_.path() + "/missing.ogg"));
    // Without a suffix the format in the warning is empty.
    EXPECT_FALSE(f.music().import_file(f.source_file("noext")));
    // Named as music, but text inside: loading it is what tells.
    const QString fake = f.source_file("fake.mp3", MusicFixture::NOT_AUDIO);
    EXPECT_FALSE(f.music().import_file(fake));
    ASSERT_EQ(f.log_.warnings().size(), 4);
    EXPECT_EQ(f.log_.warnings()[0], "[MusicManager] 不支持的音频格式: mp4");
    EXPECT_TRUE(f.log_.warnings()[1].startsWith("[MusicManager] 导入音频失败: "));
    EXPECT_EQ(f.log_.warnings()[2], "[MusicManager] 不支持的音频格式: ");
    EXPECT_EQ(f.log_.warnings()[3], "[MusicManager] 无法加载音频: " + fake);
    // No copy may stay behind from a failed import, or it would turn up in the list at the next
    // start.
    EXPECT_TRUE(f.user_->list("imported_music").isEmpty());
    EXPECT_EQ(f.music().get_playlist_size(), 1);
    EXPECT_EQ(f.music().get_current_index(), 0);
}

TEST(MusicManager, PauseAndSeekNeedATrack) {
    MusicFixture f(std::vector<int>{});
    f.music().start();
    f.music().toggle_pause();
    f.music().seek_ratio(0.5);
    f.music().play_next();
    EXPECT_FALSE(f.music().is_paused());
    EXPECT_EQ(f.music().get_current_index(), -1);
    EXPECT_EQ(f.music().get_current_name(), "");
    EXPECT_DOUBLE_EQ(f.music().get_length(), 0.0);
    // With an empty playlist the manager never even asks for a voice.
    EXPECT_EQ(f.voice.voice, nullptr);

    MusicFixture g({1});
    g.music().start();
    std::vector<bool> states;
    QObject::connect(&g.music(), &MusicManager::playback_state_changed, [&](bool on) { states.push_back(on); });
    g.music().seek_ratio(0.5);  // length still unknown
    EXPECT_TRUE(g.voice.seeks.empty());
    g.voice.length = 200.0;
    g.music().seek_ratio(0.25);
    // The ratio is held to 1, so 3.0 seeks to the end at 200 s, while 0.25 gives 50 s.
    g.music().seek_ratio(3.0);
    EXPECT_EQ(g.voice.seeks, std::vector<double>({50.0, 200.0}));
    g.music().toggle_pause();
    g.music().toggle_pause();
    // The signal says whether music is playing: false for the pause, then true for the resume.
    EXPECT_EQ(states, std::vector<bool>({false, true}));
    EXPECT_EQ(g.voice.pauses, 1);
    EXPECT_EQ(g.voice.resumes, 1);
}

// --- the control block ---------------------------------------------------------

namespace {

// Adds an engine, the UI services and the panel. They are made in the constructor body, once the
// base holds the resources and can supply the manager, and are destroyed before it. The panel
// exists before the test calls start(), so it has to follow the music through signals.
class PanelFixture : public MusicFixture {
public:
    explicit PanelFixture(std::vector<int> built_ins = {1, 2, 3, 4, 5}) : MusicFixture(std::move(built_ins)) {
        ui = std::make_unique<UiServices>(engine, resources_);
        panel = std::make_unique<MusicControlPanel>(ui->glass(), ui->sound(), music());
    }
    Engine engine;
    std::unique_ptr<UiServices> ui;
    std::unique_ptr<MusicControlPanel> panel;
};

void press_slider(QSlider* s, bool down) {
    // The handle sits at the left end for a value of 0.
    const QPointF at(4, s->height() / 2.0);
    // A press lists the left button as held and a release lists none, as Qt does. The slider then
    // treats the pair as a real grab and release of its handle.
    QMouseEvent e(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, s->mapToGlobal(at), Qt::LeftButton,
                  down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &e);
}

}  // namespace

TEST(MusicControlPanel, TimeForm) {
    // Seconds are cut, not rounded, so 59.9 shows 0:59. Minutes run on past the hour: 4500 s is
    // 75:00.
    const std::vector<std::pair<double, QString>> cases = {
        {0.0, "0:00"}, {5.0, "0:05"}, {59.9, "0:59"}, {207.0, "3:27"}, {4500.0, "75:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MusicControlPanel::format_time(seconds), text) << seconds;
}

TEST(MusicControlPanel, WithNothingToPlayItSaysSo) {
    PanelFixture f(std::vector<int>{});
    f.music().start();
    // Built again after the start, so the panel has to show the empty state from what it finds,
    // without a signal.
    f.panel = std::make_unique<MusicControlPanel>(f.ui->glass(), f.ui->sound(), f.music());
    EXPECT_EQ(f.panel->track_label()->text(), "(没有可播放的背景音乐)");
    EXPECT_EQ(f.panel->time_label()->text(), "--:-- / --:--");
    f.panel->next_button()->click();
    f.panel->play_button()->click();
    EXPECT_EQ(f.music().get_current_index(), -1);
    // Pausing without a track changes nothing, so the button keeps its text.
    EXPECT_EQ(f.panel->play_button()->text(), "⏸ 暂停");
}

TEST(MusicControlPanel, FollowsTheMusicAlsoWhilePaused) {
    PanelFixture f;
    f.music().start();
    f.panel->next_button()->click();
    // The label counts from 1 while the manager counts from 0.
    EXPECT_EQ(f.panel->track_label()->text(), "2 / 5  背景音乐2");
    f.panel->play_button()->click();
    EXPECT_EQ(f.panel->play_button()->text(), "▶ 继续");
    f.panel->play_button()->click();
    EXPECT_EQ(f.panel->play_button()->text(), "⏸ 暂停");
    // From index 1 the first step back reaches 0 and the second wraps to 4, shown as 5 / 5.
    f.panel->previous_button()->click();
    f.panel->previous_button()->click();
    EXPECT_EQ(f.panel->track_label()->text(), "5 / 5  背景音乐5");

    // The game is both paused and at a time scale of 0, and the panel must still update its time.
    f.engine.set_paused(true);
    f.engine.set_time_scale(0.0);
    f.voice.length = 100.0;
    f.voice.position = 30.0;
    f.engine.run_for(0.5);
    EXPECT_EQ(f.panel->time_label()->text(), "0:30 / 1:40");
    // The bar runs in thousandths of the track: 30 s of 100 s is 300.
    EXPECT_EQ(f.panel->progress_bar()->value(), 300);

    // The slider counts in percent, so 40 sets a volume of 0.4.
    f.panel->volume_slider()->setValue(40);
    EXPECT_DOUBLE_EQ(f.music().get_volume(), 0.4);
}

TEST(MusicControlPanel, HoldingTheBarStopsItsUpdatesAndLettingGoSeeks) {
    PanelFixture f;
    f.music().start();
    f.panel->resize(300, 400);
    // Shown at a fixed size, so that the bar is laid out and the press can hit its handle.
    f.panel->show();
    f.voice.length = 100.0;
    f.voice.position = 10.0;
    f.engine.run_for(0.5);
    EXPECT_EQ(f.panel->progress_bar()->value(), 100);

    // Brings the handle to the left end, where press_slider() presses.
    f.panel->progress_bar()->setValue(0);
    press_slider(f.panel->progress_bar(), true);
    ASSERT_TRUE(f.panel->progress_bar()->isSliderDown());
    f.voice.position = 50.0;
    // Long enough for the bar to move to 500 if it were still following the music.
    f.engine.run_for(1.0);
    EXPECT_EQ(f.panel->progress_bar()->value(), 0);
    EXPECT_TRUE(f.voice.seeks.empty());
    f.panel->progress_bar()->setValue(750);  // dragged along
    press_slider(f.panel->progress_bar(), false);
    // A single seek on release, from the bar's value at that moment: 750 thousandths of 100 s is
    // 75 s.
    EXPECT_EQ(f.voice.seeks, std::vector<double>({75.0}));
}

TEST(MusicControlPanel, ImportStatusLine) {
    PanelFixture f({1});
    f.music().start();
    f.panel->show();
    EXPECT_TRUE(f.panel->status_label()->isHidden());
    f.panel->import_chosen(f.source_file("tune.ogg"));
    EXPECT_FALSE(f.panel->status_label()->isHidden());
    EXPECT_EQ(f.panel->status_label()->text(), "✅ 导入成功: tune.ogg");
    // A failed import replaces the success text and leaves the imported track as the current one.
    f.panel->import_chosen(f.source_file("movie.mkv"));
    EXPECT_EQ(f.panel->status_label()->text(),
              "⚠ 导入失败:请选择真正的 mp3/ogg/wav 音频文件(伪装成mp3的视频文件无法直接导入)");
    EXPECT_EQ(f.panel->track_label()->text(), "2 / 2  tune");
    // An mp3 by name that does not decode gives the player the same message as a wrong format.
    f.panel->import_chosen(f.source_file("fake.mp3", MusicFixture::NOT_AUDIO));
    EXPECT_EQ(f.panel->status_label()->text(),
              "⚠ 导入失败:请选择真正的 mp3/ogg/wav 音频文件(伪装成mp3的视频文件无法直接导入)");
    EXPECT_EQ(f.panel->track_label()->text(), "2 / 2  tune");
}
