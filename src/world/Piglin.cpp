/*
 * Runs one piglin's raids. A repeating game-clock timer fires attack_tick, which looks up the cell
 * under the piglin, searches its neighbours for one at war and hands both cells to _capture; a
 * player's order arrives through manual_attack_target and ends in the same _capture. The owner is
 * read from the grid each time, so both paths hold their cells by handle across the diplomacy call
 * and fetch them again afterwards. The piglin's own square and the grid's piglin map must agree,
 * so a capture moves the two together.
 */
#include "world/Piglin.h"

#include <QCoreApplication>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "world/CachedText.h"
#include "world/CellHandle.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Tunables.h"
#include "world/WorldEvents.h"

namespace {
constexpr Rgb kCaptureColor{0.85, 0.55, 0.75};
constexpr double kCaptureEffectLife = 1.2;
}  // namespace

Piglin::Piglin(GameManager& game) : game_(game) {}

Piglin::~Piglin() = default;

void Piglin::setup(GridPos pos, int dim) {
    grid_pos_ = pos;
    set_dimension(dim);
    position_ = GridManager::grid_to_world(pos);
}

Country* Piglin::owner() const {
    Country* c = game_.grid().get_cell_in_dim(dimension(), grid_pos_);
    // A resource tile counts as no owner, so a piglin left standing on one is removed by its next
    // tick in view.
    if (!c || c->is_resource()) return nullptr;
    return c;
}

void Piglin::enter_world() {
    refresh_badge();
    Random& rng = game_.services().random();
    // The jitter is drawn once per entry into the world, so piglins that enter together do not all
    // raid at the same moment.
    const double period = tune::piglins::ATTACK_INTERVAL *
                          rng.randf_range(tune::piglins::ATTACK_JITTER_MIN, tune::piglins::ATTACK_JITTER_MAX);
    // The callback holds a bare this, which works because the piglin owns the timer and drops it
    // in leave_world.
    attack_timer_ = std::make_unique<Timer>(game_.services().engine(), Clock::Game, [this] { attack_tick(); });
    attack_timer_->set_one_shot(false);
    attack_timer_->start(period);
}

void Piglin::leave_world() {
    attack_timer_.reset();
}

void Piglin::refresh_badge() {
    // Clearing first lets each early return below leave the badge hidden, since badge_visible only
    // tests for an empty texture.
    badge_texture_.clear();
    const Country* o = owner();
    if (!o) return;
    const QString& tex = o->faction_data().texture;
    if (tex.isEmpty() || !game_.services().resources().exists(tex)) return;
    badge_texture_ = tex;
}

void Piglin::attack_tick() {
    if (is_gone()) return;
    GridManager& grid = game_.grid();
    // Away from the view a piglin neither raids nor notices it lost its cell.
    if (dimension() != grid.current_dimension()) return;

    Country* own = owner();
    if (!own) {
        // The map entry goes before the node does, so the grid does not keep a square pointing at
        // a destroyed piglin.
        grid.clear_piglin_cell_in_dim(dimension(), grid_pos_.x, grid_pos_.y);
        destroy();
        return;
    }
    refresh_badge();
    // This test follows the refresh, so a waiting piglin of the player still shows the right
    // badge.
    if (game_.player().active() && own->nation_id() == game_.player().nation()) return;

    std::vector<GridPos> around = grid.get_neighbors_in_dim(dimension(), grid_pos_.x, grid_pos_.y);
    game_.services().random().shuffle(around);
    const CellHandle owner_handle(own);
    for (const GridPos& n : around) {
        Country* target = grid.get_cell_in_dim(dimension(), n);
        own = owner_handle.get();
        if (!own) return;
        if (!target || target->is_resource() || target->nation_id() == own->nation_id()) continue;
        const CellHandle target_handle(target);
        // May settle a first relation with a nation never met before.
        const Relation rel = game_.diplomacy().establish_contact(own->nation_id(), target->nation_id());
        if (rel != Relation::War) continue;
        own = owner_handle.get();
        target = target_handle.get();
        if (!own || !target) return;
        _capture(own, target);
        return;
    }
}

bool Piglin::manual_attack_target(Country* target) {
    if (is_gone() || !target) return false;
    Country* own = owner();
    if (!own) return false;
    if (target->is_resource() || target->nation_id() == own->nation_id()) return false;
    // The squared distance is 1 only for an orthogonal neighbour: an offset of (1,0) gives 1, the
    // diagonal (1,1) gives 2 and the same square gives 0.
    const GridPos d = target->grid_pos() - grid_pos_;
    if (d.x * d.x + d.y * d.y != 1) return false;
    const CellHandle owner_handle(own), target_handle(target);
    if (game_.diplomacy().establish_contact(own->nation_id(), target->nation_id()) != Relation::War) return false;
    own = owner_handle.get();
    target = target_handle.get();
    if (!own || !target) return false;
    _capture(own, target);
    return true;
}

void Piglin::_capture(Country* own, Country* target) {
    // What is needed after the target dies is copied up front; neither cell pointer is used once
    // die() has run.
    const GridPos target_pos = target->grid_pos();
    const GridPos from = grid_pos_;
    const int nation = own->nation_id();
    const Faction faction = own->faction();

    own->spawn_effect(QString::fromLatin1(CARD_TEXTURE_PATH), kCaptureEffectLife);
    static const CachedText strike("Piglin", QT_TRANSLATE_NOOP("Piglin", "猪灵出击!直接占领"));
    static const CachedText took("Piglin", QT_TRANSLATE_NOOP("Piglin", "[猪灵] %1 的猪灵替国家%2 直接占领了地块%3"));
    own->spawn_floating_text(strike.get(), kCaptureColor);
    game_.services().log().info(took.get().arg(from.to_string(), QString::number(nation), target_pos.to_string()));

    const int lost_by = target->nation_id();
    target->die();
    if (Country* fresh = game_.cells().spawn_country_in_dim(dimension(), target_pos, faction, nation)) {
        fresh->set_consolidation_timer(tune::combat::CONSOLIDATION_SECONDS);
        WorldEvents& events = game_.services().events();
        if (events.listening(WorldEventKind::CellTaken))
            events.publish(WorldEvent::cell_taken(dimension(), target_pos, lost_by, nation, CaptureCause::Piglin));
    }

    GridManager& grid = game_.grid();
    // A square holds one piglin. If another already stands on the taken square, this one stays
    // where it was.
    if (!grid.has_piglin_in_dim(dimension(), target_pos.x, target_pos.y)) {
        grid.move_piglin_in_dim(dimension(), from, target_pos);
        move_to(target_pos);
    }
    refresh_badge();
}

// Changes only the piglin's own idea of its place; the caller moves the entry in the grid's map.
void Piglin::move_to(GridPos pos) {
    grid_pos_ = pos;
    position_ = GridManager::grid_to_world(pos);
}
