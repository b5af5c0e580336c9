#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QFile;

// The per-user data folder (saves, music settings, imported and converted
// media). Tests point it at a temporary folder.
class UserData {
public:
    explicit UserData(QString root);
    // The platform's application-data folder for "Ostrevane".
    static QString standard_root();

    const QString& root() const { return root_; }
    // Absolute path of a relative name inside the folder; empty when the name
    // would leave it.
    QString path(const QString& relative) const;
    bool make_dir(const QString& relative) const;
    bool exists(const QString& relative) const;
    QStringList list(const QString& relative_dir) const;
    // Reads at most max_bytes; nothing when the file is missing or larger.
    std::optional<QByteArray> read(const QString& relative, qint64 max_bytes) const;
    // The rest of an open file, or nothing when that is more than max_bytes.
    // Costs memory for what the file holds, not for the ceiling. The buffer
    // keeps `spare` bytes of room beyond the text, for a reader that looks
    // past its end (JsonReader), so that it need not be copied.
    static std::optional<QByteArray> read_capped(QFile& file, qint64 max_bytes, qint64 spare = 0);
    // Writes through a temporary file renamed over the target, so a failed
    // write leaves the previous file whole.
    bool write(const QString& relative, const QByteArray& data) const;
    bool remove(const QString& relative) const;

private:
    QString root_;
};
