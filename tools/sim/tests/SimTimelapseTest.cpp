/*
 * Tests the timelapse from its options to the finished file. The parser is checked in-process; the
 * rendering is checked by starting the built program with its video converter replaced through an
 * environment variable. That converter writes a log of what it was given, so frames, bytes and
 * arguments can be counted without judging a real video. The log also shows whether a converter
 * was started at all.
 */
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "SimRunner.h"

namespace {

ParsedArguments parse(const QStringList& args) {
    return parse_sim_arguments(QStringList{QStringLiteral("ostrevane-sim")} + args);
}

TEST(SimTimelapseArguments, ReadsTheVideoOptions) {
    // Only the file is given, so the values below are the defaults: 30 frames a second at 1280 x
    // 720.
    const ParsedArguments plain = parse({"--timelapse", "run.webm"});
    ASSERT_TRUE(plain.options) << plain.error.toStdString();
    EXPECT_EQ(plain.options->timelapse, "run.webm");
    EXPECT_EQ(plain.options->timelapse_fps, 30);
    EXPECT_EQ(plain.options->timelapse_width, 1280);
    EXPECT_EQ(plain.options->timelapse_height, 720);

    // The ending and the X between the sides are in capitals, and both are accepted.
    const ParsedArguments p = parse({"--timelapse", "a/run.GIF", "--timelapse-fps", "12", "--timelapse-size", "480X270",
                                     "--timelapse-seconds", "20"});
    ASSERT_TRUE(p.options) << p.error.toStdString();
    EXPECT_EQ(p.options->timelapse_fps, 12);
    EXPECT_EQ(p.options->timelapse_width, 480);
    EXPECT_EQ(p.options->timelapse_height, 270);
    EXPECT_DOUBLE_EQ(p.options->timelapse_seconds, 20.0);
}

TEST(SimTimelapseArguments, BadValuesAreRefusedBeforeTheRun) {
    struct Case {
        QStringList args;
        const char* error;
    };
    const std::vector<Case> cases{
        {{"--timelapse-fps", "30"}, "--timelapse-fps needs --timelapse"},
        {{"--timelapse-size", "640x360"}, "--timelapse-size needs --timelapse"},
        {{"--timelapse", "run.avi"}, "must end in .mp4, .webm or .gif"},
        {{"--timelapse", "run"}, "must end in .mp4, .webm or .gif"},
        {{"--timelapse", "r.mp4", "--timelapse-fps", "0"}, "bad --timelapse-fps \"0\""},
        {{"--timelapse", "r.mp4", "--timelapse-fps", "61"}, "bad --timelapse-fps"},
        {{"--timelapse", "r.mp4", "--timelapse-fps", "twelve"}, "bad --timelapse-fps"},
        {{"--timelapse", "r.mp4", "--timelapse-size", "641x360"}, "even sides"},
        {{"--timelapse", "r.mp4", "--timelapse-size", "1280"}, "bad --timelapse-size \"1280\""},
        {{"--timelapse", "r.mp4", "--timelapse-size", "0x0"}, "bad --timelapse-size"},
        {{"--timelapse", "r.mp4", "--timelapse-size", "7680x4320"}, "bad --timelapse-size"},
        {{"--timelapse", "r.mp4", "--timelapse-seconds", "0"}, "bad --timelapse-seconds"},
        {{"--timelapse", "r.mp4", "--runs", "3"}, "--timelapse cannot be used with --runs"},
    };
    // Every case must fail in the parser, before a world exists. Unlike --size, a single number
    // such as 1280 is no square here, and a side may not be odd, as in 641x360.
    for (const Case& c : cases) {
        const ParsedArguments p = parse(c.args);
        EXPECT_FALSE(p.options) << c.args.join(' ').toStdString();
        EXPECT_TRUE(p.error.contains(QLatin1String(c.error)))
            << c.args.join(' ').toStdString() << ": " << p.error.toStdString();
    }
}

// What a finished child process left behind. The code stays -1 when it did not finish in time,
// which matches none of the exit codes the tests expect.
struct Sim {
    int code = -1;
    QString out, err;
};

// Starts the program with a chosen converter and log path and waits up to two minutes. On a
// timeout the default Sim is returned, and the QProcess destructor ends the child.
Sim run_sim(const QStringList& args, const QString& converter, const QString& log) {
    QProcess sim;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OSTREVANE_FFMPEG"), converter);
    env.insert(QStringLiteral("OSTREVANE_STANDIN_LOG"), log);
    // The tool must need no display.
    env.remove(QStringLiteral("DISPLAY"));
    // With the display variables and any preset platform gone, the program has to choose the
    // offscreen platform by itself.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    sim.setProcessEnvironment(env);
    sim.start(QStringLiteral(OSTREVANE_SIM_EXE), args);
    if (!sim.waitForFinished(120000)) return {};
    return {sim.exitCode(), QString::fromUtf8(sim.readAllStandardOutput()),
            QString::fromUtf8(sim.readAllStandardError())};
}

TEST(SimTimelapse, TheRunJustSimulatedBecomesAVideoWithoutADisplay) {
    QTemporaryDir dir;
    const QString video = dir.filePath("run.mp4");
    const QString log = dir.filePath("converter.txt");
    // Three seconds at 8 frames a second make 24 frames, however long the simulated time is; here
    // it is 90 seconds.
    const Sim sim = run_sim({"-s", "12", "--seed", "5", "--fill", "--war", "-t", "90", "--timelapse", video,
                             "--timelapse-fps", "8", "--timelapse-size", "48x32", "--timelapse-seconds", "3"},
                            QStringLiteral(OSTREVANE_STANDIN_CONVERTER), log);
    ASSERT_EQ(sim.code, 0) << sim.err.toStdString();
    EXPECT_TRUE(sim.out.contains("timelapse written to " + video + " (24 frames, 48x32, 8 fps"))
        << sim.out.toStdString();
    EXPECT_TRUE(QFileInfo(video).isFile());
    QFile report(log);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_EQ(text.count("\nframe "), 24);
    // Each frame arrives as raw pixels of three bytes: 24 * 48 * 32 * 3 = 110592 in all.
    EXPECT_TRUE(text.contains(QStringLiteral("bytes %1").arg(24 * 48 * 32 * 3)));
    EXPECT_TRUE(text.contains("arg 48x32"));
}

TEST(SimTimelapse, ABadValueOrAMissingConverterIsToldPlainly) {
    QTemporaryDir dir;
    const QString log = dir.filePath("converter.txt");
    // Refused at once: no summary, so the world never ran.
    const Sim bad =
        run_sim({"-s", "12", "-t", "1000000", "--timelapse", dir.filePath("r.mp4"), "--timelapse-size", "1281x720"},
                QStringLiteral(OSTREVANE_STANDIN_CONVERTER), log);
    // 2 is main()'s code for refused arguments, while a failure in the work itself gives 1. A
    // million seconds were asked for, so a quick refusal matters.
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("bad --timelapse-size \"1281x720\"")) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty()) << bad.out.toStdString();

    // The arguments are good and the world runs, but the converter's path leads nowhere, so the
    // failure comes only when the video is to be written.
    const Sim missing =
        run_sim({"-s", "12", "-t", "20", "--timelapse", dir.filePath("r.webm")}, dir.filePath("no-ffmpeg-here"), log);
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("could not be started")) << missing.err.toStdString();
    // A failed start must leave no video behind, not even an empty one. The missing log confirms
    // that no other converter was used in its place.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("r.webm")));
    EXPECT_FALSE(QFileInfo::exists(log));
}

}  // namespace
