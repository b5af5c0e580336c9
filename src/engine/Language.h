#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QLocale;
class UserData;

// The interface's language. Chinese is what the code is written in and needs
// nothing installed; English comes from the translation compiled into the
// game. Nothing is installed until somebody asks, so the tests and the
// simulator speak Chinese unless they choose otherwise.
namespace Language {

enum class Code { Chinese, English };

// Chinese for every zh locale (mainland, Taiwan, Hong Kong, ...), English for
// every other: English is the one translation we ship.
Code system_default(const QLocale& locale);
Code system_default();

// The codes the command line and the settings file use: "zh" and "en".
std::optional<Code> from_code(QStringView code);
QString code(Code language);
// The language's own name, as the chooser shows it whatever language is on.
QString native_name(Code language);

// What the player chose last time (the file in the data folder); the system
// default when nothing is remembered or what is there is not ours.
Code remembered(const UserData& data);
// Best effort: a folder that cannot be written forgets the choice, nothing more.
void remember(const UserData& data, Code language);
// The settings file's name in the data folder.
inline constexpr const char* SETTINGS_FILE = "language.ini";

// Switches the running application to `language` (the game's texts and
// Qt's own dialog texts where Qt ships them) and sends every widget one
// LanguageChange. False, with the language unchanged, when the game's
// translation cannot be loaded or there is no application.
bool install(Code language);
// Back to no translation at all, as before the first install (for tests).
void uninstall();
Code current();
// Moves on every switch, so a text translated once and kept (built in the
// tick, cached in a static) knows it is stale: compare the number it was made at.
int generation();

}  // namespace Language
