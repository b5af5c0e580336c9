#pragma once

#include <QFrame>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/ChronicleText.h"
#include "world/GridPos.h"
#include "world/WorldEvent.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class Services;
class Timer;
class UiServices;

// The world chronicle, the game's one history list (opened from the HUD's
// history button and beside the detail card): the chronicle's entries,
// newest first, under a filter (all, wars, peace, alliances, nations). An
// entry with a place (a capture's square, or where an entry's nations
// were seen) takes the camera there when clicked. It reads the chronicle
// when it opens and, while open, twice a second when something was added.
// Esc closes it.
class ChronicleList : public QFrame {
    Q_OBJECT
public:
    static constexpr int WIDTH = 400;
    // The newest entries shown; older ones stay in the chronicle.
    static constexpr int MAX_ROWS = 300;

    ChronicleList(Services& services, UiServices& ui, QWidget* parent);
    ~ChronicleList() override;

    void open();
    void close_list();
    void toggle();
    bool is_open() const { return isVisible(); }
    void set_filter(chronicle_text::Filter filter);
    chronicle_text::Filter filter() const { return filter_; }
    // The rows shown, top first (the empty label included).
    std::vector<QWidget*> rows() const;
    // The filter buttons: all, wars, peace, alliances, nations.
    const std::vector<QPushButton*>& filter_buttons() const { return filter_buttons_; }
    // Reads the chronicle again now.
    void refresh();

signals:
    void place_chosen(int dim, GridPos pos);
    // An entry was clicked whose nations left no square to show.
    void place_missing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* make_row(const WorldEvent& e, const QString& line);

    Services& services_;
    UiServices& ui_;
    chronicle_text::Filter filter_ = chronicle_text::Filter::All;
    std::vector<QPushButton*> filter_buttons_;
    QScrollArea* scroll_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* list_layout_ = nullptr;
    std::unique_ptr<Timer> poll_;
    std::uint64_t shown_revision_ = ~std::uint64_t{0};
};
