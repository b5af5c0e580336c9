#pragma once

// The clocks a timer, tween or frame callback can run on.
//   Game         scaled by the speed bar, stops while the game is paused
//   GameUnpaused scaled by the speed bar, keeps running while paused
//                (for the few things marked to run while paused)
//   Real         real seconds, ignores both the speed bar and the pause
enum class Clock { Game = 0, GameUnpaused = 1, Real = 2 };

inline constexpr int kClockCount = 3;
