// The map of the three dimensions on the world screen.

#include "screens/Main.h"

#include "ui/ChronicleList.h"
#include "ui/CountryDetailPanel.h"
#include "ui/Notice.h"
#include "ui/OverviewMap.h"
#include "ui/UiServices.h"
#include "view/WorldView.h"
#include "world/GridManager.h"
#include "world/Services.h"

namespace {
// Beside the pause button, left of the palette, under the HUD row.
constexpr int RIGHT_RESERVE = 286 + 56;
constexpr int TOP = 64;
}  // namespace

void Main::build_overview() {
    overview_ = new OverviewMap(services_.grid(), services_.game(), services_.factions(), ui_.textures(),
                                services_.engine(), this);
    overview_->set_view_source([this] { return view_->camera().visible_world_rect(); });
    connect(overview_, &OverviewMap::look_at, this, &Main::_look_at);
    connect(overview_, &OverviewMap::size_changed, this, &Main::_place_overview);
}

void Main::_place_overview() {
    if (!overview_) return;
    overview_->set_room(QSize(std::max(200, width() - RIGHT_RESERVE - 24), std::max(120, height() - TOP - 110)));
    overview_->move(std::max(0, width() - RIGHT_RESERVE - overview_->width()), TOP);
}

void Main::_look_at(int dim, QPointF world) {
    ui_.sound().play_click();
    auto look = [this, world] {
        view_->camera().set_position(world);
        view_->update();
        if (overview_) overview_->refresh_step();
    };
    if (dim == services_.grid().current_dimension()) {
        look();
        return;
    }
    _switch_dimension_to(dim, look);
}

// --- the world chronicle, from the HUD and beside the detail card ---------

void Main::build_chronicle_list() {
    chronicle_list_ = new ChronicleList(services_, ui_, this);
    connect(detail_panel_, &CountryDetailPanel::chronicle_requested, this, [this] {
        _place_chronicle_list();
        chronicle_list_->open();
    });
    connect(chronicle_list_, &ChronicleList::place_missing, this,
            [this] { notice_->show_text(tr("这条记录没有留下可以前往的地方")); });
    connect(chronicle_list_, &ChronicleList::place_chosen, this, [this](int dim, GridPos pos) {
        // The card would cover the place the camera goes to.
        if (detail_panel_ && detail_panel_->is_open()) detail_panel_->hide_panel();
        _look_at(dim, GridManager::grid_to_world(pos));
    });
}

void Main::_toggle_chronicle_list() {
    _place_chronicle_list();
    chronicle_list_->toggle();
}

void Main::_place_chronicle_list() {
    if (!chronicle_list_) return;
    // Left of the centred card, clear of the HUD row and the camera buttons.
    const int x = std::max(12, width() / 2 - CountryDetailPanel::CARD_WIDTH / 2 - ChronicleList::WIDTH - 16);
    chronicle_list_->setGeometry(x, 70, ChronicleList::WIDTH, std::max(240, height() - 190));
    chronicle_list_->raise();
}
