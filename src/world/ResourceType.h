#pragma once

#include <QString>

#include <cstdint>

// What a short-lived tile is. Only the save file spells it out
// (resource_key); the rules compare this type.
enum class ResourceType : std::uint8_t { Water, Lava };

// "water" or "lava".
QString resource_key(ResourceType type);

constexpr ResourceType opposite_resource(ResourceType type) {
    return type == ResourceType::Water ? ResourceType::Lava : ResourceType::Water;
}
