/*
 * Stacks the rain tint under the HUD row by creating it first, since Qt draws later siblings on
 * top. _set_dimension_badge copies the grid's current dimension to the row and does nothing while
 * there is no row.
 */
#include <QColor>
#include <QPalette>

#include "screens/Main.h"
#include "ui/HudRow.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"
#include "view/WorldView.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Settings.h"
#include "world/Weather.h"

void Main::build_hud() {
    // The rain tint lies over the world and under every control.
    _rain_overlay = new QWidget(this);
    _rain_overlay->setObjectName("rain_overlay");
    _rain_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    _rain_overlay->setAutoFillBackground(true);
    QPalette pal = _rain_overlay->palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(0.45f, 0.58f, 0.78f));
    _rain_overlay->setPalette(pal);
    _rain_overlay->setGeometry(rect());
    // Starts fully clear, so the filled widget hides nothing of the world until its opacity is
    // raised.
    WidgetFx::of(_rain_overlay)->set_opacity(0.0);

    _top_left_row = new HudRow(services_.settings(), services_.weather(), ui_.glass(), _rain_overlay, this);
    _set_dimension_badge();
    _top_left_row->animate_in();
}

void Main::_set_dimension_badge() {
    if (_top_left_row) _top_left_row->set_dimension(services_.grid().current_dimension());
}
