#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// The stand-in converter's report, for a test that has it run where ffmpeg
// would (tests/standin): it points the stand-in at a report file of its own
// and reads back each run's arguments and frames.
struct Standin {
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("report.txt"));

    Standin() {
        qputenv("OSTREVANE_STANDIN_LOG", log.toLocal8Bit());
        qunsetenv("OSTREVANE_STANDIN_EXIT");
        qunsetenv("OSTREVANE_STANDIN_STDERR");
    }
    ~Standin() {
        qunsetenv("OSTREVANE_STANDIN_LOG");
        qunsetenv("OSTREVANE_STANDIN_EXIT");
        qunsetenv("OSTREVANE_STANDIN_STDERR");
    }
    // Each run's lines after its "run".
    std::vector<QStringList> runs() const {
        QFile f(log);
        std::vector<QStringList> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            if (line == QLatin1String("run"))
                out.emplace_back();
            else if (!out.empty())
                out.back() << line;
        }
        return out;
    }
    static QStringList args(const QStringList& run) {
        QStringList a;
        for (const QString& l : run)
            if (l.startsWith("arg ")) a << l.mid(4);
        return a;
    }
    static QStringList frames(const QStringList& run) {
        QStringList a;
        for (const QString& l : run)
            if (l.startsWith("frame ")) a << l.mid(6);
        return a;
    }
};
