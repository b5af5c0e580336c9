#pragma once

#include <cstdint>

// A lapis enchantment on a cell: sharpness multiplies its attack,
// protection its defence. Never written to the save; the log and the label
// put it in words.
enum class Enchant : std::uint8_t { None, Sharp, Protect };
