#include "engine/UserData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

UserData::UserData(QString root) : root_(QDir(root).absolutePath()) {}

QString UserData::standard_root() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
    return base + "/Ostrevane";
}

QString UserData::path(const QString& relative) const {
    const QString clean = QDir::cleanPath(relative);
    if (clean.isEmpty() || clean == ".") return root_;
    if (QDir::isAbsolutePath(clean) || clean == ".." || clean.startsWith("../")) return QString();
    return root_ + '/' + clean;
}

bool UserData::make_dir(const QString& relative) const {
    const QString p = path(relative);
    return !p.isEmpty() && QDir().mkpath(p);
}

bool UserData::exists(const QString& relative) const {
    const QString p = path(relative);
    return !p.isEmpty() && QFileInfo::exists(p);
}

QStringList UserData::list(const QString& relative_dir) const {
    const QString p = path(relative_dir);
    if (p.isEmpty()) return {};
    return QDir(p).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

std::optional<QByteArray> UserData::read(const QString& relative, qint64 max_bytes) const {
    const QString p = path(relative);
    if (p.isEmpty()) return std::nullopt;
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    if (f.size() > max_bytes) return std::nullopt;
    return read_capped(f, max_bytes);
}

std::optional<QByteArray> UserData::read_capped(QFile& file, qint64 max_bytes, qint64 spare) {
    // A read allocates all it is asked for before it reads anything, so the
    // file is asked for what it says it holds, and one byte more to see one
    // that grew, never for the ceiling itself (hundreds of megabytes for a
    // save). What says it holds nothing, a device, is read in chunks.
    constexpr qint64 kChunk = 64 * 1024;
    const qint64 left = file.size() - file.pos();
    qint64 want = left > 0 ? left + 1 : kChunk;
    QByteArray all;
    for (;;) {
        const qint64 room = std::min(want, max_bytes + 1 - all.size());
        const qsizetype at = all.size();
        const qsizetype needed = at + room + spare;
        // Shrinking the size keeps the capacity, so the room stays.
        if (all.capacity() < needed) all.reserve(std::max(needed, at == 0 ? needed : 2 * all.capacity()));
        all.resize(at + room);
        const qint64 got = file.read(all.data() + at, room);
        all.resize(at + std::max<qint64>(got, 0));
        if (got <= 0) break;
        if (all.size() > max_bytes) return std::nullopt;
        if (got < room) break;  // the end
        want = kChunk;
    }
    return all;
}

bool UserData::write(const QString& relative, const QByteArray& data) const {
    const QString p = path(relative);
    if (p.isEmpty()) return false;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QSaveFile f(p);
    // Unbuffered, so a full disk shows in write() itself; a buffered write can
    // fail only in the final flush, which would still rename a cut-off file in.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (f.write(data) != data.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool UserData::remove(const QString& relative) const {
    const QString p = path(relative);
    return !p.isEmpty() && QFile::remove(p);
}
