/*
 * Sends each line to the console, to an in-memory list, to both or to neither, as two independent
 * switches say, with separate streams and lists for info and warnings.
 */
#include "engine/Log.h"

#include <cstdio>

void Log::info(const QString& line) {
    if (echo_) {
        const QByteArray utf8 = line.toUtf8();
        // Written by byte count, not as a C string, so a line holding a null character still comes
        // out whole.
        std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (capture_) lines_.append(line);
}

void Log::warn(const QString& line) {
    if (echo_) {
        const QByteArray utf8 = line.toUtf8();
        std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stderr);
        std::fputc('\n', stderr);
    }
    if (capture_) warnings_.append(line);
}

QStringList Log::lines_starting(const QString& prefix) const {
    QStringList out;
    for (const QString& l : lines_) {
        if (l.startsWith(prefix)) out.append(l);
    }
    return out;
}

void Log::clear() {
    lines_.clear();
    warnings_.clear();
}
