#pragma once

#include <QPointF>
#include <QString>

#include <optional>

class QCustomPlot;
class QCPAxisRect;

namespace fractonix {

//! A point of a named series, in the units of its axes.
struct SeriesPoint {
    QString series;
    double x = 0.0, y = 0.0;
};

//! Lets the readout name the curves of `panel`. Panels not marked stay silent, so a readout
//! never mixes trays and temperatures with compositions.
void mark_for_readout(QCPAxisRect* panel);
bool has_readout(const QCPAxisRect* panel);

//! The named curve of a marked panel nearest to `pos` (figure pixels, as last laid out), if one
//! passes within `reach_px`, and its point nearest to `pos`. A stored point of the curve (a
//! stage corner, a line's end, a computed equilibrium point) within half the reach is given
//! as it is. Where curves cross at equal distance, the one drawn last, on top, is named.
std::optional<SeriesPoint> series_at(QCustomPlot& figure, QPointF pos,
                                     double reach_px = 8.0);

//! A marked panel and an x value one of its named series holds.
struct PanelPoint {
    QCPAxisRect* panel = nullptr;
    double x = 0.0;
};

//! For figures whose curves share their x values (one design per x, read across every curve):
//! the marked panel under `pos` and, of the x values its named series hold, the one nearest to
//! `pos` along its x axis, the pointer's height aside; the smaller x on a tie. None when `pos` is
//! in no marked panel or the panel has no points.
std::optional<PanelPoint> nearest_x_at(QCustomPlot& figure, QPointF pos);

//! "<series>: x = 0.412, y = 0.603": mole fractions to three decimals, as the column picture
//! gives them.
QString readout_text(const SeriesPoint& point);

} // namespace fractonix
