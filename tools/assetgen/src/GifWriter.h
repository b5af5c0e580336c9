#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace gen {

// Writes an endlessly looping GIF89a. Qt reads GIF but cannot write it, so the
// animated effects go through this small encoder: one global palette built
// from the frames' colours (at most 255 plus one transparent entry) and
// plain LZW, which is all a few small pixel-art frames need.
bool writeGif(const QString& path, const std::vector<QImage>& frames, int delayCentiseconds);

} // namespace gen
