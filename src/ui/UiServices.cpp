#include "ui/UiServices.h"

UiServices::UiServices(Engine& engine, const Resources& resources,
                       UISound::PlayerFactory sound_players)
    : sound_(resources, std::move(sound_players)),
      glass_(engine, &sound_),
      textures_(resources) {}

UiServices::~UiServices() = default;
