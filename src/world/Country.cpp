#include "world/Country.h"

#include "engine/BlockPool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "world/CachedText.h"
#include "world/CountriesRoot.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Weather.h"

CellHandle::CellHandle(Country* cell) : ptr_(cell) {}

Country* CellHandle::get() const {
    auto* c = static_cast<Country*>(ptr_.data());
    return c && !c->is_gone() ? c : nullptr;
}

Country* CellHandle::raw() const {
    return static_cast<Country*>(ptr_.data());
}

bool CellHandle::operator==(const CellHandle& o) const {
    return ptr_.data() == o.ptr_.data();
}

namespace {
// One pool for every world of a thread: a world's cells are made and freed
// only on the thread that runs it (the simulator's batch runs worlds on
// several at once), and a pool outlives the worlds that use it.
BlockPool& cell_pool() {
    static thread_local BlockPool pool(sizeof(Country), alignof(Country));
    return pool;
}

// Under AddressSanitizer every cell gets memory of its own, so a cell read
// after it was freed is caught instead of finding a newer cell in its block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooledCells = false;
#else
constexpr bool kPooledCells = true;
#endif
}  // namespace

void* Country::operator new(std::size_t size, std::align_val_t alignment) {
    if (!kPooledCells || size != sizeof(Country)) return ::operator new(size, alignment);
    return cell_pool().allocate();
}

void Country::operator delete(void* cell, std::size_t size, std::align_val_t alignment) noexcept {
    if (!kPooledCells || size != sizeof(Country)) {
        ::operator delete(cell, size, alignment);
        return;
    }
    cell_pool().deallocate(cell);
}

Country::Country(GameManager& gm, int dim)
    : gm_(gm),
      dimension_(dim),
      tick_timer_(
          gm.services().engine(), Clock::Game, [](void* cell) { static_cast<Country*>(cell)->tick(); }, this,
          // The tick's look at its four neighbours reads the grid's nations,
          // which a large land does not keep in the nearer caches.
          [](void* cell) {
              const Country& c = *static_cast<const Country*>(cell);
              c.gm_.grid().prefetch_around_in_dim(c.dimension_, c.grid_pos_);
          }) {}

// The grid keeps plain pointers to its cells: a cell destroyed while a
// square still names it (a container torn down with its world) leaves it.
Country::~Country() {
    gm_.grid().forget_cell(this);
}

CellFeedback& Country::feedback() {
    return gm_.feedback();
}

void Country::_place_at_centre() {
    const QPointF corner = GridManager::grid_to_world(grid_pos_);
    const double half = GridManager::CELL_SIZE / 2.0;
    position_ = QPointF(corner.x() + half, corner.y() + half);
}

void Country::setup(GridPos pos, Faction faction, int nid) {
    grid_pos_ = pos;
    faction_ = faction;
    set_nation_id(nid);
    faction_data_ = &gm_.factions().get_faction(faction);
    attack_ = faction_data_->is_empty() ? 1 : faction_data_->attack;
    defense_ = faction_data_->is_empty() ? 1 : faction_data_->defense;
    _place_at_centre();
}

void Country::setup_resource(GridPos pos, ResourceType type) {
    grid_pos_ = pos;
    resource_type_ = type;
    is_resource_ = true;
    set_nation_id(-1);
    faction_ = Faction::None;
    _place_at_centre();
}

void Country::set_nation_id(int nid) {
    if (nid == nation_id_) return;
    if (root_ && !gone_) root_->unindex_nation(this);
    nation_id_ = nid;
    if (root_ && !gone_) root_->index_nation(this);
    gm_.grid().note_nation(this);
}

void Country::come_alive() {
    alive_ = true;
    if (is_resource_) {
        const bool water = resource_type_ == ResourceType::Water;
        load_texture(water ? QStringLiteral("assets/effects/water_tile.png")
                           : QStringLiteral("assets/effects/lava_tile.png"));
        feedback().update_label(*this, QString(), false);
        lifetime_timer_ = std::make_unique<Timer>(gm_.services().engine(), Clock::Game, [this] { _on_lifetime_end(); });
        lifetime_timer_->set_one_shot(true);
        lifetime_timer_->start(water ? tune::tiles::WATER_LIFETIME : tune::tiles::LAVA_LIFETIME);
        return;
    }
    if (!faction_data_->texture.isEmpty()) load_texture(faction_data_->texture);
    update_label();
    // Each cell keeps its own slightly different beat so a nation's cells
    // do not all tick in the same frame.
    const double period = tune::growth::TICK_BASE +
                          gm_.services().random().randf_range(-tune::growth::TICK_JITTER, tune::growth::TICK_JITTER);
    tick_interval_ = period;
    tick_timer_.set_one_shot(false);
    tick_timer_.start(period);
}

