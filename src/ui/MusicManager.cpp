#include "ui/MusicManager.h"

#include <QAudio>
#include <QAudioOutput>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UserData.h"

namespace {

struct BuiltIn {
    const char* name;
    const char* asset;
};

constexpr BuiltIn BUILT_IN_TRACKS[] = {
    {QT_TRANSLATE_NOOP("MusicManager", "背景音乐1"), "assets/audio/bgm/bgm_01.mp3"},
    {QT_TRANSLATE_NOOP("MusicManager", "背景音乐2"), "assets/audio/bgm/bgm_02.mp3"},
    {QT_TRANSLATE_NOOP("MusicManager", "背景音乐3"), "assets/audio/bgm/bgm_03.mp3"},
    {QT_TRANSLATE_NOOP("MusicManager", "背景音乐4"), "assets/audio/bgm/bgm_04.mp3"},
    {QT_TRANSLATE_NOOP("MusicManager", "背景音乐5"), "assets/audio/bgm/bgm_05.mp3"},
};

const QString KEY_VOLUME = QStringLiteral("music/volume");
const QString KEY_LAST_INDEX = QStringLiteral("music/last_index");

class MediaMusicPlayer : public MusicPlayer {
public:
    MediaMusicPlayer() { build(); }
    ~MediaMusicPlayer() override {
        delete player_;
        delete output_;
    }
    void set_source(const QString& absolute_path) override {
        // After a file that failed, its player may still report that
        // failure against the next file: a fresh one starts clean.
        if (failed_) {
            retire();
            build();
        }
        player_->stop();
        ++source_;
        loaded_ = failed_ = false;
        player_->setSource(QUrl::fromLocalFile(absolute_path));
    }
    void play_from_start() override {
        player_->setPosition(0);
        player_->play();
    }
    void pause() override { player_->pause(); }
    void resume() override { player_->play(); }
    void set_volume_db(double volume_db) override {
        volume_ =
            static_cast<float>(QAudio::convertVolume(volume_db, QAudio::DecibelVolumeScale, QAudio::LinearVolumeScale));
        output_->setVolume(volume_);
    }
    void seek(double seconds) override { player_->setPosition(static_cast<qint64>(seconds * 1000.0)); }
    double position() const override { return static_cast<double>(player_->position()) / 1000.0; }
    double length() const override { return static_cast<double>(player_->duration()) / 1000.0; }

private:
    void build() {
        output_ = new QAudioOutput();
        output_->setVolume(volume_);
        player_ = new QMediaPlayer();
        player_->setAudioOutput(output_);
        QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, &answers_,
                         [this](QMediaPlayer::MediaStatus status) {
                             switch (status) {
                                 case QMediaPlayer::EndOfMedia:
                                     if (on_end) on_end();
                                     break;
                                 case QMediaPlayer::LoadedMedia:
                                     // A file that loads without a length has nothing to play.
                                     if (player_->duration() > 0)
                                         answer(loaded_, on_loaded);
                                     else
                                         answer(failed_, on_error);
                                     break;
                                 case QMediaPlayer::InvalidMedia:
                                     answer(failed_, on_error);
                                     break;
                                 default:
                                     break;
                             }
                         });
        QObject::connect(player_, &QMediaPlayer::errorOccurred, &answers_,
                         [this](QMediaPlayer::Error error, const QString&) {
                             if (error != QMediaPlayer::NoError) answer(failed_, on_error);
                         });
    }
    void retire() {
        QObject::disconnect(player_, nullptr, &answers_, nullptr);
        player_->stop();
        player_->deleteLater();
        output_->deleteLater();
    }
    // Once a file for each kind of answer (a broken file reports several
    // errors), and from the event loop: the service may start another file
    // in reply, which must not happen inside the player's own signal. An
    // answer about a file since replaced is dropped.
    void answer(bool& given, const std::function<void()>& callback) {
        if (given) return;
        given = true;
        QTimer::singleShot(0, &answers_, [this, source = source_, &callback] {
            if (source == source_ && callback) callback();
        });
    }

    QObject answers_;
    QAudioOutput* output_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    float volume_ = 1.0f;
    int source_ = 0;
    bool loaded_ = false, failed_ = false;
};

// Long enough for any local file to load, short enough that a stuck
// decoder does not hang the import.
constexpr int DECODE_CHECK_MS = 5000;

int wrap(int i, int n) {
    return ((i % n) + n) % n;
}

}  // namespace

std::unique_ptr<MusicPlayer> make_media_music_player() {
    return std::make_unique<MediaMusicPlayer>();
}

