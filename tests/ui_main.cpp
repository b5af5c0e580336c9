#include <QApplication>

#include <gtest/gtest.h>

#include "ui/TextCache.h"

// Interface tests need a QApplication; they run on the offscreen platform so
// no display is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The game's own style, so every interface test draws its texts as the game does.
    CachedTextStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
