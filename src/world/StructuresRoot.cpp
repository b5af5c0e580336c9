/*
 * Owns the structure nodes and takes them out in two stages. Adding moves a node into the live
 * list and starts it; removing marks it gone, stops it and parks it in the graveyard, which a
 * frame callback empties. The delay lets a node held here end itself from its own code and still
 * return into a living object.
 */
#include "world/StructuresRoot.h"

#include <algorithm>

#include "engine/Engine.h"
#include "world/GameManager.h"
#include "world/Piglin.h"
#include "world/Portal.h"
#include "world/Services.h"

void StructureNode::destroy() {
    if (gone_) return;
    if (root_) {
        root_->remove(this);
        return;
    }
    // No container will free this node, so it must be on the heap without another owner, and
    // nothing may touch it after this call.
    gone_ = true;
    leave_world();
    delete this;
}

StructuresRoot::StructuresRoot(GameManager& game, QObject* parent) : QObject(parent), game_(game) {
    // Real time: a node that ended itself while the game is paused is still
    // freed, and frame callbacks run after every timer of the frame.
    frame_ = game_.services().engine().on_frame(Clock::Real, [this](double) { reclaim(); });
}

StructuresRoot::~StructuresRoot() {
    // The callback captures this, so it goes before the lists. clear() then fills the graveyard,
    // which is emptied last.
    frame_.reset();
    clear();
    graveyard_.clear();
}

StructureNode* StructuresRoot::add(std::unique_ptr<StructureNode> node) {
    if (!node || node->gone_) return nullptr;
    StructureNode* n = node.get();
    n->root_ = this;
    n->setParent(nullptr);  // owned here, never by QObject's parent chain
    n->entered_at_ = game_.services().engine().game_time();
    nodes_.push_back(std::move(node));
    n->enter_world();
    return n;
}

void StructuresRoot::remove(StructureNode* node) {
    if (!node || node->root_ != this || node->gone_) return;
    auto it = std::find_if(nodes_.begin(), nodes_.end(), [node](const auto& p) { return p.get() == node; });
    if (it == nodes_.end()) return;
    // Ownership moves out before the erase, which would otherwise destroy the node before
    // leave_world() has run.
    std::unique_ptr<StructureNode> owned = std::move(*it);
    nodes_.erase(it);
    // Set before the hook, so a destroy() made from leave_world() returns at once.
    owned->gone_ = true;
    owned->leave_world();
    graveyard_.push_back(std::move(owned));
}

void StructuresRoot::clear() {
    // Newest first, so each removal is cheap.
    while (!nodes_.empty()) remove(nodes_.back().get());
}

void StructuresRoot::reclaim() {
    graveyard_.clear();
}

std::vector<StructureNode*> StructuresRoot::nodes() const {
    std::vector<StructureNode*> out;
    out.reserve(nodes_.size());
    for (const auto& n : nodes_) out.push_back(n.get());
    return out;
}

std::vector<Portal*> StructuresRoot::portals() const {
    std::vector<Portal*> out;
    for (const auto& n : nodes_)
        if (auto* p = qobject_cast<Portal*>(n.get())) out.push_back(p);
    return out;
}

std::vector<Piglin*> StructuresRoot::piglins() const {
    std::vector<Piglin*> out;
    for (const auto& n : nodes_)
        if (auto* p = qobject_cast<Piglin*>(n.get())) out.push_back(p);
    return out;
}

std::size_t StructuresRoot::size() const {
    return nodes_.size();
}