bool media_file_decodes(const QString& absolute_path) {
    // Never played, but without an output the pipeline does not load at all.
    QAudioOutput silent;
    silent.setVolume(0.0f);
    QMediaPlayer probe;
    probe.setAudioOutput(&silent);
    QEventLoop wait;
    bool done = false, decodes = false;
    const auto settle = [&](bool ok) {
        if (done) return;
        done = true;
        decodes = ok;
        wait.quit();
    };
    QObject::connect(&probe, &QMediaPlayer::mediaStatusChanged, &wait, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia) settle(probe.duration() > 0);
        if (status == QMediaPlayer::InvalidMedia) settle(false);
    });
    QObject::connect(&probe, &QMediaPlayer::errorOccurred, &wait, [&](QMediaPlayer::Error error, const QString&) {
        if (error != QMediaPlayer::NoError) settle(false);
    });
    QTimer::singleShot(DECODE_CHECK_MS, &wait, [&] { settle(false); });
    probe.setSource(QUrl::fromLocalFile(absolute_path));
    if (!done) wait.exec(QEventLoop::ExcludeUserInputEvents);
    return decodes;
}

MusicManager::MusicManager(const Resources& resources, const UserData* user_data, Log* log, PlayerFactory factory)
    : resources_(resources), user_data_(user_data), log_(log), factory_(std::move(factory)) {
    if (!factory_) factory_ = make_media_music_player;
    decodes_ = media_file_decodes;
}

MusicManager::~MusicManager() = default;

void MusicManager::start() {
    if (user_data_ && !user_data_->exists(IMPORT_DIR)) user_data_->make_dir(IMPORT_DIR);
    read_config();
    build_playlist();
    if (playlist_.empty()) return;
    const bool restorable = restore_index_ >= 0 && restore_index_ < get_playlist_size();
    failures_in_a_row_ = 0;
    restoring_ = restorable && restore_index_ != 0;
    try_entry(restorable ? restore_index_ : 0);
}

QString MusicManager::shown_name(const Entry& e) {
    // A built-in track keeps its source name and reads in the language on
    // now; an import is called by its file.
    return e.is_external ? e.name : tr(e.name.toUtf8().constData());
}

QStringList MusicManager::get_playlist_names() const {
    QStringList names;
    for (const Entry& e : playlist_) names << shown_name(e);
    return names;
}

QString MusicManager::get_current_name() const {
    if (current_ < 0 || current_ >= get_playlist_size()) return QString();
    return shown_name(playlist_[static_cast<std::size_t>(current_)]);
}

void MusicManager::build_playlist() {
    playlist_.clear();
    for (const BuiltIn& t : BUILT_IN_TRACKS) {
        const QString asset = QString::fromUtf8(t.asset);
        if (resources_.exists(asset)) playlist_.push_back({QString::fromUtf8(t.name), asset, false});
    }
    if (user_data_) {
        // Code-point order, the same on every machine whatever its locale.
        QStringList files = user_data_->list(IMPORT_DIR);
        std::sort(files.begin(), files.end());
        for (const QString& file : files) {
            playlist_.push_back({QFileInfo(file).completeBaseName(), user_data_->path(IMPORT_DIR + '/' + file), true});
        }
    }
    emit playlist_changed();
}

void MusicManager::read_config() {
    volume_ = DEFAULT_VOLUME;
    restore_index_ = -1;
    if (!user_data_) return;
    const QString path = user_data_->path(CONFIG_FILE);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MAX_CONFIG_BYTES) return;
    QSettings cfg(path, QSettings::IniFormat);
    if (cfg.status() != QSettings::NoError) return;
    // The file is the player's to edit: anything that does not read as its
    // type keeps the default.
    bool ok = false;
    const double volume = cfg.value(KEY_VOLUME).toDouble(&ok);
    if (ok && std::isfinite(volume)) volume_ = std::clamp(volume, 0.0, 1.0);
    const int index = cfg.value(KEY_LAST_INDEX).toInt(&ok);
    if (ok) restore_index_ = index;
}

void MusicManager::write_config() const {
    if (!user_data_) return;
    const QString path = user_data_->path(CONFIG_FILE);
    if (path.isEmpty()) return;
    // QSettings reads the file before it writes: a FIFO (or a link to one)
    // would block the game right here, and a device or a huge file is no
    // settings of ours. Those are left alone and this run is not remembered.
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.size() > MAX_CONFIG_BYTES)) return;
    QSettings cfg(path, QSettings::IniFormat);
    cfg.clear();
    cfg.setValue(KEY_VOLUME, volume_);
    cfg.setValue(KEY_LAST_INDEX, current_);
    cfg.sync();  // a failed write only loses the memory of this run
}

