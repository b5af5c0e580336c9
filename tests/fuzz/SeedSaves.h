#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct SeedSave {
    QString name;
    QByteArray bytes;
};

// Real saves for the save loader's fuzzing to start from: worlds of several
// sizes and shapes grown and run by the headless simulator, one of them with
// land, cells, portals and piglins in all three dimensions. The same build
// makes the same saves.
std::vector<SeedSave> make_seed_saves();
