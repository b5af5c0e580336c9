#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QComboBox;

// Keeps panels, and the drop-downs of choosers inside them, within the
// window at every size the window can take. The window changes size under
// panels that were placed (or dragged) for another one, so every panel
// places itself through these rules instead of trusting an earlier spot.
class PanelFit : public QObject {
    Q_OBJECT
public:
    // The top-left corner nearest to `wanted` at which a panel `width` wide
    // and at least `min_height` tall stands wholly inside `area`, with
    // `bottom_reserve` kept free at the area's bottom.
    static QPoint keep_inside(QPoint wanted, int width, int min_height, QRect area, int bottom_reserve);
    // The height from `top` down to the reserve at the bottom of `area`,
    // never below `min_height`.
    static int height_below(int top, QRect area, int bottom_reserve, int min_height);
    // Where a popup of the given rectangle fits in `area` (screen
    // coordinates): moved up or left as far as it must, cut where it is
    // larger than the area.
    static QRect fit_popup(QRect popup, QRect area);

    // From now on the chooser's drop-down opens inside the chooser's window
    // instead of running past its edge onto the rest of the screen.
    static void keep_popup_in_window(QComboBox* chooser);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PanelFit(QComboBox* chooser);
    QComboBox* chooser_;
};
