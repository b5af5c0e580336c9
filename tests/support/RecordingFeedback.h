#pragma once

#include <QString>

#include <vector>

#include "world/CellFeedback.h"

// Records every feedback call of the world so a test can assert what a
// cell was told to show, in order.
class RecordingFeedback : public CellFeedback {
public:
    enum class Kind { Texture, Label, EnchantLabel, Effect, FloatingText, Explosion, VeinOverlay, Gone };

    struct Event {
        Kind kind;
        const Country* cell;
        QString text;  // path, label or floating text
        bool visible = true;
        Rgb color;
        double life = 0.0;
    };

    void load_texture(const Country& cell, const QString& path) override;
    void update_label(const Country& cell, const QString& text, bool visible) override;
    void update_enchant_label(const Country& cell, bool visible, const QString& text, Rgb color) override;
    void spawn_effect(const Country& cell, const QString& texture_path, double life) override;
    void spawn_floating_text(const Country& cell, const QString& text, Rgb color, double life) override;
    void spawn_explosion(const Country& cell) override;
    void set_vein_overlay(const Country& cell, bool visible) override;
    void cell_gone(const Country& cell) override;

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Events of one kind, optionally about one cell only.
    std::vector<Event> of(Kind kind, const Country* cell = nullptr) const;
    int count(Kind kind, const Country* cell = nullptr) const { return static_cast<int>(of(kind, cell).size()); }
    // The text of the latest event of that kind for the cell ("" if none).
    QString last_text(Kind kind, const Country* cell) const;

private:
    std::vector<Event> events_;
};
