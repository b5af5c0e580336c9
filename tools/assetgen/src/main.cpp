#include "Generators.h"

#include <QGuiApplication>

#include <cstdio>

// assetgen ASSETS_DIR WAV_DIR
// Draws every picture, writes the interface sounds, renders the music as WAV
// into WAV_DIR for the MP3 encoder, and finally the contact sheet. The
// application icon goes beside the assets, into ASSETS_DIR/../dist/icons.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR WAV_DIR\n", argv[0]);
        return 2;
    }
    // No window is ever opened; the contact sheet only needs fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString wavDir = QString::fromLocal8Bit(argv[2]);
    const bool picturesOnly = argc > 3 && QString(argv[3]) == "--pictures";

    gen::makeTiles(root);
    gen::makeIcons(root);
    gen::makeGround(root);
    gen::makePortraits(root);
    gen::makeScenes(root);
    gen::makeAppIcon(root + "/../dist");
    if (!picturesOnly)
        gen::makeSounds(root, wavDir);
    gen::makeContactSheet(root);
    gen::makeWorldPreview(root, wavDir + "/../world_preview.png");
    return 0;
}
