#include "engine/Log.h"
#include "world/GameManager.h"
#include "world/Services.h"

// Entering and leaving command of one nation; the player's commands and
// their cooldowns come with the play-mode rules.

void GameManager::enter_play_mode(int nation_id) {
    if (!is_registered(nation_id)) return;
    play_mode = true;
    player_nation_id = nation_id;
    emit play_mode_changed(true, nation_id);
    services_.log().info(QStringLiteral("[游玩模式] 开始操控国家") + QString::number(nation_id) + QStringLiteral("(") +
                         get_nation_display_name(nation_id) + QStringLiteral(")"));
}

void GameManager::exit_play_mode() {
    play_mode = false;
    player_nation_id = -1;
    emit play_mode_changed(false, -1);
    services_.log().info(QStringLiteral("[游玩模式] 返回造物主模式"));
}
