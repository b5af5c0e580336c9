#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Log;
class Resources;
class UserData;

// The one voice of the background music. The game's voice is a QMediaPlayer
// on the main audio output; tests hand in a recorder.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    // Gives the voice a new file; playback waits for play().
    virtual void set_source(const QString& absolute_path) = 0;
    virtual void play_from_start() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void set_volume_db(double volume_db) = 0;
    virtual void seek(double seconds) = 0;
    virtual double position() const = 0;  // seconds
    virtual double length() const = 0;    // seconds; 0 while unknown

    // Set by the music service: the track has played to its end.
    std::function<void()> on_end;
    // Set by the music service: the file turned out not to decode. Called
    // once a file at most, and never from inside set_source.
    std::function<void()> on_error;
    // Set by the music service: the file decoded and its length is known.
    std::function<void()> on_loaded;
};

// The game's voice: a QMediaPlayer on the main audio output. The music
// service and the slideshow's tune both play through one.
std::unique_ptr<MusicPlayer> make_media_music_player();

// Whether a file really decodes as audio with a length, found by loading it
// (not by its name) in a player of its own. Waits for the answer, a few
// seconds of real time at most; user input waits meanwhile.
bool media_file_decodes(const QString& absolute_path);

// Background music for the whole run, on every screen and while the game is
// paused: five built-in tracks and then the player's own imported ones,
// round and round for ever. The volume and the track started last survive
// the run in a small settings file in the per-user folder.
class MusicManager : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString name;
        // An asset name for a built-in track, an absolute file for an import.
        QString path;
        bool is_external = false;
    };

    static inline const QString IMPORT_DIR = QStringLiteral("imported_music");
    static inline const QString CONFIG_FILE = QStringLiteral("music_settings.cfg");
    static inline const QStringList SUPPORTED_EXTENSIONS = {"mp3", "ogg", "wav"};
    static constexpr double DEFAULT_VOLUME = 0.7;
    // A settings file larger than this is not ours; it is left unread.
    static constexpr qint64 MAX_CONFIG_BYTES = 64 * 1024;

    using PlayerFactory = std::function<std::unique_ptr<MusicPlayer>()>;
    using DecodeCheck = std::function<bool(const QString& absolute_path)>;

    // Without a user folder nothing is remembered and nothing can be
    // imported. Without a factory the voice is a QMediaPlayer, made the first
    // time a track starts.
    MusicManager(const Resources& resources, const UserData* user_data, Log* log, PlayerFactory factory = {});
    ~MusicManager() override;

    // The service's start: the imports folder, the settings file, the
    // playlist, and the remembered track (or the first).
    void start();

    QStringList get_playlist_names() const;
    // The name a player reads for a track.
    static QString shown_name(const Entry& e);
    int get_playlist_size() const { return static_cast<int>(playlist_.size()); }
    int get_current_index() const { return current_; }
    QString get_current_name() const;
    const std::vector<Entry>& playlist() const { return playlist_; }

    void play_index(int index);
    void play_next();
    void play_previous();
    void toggle_pause();
    bool is_paused() const { return paused_; }
    void seek_ratio(double ratio);
    double get_position() const;
    double get_length() const;
    void set_volume(double volume);
    double get_volume() const { return volume_; }
    // Refused, with nothing kept, unless the file decodes (see the check).
    bool import_file(const QString& source_path);
    // How an import is checked; media_file_decodes unless a test says.
    void set_decode_check(DecodeCheck check) { decodes_ = std::move(check); }

    // What start() read back from the settings file.
    int restore_index() const { return restore_index_; }

    // 20·log10 of the volume, floored at -80 dB for silence.
    static double volume_to_db(double volume);

signals:
    void track_changed(const QString& name, int index, int total);
    void playback_state_changed(bool playing);
    void playlist_changed();

private:
    void build_playlist();
    void read_config();
    void write_config() const;
    // The file to hand the voice, or empty when the entry cannot be played.
    QString loadable_path(const Entry& entry) const;
    MusicPlayer* player();
    // Starts the entry when it can be loaded; skips on when it cannot.
    void try_entry(int index);
    // The entry cannot be played: warned, and the next one is tried, once
    // round the list at most; a remembered track that fails gives way to
    // the first that plays.
    void entry_failed(int index);
    void on_track_end();
    void warn(const QString& line) const;

    const Resources& resources_;
    const UserData* user_data_;
    Log* log_;
    PlayerFactory factory_;
    DecodeCheck decodes_;
    std::unique_ptr<MusicPlayer> player_;

    std::vector<Entry> playlist_;
    int current_ = -1;
    bool paused_ = false;
    double volume_ = DEFAULT_VOLUME;
    bool switching_ = false;
    int restore_index_ = -1;
    // Entries that failed one after another since a track last loaded or
    // the player chose one.
    int failures_in_a_row_ = 0;
    // The remembered track is being tried: its failure falls back to the start.
    bool restoring_ = false;
};
