/*
 * Finds what a pointer position refers to in a figure whose panels have been marked for readout.
 * Both searches walk the figure's plottables, skip hidden or unnamed series and unmarked panels,
 * and measure in pixels, so the axes must already have their final ranges and layout. One search
 * ranks curves by distance to their drawn line and yields a point to format as text; the other
 * compares only x positions and yields a panel with an x value.
 */
#include "figures/series_readout.h"

#include <qcustomplot.h>

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fractonix {

namespace {

const char* const readout_property = "fractonix_series_readout";

// The infinite default stands for "nothing found": any finite distance beats it, and it fails the
// reach test in series_at.
struct Nearest {
    double distance_px = std::numeric_limits<double>::infinity();
    SeriesPoint point;
};

QPointF to_pixels(const QCPCurve& curve, double x, double y)
{
    return {curve.keyAxis()->coordToPixel(x), curve.valueAxis()->coordToPixel(y)};
}

// The point of `curve` nearest to `pos`: on one of its segments, or the stored point itself
// when one lies within `snap_px`.
Nearest nearest_on(const QCPCurve& curve, QPointF pos, double snap_px)
{
    Nearest on_line, stored;
    QPointF previous_px;
    double previous_x = 0.0, previous_y = 0.0;
    bool first = true;
    for (auto it = curve.data()->constBegin(); it != curve.data()->constEnd(); ++it) {
        const QPointF here_px = to_pixels(curve, it->key, it->value);
        if (const double d = QLineF(pos, here_px).length(); d < stored.distance_px)
            stored = {d, {curve.name(), it->key, it->value}};
        if (!first) {
            // Projection of `pos` onto the segment, held between its ends.
            const QPointF along = here_px - previous_px;
            const double length2 = QPointF::dotProduct(along, along);
            // Repeated points give a segment of zero length; t = 0 then avoids dividing by zero.
            const double t =
                length2 > 0
                    ? std::clamp(QPointF::dotProduct(pos - previous_px, along) / length2, 0.0, 1.0)
                    : 0.0;
            const double d = QLineF(pos, previous_px + t * along).length();
            // The pixel fraction t is applied to the axis values, which is exact on linear axes: t
            // = 0.25 between x = 0.2 and 0.6 gives 0.3.
            if (d < on_line.distance_px)
                on_line = {d, {curve.name(), previous_x + t * (it->key - previous_x),
                               previous_y + t * (it->value - previous_y)}};
        }
        previous_px = here_px;
        previous_x = it->key;
        previous_y = it->value;
        first = false;
    }
    // Curves are ranked by how close their line passes, whichever point is read out.
    const double distance_px = std::min(on_line.distance_px, stored.distance_px);
    // With a snap of 4 px, a stored point 3 px away is given even if the line passes at 1 px, but
    // the curve still ranks at 1 px. The second test covers a curve of one point, whose on_line
    // stays infinite.
    if (stored.distance_px <= snap_px || on_line.distance_px > stored.distance_px)
        return {distance_px, stored.point};
    return on_line;
}

} // namespace

void mark_for_readout(QCPAxisRect* panel) { panel->setProperty(readout_property, true); }

// A panel never marked has no such property, and the invalid QVariant reads as false.
bool has_readout(const QCPAxisRect* panel) { return panel->property(readout_property).toBool(); }

std::optional<SeriesPoint> series_at(QCustomPlot& figure, QPointF pos, double reach_px)
{
    Nearest best;
    for (int i = 0; i < figure.plottableCount(); ++i) {
        const auto* curve = qobject_cast<const QCPCurve*>(figure.plottable(i));
        if (!curve || !curve->visible() || curve->name().isEmpty() || curve->dataCount() == 0)
            continue;
        const QCPAxisRect* panel = curve->keyAxis()->axisRect();
        if (!has_readout(panel) || !panel->rect().contains(pos.toPoint())) continue;
        const Nearest candidate = nearest_on(*curve, pos, reach_px / 2);
        if (candidate.distance_px <= best.distance_px) best = candidate; // later is on top
    }
    if (best.distance_px > reach_px) return std::nullopt;
    return best.point;
}

std::optional<PanelPoint> nearest_x_at(QCustomPlot& figure, QPointF pos)
{
    std::optional<PanelPoint> best;
    double best_px = std::numeric_limits<double>::infinity();
    for (int i = 0; i < figure.plottableCount(); ++i) {
        QCPAbstractPlottable* series = figure.plottable(i);
        QCPPlottableInterface1D* points = series->interface1D();
        if (!points || !series->visible() || series->name().isEmpty()) continue;
        QCPAxisRect* panel = series->keyAxis()->axisRect();
        if (!has_readout(panel) || !panel->rect().contains(pos.toPoint())) continue;
        for (int k = 0; k < points->dataCount(); ++k) {
            const double x = points->dataMainKey(k);
            const double distance_px = std::abs(series->keyAxis()->coordToPixel(x) - pos.x());
            // The first finite distance is below infinity, so best is set before the tie test
            // reads best->x.
            if (distance_px < best_px || (distance_px == best_px && x < best->x)) {
                best_px = distance_px;
                best = PanelPoint{panel, x};
            }
        }
    }
    return best;
}

QString readout_text(const SeriesPoint& point)
{
    return QStringLiteral("%1: x = %2, y = %3")
        .arg(point.series, QString::number(point.x, 'f', 3), QString::number(point.y, 'f', 3));
}

} // namespace fractonix
