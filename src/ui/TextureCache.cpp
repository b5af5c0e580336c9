/*
 * Loads pictures on first request and keeps them, failures included as null entries, until
 * clear(); pixmaps are made from the image table, so both forms share one read of the file.
 */
#include "ui/TextureCache.h"

#include <QImageReader>

#include "engine/Resources.h"

TextureCache::TextureCache(const Resources& resources) : resources_(resources) {}

// The reference points into the hash, so a later insert or clear() may invalidate it.
const QImage& TextureCache::image(const QString& name) {
    auto it = images_.find(name);
    if (it != images_.end()) return *it;
    QImage img;
    if (resources_.exists(name)) {
        QImageReader reader(resources_.path(name));
        img = reader.read();
    }
    return *images_.insert(name, img);
}

const QPixmap& TextureCache::pixmap(const QString& name) {
    auto it = pixmaps_.find(name);
    if (it != pixmaps_.end()) return *it;
    const QImage& img = image(name);
    return *pixmaps_.insert(name, img.isNull() ? QPixmap() : QPixmap::fromImage(img));
}

void TextureCache::clear() {
    images_.clear();
    pixmaps_.clear();
}