QString MusicManager::loadable_path(const Entry& entry) const {
    if (!entry.is_external) return resources_.exists(entry.path) ? resources_.path(entry.path) : QString();
    const QString ext = QFileInfo(entry.path).suffix().toLower();
    if (!SUPPORTED_EXTENSIONS.contains(ext)) return QString();
    QFile f(entry.path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return entry.path;
}

MusicPlayer* MusicManager::player() {
    if (!player_) {
        player_ = factory_();
        if (player_) {
            player_->on_end = [this] { on_track_end(); };
            player_->on_error = [this] {
                if (current_ >= 0 && current_ < get_playlist_size()) entry_failed(current_);
            };
            player_->on_loaded = [this] {
                failures_in_a_row_ = 0;
                restoring_ = false;
            };
        }
    }
    return player_.get();
}

void MusicManager::play_index(int index) {
    if (playlist_.empty()) return;
    failures_in_a_row_ = 0;
    restoring_ = false;
    try_entry(wrap(index, get_playlist_size()));
}

void MusicManager::try_entry(int i) {
    const int n = get_playlist_size();
    const Entry& entry = playlist_[static_cast<std::size_t>(i)];
    const QString file = loadable_path(entry);
    if (file.isEmpty()) {
        entry_failed(i);
        return;
    }
    switching_ = true;
    current_ = i;
    if (MusicPlayer* p = player()) {
        p->set_source(file);
        p->set_volume_db(volume_to_db(volume_));
        p->play_from_start();
    }
    paused_ = false;
    switching_ = false;
    emit track_changed(shown_name(entry), i, n);
    emit playback_state_changed(true);
    write_config();
}

void MusicManager::entry_failed(int i) {
    warn(tr("[MusicManager] 无法加载音频: %1").arg(playlist_[static_cast<std::size_t>(i)].path));
    const int n = get_playlist_size();
    int next = wrap(i + 1, n);
    if (restoring_) {
        // The round starts again from the top of the list.
        restoring_ = false;
        failures_in_a_row_ = -1;
        next = 0;
    }
    // Back at the track still playing (the failed one never reached the
    // voice): it simply goes on.
    if (next == current_ && current_ != i) {
        failures_in_a_row_ = 0;
        return;
    }
    if (++failures_in_a_row_ >= n) {
        // Nothing in the list plays: silence until the player chooses again.
        failures_in_a_row_ = 0;
        if (current_ == i) {
            paused_ = true;
            emit playback_state_changed(false);
        }
        return;
    }
    try_entry(next);
}

void MusicManager::play_next() {
    if (playlist_.empty()) return;
    play_index(current_ + 1);
}

void MusicManager::play_previous() {
    if (playlist_.empty()) return;
    play_index(current_ - 1);
}

void MusicManager::on_track_end() {
    if (switching_) return;
    play_next();
}

void MusicManager::toggle_pause() {
    if (current_ < 0 || !player_) return;
    paused_ = !paused_;
    if (paused_)
        player_->pause();
    else
        player_->resume();
    emit playback_state_changed(!paused_);
}

void MusicManager::seek_ratio(double ratio) {
    if (current_ < 0 || !player_) return;
    const double length = player_->length();
    if (!(length > 0.0)) return;
    player_->seek(std::clamp(ratio, 0.0, 1.0) * length);
}

double MusicManager::get_position() const {
    return current_ >= 0 && player_ ? std::max(0.0, player_->position()) : 0.0;
}

double MusicManager::get_length() const {
    return current_ >= 0 && player_ ? std::max(0.0, player_->length()) : 0.0;
}

void MusicManager::set_volume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (player_) player_->set_volume_db(volume_to_db(volume_));
    write_config();
}

double MusicManager::volume_to_db(double volume) {
    return 20.0 * std::log10(std::max(volume, 0.0001));
}

bool MusicManager::import_file(const QString& source_path) {
    const QFileInfo source(source_path);
    const QString ext = source.suffix().toLower();
    if (!SUPPORTED_EXTENSIONS.contains(ext)) {
        warn(tr("[MusicManager] 不支持的音频格式: %1").arg(ext));
        return false;
    }
    if (!user_data_) {
        warn(tr("[MusicManager] 导入音频失败: %1").arg(QString::number(QFile::OpenError)));
        return false;
    }
    user_data_->make_dir(IMPORT_DIR);
    QString stored = source.fileName();
    if (user_data_->exists(IMPORT_DIR + '/' + stored)) {
        const QString stem = source.completeBaseName();
        const QString written_ext = source.suffix();
        for (int n = 1;; ++n) {
            stored = QStringLiteral("%1_%2.%3").arg(stem).arg(n).arg(written_ext);
            if (!user_data_->exists(IMPORT_DIR + '/' + stored)) break;
        }
    }
    const QString target = user_data_->path(IMPORT_DIR + '/' + stored);
    QFile file(source_path);
    if (target.isEmpty() || !file.copy(target)) {
        const int code = target.isEmpty() ? static_cast<int>(QFile::CopyError) : static_cast<int>(file.error());
        warn(tr("[MusicManager] 导入音频失败: %1").arg(QString::number(code)));
        return false;
    }
    // Judged by loading the copy that would be played: a name proves nothing,
    // and a file that cannot play must not join the list for good.
    if (decodes_ && !decodes_(target)) {
        QFile::remove(target);
        warn(tr("[MusicManager] 无法加载音频: %1").arg(source_path));
        return false;
    }
    playlist_.push_back({QFileInfo(stored).completeBaseName(), target, true});
    emit playlist_changed();
    play_index(get_playlist_size() - 1);
    return true;
}

void MusicManager::warn(const QString& line) const {
    if (log_)
        log_->warn(line);
    else
        qWarning().noquote() << line;
}
