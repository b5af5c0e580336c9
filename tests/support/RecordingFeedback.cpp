/*
 * Turns each call the world makes to show something into one Event at the end of a single list, so
 * call order is kept across kinds and cells. The queries search that list, and fields a call has
 * no value for get fixed fillers. Cells are kept by address and only compared, never read through,
 * so events about a cell that is gone can still be queried.
 */
#include "support/RecordingFeedback.h"

void RecordingFeedback::load_texture(const Country& cell, const QString& path) {
    events_.push_back({Kind::Texture, &cell, path, true, {}, 0.0});
}
void RecordingFeedback::update_label(const Country& cell, const QString& text, bool visible) {
    events_.push_back({Kind::Label, &cell, text, visible, {}, 0.0});
}
void RecordingFeedback::update_enchant_label(const Country& cell, bool visible, const QString& text, Rgb color) {
    events_.push_back({Kind::EnchantLabel, &cell, text, visible, color, 0.0});
}
void RecordingFeedback::spawn_effect(const Country& cell, const QString& texture_path, double life) {
    events_.push_back({Kind::Effect, &cell, texture_path, true, {}, life});
}
void RecordingFeedback::spawn_floating_text(const Country& cell, const QString& text, Rgb color, double life) {
    events_.push_back({Kind::FloatingText, &cell, text, true, color, life});
}
void RecordingFeedback::spawn_explosion(const Country& cell) { events_.push_back({Kind::Explosion, &cell, {}, true, {}, 0.0}); }
void RecordingFeedback::set_vein_overlay(const Country& cell, bool visible) {
    events_.push_back({Kind::VeinOverlay, &cell, {}, visible, {}, 0.0});
}
void RecordingFeedback::cell_gone(const Country& cell) { events_.push_back({Kind::Gone, &cell, {}, true, {}, 0.0}); }

// A null cell matches every cell. The result holds copies, which stay valid after clear() or
// further events.
std::vector<RecordingFeedback::Event> RecordingFeedback::of(Kind kind, const Country* cell) const {
    std::vector<Event> out;
    for (const Event& e : events_)
        if (e.kind == kind && (!cell || e.cell == cell)) out.push_back(e);
    return out;
}

// Searches from the newest event back. Unlike in of(), a null cell matches nothing here, since
// recorded addresses come from references.
QString RecordingFeedback::last_text(Kind kind, const Country* cell) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == kind && it->cell == cell) return it->text;
    return QString();
}
