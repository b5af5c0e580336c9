#pragma once

#include <QObject>

#include <memory>
#include <vector>

class FrameHandle;
class GameManager;
class Piglin;
class Portal;
class StructuresRoot;

// A portal or a piglin: an object that stands on the grid of one dimension
// apart from the cells. The structures container owns it; the grid's maps
// hold only guarded references to it.
class StructureNode : public QObject {
    Q_OBJECT
public:
    explicit StructureNode(QObject* parent = nullptr) : QObject(parent) {}

    int dimension() const { return dimension_; }
    // Game time at which it entered the world; its endless animations are
    // measured from here.
    double entered_at() const { return entered_at_; }

    // Destroyed nodes read as gone at once; their memory waits for the
    // container's next reclaim, so a node may end itself from its own timer.
    bool is_gone() const { return gone_; }
    bool is_live() const { return !gone_; }
    // Leaves the world now. A node outside any container is freed at once.
    void destroy();

    StructuresRoot* root() const { return root_; }

protected:
    // Called once when the container takes the node in.
    virtual void enter_world() {}
    // Called once when it leaves the world (destroyed or container cleared).
    virtual void leave_world() {}
    // Set by the kind's setup, before the node enters the world.
    void set_dimension(int dim) { dimension_ = dim; }

private:
    friend class StructuresRoot;
    int dimension_ = 0;
    double entered_at_ = 0.0;
    StructuresRoot* root_ = nullptr;
    bool gone_ = false;
};

// The world screen's container of every portal and piglin of all three
// dimensions. It is handed to GameManager so the save loader finds it
// without knowing the screen. Destroy it before the services: piglins hold
// timers on the engine.
class StructuresRoot : public QObject {
    Q_OBJECT
public:
    explicit StructuresRoot(GameManager& game, QObject* parent = nullptr);
    ~StructuresRoot() override;

    GameManager& game() { return game_; }

    // Takes the node in; it enters the world (builds its state, starts its
    // timers).
    StructureNode* add(std::unique_ptr<StructureNode> node);
    template <typename T>
    T* add(std::unique_ptr<T> node) {
        return static_cast<T*>(add(std::unique_ptr<StructureNode>(std::move(node))));
    }
    // Takes the node out: it stops, reads as gone and waits for reclaim().
    void remove(StructureNode* node);
    // Every portal and piglin leaves (a world reset). The grid's maps are
    // the caller's business.
    void clear();
    // Frees the memory of nodes that have left. Runs by itself every frame.
    void reclaim();

    // Live nodes in the order they were added.
    std::vector<StructureNode*> nodes() const;
    std::vector<Portal*> portals() const;
    std::vector<Piglin*> piglins() const;
    std::size_t size() const;

private:
    GameManager& game_;
    std::vector<std::unique_ptr<StructureNode>> nodes_;
    std::vector<std::unique_ptr<StructureNode>> graveyard_;
    std::unique_ptr<FrameHandle> frame_;
};
