#pragma once

#include <QString>

// The folder the game's assets are read from. Paths are the game's own
// relative names such as "assets/factions/diamond.png"; every asset is
// optional, so callers test exists() and carry on without it.
class Resources {
public:
    explicit Resources(QString root);

    // OSTREVANE_RESOURCES if set, else the installed data folder beside the
    // executable's (bin/../share/ostrevane), else the first folder holding
    // "assets/" next to the executable or above it, else the source tree.
    static QString find_root(const QString& executable_dir = QString());

    const QString& root() const { return root_; }
    // Absolute path of a relative resource name; empty for a name that would
    // leave the resource root.
    QString path(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    QString root_;
};
