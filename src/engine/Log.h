#pragma once

#include <QString>
#include <QStringList>

// Console lines and warnings. The game echoes them to stdout (UTF-8) and
// stderr; tests turn capture on and compare whole lines.
class Log {
public:
    void info(const QString& line);
    void warn(const QString& line);

    // Whether a line given now goes anywhere. A line that is made often and
    // nobody reads (a simulator or benchmark run without echo) is not worth
    // formatting: the busy call sites ask first.
    bool listening() const { return echo_ || capture_; }

    void set_echo(bool echo) { echo_ = echo; }
    void set_capture(bool capture) { capture_ = capture; }
    const QStringList& lines() const { return lines_; }
    const QStringList& warnings() const { return warnings_; }
    // Captured lines that start with `prefix`.
    QStringList lines_starting(const QString& prefix) const;
    void clear();

private:
    QStringList lines_;
    QStringList warnings_;
    bool echo_ = true;
    bool capture_ = false;
};
