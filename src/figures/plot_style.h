#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <Qt>

#include <vector>

class QCPAxis;
class QCPAxisRect;
class QCPItemText;
class QCPLegend;
class QCustomPlot;
class QString;

namespace fractonix {

//! The look both figures share, modelled on the "ggplot" style of common plotting tools:
//! grey panel, white grid, no frame, grey tick labels and axis labels, outward ticks. Sizes are
//! in points and drawn at the figure's own 100 dpi, so a figure looks the same on any screen
//! and in its 300 dpi file.
struct PlotStyle {
    QColor figure_background{Qt::white};
    QColor panel{0xE5, 0xE5, 0xE5};
    QColor grid{Qt::white};
    QColor tick{0x55, 0x55, 0x55};
    QColor axis_label{0x55, 0x55, 0x55};
    QColor title{Qt::black};
    std::vector<QColor> colour_cycle{QColor(0xE2, 0x4A, 0x33), QColor(0x34, 0x8A, 0xBD),
                                     QColor(0x98, 0x8E, 0xD5), QColor(0x77, 0x77, 0x77),
                                     QColor(0xFB, 0xC1, 0x5E), QColor(0x8E, 0xBA, 0x42),
                                     QColor(0xFF, 0xB5, 0xB8)};

    double dpi = 100.0;             //!< figure resolution on screen [dots per inch]
    double tick_label_pt = 10.0;
    double axis_label_pt = 12.0;
    double title_pt = 14.4;         //!< the style's title size
    double legend_pt = 10.0;
    double line_width_pt = 1.5;
    double marker_size_pt = 6.0;
    double grid_width_pt = 0.8;
    double tick_length_pt = 3.5;
    double tick_width_pt = 0.8;
    double tick_pad_pt = 3.5;       //!< between tick marks and their labels
    double label_pad_pt = 4.0;      //!< between tick labels and the axis label
    double title_pad_pt = 6.0;      //!< between the panel top and its title
    double legend_opacity = 0.7;    //!< of a legend's background: data under it stays visible

    double px(double pt) const { return pt * dpi / 72.0; }
    //! The figure font at `pt` points, sized in pixels of the figure.
    QFont font(double pt) const;
    QPen line_pen(const QColor& colour, bool dashed) const;
};

//! The one style every figure uses.
const PlotStyle& figure_style();

//! Gives a panel and its four axes the style: panel colour, solid white grid, outward ticks,
//! fonts and colours; the top and right axes hidden.
void apply_style(QCPAxisRect* panel, const PlotStyle& style);

//! Tick marks pointing into the panel instead of out of it.
void set_ticks_inward(QCPAxis* axis, const PlotStyle& style);

//! Grid lines of the axis drawn dashed.
void set_grid_dashed(QCPAxis* axis, const PlotStyle& style);

//! A panel title at `size_pt`, centred above the panel and following it when it moves; the
//! panel's layout keeps room for it.
QCPItemText* add_panel_title(QCustomPlot& figure, QCPAxisRect* panel, const QString& text,
                             double size_pt, const PlotStyle& style);

//! A translucent legend in the `where` corner of the panel, so that points under it stay visible.
QCPLegend* add_panel_legend(QCPAxisRect* panel, Qt::Alignment where, const PlotStyle& style);

//! Gives each of the legend's rows the font's full height, so no descender is cut off; call it
//! once the entries are in.
void fit_legend_rows(QCPLegend& legend);

} // namespace fractonix
