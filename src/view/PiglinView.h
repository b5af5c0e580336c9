#pragma once

#include <vector>

#include "view/DrawMark.h"

class Camera;
class Piglin;
class QPainter;
class TextureCache;

// Draws the piglins of the dimension in view: the piglin card over its cell
// and, in the cell's bottom-right corner, the badge of the faction it
// serves (nothing while the badge is hidden).
class PiglinView {
public:
    static constexpr double BADGE_OFFSET = 32.0 - 0.42 * 32.0;  // 18.56
    static constexpr double BADGE_SIZE = 0.42 * 32.0;           // 13.44

    explicit PiglinView(TextureCache& textures) : textures_(textures) {}

    void paint(QPainter& p, const Camera& camera, const std::vector<Piglin*>& piglins, int dim);
    // Where paint draws each piglin in view, in device pixels; the number
    // tells one badge from another.
    void marks(const Camera& camera, const std::vector<Piglin*>& piglins, int dim, std::vector<DrawMark>& out);

private:
    TextureCache& textures_;
};
