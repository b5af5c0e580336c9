#include "ui/FactionColours.h"

#include <array>

namespace {

constexpr std::array<QRgb, 17> FACTION_COLOURS = {
    0x4fe3d6,  // diamond
    0x8c8c8c,  // coal
    0xd8c8b8,  // iron
    0xf5c542,  // gold
    0x3d6be0,  // lapis
    0xd8332b,  // redstone
    0x2fc15a,  // emerald
    0xd9784a,  // copper
    0x8a7a7e,  // netherite
    0xede7df,  // quartz
    0x9b7654,  // soul sand
    0x66616f,  // blackstone
    0x5e3d96,  // obsidian
    0xa455e8,  // crying obsidian
    0xe6e3a4,  // end stone
    0xc07fc2,  // purpur
    0x1f9aa3,  // sculk
};

}  // namespace

namespace faction_colours {

QColor of_faction(int faction_id) {
    if (faction_id < 0 || faction_id >= int(FACTION_COLOURS.size())) return QColor(0xb0b0b0);
    return QColor(FACTION_COLOURS[std::size_t(faction_id)]);
}

QColor of_kth_nation(int faction_id, int k) {
    const QColor base = of_faction(faction_id);
    if (k <= 0) return base;
    const int step = (k + 1) / 2;
    return k % 2 == 1 ? base.lighter(100 + 28 * step) : base.darker(100 + 28 * step);
}

}  // namespace faction_colours
