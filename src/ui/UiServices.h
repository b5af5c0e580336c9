#pragma once

#include <memory>

#include "ui/GlassUI.h"
#include "ui/TextureCache.h"
#include "ui/UISound.h"

class Engine;
class Resources;

// Owns the interface's services for the whole run, beside the world's
// Services: created once before the first screen and handed to screens and
// panels by reference.
class UiServices {
public:
    UiServices(Engine& engine, const Resources& resources,
               UISound::PlayerFactory sound_players = {});
    ~UiServices();
    UiServices(const UiServices&) = delete;
    UiServices& operator=(const UiServices&) = delete;

    UISound& sound() { return sound_; }
    GlassUI& glass() { return glass_; }
    TextureCache& textures() { return textures_; }

private:
    UISound sound_;
    GlassUI glass_;
    TextureCache textures_;
};
