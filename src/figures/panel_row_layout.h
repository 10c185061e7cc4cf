#pragma once

#include <qcustomplot.h>

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

namespace fractonix {

//! How a row of panels is spaced, in pixels of the figure except `gap_share`.
struct PanelRowSpacing {
    double gap_share = 0.6; //!< gap between neighbouring panels, in panel widths
    int edge_px = 14;       //!< kept free along the figure's border
    int clearance_px = 11;  //!< between the texts of neighbouring panels
};

//! The room a panel's texts take around its plotting area.
struct PanelDecoration {
    QMargins labels;        //!< tick labels and axis labels on each side; the title on top
    int title_width_px = 0; //!< the title, centred above the plotting area
    int side_label_px = 0;  //!< the longest axis label beside the plotting area, centred on it
    int tick_reach_px = 0;  //!< how far the top tick labels beside the area reach above it
    int title_pad_px = 0;   //!< between the title and the area, as set
};

//! How far the title of a panel of `side` pixels moves up from its place: clear of side labels
//! longer than the panel, and of the tick labels at the panel's top.
int title_rise(const PanelDecoration& panel, int side);

//! The square plotting areas of a row of panels in a figure of `figure` pixels, left to right.
//! All squares share one size, the largest that fits: neighbours are `gap_share` of a panel
//! width apart unless their labels or titles need more room, and the row is centred in the
//! figure. Below the smallest size the texts fit in, the squares keep a side of 1 pixel.
std::vector<QRect> square_panel_row(QSize figure, const std::vector<PanelDecoration>& panels,
                                    const PanelRowSpacing& spacing);

//! A figure's top-level layout that keeps its panels' plotting areas square and of one size,
//! so both axes of a panel have the same scale at every figure size, and that never lets the
//! texts of neighbouring panels run into each other or off the figure. Panels need automatic
//! margins on the sides that carry axes, and a fixed top margin that holds the title.
class PanelRowLayout : public QCPLayoutInset {
public:
    explicit PanelRowLayout(PanelRowSpacing spacing = {}) : spacing_(spacing) {}

    //! Adds the next panel to the right.
    void addPanel(QCPAxisRect* panel);
    //! The title drawn centred above `panel`, whose width the row makes room for.
    void setTitle(QCPAxisRect* panel, QCPItemText* title);
    void updateLayout() override;

private:
    PanelRowSpacing spacing_;
    struct Title {
        QPointer<QCPItemText> item;
        int pad_px = 0; //!< between the title and the panel, as set
    };
    std::vector<Title> titles_; //!< per panel, in row order
    PanelDecoration decoration(int index) const;
};

} // namespace fractonix
