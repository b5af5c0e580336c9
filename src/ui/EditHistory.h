#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/Relation.h"
#include "world/ResourceType.h"

class QUndoStack;
class Services;
class StructuresRoot;

// Undo and redo of the player's edits to the world. Each step keeps what
// its edit changed and nothing else: the squares it touched (land, cell,
// nation, population), the portal pairs it added or took away, a piglin, a
// forced relation. What the world did since (growth, war) stays. A step is
// refused, with a line saying why, when what it would restore has since
// changed: a square changed hands, a piglin moved on, a relation moved.
class EditHistory : public QObject {
    Q_OBJECT
public:
    // What one square holds, as far as an edit can change it.
    struct Square {
        bool land = false;
        bool occupied = false;
        bool resource = false;
        ResourceType resource_type = ResourceType::Water;
        Faction faction = Faction::None;
        int nation = -1;
        double population = 0.0;
        // Whether the same thing stands there (its population may have grown).
        bool same_holder(const Square& o) const;
    };
    using Squares = std::vector<std::pair<GridPos, Square>>;

    // A portal pair, by kind and the top-left both halves share.
    struct PortalPair {
        bool end = false;
        GridPos top_left;
        bool operator<(const PortalPair& o) const {
            return std::tie(end, top_left.x, top_left.y) < std::tie(o.end, o.top_left.x, o.top_left.y);
        }
    };

    EditHistory(Services& services, StructuresRoot* structures, QObject* parent = nullptr);
    ~EditHistory() override;

    // Before a brush stroke or a tool click: the squares it may change, in
    // the dimension in view.
    Squares capture(const std::vector<GridPos>& squares) const;
    // After it: one step for everything that changed since capture.
    void push_squares(const QString& text, const Squares& before);

    std::vector<PortalPair> portal_pairs() const;
    // After portals were placed or cleared; `void_before` are the squares of
    // the footprint that were no land before, in each dimension.
    void push_portals(const QString& text, const std::vector<PortalPair>& before,
                      const std::map<int, std::vector<GridPos>>& void_before = {});
    void push_piglin(GridPos pos);
    void push_relation(int a, int b, Relation before, Relation after);

    bool can_undo() const;
    bool can_redo() const;
    // Each does nothing (and says why) when the step is refused.
    bool undo();
    bool redo();
    // The world the steps were made in is gone or out of the player's hands.
    void clear();
    int count() const;
    QUndoStack* stack() const { return stack_; }

    // The world operations the steps use; public for the steps themselves.
    Square read(int dim, GridPos p) const;
    void write(int dim, GridPos p, const Square& s);
    bool remove_pair(const PortalPair& pair);
    bool spawn_pair(const PortalPair& pair);
    bool pair_fits(const PortalPair& pair) const;
    Services& services() { return services_; }
    StructuresRoot* structures() const { return structures_; }

signals:
    void refused(const QString& line);
    void changed();

private:
    bool step(bool forward);

    Services& services_;
    StructuresRoot* structures_;
    QUndoStack* stack_;
};
