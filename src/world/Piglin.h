#pragma once

#include <QPointF>
#include <QString>

#include <memory>

#include "engine/Timer.h"
#include "world/GridPos.h"
#include "world/StructuresRoot.h"

class Country;
class GameManager;

// A raider that serves whichever nation holds the cell it stands on. Every
// ten seconds or so it takes one orthogonal neighbour at war with its owner
// outright and steps onto it. It acts only while its dimension is in view,
// and in play mode the player's own piglins wait for orders.
class Piglin : public StructureNode {
    Q_OBJECT
public:
    static constexpr const char* CARD_TEXTURE_PATH = "assets/effects/piglin.png";
    // The owner's badge: a square of this share of a cell in the bottom-right corner.
    static constexpr double BADGE_SCALE = 0.42;

    explicit Piglin(GameManager& game);
    ~Piglin() override;

    GridPos grid_pos() const { return grid_pos_; }

    void setup(GridPos pos, int dim);

    // The nation cell on the piglin's square, or none: the owner is never
    // stored, so a piglin changes sides with its cell.
    Country* owner() const;

    // A commanded raid on one orthogonal neighbour at war with the owner.
    bool manual_attack_target(Country* target);

    // One firing of the raid timer; public so a test can step it alone.
    void attack_tick();
    void refresh_badge();

    // The owner's faction picture as the badge last showed it; empty while
    // the badge is hidden.
    const QString& badge_texture() const { return badge_texture_; }
    bool badge_visible() const { return !badge_texture_.isEmpty(); }

    QPointF position() const { return position_; }
    // Null until the piglin enters the world.
    Timer* attack_timer() const { return attack_timer_.get(); }

protected:
    void enter_world() override;
    void leave_world() override;

private:
    void _capture(Country* owner, Country* target);
    void move_to(GridPos pos);

    GameManager& game_;
    GridPos grid_pos_;
    std::unique_ptr<Timer> attack_timer_;
    QString badge_texture_;
    QPointF position_;
};
