#pragma once

#include <optional>

class Main;
class MainMenu;
class Services;

// A state the game can be brought into without a person, so the interface's
// idle cost can be measured in the running game (bench/ui-idle). Chosen by
// the environment variable OSTREVANE_BENCH_STAGE, which nothing else reads:
//   title          the title screen with its notice
//   empty-paused   a new, empty 20 x 20 world, stopped
//   empty-1x       the same world at normal speed
//   full-16x       a 100 x 100 world filled by seventeen nations at 16x,
//                  zoomed out as far as the camera goes
// Unset or unknown, the game starts as usual.
enum class BenchStage { Title, EmptyPaused, EmptyNormal, Full16x };

std::optional<BenchStage> bench_stage();

// The title screen goes on to the world the stage asks for.
void stage_title_for_bench(MainMenu& menu);
// The world screen, once shown, takes the stage's land, nations, speed and camera.
void stage_world_for_bench(Main& world, Services& services);
