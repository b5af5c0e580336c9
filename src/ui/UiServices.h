#pragma once

#include <memory>

#include "ui/GlassUI.h"
#include "ui/MusicManager.h"
#include "ui/SceneTransition.h"
#include "ui/TextureCache.h"
#include "ui/UISound.h"

class Engine;
class Resources;
class Services;

// Owns the interface's services for the whole run, beside the world's
// Services: created once before the first screen and handed to screens and
// panels by reference.
class UiServices {
public:
    // Without the world's services the music has no user folder: it
    // remembers nothing and imports nothing.
    UiServices(Engine& engine, const Resources& resources,
               UISound::PlayerFactory sound_players = {});
    UiServices(Services& services, UISound::PlayerFactory sound_players = {},
               MusicManager::PlayerFactory music_player = {});
    ~UiServices();
    UiServices(const UiServices&) = delete;
    UiServices& operator=(const UiServices&) = delete;

    UISound& sound() { return sound_; }
    GlassUI& glass() { return glass_; }
    TextureCache& textures() { return textures_; }
    // Started by the app once the window exists (music_.start()).
    MusicManager& music() { return music_; }
    // Attached by the app to the window and its screens.
    SceneTransition& transition() { return transition_; }

private:
    UISound sound_;
    GlassUI glass_;
    TextureCache textures_;
    MusicManager music_;
    SceneTransition transition_;
};
