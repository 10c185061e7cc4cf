#include "results/panel_row_layout.h"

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

// Width of the row with its texts. It grows with the side, so the widest side that fits is
// found by halving.
double row_width(const std::vector<PanelDecoration>& panels, int side, const PanelRowSpacing& spacing)
{
    double width = reach_left(panels.front(), side) + reach_right(panels.back(), side);
    for (std::size_t i = 0; i + 1 < panels.size(); ++i)
        width += side + gap_after(panels, i, side, spacing);
    return width;
}

} // namespace

std::vector<QRect> square_panel_row(QSize figure, const std::vector<PanelDecoration>& panels,
                                    const PanelRowSpacing& spacing)
{
    if (panels.empty()) return {};
    int top = 0, bottom = 0;
    for (const PanelDecoration& d : panels) {
        top = std::max(top, d.labels.top());
        bottom = std::max(bottom, d.labels.bottom());
    }
    const double across = figure.width() - 2.0 * spacing.edge_px;
    int side = 1;
    for (int tall = figure.height() - 2 * spacing.edge_px - top - bottom; side < tall;) {
        const int middle = (side + tall + 1) / 2;
        if (row_width(panels, middle, spacing) <= across) side = middle;
        else tall = middle - 1;
    }

    double left = (figure.width() - row_width(panels, side, spacing)) / 2.0 +
                  reach_left(panels.front(), side) - side / 2.0;
    const int y = (figure.height() - (top + side + bottom)) / 2 + top;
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
        if (elementAt(i) == panel) titles_[static_cast<std::size_t>(i)] = title;
}

void PanelRowLayout::updateLayout()
{
    // The panels' margins were worked out from their axes in the pass before this one.
    std::vector<PanelDecoration> panels;
    for (int i = 0; i < elementCount(); ++i) {
        PanelDecoration d{elementAt(i)->margins(), 0};
        if (const QCPItemText* title = titles_[static_cast<std::size_t>(i)]) {
            const QRect text = QFontMetrics(title->font())
                                   .boundingRect(0, 0, 0, 0, Qt::TextDontClip | title->textAlignment(),
                                                 title->text());
            d.title_width_px = text.width() + title->padding().left() + title->padding().right();
        }
        panels.push_back(d);
    }
    const auto squares = square_panel_row(rect().size(), panels, spacing_);
    for (int i = 0; i < elementCount(); ++i)
        elementAt(i)->setOuterRect(squares[static_cast<std::size_t>(i)]
                                       .marginsAdded(panels[static_cast<std::size_t>(i)].labels)
                                       .translated(rect().topLeft()));
}

} // namespace fractonix
