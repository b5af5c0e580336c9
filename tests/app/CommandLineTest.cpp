/*
 * Checks how launch arguments become an outcome, a set of options or an error text. Most tests
 * pass a short argument list through one helper and compare the fields of the result. The last one
 * skips parsing: it fills in the options by hand and tries prepare_data_dir on real paths in a
 * temporary folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "app/CommandLine.h"
#include "world/SaveManager.h"

namespace {

ParsedLaunch parse(QStringList args) {
    // The list stands for a whole argv, whose first entry is the program's name, so the tests can
    // write just the options. It is the helper's own copy that grows.
    args.prepend(QStringLiteral("ostrevane"));
    return parse_launch_arguments(args);
}

}  // namespace

TEST(CommandLine, NoArgumentsRunsTheGameAsBefore) {
    const ParsedLaunch p = parse({});
    EXPECT_EQ(p.outcome, ParsedLaunch::Outcome::Run);
    EXPECT_FALSE(p.options.load_slot);
    EXPECT_FALSE(p.options.fullscreen);
    // An option that was not given stays empty, which keeps it distinct from any size a player
    // could ask for.
    EXPECT_FALSE(p.options.window_size);
    EXPECT_TRUE(p.options.data_dir.isEmpty());
    EXPECT_FALSE(p.options.language);
}

TEST(CommandLine, ReadsEveryOption) {
    const ParsedLaunch p = parse({"--load", "5", "--windowed", "1024x600", "--data-dir", "/tmp/portable"});
    ASSERT_EQ(p.outcome, ParsedLaunch::Outcome::Run) << p.error.toStdString();
    EXPECT_EQ(p.options.load_slot, 5);
    EXPECT_EQ(p.options.window_size, QSize(1024, 600));
    EXPECT_FALSE(p.options.fullscreen);
    EXPECT_EQ(p.options.data_dir, "/tmp/portable");

    // Both spellings count: a value after a space above, after "=" here. Slots 5 and 1 are the
    // ends of the range, as 0 and 6 are refused further down.
    const ParsedLaunch f = parse({"--fullscreen", "--load=1"});
    ASSERT_EQ(f.outcome, ParsedLaunch::Outcome::Run);
    EXPECT_TRUE(f.options.fullscreen);
    EXPECT_EQ(f.options.load_slot, 1);

    const ParsedLaunch a = parse({"--load", "autosave"});
    ASSERT_EQ(a.outcome, ParsedLaunch::Outcome::Run) << a.error.toStdString();
    EXPECT_EQ(a.options.load_slot, SaveManager::AUTOSAVE_SLOT);

    EXPECT_EQ(parse({"--lang", "en"}).options.language, Language::Code::English);
    EXPECT_EQ(parse({"--lang=zh"}).options.language, Language::Code::Chinese);
}

// Position does not matter: -h wins from before --load, -v from after --fullscreen.
TEST(CommandLine, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parse({"--help"}).outcome, ParsedLaunch::Outcome::Help);
    EXPECT_EQ(parse({"-h", "--load", "2"}).outcome, ParsedLaunch::Outcome::Help);
    EXPECT_EQ(parse({"--version"}).outcome, ParsedLaunch::Outcome::Version);
    EXPECT_EQ(parse({"--fullscreen", "-v"}).outcome, ParsedLaunch::Outcome::Version);
    EXPECT_EQ(parse({"--print-paths", "--data-dir", "x"}).outcome, ParsedLaunch::Outcome::Paths);

    const QString help = launch_help_text();
    for (const char* option : {"--help", "--version", "--load <N>", "--fullscreen", "--windowed <WxH>",
                               "--data-dir <DIR>", "--lang <LANG>"}) {
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    }
    // The version is joined to its neighbours at compile time, so the macro must be a string
    // literal. The newline pins it as the end of the first line.
    EXPECT_TRUE(launch_version_text().startsWith(QStringLiteral("Ostrevane " OSTREVANE_VERSION "\n")));
}

// Every mistake is an error with a line that names what was wrong; the game
// answers it with exit code 2 and no window.
TEST(CommandLine, MistakesAreErrorsThatNameTheirCause) {
    const struct {
        QStringList args;
        // A fragment the error must contain. The quoted ones show the value exactly as typed, so '
        // 1280x720' keeps its leading space.
        const char* names;
    } cases[] = {
        {{"--bogus"}, "bogus"},
        {{"-x"}, "x"},
        {{"savegame.json"}, "savegame.json"},
        {{"--load"}, "--load"},
        {{"--load", "0"}, "'0'"},
        {{"--load", "6"}, "'6'"},
        {{"--load", "two"}, "'two'"},
        {{"--load", "1.5"}, "'1.5'"},
        {{"--load", "Autosave"}, "'Autosave'"},
        {{"--windowed", "1280"}, "'1280'"},
        {{"--windowed", "0x720"}, "'0x720'"},
        {{"--windowed", "1280x-1"}, "'1280x-1'"},
        {{"--windowed", "99999x720"}, "'99999x720'"},
        {{"--windowed", " 1280x720"}, "' 1280x720'"},
        {{"--fullscreen", "--windowed", "800x600"}, "together"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--lang"}, "--lang"},
        {{"--lang", "fr"}, "'fr'"},
        {{"--lang", "EN"}, "'EN'"},
        {{"--lang", "zh_CN"}, "'zh_CN'"},
    };
    for (const auto& c : cases) {
        const ParsedLaunch p = parse(c.args);
        EXPECT_EQ(p.outcome, ParsedLaunch::Outcome::Error) << c.args.join(' ').toStdString();
        EXPECT_TRUE(p.error.contains(QLatin1String(c.names)))
            << c.args.join(' ').toStdString() << ": " << p.error.toStdString();
    }
}

TEST(CommandLine, DataFolderIsMadeOrRefusedClearly) {
    QTemporaryDir tmp;
    QString error;
    LaunchOptions opts;
    // Neither "new" nor "portable" exists yet, so the whole chain has to be made.
    opts.data_dir = tmp.path() + "/new/portable";
    EXPECT_EQ(prepare_data_dir(opts, &error), opts.data_dir);
    EXPECT_TRUE(QDir(opts.data_dir).exists());

    QFile file(tmp.path() + "/plain");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    opts.data_dir = file.fileName();
    EXPECT_TRUE(prepare_data_dir(opts, &error).isEmpty());
    EXPECT_TRUE(error.contains("is a file")) << error.toStdString();

    // Nothing can be created beneath a plain file, so making the folder fails.
    opts.data_dir = file.fileName() + "/below";
    // The text from the previous refusal is still here; without clearing it the last check would
    // pass even if this call reported nothing.
    error.clear();
    EXPECT_TRUE(prepare_data_dir(opts, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}
