#pragma once

#include <QImage>

#include <vector>

#include "world/CellFeedback.h"

class Camera;
class Portal;
class QPainter;
class TextureCache;

// Draws the portals of the dimension in view: the frame cells with the frame
// texture, the inner block with the inner texture under its colour pulse,
// and nothing on an end portal's four corners. Textures are drawn without
// smoothing, each scaled so its width fills one cell.
class PortalView {
public:
    explicit PortalView(TextureCache& textures) : textures_(textures) {}

    // `now` is the game time the pulses are measured against.
    void paint(QPainter& p, const Camera& camera, const std::vector<Portal*>& portals, int dim, double now);

    // The picture with every colour channel multiplied; factors above 1
    // brighten, up to full intensity. Alpha is kept.
    static QImage tinted(const QImage& src, Rgb factor);

private:
    TextureCache& textures_;
};
