#pragma once

#include <QString>

class Country;

// A colour as the rules name it: red, green and blue from 0 to 1 (values
// above 1 brighten). The world stays free of QtGui, so it has its own.
struct Rgb {
    double r = 1.0, g = 1.0, b = 1.0;
    bool operator==(const Rgb&) const = default;
};

// What a cell shows, announced by the world and drawn by the view. Tests
// plug in a recorder. Every call names the cell it is about; the view ties
// what it draws to that cell so it moves, hides and vanishes with it.
class CellFeedback {
public:
    virtual ~CellFeedback() = default;

    // The cell's image; a path with no file behind it changes nothing.
    virtual void load_texture(const Country& cell, const QString& path) = 0;
    // The population label: the text to show, or hidden (resource tiles).
    virtual void update_label(const Country& cell, const QString& text, bool visible) = 0;
    // A nation's cell shows its population, cut to a whole number, every
    // tick; a feedback that shows nothing is spared making the text.
    virtual void update_population_label(const Country& cell, long long population) {
        update_label(cell, QString::number(population), true);
    }
    // The enchant label above the cell: hidden, or the text in its colour.
    virtual void update_enchant_label(const Country& cell, bool visible, const QString& text,
                                      Rgb color) = 0;
    // An effect image that rises and fades over `life` seconds.
    virtual void spawn_effect(const Country& cell, const QString& texture_path, double life) = 0;
    // A coloured text that rises and fades over `life` seconds.
    virtual void spawn_floating_text(const Country& cell, const QString& text, Rgb color,
                                     double life) = 0;
    // One TNT explosion on the cell (a salvo calls this once per TNT).
    virtual void spawn_explosion(const Country& cell) = 0;
    // The sculk vein overlay on the cell, shown or hidden.
    virtual void set_vein_overlay(const Country& cell, bool visible) = 0;
    // The cell has died or been removed; everything drawn for it goes.
    virtual void cell_gone(const Country& cell) = 0;
};

// Shows nothing: for headless runs (the simulator, benchmarks).
class NullCellFeedback : public CellFeedback {
public:
    void load_texture(const Country&, const QString&) override {}
    void update_label(const Country&, const QString&, bool) override {}
    void update_population_label(const Country&, long long) override {}
    void update_enchant_label(const Country&, bool, const QString&, Rgb) override {}
    void spawn_effect(const Country&, const QString&, double) override {}
    void spawn_floating_text(const Country&, const QString&, Rgb, double) override {}
    void spawn_explosion(const Country&) override {}
    void set_vein_overlay(const Country&, bool) override {}
    void cell_gone(const Country&) override {}
};
