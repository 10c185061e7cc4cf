#include "figures/plot_style.h"

#include <algorithm>

#include <qcustomplot.h>

namespace fractonix {

namespace {

void style_axis(QCPAxis* axis, const PlotStyle& s)
{
    axis->setBasePen(Qt::NoPen); // no frame: the grey panel is the frame
    axis->setTickPen(QPen(s.tick, s.px(s.tick_width_pt)));
    axis->setSubTicks(false);
    axis->setTickLengthIn(0);
    axis->setTickLengthOut(qRound(s.px(s.tick_length_pt)));
    axis->setTickLabelFont(s.font(s.tick_label_pt));
    axis->setTickLabelColor(s.tick);
    axis->setTickLabelPadding(qRound(s.px(s.tick_pad_pt)));
    axis->setLabelFont(s.font(s.axis_label_pt));
    axis->setLabelColor(s.axis_label);
    axis->setLabelPadding(qRound(s.px(s.label_pad_pt)));
    axis->grid()->setPen(QPen(s.grid, s.px(s.grid_width_pt)));
    axis->grid()->setZeroLinePen(Qt::NoPen); // the zero line is a grid line like any other
    axis->grid()->setSubGridVisible(false);
}

} // namespace

QFont PlotStyle::font(double pt) const
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(1, qRound(px(pt))));
    return f;
}

QPen PlotStyle::line_pen(const QColor& colour, bool dashed) const
{
    QPen pen(colour, px(line_width_pt));
    if (dashed) {
        pen.setDashPattern({3.7, 1.6}); // in line widths: long dashes, short gaps
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

const PlotStyle& figure_style()
{
    static const PlotStyle style;
    return style;
}

void apply_style(QCPAxisRect* panel, const PlotStyle& style)
{
    panel->setBackground(QBrush(style.panel));
    for (auto* axis : panel->axes()) {
        style_axis(axis, style);
        const bool main = axis->axisType() == QCPAxis::atBottom || axis->axisType() == QCPAxis::atLeft;
        axis->setVisible(main);
        axis->grid()->setVisible(main);
    }
}

void set_ticks_inward(QCPAxis* axis, const PlotStyle& style)
{
    axis->setTickLengthIn(qRound(style.px(style.tick_length_pt)));
    axis->setTickLengthOut(0);
}

void set_grid_dashed(QCPAxis* axis, const PlotStyle& style)
{
    QPen pen = axis->grid()->pen();
    pen.setColor(style.grid);
    pen.setDashPattern({3.7, 1.6});
    axis->grid()->setPen(pen);
}

QCPItemText* add_panel_title(QCustomPlot& figure, QCPAxisRect* panel, const QString& text,
                             double size_pt, const PlotStyle& style)
{
    auto* title = new QCPItemText(&figure);
    title->setClipToAxisRect(false);
    title->position->setAxisRect(panel);
    title->position->setType(QCPItemPosition::ptAxisRectRatio);
    title->position->setCoords(0.5, 0.0);
    title->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    title->setPadding(QMargins(0, 0, 0, qRound(style.px(style.title_pad_pt))));
    title->setText(text);
    title->setFont(style.font(size_pt));
    title->setColor(style.title);
    return title;
}

QCPLegend* add_panel_legend(QCPAxisRect* panel, Qt::Alignment where, const PlotStyle& style)
{
    auto* legend = new QCPLegend;
    panel->insetLayout()->addElement(legend, where);
    legend->setLayer(QStringLiteral("legend"));
    legend->setFont(style.font(style.legend_pt));
    legend->setTextColor(Qt::black);
    // Filled: the legend is placed off the data, and grid lines through its text only blur it.
    legend->setBrush(QBrush(Qt::white));
    legend->setBorderPen(QPen(QColor(0xCC, 0xCC, 0xCC), 1.0));
    legend->setIconSize(qRound(style.px(20)), qRound(style.px(7)));
    return legend;
}

void fit_legend_rows(QCPLegend& legend)
{
    // An entry's own height is its text's ink box, which on screen can end above the tails of
    // "g", "p", "q" and "y": each row keeps the font's descent below its text instead of the
    // default margins, and the rows stand closer, so the legend grows no taller for it.
    const int descent_px = qCeil(QFontMetricsF(legend.font()).descent());
    legend.setRowSpacing(1);
    for (int i = 0; i < legend.itemCount(); ++i) {
        QCPAbstractLegendItem* item = legend.item(i);
        QMargins margins = item->margins();
        margins.setTop(0);
        margins.setBottom(descent_px);
        item->setMargins(margins);
    }
}

} // namespace fractonix
