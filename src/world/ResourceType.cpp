/*
 * Turns a tile type into text; anything but Lava gives water.
 */
#include "world/ResourceType.h"

QString resource_key(ResourceType type) {
    return type == ResourceType::Lava ? QStringLiteral("lava") : QStringLiteral("water");
}
