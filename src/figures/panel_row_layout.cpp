#include "figures/panel_row_layout.h"

#include "figures/fitting_ticker.h"

#include <algorithm>
#include <cmath>

namespace fractonix {

namespace {

// How far a panel's texts reach to the left and to the right of its centre.
double reach_left(const PanelDecoration& d, int side)
{
    return std::max(side / 2.0 + d.labels.left(), d.title_width_px / 2.0);
}
double reach_right(const PanelDecoration& d, int side)
{
    return std::max(side / 2.0 + d.labels.right(), d.title_width_px / 2.0);
}

// Between the plotting areas of panel i and the next.
double gap_after(const std::vector<PanelDecoration>& panels, std::size_t i, int side,
                 const PanelRowSpacing& spacing)
{
    const double texts_apart = reach_right(panels[i], side) + reach_left(panels[i + 1], side) +
                               spacing.clearance_px - side;
    return std::max(spacing.gap_share * side, texts_apart);
}

// Width of the row with its texts.
double row_width(const std::vector<PanelDecoration>& panels, int side, const PanelRowSpacing& spacing)
{
    double width = reach_left(panels.front(), side) + reach_right(panels.back(), side);
    for (std::size_t i = 0; i + 1 < panels.size(); ++i)
        width += side + gap_after(panels, i, side, spacing);
    return width;
}

// Room above and below the plotting areas for a side.
int room_above(const std::vector<PanelDecoration>& panels, int side)
{
    int top = 0;
    for (const PanelDecoration& d : panels)
        top = std::max(top, d.labels.top() + title_rise(d, side));
    return top;
}
int room_below(const std::vector<PanelDecoration>& panels, int side)
{
    int bottom = 0;
    for (const PanelDecoration& d : panels)
        bottom = std::max(bottom, std::max(d.labels.bottom(), (d.side_label_px - side + 1) / 2));
    return bottom;
}

bool row_fits(QSize figure, const std::vector<PanelDecoration>& panels, int side,
              const PanelRowSpacing& spacing)
{
    return row_width(panels, side, spacing) <= figure.width() - 2 * spacing.edge_px &&
           room_above(panels, side) + side + room_below(panels, side) <=
               figure.height() - 2 * spacing.edge_px;
}

// Half the widest tick label of a horizontal axis, which its end labels reach beyond the panel.
int end_label_overhang(const QCPAxis* axis)
{
    const QFontMetrics metrics(axis->tickLabelFont());
    int widest = 0;
    for (const QString& label : axis->tickVectorLabels())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return (widest + 1) / 2;
}

} // namespace

int title_rise(const PanelDecoration& panel, int side)
{
    const int side_label_overhang = (panel.side_label_px - side + 1) / 2;
    return std::max({0, side_label_overhang, panel.tick_reach_px - panel.title_pad_px});
}

std::vector<QRect> square_panel_row(QSize figure, const std::vector<PanelDecoration>& panels,
                                    const PanelRowSpacing& spacing)
{
    if (panels.empty()) return {};
    // Every measure of the row grows with the side, so the widest side that fits is found by
    // halving.
    int side = 1;
    for (int largest = figure.height(); side < largest;) {
        const int middle = (side + largest + 1) / 2;
        if (row_fits(figure, panels, middle, spacing)) side = middle;
        else largest = middle - 1;
    }
    const int top = room_above(panels, side);
    const int y = (figure.height() - (top + side + room_below(panels, side))) / 2 + top;
    double left = (figure.width() - row_width(panels, side, spacing)) / 2.0 +
                  reach_left(panels.front(), side) - side / 2.0;
    std::vector<QRect> squares;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        squares.emplace_back(static_cast<int>(std::lround(left)), y, side, side);
        if (i + 1 < panels.size()) left += side + gap_after(panels, i, side, spacing);
    }
    return squares;
}

void PanelRowLayout::addPanel(QCPAxisRect* panel)
{
    addElement(panel, QRectF(0, 0, 1, 1));
    titles_.emplace_back();
}

void PanelRowLayout::setTitle(QCPAxisRect* panel, QCPItemText* title)
{
    for (int i = 0; i < elementCount(); ++i)
        if (elementAt(i) == panel) titles_[static_cast<std::size_t>(i)] = {title, title->padding().bottom()};
}

PanelDecoration PanelRowLayout::decoration(int index) const
{
    // The panel's margins were worked out from its axes in the pass before this one.
    auto* panel = static_cast<QCPAxisRect*>(elementAt(index));
    PanelDecoration d{panel->margins(), 0, 0, 0, titles_[static_cast<std::size_t>(index)].pad_px};
    const QCPAxis* bottom = panel->axis(QCPAxis::atBottom);
    if (bottom && bottom->visible()) {
        const int overhang = end_label_overhang(bottom);
        d.labels.setLeft(std::max(d.labels.left(), overhang));
        d.labels.setRight(std::max(d.labels.right(), overhang));
    }
    for (const QCPAxis* axis : panel->axes(QCPAxis::atLeft | QCPAxis::atRight))
        if (axis->visible()) {
            d.side_label_px = std::max(d.side_label_px,
                                       QFontMetrics(axis->labelFont()).horizontalAdvance(axis->label()));
            d.tick_reach_px = std::max(d.tick_reach_px, QFontMetrics(axis->tickLabelFont()).height() / 2 + 2);
        }
    if (const QCPItemText* title = titles_[static_cast<std::size_t>(index)].item) {
        const QRect text = QFontMetrics(title->font())
                               .boundingRect(0, 0, 0, 0, Qt::TextDontClip | title->textAlignment(),
                                             title->text());
        d.title_width_px = text.width() + title->padding().left() + title->padding().right();
    }
    return d;
}

void PanelRowLayout::updateLayout()
{
    std::vector<PanelDecoration> panels;
    for (int i = 0; i < elementCount(); ++i) panels.push_back(decoration(i));
    const auto squares = square_panel_row(rect().size(), panels, spacing_);
    for (int i = 0; i < elementCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        auto* panel = static_cast<QCPAxisRect*>(elementAt(i));
        if (QCPItemText* title = titles_[at].item)
            title->setPadding(
                QMargins(0, 0, 0, titles_[at].pad_px + title_rise(panels[at], squares[at].width())));
        panel->setOuterRect(squares[at].marginsAdded(panel->margins()).translated(rect().topLeft()));
        fit_ticks(panel);
    }
}

} // namespace fractonix
