/*
 * Turns finished edits to the world into steps on a Qt undo stack and plays them back or forward.
 * The code making an edit takes a snapshot first, changes the world itself, then calls a push
 * method, which works out what differs and stores that in a step. Undo and redo both go through
 * step(), which asks the step at the stack's index for a refusal and lets the stack run it when
 * none comes back. The steps keep only values such as positions, ids and relations, and reach the
 * world through the shared EditHistory, so a nation or portal destroyed meanwhile leaves no stale
 * pointer in them.
 */
#include "ui/EditHistory.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <set>

#include "world/Country.h"
#include "world/EndPortal.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/NetherPortal.h"
#include "world/Piglin.h"
#include "world/Portal.h"
#include "world/Services.h"
#include "world/WorldEvents.h"

namespace {

// A step that can tell, before it runs, why it cannot.
class EditStep : public QUndoCommand {
public:
    // The text becomes the command's label on the undo stack, where a view of the stack can show
    // it.
    EditStep(EditHistory& history, const QString& text) : history_(history) { setText(text); }
    // Empty when the step may run that way; the reason otherwise.
    virtual QString refusal(bool forward) const = 0;
    virtual void apply(bool forward) = 0;
    void undo() override { apply(false); }
    void redo() override {
        // A pushed step has already been done by the edit itself.
        if (first_) {
            // QUndoStack::push() calls redo() at once. Without this flag the edit would be applied
            // a second time the moment it was recorded. From the second call on, redo() is a real
            // one and applies the step.
            first_ = false;
            return;
        }
        apply(true);
    }

protected:
    EditHistory& history_;

private:
    bool first_ = true;
};

// Shared by the steps tied to one dimension. A free function has no tr(), so the translation
// context is named by hand.
QString in_other_dimension() {
    return QCoreApplication::translate("EditHistory", "这一步是在另一个维度做的,先回到那个维度再撤销或重做");
}

// Holds the same squares twice, as they were before and after the edit. Undo expects to find
// after_ and writes before_; redo expects before_ and writes after_.
class SquaresStep : public EditStep {
public:
    SquaresStep(EditHistory& h, const QString& text, int dim, EditHistory::Squares before, EditHistory::Squares after)
        : EditStep(h, text), dim_(dim), before_(std::move(before)), after_(std::move(after)) {}
    QString refusal(bool forward) const override {
        if (history_.services().grid().current_dimension() != dim_) return in_other_dimension();
        const EditHistory::Squares& expected = forward ? before_ : after_;
        // One mismatch refuses the whole step before anything is written, so a stroke is never
        // half undone. For a stroke that gave ten squares to nation 3, losing one of them to
        // nation 5 blocks the undo of all ten. Population is not compared, so growth alone does
        // not block it.
        for (const auto& [p, s] : expected)
            if (!history_.read(dim_, p).same_holder(s))
                return (forward ? QCoreApplication::translate("EditHistory", "%1 之后已经易主或改变,这一步不能再重做")
                                : QCoreApplication::translate("EditHistory", "%1 之后已经易主或改变,这一步不能再撤销"))
                    .arg(p.to_string());
        return {};
    }
    void apply(bool forward) override {
        const EditHistory::Squares& to = forward ? after_ : before_;
        for (const auto& [p, s] : to) history_.write(dim_, p, s);
    }

private:
    int dim_;
    EditHistory::Squares before_, after_;
};

// Keeps pairs by kind and position, since undoing and redoing destroys and creates the portal
// objects anew. One step can both remove and add: redo removes gone_ and spawns added_, undo the
// reverse.
class PortalsStep : public EditStep {
public:
    PortalsStep(EditHistory& h, const QString& text, std::vector<EditHistory::PortalPair> gone,
                std::vector<EditHistory::PortalPair> added, std::map<int, std::vector<GridPos>> land_added)
        : EditStep(h, text), gone_(std::move(gone)), added_(std::move(added)), land_added_(std::move(land_added)) {}
    QString refusal(bool forward) const override {
        const auto pairs = history_.portal_pairs();
        // A set, so that each pair to be removed can be looked up through PortalPair's ordering by
        // kind, x and y.
        const std::set<EditHistory::PortalPair> now(pairs.begin(), pairs.end());
        const auto& remove = forward ? gone_ : added_;
        const auto& spawn = forward ? added_ : gone_;
        for (const auto& p : remove)
            if (!now.count(p))
                return QCoreApplication::translate("EditHistory", "%1 的传送门已经不在了,这一步不能再进行")
                    .arg(p.top_left.to_string());
        for (const auto& p : spawn)
            if (!history_.pair_fits(p))
                return QCoreApplication::translate("EditHistory", "%1 的传送门位置已经被占了,这一步不能再进行")
                    .arg(p.top_left.to_string());
        return {};
    }
    void apply(bool forward) override {
        // Removal comes before spawning, so a new pair can take ground that a removed one was
        // standing on.
        for (const auto& p : forward ? gone_ : added_) history_.remove_pair(p);
        for (const auto& p : forward ? added_ : gone_) history_.spawn_pair(p);
        if (forward) return;
        // The land a placed portal made out of the void goes back to it, where nothing has moved in.
        GridManager& grid = history_.services().grid();
        // Runs after the pairs are removed, because a footprint still holding its portal would
        // count as a structure and keep its land. Squares that hold a cell or another structure by
        // now are left as land.
        for (const auto& [dim, squares] : land_added_)
            for (const GridPos& p : squares)
                if (grid.is_cell_empty_in_dim(dim, p) && !grid.is_cell_structure_in_dim(dim, p.x, p.y))
                    grid.remove_single_cell_in_dim(dim, p.x, p.y);
    }

private:
    std::vector<EditHistory::PortalPair> gone_, added_;
    std::map<int, std::vector<GridPos>> land_added_;
};

class PiglinStep : public EditStep {
public:
    PiglinStep(EditHistory& h, int dim, GridPos pos)
        : EditStep(h, QCoreApplication::translate("EditHistory", "摆放猪灵")), dim_(dim), pos_(pos) {}
    // Redo needs what placing needs: a country's square, not a resource, with no piglin on it.
    // Undo needs a piglin still on the square.
    QString refusal(bool forward) const override {
        GridManager& grid = history_.services().grid();
        if (grid.current_dimension() != dim_) return in_other_dimension();
        if (forward) {
            const Country* c = grid.get_cell_in_dim(dim_, pos_);
            if (!c || c->is_resource() || grid.has_piglin_in_dim(dim_, pos_.x, pos_.y))
                return QCoreApplication::translate("EditHistory", "%1 已经不能再放猪灵了,这一步不能重做")
                    .arg(pos_.to_string());
        } else if (!grid.get_piglin_in_dim(dim_, pos_.x, pos_.y)) {
            return QCoreApplication::translate("EditHistory", "%1 的猪灵已经不在原地,这一步不能撤销")
                .arg(pos_.to_string());
        }
        return {};
    }
    void apply(bool forward) override {
        GridManager& grid = history_.services().grid();
        if (forward) {
            // No dimension is passed here; refusal() has already made sure that dim_ is the one in
            // view.
            grid.spawn_piglin(pos_, history_.structures());
            return;
        }
        if (Piglin* p = grid.get_piglin_in_dim(dim_, pos_.x, pos_.y)) {
            // The grid's entry is cleared before the piglin is destroyed, so the grid does not go
            // on pointing at it.
            grid.clear_piglin_cell_in_dim(dim_, pos_.x, pos_.y);
            p->destroy();
        }
    }

private:
    int dim_;
    GridPos pos_;
};

class RelationStep : public EditStep {
public:
    RelationStep(EditHistory& h, int a, int b, Relation before, Relation after)
        : EditStep(h, QCoreApplication::translate("EditHistory", "强制设定关系")),
          a_(a),
          b_(b),
          before_(before),
          after_(after) {}
    // Both nations must still be registered, and their relation must be the one this step would
    // change from. If the edit turned Neutral into War and the two have since become allies, undo
    // finds Ally instead of War and refuses, leaving the newer relation alone.
    QString refusal(bool forward) const override {
        GameManager& game = history_.services().game();
        if (!game.nations().is_registered(a_) || !game.nations().is_registered(b_))
            return QCoreApplication::translate("EditHistory", "国家%1或国家%2已经不在了,这一步不能再进行")
                .arg(a_)
                .arg(b_);
        if (game.diplomacy().relation(a_, b_) != (forward ? before_ : after_))
            return QCoreApplication::translate("EditHistory", "国家%1与国家%2的关系之后又变了,这一步不能再进行")
                .arg(a_)
                .arg(b_);
        return {};
    }
    void apply(bool forward) override {
        // A named local, so the scope lasts until the function returns and covers the set_relation
        // call below.
        WorldEvents::CauseScope why(history_.services().events(), RelationCause::Editor);
        history_.services().game().diplomacy().set_relation(a_, b_, forward ? after_ : before_);
    }

private:
    int a_, b_;
    Relation before_, after_;
};

}  // namespace