void Country::leave_world() {
    gm_.grid().forget_cell(this);
    gone_ = true;
    tick_timer_.stop();
    if (lifetime_timer_) lifetime_timer_->stop();
    feedback().cell_gone(*this);
}

void Country::_on_lifetime_end() {
    if (gone_) return;
    GridManager& grid = gm_.grid();
    if (grid.get_cell_in_dim(dimension_, grid_pos_) == this)
        grid.clear_cell_in_dim(dimension_, grid_pos_.x, grid_pos_.y);
    static const CachedText water("Country", QT_TRANSLATE_NOOP("Country", "[天气] 水在%1自然消散了"));
    static const CachedText lava("Country", QT_TRANSLATE_NOOP("Country", "[天气] 岩浆在%1自然消散了"));
    gm_.services().log().info((resource_type_ == ResourceType::Water ? water : lava).get().arg(grid_pos_.to_string()));
    if (root_) root_->remove(this);
}

void Country::die() {
    if (gone_) return;
    const bool was_iron = !is_resource_ && faction_ == Faction::Iron;
    GridManager& grid = gm_.grid();
    if (grid.get_cell_in_dim(dimension_, grid_pos_) == this)
        grid.clear_cell_in_dim(dimension_, grid_pos_.x, grid_pos_.y);
    emit country_destroyed(this);
    if (root_) {
        root_->remove(this);
    } else {
        leave_world();
    }
    if (was_iron) gm_.crises().check_iron_crisis();
}

void Country::load_texture(const QString& path) {
    feedback().load_texture(*this, path);
}

void Country::update_label() {
    if (is_resource_) {
        feedback().update_label(*this, QString(), false);
        return;
    }
    // Cut toward zero, as a whole number.
    feedback().update_population_label(*this, static_cast<long long>(population_));
}

void Country::update_copper_visual() {
    load_texture(QStringLiteral("assets/factions/copper_%1.png").arg(oxidation_level_ + 1));
}

void Country::tick() {
    // A resource tile only waits for its lifetime to end.
    if (is_resource_ || gone_) return;
    const Faction kind = faction_;

    // A sculk vein laid on this cell claims it at the end of its count.
    if (timed_ && sculk_vein_timer_ > 0.0) {
        sculk_vein_timer_ -= tick_interval_;
        if (sculk_vein_timer_ <= 0.0) {
            const int vein_nation = sculk_vein_nation_;
            sculk_vein_timer_ = 0.0;
            sculk_vein_nation_ = -1;
            gm_.sculk().claim_cell(this, vein_nation);
            return;
        }
    }

    // Growth, without an upper limit.
    population_ += growth_rate();

    // Enchantment.
    if (timed_ && enchant_timer_ > 0.0) {
        enchant_timer_ -= tick_interval_;
        if (enchant_timer_ <= 0.0) {
            enchant_ = Enchant::None;
        }
    }
    // The label has nothing to show or take down on most ticks.
    if (enchant_ != Enchant::None || enchant_label_created_) update_enchant_label();

    // Effect timers.
    if (timed_) _count_down_effects();

    update_label();

    // Coal slowly turns to diamond in the heat of the nether.
    if (kind == Faction::Coal && dimension_ == GridManager::DIM_NETHER) {
        ++nether_diamond_progress_;
        if (nether_diamond_progress_ >= tune::passives::COAL_TO_DIAMOND_TICKS) {
            gm_.reactions().convert_coal_to_diamond_in_nether(this);
            return;
        }
    }

    const int nid = nation_id_;
    // TNT crafting into the nation's shared stock.
    if (kind == Faction::Redstone && gm_.nations().tnt_stock(nid) < tune::abilities::MAX_REDSTONE_TNT_STOCK) {
        ++tnt_progress_;
        if (tnt_progress_ >= tune::abilities::TNT_CRAFT_TICKS) {
            tnt_progress_ = 0;
            gm_.nations().add_tnt_stock(nid, 1);
        }
    }

    // Wealth.
    if (kind == Faction::Emerald || kind == Faction::Quartz)
        gm_.nations().add_wealth(nid, tune::growth::WEALTH_PER_TICK);

    // Lapis at war.
    if (kind == Faction::Lapis && gm_.is_ability_ready(nid) &&
        gm_.diplomacy().has_nation_in_relation(nid, Relation::War))
        lapis_war_tick();
    if (gone_) return;

    // Emerald volunteers.
    if (kind == Faction::Emerald && gm_.is_ability_ready(nid)) emerald_volunteer_tick();
    if (gone_) return;

    // Swift sneak.
    if (kind == Faction::Lapis) lapis_swift_sneak_tick();
    if (gone_) return;

    // Oxidation in the rain.
    if (kind == Faction::Copper && gm_.services().weather().is_raining()) try_oxidize();
    if (gone_) return;

    // Obsidian weeping in the rain replaces this cell.
    if (kind == Faction::Obsidian && gm_.services().weather().is_raining()) {
        if (try_weep()) return;
    }
    if (gone_) return;

    // Crying obsidian swallows an obsidian neighbour.
    if (kind == Faction::CryingObsidian) try_consume_obsidian_neighbor();
    if (gone_) return;

    // The purpur crystal.
    if (kind == Faction::Purpur && gm_.is_ability_ready(nid)) _try_purpur_crystal();
    if (gone_) return;

    check_neighbors();
}

