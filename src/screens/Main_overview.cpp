// The map of the three dimensions on the world screen.

#include "screens/Main.h"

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