// Land and occupancy are compared first. Two empty squares are equal whatever their other fields
// say, since those mean nothing without an occupant.
bool EditHistory::Square::same_holder(const Square& o) const {
    if (land != o.land || occupied != o.occupied) return false;
    if (!occupied) return true;
    return resource == o.resource && resource_type == o.resource_type && faction == o.faction && nation == o.nation;
}

EditHistory::EditHistory(Services& services, StructuresRoot* structures, QObject* parent)
    : QObject(parent), services_(services), structures_(structures), stack_(new QUndoStack(this)) {
    // Pushing, undoing and redoing all move the stack's index, so this one connection reports each
    // of them.
    connect(stack_, &QUndoStack::indexChanged, this, &EditHistory::changed);
}

EditHistory::~EditHistory() {
    // The stack empties itself as it goes and would announce it to panels
    // that may already be gone.
    stack_->blockSignals(true);
}

// A square of void is returned with its defaults and no cell is asked for. Land without a cell
// gets only the land flag, so occupied tells whether the remaining fields mean anything.
EditHistory::Square EditHistory::read(int dim, GridPos p) const {
    GridManager& grid = services_.grid();
    Square s;
    s.land = grid.is_valid_cell_in_dim(dim, p.x, p.y);
    if (const Country* c = s.land ? grid.get_cell_in_dim(dim, p) : nullptr) {
        s.occupied = true;
        s.resource = c->is_resource();
        s.resource_type = c->resource_type();
        s.faction = c->faction();
        s.nation = c->nation_id();
        s.population = c->population();
    }
    return s;
}