void Country::_count_down_effects() {
    bool running = sculk_vein_timer_ > 0.0 || enchant_timer_ > 0.0;
    for (double* t :
         {&water_shield_timer_, &consolidation_timer_, &volunteer_timer_, &fire_resistance_timer_, &poison_timer_}) {
        if (*t > 0.0) *t -= tick_interval_;
        running = running || *t > 0.0;
    }
    timed_ = running;
}

void Country::check_neighbors() {
    if (gone_ || is_resource_) return;
    if (population_ < expansion_threshold_) return;
    GridManager& grid = gm_.grid();
    Random& random = gm_.services().random();
    // Deep inside a nation's land there is nothing to do; the four squares
    // are still shuffled, so the draws stay those of any other cell.
    if (grid.surrounded_by_nation_in_dim(dimension_, grid_pos_, nation_id_)) {
        GridPos four[4]{};
        random.shuffle(four, 4);
        return;
    }
    // A cell only ever acts on the land of its own dimension.
    GridManager::Neighbors around = grid.neighbors_in_dim(dimension_, grid_pos_.x, grid_pos_.y);
    random.shuffle(around.begin(), around.count);
    for (const GridPos& p : around) {
        if (population_ < expansion_threshold_) return;
        // Inside a nation's land every neighbour is its own: skipped
        // without touching the neighbour at all.
        if (nation_id_ >= 0 && grid.known_nation_in_dim(dimension_, p) == nation_id_) continue;
        // A cell the grid's occupants know is the one both lookups would
        // find on the square (land, since a square with a cell stays land),
        // so an enemy's square costs neither.
        Country* other = grid.known_cell_in_dim(dimension_, p);
        if (!other || other->is_gone()) {
            if (grid.is_cell_empty_in_dim(dimension_, p)) {
                population_ -= expansion_cost_;
                gm_.cells().spawn_country_in_dim(dimension_, p, faction_, nation_id_);
                update_label();
                continue;
            }
            other = grid.get_cell_in_dim(dimension_, p);
        }
        if (!other || other->is_resource() || other->nation_id() == nation_id_) continue;
        const Relation rel = gm_.diplomacy().establish_contact(nation_id_, other->nation_id());
        if (gone_) return;
        if (rel != Relation::War) continue;
        // The player commands their own attacks.
        if (gm_.player().active() && nation_id_ == gm_.player().nation()) continue;
        // First contact may have ended the occupant (an alliance sync, a war
        // that settled at once); only a live one is attacked.
        if (other->is_gone()) continue;
        fight(other);
        if (population_ <= 0.0 || gone_) return;
    }
}
