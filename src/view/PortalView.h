#pragma once

#include <QImage>

#include <vector>

#include "view/DrawMark.h"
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

    // Where paint draws each portal in view, in device pixels, and a number
    // for its pulse's colour there.
    void marks(const Camera& camera, const std::vector<Portal*>& portals, int dim, double now,
               std::vector<DrawMark>& out);

    // The picture with every colour channel multiplied; factors above 1
    // brighten, up to full intensity. Alpha is kept.
    static QImage tinted(const QImage& src, Rgb factor);

private:
    // Calls fn(portal, area) for each live portal of `dim` in view.
    template <typename Fn>
    void each_in_view(const Camera& camera, const std::vector<Portal*>& portals, int dim, Fn&& fn);

    TextureCache& textures_;
};
