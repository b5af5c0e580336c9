#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

class Resources;

// Loads each picture once by its resource name. A missing or unreadable
// picture answers a null image (and is not retried), so callers simply leave
// it out.
class TextureCache {
public:
    explicit TextureCache(const Resources& resources);

    const QImage& image(const QString& name);
    const QPixmap& pixmap(const QString& name);
    bool has(const QString& name) { return !image(name).isNull(); }
    void clear();

private:
    const Resources& resources_;
    QHash<QString, QImage> images_;
    QHash<QString, QPixmap> pixmaps_;
};
