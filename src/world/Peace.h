#pragma once

class GameManager;

// How a war ends and land changes hands by treaty: peace on the weaker
// side's terms (wealth from a merchant nation that can pay, else land),
// surrender, and ceding the cells nearest to the other side. It keeps no
// state of its own: a peace is weighed from the nations, the cells and the
// relations as they stand.
class Peace {
public:
    explicit Peace(GameManager& game) : game_(game) {}

    // How many cells a weaker side at ratio (weaker / stronger) pays: 1 to 20.
    static int cede_count_for_ratio(double ratio);

    // Ends a war on the weaker side's terms, whichever side asks.
    void sue_for_peace(int a, int b);
    // The weaker side pays for peace with the stronger (the diplomacy tick's
    // chance of peace, or a surrender).
    void make_peace(int weaker, int stronger);
    // True when n gave up (its land down to a share of its peak) and peace
    // was made on its account.
    bool auto_surrender(int n, int e);
    // from_nation hands count of its cells nearest to to_nation over;
    // returns how many changed hands.
    int cede_land(int from_nation, int to_nation, int count = 1);

private:
    GameManager& game_;
};
