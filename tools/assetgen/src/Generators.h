#pragma once

#include <QString>

// Each generator writes its assets below the given assets root.
namespace gen {

void makeTiles(const QString& root);
void makeIcons(const QString& root);
void makeGround(const QString& root);
void makePortraits(const QString& root);
void makeScenes(const QString& root);
// Writes the interface sounds into the assets and the music as WAV into
// `wavDir`; the generate script encodes those to MP3.
void makeSounds(const QString& root, const QString& wavDir);
void makeContactSheet(const QString& root);
// The application icon at every theme size plus an SVG, into `dir`/icons (not
// an asset the game reads: the install puts it in the icon theme).
void makeAppIcon(const QString& dir);
// Review picture of the world at the game's scale, written outside the assets.
void makeWorldPreview(const QString& root, const QString& out);

} // namespace gen
