#pragma once

#include <QObject>
#include <QString>

class GameManager;

// Crises in which one faction's land passes to another, and the one ending
// the world can reach on its own. Its memory (when iron last rose, the guard
// against an uprising inside an uprising, the ending fired once) is its own
// and goes with a new world.
class Crises : public QObject {
    Q_OBJECT
public:
    explicit Crises(GameManager& game) : game_(game) {}

    // The iron uprising: a registered iron nation down to a few cells loses
    // half of them to copper, at most once in the cooldown.
    void check_iron_crisis();
    // Half of the iron nation's land, rounded up, passes to copper, and the
    // two go to war. False when nothing was converted.
    bool convert_iron_to_copper(int iron_nation, const QString& reason);
    // An iron nation taken off the map rises first; that uprising counts for
    // the cooldown like any other.
    void iron_nation_removed(int iron_nation);
    // Clock seconds of the last iron uprising.
    double last_civil_war_time() const { return last_civil_war_time_; }

    // Fires once when lapis and redstone are the last two nations standing
    // and the setting asks for it.
    void check_lapis_redstone_ending();
    bool lapis_redstone_ending_fired() const { return lapis_redstone_ending_fired_; }

    void reset();

signals:
    void civil_war_event(const QString& reason, int iron_nation, int copper_nation, int converted);
    void lapis_redstone_ending_triggered();

private:
    GameManager& game_;
    double last_civil_war_time_ = -999999.0;
    bool crisis_guard_ = false;
    bool lapis_redstone_ending_fired_ = false;
};
