#include "figures/panel_figure.h"

#include "figures/panel_row_layout.h"
#include "figures/plot_style.h"
#include "figures/result_figures.h"

#include <qcustomplot.h>

namespace fractonix {

std::unique_ptr<QCustomPlot> new_panel_row_figure(QWidget* parent, PanelRowLayout*& panels)
{
    auto figure = std::make_unique<QCustomPlot>(parent);
    const PlotStyle& style = figure_style();
    figure->setBackground(QBrush(style.figure_background));
    figure->setAntialiasedElements(QCP::aeAll);
    figure->setAutoAddPlottableToLegend(false);
    figure->plotLayout()->clear();
    panels = new PanelRowLayout;
    figure->plotLayout()->addElement(0, 0, panels);
    figure->resize(figure_width_px, figure_height_px);
    return figure;
}

} // namespace fractonix
