/*
 * Chooses the asset root and maps relative names to paths beneath it; exists goes through path, so
 * a refused name counts as absent.
 */
#include "engine/Resources.h"

#include <QDir>
#include <QFileInfo>

Resources::Resources(QString root) : root_(QDir(root).absolutePath()) {}

QString Resources::find_root(const QString& executable_dir) {
    const QString env = qEnvironmentVariable("OSTREVANE_RESOURCES");
    if (!env.isEmpty()) return env;
    if (!executable_dir.isEmpty()) {
        const QDir installed(QDir(executable_dir).filePath(QStringLiteral(OSTREVANE_DATA_FROM_BIN)));
        if (QFileInfo(installed.filePath("assets")).isDir()) return installed.absolutePath();
        QDir dir(executable_dir);
        // Tries the executable's own folder, then at most three parents.
        for (int up = 0; up < 4; ++up) {
            if (QFileInfo(dir.filePath("assets")).isDir()) return dir.absolutePath();
            if (!dir.cdUp()) break;
        }
    }
    return QStringLiteral(OSTREVANE_SOURCE_DIR);
}

QString Resources::path(const QString& relative) const {
    // Cleaned before the test so inner steps are resolved: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes.
    const QString clean = QDir::cleanPath(relative);
    if (clean.isEmpty() || QDir::isAbsolutePath(clean) || clean == ".." || clean.startsWith("../")) {
        return QString();
    }
    return root_ + '/' + clean;
}

bool Resources::exists(const QString& relative) const {
    const QString p = path(relative);
    return !p.isEmpty() && QFileInfo(p).isFile();
}
