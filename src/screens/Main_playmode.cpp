#include "engine/Log.h"
#include "screens/Main.h"
#include "ui/CountryDetailPanel.h"
#include "ui/EditHistory.h"
#include "ui/RightPanel.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

// Play mode on the world screen: choosing the nation to command, the
// hand-placed water and lava, choosing and striking enemy cells, and the
// palette's requests that need a target on the map. The rules behind every
// order are the world's; this only routes the input and words the refusals.

void Main::connect_play_mode() {
    palette_->attach_play_mode(services_);
    RightPanel* p = palette_;
    connect(p, &RightPanel::play_mode_pick_requested, this, [this] {
        _picking_play_nation = true;
        palette_->set_picking_hint(true);
        services_.log().info(tr("[游玩模式] 请在地图上点击一个国家来接管操控"));
    });
    connect(p, &RightPanel::play_mode_exit_requested, this, [this] { services_.game().player().exit(); });
    connect(p, &RightPanel::attack_mode_toggled, this, [this](bool active) { _attack_armed = active; });
    connect(p, &RightPanel::skill_attack_requested, this, [this] {
        _skill_request(&PlayerMode::ability_attack, tr("[游玩模式] 技能还在冷却中,或者目标已经不能进攻了"));
    });
    connect(p, &RightPanel::piglin_command_requested, this, [this] {
        _skill_request(&PlayerMode::piglin_attack, tr("[游玩模式] 猪灵指挥还在冷却中,或者附近没有能打这个目标的猪灵"));
    });
    connect(p, &RightPanel::sculk_shrieker_requested, this, [this] {
        _skill_request(&PlayerMode::sculk_shrieker_attack,
                       tr("[游玩模式] 幽匿尖啸体还在冷却中,或者目标受迅捷潜行保护,或者这块地没有跟你的领土接壤"));
    });
    connect(p, &RightPanel::sculk_catalyst_requested, this, [this] {
        _skill_request(&PlayerMode::sculk_catalyst_attack,
                       tr("[游玩模式] 幽匿催发体还在冷却中,或者目标受迅捷潜行保护,或者最近1分钟全图没什么地块被占领"
                          "(没素材可用),或者这块地没有跟你的领土接壤"));
    });
    connect(&services_.game(), &GameManager::play_mode_changed, this, &Main::_on_play_mode_changed);
}

void Main::_on_play_mode_changed(bool active, int nation_id) {
    const QString name = active ? services_.game().get_nation_display_name(nation_id) : QString();
    palette_->set_play_mode_ui(active, name);
    // The edits before were made in another hand; none is taken back across the change.
    history_->clear();
    // The card shows one side's view of diplomacy; a change of who plays closes it.
    detail_panel_->hide_panel();
    _last_enemy_target = CellHandle();
    _attack_armed = false;
    current_mode = ToolMode::Place;
    // The palette shows the tool that is in force again.
    palette_->select_faction_button(selected_faction);
}

void Main::_skill_request(bool (PlayerMode::*order)(Country*), const QString& refused) {
    // A captured cell is a new object: the old target reads as gone.
    Country* target = _last_enemy_target.get();
    if (!target) {
        services_.log().info(tr("[游玩模式] 请先点击一个敌方地块选定目标"));
        return;
    }
    // The target stays chosen, to be struck again once the cooldowns allow.
    if (!(services_.game().player().*order)(target)) services_.log().info(refused);
}

bool Main::_try_play_mode_pick(GridPos c) {
    if (!_picking_play_nation) return false;
    const Country* cell = services_.grid().get_cell(c);
    // Empty land, a tile or a portal: still waiting for a nation.
    if (cell && !cell->is_resource()) {
        services_.game().player().enter(cell->nation_id());
        _picking_play_nation = false;
        palette_->set_picking_hint(false);
    }
    return true;
}

bool Main::_try_lapis_water(GridPos c) {
    return _try_place_pick(c, services_.game().player().water_picking(), &PlayerMode::try_place_water_pick,
                           tr("[游玩模式] 这格已经有地块了,请点空地放水"));
}

bool Main::_try_coal_lava(GridPos c) {
    return _try_place_pick(c, services_.game().player().lava_picking(), &PlayerMode::try_place_lava_pick,
                           tr("[游玩模式] 这格已经有地块了,请点空地放岩浆"));
}

bool Main::_try_place_pick(GridPos c, bool picking, bool (PlayerMode::*place)(GridPos), const QString& occupied) {
    if (!picking) return false;
    if (!services_.grid().is_cell_empty(c))
        services_.log().info(occupied);
    else if (!(services_.game().player().*place)(c))
        services_.log().info(tr("[游玩模式] 落地失败,请点空地"));
    return true;
}

void Main::_handle_play_mode_click(GridPos c) {
    GameManager& game = services_.game();
    Country* cell = services_.grid().get_cell(c);
    if (!cell || cell->is_resource() || cell->nation_id() == game.player().nation()) return;
    if (game.diplomacy().relation(game.player().nation(), cell->nation_id()) != Relation::War) {
        services_.log().info(tr("[游玩模式] 跟这个国家还没有开战,双击它打开外交面板宣战"));
        return;
    }
    _last_enemy_target = cell;
    if (!_attack_armed) {
        services_.log().info(tr("[游玩模式] 已选中目标,点\"攻击\"按钮锁定后再点一次这块地出手,或直接用技能攻击"));
        return;
    }
    if (game.player().attack(cell)) return;
    if (!game.player().has_adjacent_attacker(cell))
        services_.log().info(tr("[游玩模式] 这块地没有跟你的领土接壤,只能进攻边境线上贴着的敌方地块"));
    else
        services_.log().info(tr("[游玩模式] 普通攻击还在冷却中,请稍后再试"));
}