// Brings one square to the state s in a fixed order: erase a differing occupant, settle the land,
// then spawn. Going from nation 2 to nation 5 erases the cell, keeps the land, spawns nation 5 and
// sets its population. Going from nation 2 to void erases the cell, removes the land and stops
// there.
void EditHistory::write(int dim, GridPos p, const Square& s) {
    GridManager& grid = services_.grid();
    GameManager& game = services_.game();
    const Square now = read(dim, p);
    // erase_cell is given no dimension, so the square's dimension must be the one in view;
    // SquaresStep refuses to run otherwise.
    if (now.occupied && !(s.occupied && now.same_holder(s))) game.cells().erase_cell(p);
    if (!s.land) {
        if (now.land) grid.remove_single_cell_in_dim(dim, p.x, p.y);
        return;
    }
    if (!now.land) grid.expand_cells_in_dim(dim, {p});
    // When the right holder already stands there nothing is respawned and its present population
    // is kept, not the recorded one.
    if (!s.occupied || (now.occupied && now.same_holder(s))) return;
    Country* c = nullptr;
    if (s.resource) {
        c = game.cells().spawn_resource_tile_in_dim(dim, p, s.resource_type);
    } else {
        // The nation may have left the registry since the snapshot, for example after losing its
        // last square, so it is registered again under its recorded id and faction before the cell
        // is spawned.
        if (!game.nations().is_registered(s.nation)) game.register_nation(s.nation, s.faction);
        c = game.cells().spawn_country_in_dim(dim, p, s.faction, s.nation);
    }
    if (c) c->set_population(s.population);
}

EditHistory::Squares EditHistory::capture(const std::vector<GridPos>& squares) const {
    const int dim = services_.grid().current_dimension();
    Squares out;
    out.reserve(squares.size());
    for (const GridPos& p : squares) out.emplace_back(p, read(dim, p));
    return out;
}

// Must run while the dimension is still the one capture() read, because the snapshot holds
// positions without a dimension. Squares whose holder did not change are dropped: of five captured
// squares with two repainted, the step keeps two. If none changed, nothing is pushed and the redo
// steps stay available.
void EditHistory::push_squares(const QString& text, const Squares& before) {
    const int dim = services_.grid().current_dimension();
    Squares was, is;
    for (const auto& [p, s] : before) {
        const Square now = read(dim, p);
        if (now.same_holder(s)) continue;
        was.emplace_back(p, s);
        is.emplace_back(p, now);
    }
    if (was.empty()) return;
    stack_->push(new SquaresStep(*this, text, dim, std::move(was), std::move(is)));
}

std::vector<EditHistory::PortalPair> EditHistory::portal_pairs() const {
    const GridManager& grid = services_.grid();
    std::vector<PortalPair> out;
    for (const GridPos& p : grid.collect_portal_positions()) out.push_back({false, p});
    for (const GridPos& p : grid.collect_end_portal_positions()) out.push_back({true, p});
    return out;
}

