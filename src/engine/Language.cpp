#include "engine/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QReadWriteLock>
#include <QSettings>
#include <QStringList>
#include <QTranslator>

#include <atomic>
#include <memory>

#include "engine/UserData.h"

namespace {

const QString KEY = QStringLiteral("language");
// A settings file of ours is a line or two; anything larger is not ours.
constexpr qint64 MAX_SETTINGS_BYTES = 4 * 1024;
// Where the build embeds the compiled English (qt_add_translations' prefix).
const QString GAME_TRANSLATION = QStringLiteral(":/i18n/ostrevane_en.qm");

// Stays installed for the whole run once the first language is chosen and
// hands each lookup to the translations of the current language. Swapping
// what it holds is one switch with one LanguageChange, where removing and
// installing Qt's translators would send one per translator and have every
// screen rebuild itself in a half-switched language first.
class Router : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        const QReadLocker hold(&lock_);
        if (held_[0]) {
            QString out = held_[0]->translate(context, source, disambiguation, n);
            if (!out.isNull()) return out;
        }
        // Qt's contexts are its class names, ours never start with a Q: a
        // game text in Chinese costs no lookup. Key names stay as Qt writes
        // them ("Space", "Left"): the key lists show them so in either language.
        if (held_[1] && context && context[0] == 'Q' && qstrcmp(context, "QShortcut") != 0)
            return held_[1]->translate(context, source, disambiguation, n);
        return QString();
    }
    bool isEmpty() const override {
        const QReadLocker hold(&lock_);
        return !held_[0] && !held_[1];
    }
    // The game's own first: its texts win over Qt's where both know one.
    void hold(std::unique_ptr<QTranslator> game, std::unique_ptr<QTranslator> qt) {
        const QWriteLocker hold(&lock_);
        held_[0] = std::move(game);
        held_[1] = std::move(qt);
    }

private:
    mutable QReadWriteLock lock_;
    std::unique_ptr<QTranslator> held_[2];
};

struct State {
    QPointer<Router> router;  // owned by the application, gone with it
    Language::Code current = Language::Code::Chinese;
    std::atomic<int> generation{0};
};

State& state() {
    static State s;
    return s;
}

// Qt's own texts (the standard buttons, the file dialog) in the language
// where Debian ships them; English needs none, it is what Qt is written in.
std::unique_ptr<QTranslator> qt_translation(Language::Code language) {
    if (language != Language::Code::Chinese) return nullptr;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return t;
}

void announce() {
    state().generation.fetch_add(1, std::memory_order_relaxed);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

}  // namespace

namespace Language {

Code system_default(const QLocale& locale) {
    // The first language the player listed for interfaces decides (LANGUAGE,
    // then LC_MESSAGES and LANG on Linux), not the one numbers are written in.
    const QStringList wanted = locale.uiLanguages();
    const bool chinese =
        wanted.isEmpty() ? locale.language() == QLocale::Chinese : wanted.first().startsWith(QLatin1String("zh"));
    return chinese ? Code::Chinese : Code::English;
}

Code system_default() {
    return system_default(QLocale::system());
}

std::optional<Code> from_code(QStringView code) {
    if (code == u"zh") return Code::Chinese;
    if (code == u"en") return Code::English;
    return std::nullopt;
}

QString code(Code language) {
    return language == Code::English ? QStringLiteral("en") : QStringLiteral("zh");
}

QString native_name(Code language) {
    return language == Code::English ? QStringLiteral("English") : QStringLiteral("中文");
}

Code remembered(const UserData& data) {
    const QString path = data.path(QString::fromLatin1(SETTINGS_FILE));
    // QSettings opens what it is given: a FIFO in the file's place would hang
    // the start, and a device or a huge file is no setting of ours.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > MAX_SETTINGS_BYTES) return system_default();
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return system_default();
    return from_code(ini.value(KEY).toString().trimmed()).value_or(system_default());
}

void remember(const UserData& data, Code language) {
    const QString path = data.path(QString::fromLatin1(SETTINGS_FILE));
    const QFileInfo info(path);
    if (path.isEmpty() || (info.exists() && (!info.isFile() || info.size() > MAX_SETTINGS_BYTES))) return;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(KEY, code(language));
    ini.sync();
}

bool install(Code language) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    std::unique_ptr<QTranslator> game;
    if (language == Code::English) {
        game = std::make_unique<QTranslator>();
        // Loaded before anything changes, so a broken build keeps the language it had.
        if (!game->load(GAME_TRANSLATION)) return false;
    }
    State& s = state();
    if (!s.router) {
        s.router = new Router;
        s.router->setParent(app);
        s.router->hold(std::move(game), qt_translation(language));
        s.current = language;
        // Installing sends the LanguageChange itself.
        s.generation.fetch_add(1, std::memory_order_relaxed);
        QCoreApplication::installTranslator(s.router);
        return true;
    }
    s.router->hold(std::move(game), qt_translation(language));
    s.current = language;
    announce();
    return true;
}

void uninstall() {
    State& s = state();
    s.current = Code::Chinese;
    if (!s.router) return;
    delete s.router.data();  // removes itself from the application, which tells every widget
    s.generation.fetch_add(1, std::memory_order_relaxed);
}

Code current() {
    return state().current;
}

int generation() {
    return state().generation.load(std::memory_order_relaxed);
}

}  // namespace Language
