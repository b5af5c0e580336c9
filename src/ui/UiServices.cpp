/*
 * Builds the interface's services in the order the header declares them. sound_ has to come before
 * glass_, which is given its address.
 */
#include "ui/UiServices.h"

#include "world/Services.h"

UiServices::UiServices(Engine& engine, const Resources& resources,
                       UISound::PlayerFactory sound_players)
    : sound_(resources, std::move(sound_players)),
      glass_(engine, &sound_),
      textures_(resources),
      music_(resources, nullptr, nullptr),
      transition_(engine) {}

// Here music_ also gets the user data and the log, which the other constructor passes as null.
UiServices::UiServices(Services& services, UISound::PlayerFactory sound_players,
                       MusicManager::PlayerFactory music_player)
    : sound_(services.resources(), std::move(sound_players)),
      glass_(services.engine(), &sound_),
      textures_(services.resources()),
      music_(services.resources(), &services.user_data(), &services.log(), std::move(music_player)),
      transition_(services.engine()) {}

UiServices::~UiServices() = default;