// Compares the pairs listed before the edit with those standing now. With A and B before and B and
// C now, A is gone and C is added. Equal lists push nothing.
void EditHistory::push_portals(const QString& text, const std::vector<PortalPair>& before,
                               const std::map<int, std::vector<GridPos>>& void_before) {
    const auto after_list = portal_pairs();
    const std::set<PortalPair> was(before.begin(), before.end()), is(after_list.begin(), after_list.end());
    std::vector<PortalPair> gone, added;
    for (const auto& p : was)
        if (!is.count(p)) gone.push_back(p);
    for (const auto& p : is)
        if (!was.count(p)) added.push_back(p);
    if (gone.empty() && added.empty()) return;
    std::map<int, std::vector<GridPos>> land_added;
    for (const auto& [dim, squares] : void_before)
        for (const GridPos& p : squares)
            if (services_.grid().is_valid_cell_in_dim(dim, p.x, p.y)) land_added[dim].push_back(p);
    stack_->push(new PortalsStep(*this, text, std::move(gone), std::move(added), std::move(land_added)));
}

bool EditHistory::remove_pair(const PortalPair& pair) {
    GridManager& grid = services_.grid();
    bool removed = false;
    // Both halves share the top-left, so one pass over the portals of all dimensions finds the two
    // of them.
    for (Portal* portal : grid.get_all_portal_nodes()) {
        if (!portal->is_live() || portal->top_left() != pair.top_left) continue;
        if ((portal->kind() == Portal::Kind::End) != pair.end) continue;
        for (const GridPos& p : portal->footprint_cells())
            if (grid.get_structure_in_dim(portal->dimension(), p.x, p.y) == portal)
                grid.clear_structure_cell_in_dim(portal->dimension(), p.x, p.y);
        portal->destroy();
        removed = true;
    }
    return removed;
}

bool EditHistory::pair_fits(const PortalPair& pair) const {
    // As the placing tool asks: the land in view under the footprint is free.
    GridManager& grid = services_.grid();
    const int w = pair.end ? EndPortal::WIDTH : NetherPortal::WIDTH;
    const int h = pair.end ? EndPortal::HEIGHT : NetherPortal::HEIGHT;
    for (int gx = 0; gx < w; ++gx)
        for (int gy = 0; gy < h; ++gy) {
            const GridPos p = pair.top_left + GridPos(gx, gy);
            // Void does not block a pair; only land that is already taken does.
            if (grid.is_valid_cell(p) && !grid.is_cell_empty(p)) return false;
        }
    return true;
}

bool EditHistory::spawn_pair(const PortalPair& pair) {
    GridManager& grid = services_.grid();
    return !(pair.end ? grid.spawn_end_portal_pair(pair.top_left, structures_)
                      : grid.spawn_portal_pair(pair.top_left, structures_))
                .empty();
}

void EditHistory::push_piglin(GridPos pos) {
    stack_->push(new PiglinStep(*this, services_.grid().current_dimension(), pos));
}

void EditHistory::push_relation(int a, int b, Relation before, Relation after) {
    // Setting a relation to what it already was would make a step that does nothing, so none is
    // pushed.
    if (before == after) return;
    stack_->push(new RelationStep(*this, a, b, before, after));
}

bool EditHistory::can_undo() const {
    return stack_->canUndo();
}
bool EditHistory::can_redo() const {
    return stack_->canRedo();
}
int EditHistory::count() const {
    return stack_->count();
}

// Runs one step in either direction, or reports why not. The refusal has to be asked for first,
// because QUndoStack moves its index even when a command changes nothing. A refused step stays
// where it is and can be tried again later.
bool EditHistory::step(bool forward) {
    const int index = stack_->index();
    if (forward ? !stack_->canRedo() : !stack_->canUndo()) return false;
    // The index counts the steps now in effect. With three steps and index 2, redo takes command 2
    // and undo takes command 1. The cast holds because every command pushed in this class is an
    // EditStep.
    const auto* s = static_cast<const EditStep*>(stack_->command(forward ? index : index - 1));
    const QString why = s->refusal(forward);
    if (!why.isEmpty()) {
        emit refused(tr("[撤销] %1").arg(why));
        return false;
    }
    if (forward)
        stack_->redo();
    else
        stack_->undo();
    return true;
}

bool EditHistory::undo() {
    return step(false);
}
bool EditHistory::redo() {
    return step(true);
}

void EditHistory::clear() {
    stack_->clear();
}
