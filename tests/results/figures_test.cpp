/*
 * Builds the result figures from fixture designs and inspects the plot objects instead of
 * comparing pictures: panels are axis rects, and lines are curves identified by their position in
 * drawing order. The helpers pull curves, points and title texts out of a figure, and the tests
 * compare them with the fields of the DesignResult that went in. Panel geometry exists only once a
 * figure has been laid out, so the gap test renders first. The last test saves both figures as PNG
 * and samples pixels to confirm that the series reach the file.
 */
#include "result_fixtures.h"

#include "equilibrium/vle.h"
#include "results/figure_png.h"
#include "results/plot_style.h"
#include "results/result_figures.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>

namespace fractonix {
namespace {

using testing::make_design_result;

// Keeps the order in which the curves were added to the figure, and the tests rely on it to tell
// the lines apart by index. Other plottables fail the cast and are skipped, as are curves whose
// key axis belongs to another panel. The figure keeps ownership of the pointers.
std::vector<QCPCurve*> curves_of(QCustomPlot& figure, QCPAxisRect* panel)
{
    std::vector<QCPCurve*> out;
    for (int i = 0; i < figure.plottableCount(); ++i)
        if (auto* curve = qobject_cast<QCPCurve*>(figure.plottable(i));
            curve && curve->keyAxis()->axisRect() == panel)
            out.push_back(curve);
    return out;
}

// Curve data is sorted by its parameter t and not by key, so a staircase or a line running right
// to left comes back in the order it is drawn.
std::vector<double> keys(const QCPCurve* curve)
{
    std::vector<double> out;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        out.push_back(it->key);
    return out;
}

// Index i here and in keys() refers to the same point of the curve.
std::vector<double> values(const QCPCurve* curve)
{
    std::vector<double> out;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        out.push_back(it->value);
    return out;
}

// Collects every text item in the order it was added, so an extra annotation on a figure would
// also show up in the title comparisons.
std::vector<QString> titles_of(QCustomPlot& figure)
{
    std::vector<QString> out;
    for (int i = 0; i < figure.itemCount(); ++i)
        if (auto* text = qobject_cast<QCPItemText*>(figure.item(i))) out.push_back(text->text());
    return out;
}

// Any style but solid counts, so dotted lines and custom dash patterns pass as well.
bool dashed(const QPen& pen) { return pen.style() != Qt::SolidLine; }

// Checks the look shared by the McCabe-Thiele panels: the colours in drawing order, a dashed first
// series, solid lines after it and no markers.
void expect_lines(QCustomPlot& figure, QCPAxisRect* panel, const std::vector<const char*>& colours,
                  const std::vector<std::vector<double>>& first_points)
{
    const auto curves = curves_of(figure, panel);
    // A fatal check, since the loop below would read past the end of colours if the panel held
    // more curves than expected.
    ASSERT_EQ(curves.size(), colours.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        SCOPED_TRACE("series " + std::to_string(i + 1));
        EXPECT_EQ(curves[i]->pen().color(), QColor(colours[i]));
        EXPECT_EQ(dashed(curves[i]->pen()), i == 0) << "only the staircase is dashed";
        EXPECT_EQ(curves[i]->scatterStyle().shape(), QCPScatterStyle::ssNone);
    }
    for (std::size_t i = 0; i < first_points.size(); ++i)
        EXPECT_EQ(keys(curves[i]).front(), first_points[i][0]);
}

class FiguresTest : public ::testing::Test {
protected:
    // Must stay declared before figures, because members are initialised in declaration order and
    // the figures are built from this result. Each test gets a fresh pair.
    DesignResult result = make_design_result(ethanol_water, 12);
    ResultFigures figures = build_result_figures(ethanol_water, result);
};

TEST_F(FiguresTest, BuildingShowsNothing)
{
    EXPECT_FALSE(figures.figure1->isVisible());
    EXPECT_FALSE(figures.figure2->isVisible());
    // Also catches a stray window that building might have opened besides the two figures.
    for (auto* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(figures.figure1->size(), QSize(1200, 600));
}

TEST_F(FiguresTest, FigureOneHasThreePanelsWithTheGapRule)
{
    auto& f = *figures.figure1;
    f.toPixmap(figure_width_px, figure_height_px); // lays the panels out
    ASSERT_EQ(f.axisRectCount(), 3);
    std::vector<QRect> r;
    for (int i = 0; i < 3; ++i) r.push_back(f.axisRect(i)->rect());
    const double mean_width = (r[0].width() + r[1].width() + r[2].width()) / 3.0;
    for (int i = 0; i < 2; ++i) {
        // The gap between neighbours is 0.6 of the mean panel width. QRect::right() is the last
        // pixel inside the rect, so panels 100 wide with a gap of 60 measure 61 here; the
        // tolerance of 2 covers that and the rounding of the layout.
        EXPECT_NEAR(r[i + 1].left() - r[i].right(), 0.6 * mean_width, 2.0) << "gap " << i;
        EXPECT_EQ(r[i].top(), r[i + 1].top());
        EXPECT_EQ(r[i].height(), r[i + 1].height());
    }
}

TEST_F(FiguresTest, SteppingPanelsDrawTheirStaircaseAndLinesInOrder)
{
    auto& f = *figures.figure1;
    const std::vector<const char*> colours = {"#E69F00", "#000000", "#D55E00",
                                              "#0072B2", "#CC79A7", "#009E73"};
    // Panels 0 and 2 share their lines and styling and differ in the staircase: the first steps
    // through xp and yp, the other through xpe_after and ype_after. Panel 1 holds the tray profile
    // and has its own test.
    for (int index : {0, 2}) {
        SCOPED_TRACE("panel " + std::to_string(index));
        auto* panel = f.axisRect(index);
        expect_lines(f, panel, colours, {});
        const auto curves = curves_of(f, panel);
        EXPECT_EQ(keys(curves[0]), index == 0 ? result.xp : result.xpe_after);
        EXPECT_EQ(values(curves[0]), index == 0 ? result.yp : result.ype_after);
        // The q-line, the stripping line and the rectifying line all end at xint[0], their common
        // intersection, and start at the feed, bottoms and distillate compositions.
        EXPECT_EQ(keys(curves[1]), (std::vector<double>{result.zF, result.xint[0]})) << "q-line";
        EXPECT_EQ(keys(curves[2]), (std::vector<double>{0.0, 0.5, 1.0})) << "diagonal";
        // 101 points are the grid from 0 to 1 in steps of 0.01, both ends included. The count is
        // fatal because point 37 is read next.
        ASSERT_EQ(keys(curves[3]).size(), 101u) << "equilibrium curve";
        // Compared exactly, so the grid has to be computed as i * 0.01; adding up 0.01 repeatedly
        // could differ in the last bits.
        EXPECT_EQ(keys(curves[3])[37], 37 * 0.01);
        EXPECT_EQ(values(curves[3])[37], EquilibriumXY(ethanol_water, 0.37));
        EXPECT_EQ(keys(curves[4]), (std::vector<double>{result.xB, result.xint[0]})) << "stripping";
        EXPECT_EQ(keys(curves[5]), (std::vector<double>{result.xD, result.xint[0]})) << "rectifying";

        // Ticks point inwards and the grid is dashed in these panels, unlike the second figure,
        // which keeps the outward ticks and solid grid of the style.
        for (auto* axis : {panel->axis(QCPAxis::atBottom), panel->axis(QCPAxis::atLeft)}) {
            EXPECT_EQ(axis->range(), QCPRange(0.0, 1.0));
            EXPECT_GT(axis->tickLengthIn(), 0);
            EXPECT_EQ(axis->tickLengthOut(), 0);
            EXPECT_TRUE(dashed(axis->grid()->pen()));
        }
        EXPECT_EQ(panel->axis(QCPAxis::atBottom)->label(), "x (EtOH)");
        EXPECT_EQ(panel->axis(QCPAxis::atLeft)->label(), "y (EtOH)");
        EXPECT_EQ(panel->backgroundBrush().color(), QColor("#E5E5E5"));
    }
    const auto titles = titles_of(f);
    EXPECT_EQ(titles, (std::vector<QString>{"Iterative McCabe-Thiele Diagram",
                                            "Tray Composition and Temperature",
                                            "Experimental McCabe-Thiele Diagram"}));
    auto* first_title = qobject_cast<QCPItemText*>(f.item(0));
    // 10 * 100 / 72 is 13.9, which rounds to 14 pixels. Item 0 is the first panel's title because
    // the titles are added in panel order.
    EXPECT_EQ(first_title->font().pixelSize(), qRound(10 * 100 / 72.0)) << "10 pt at 100 dpi";
}

TEST_F(FiguresTest, TrayPanelShowsCompositionsAndTemperaturesWithTwoLegends)
{
    auto& f = *figures.figure1;
    auto* panel = f.axisRect(1);
    const auto curves = curves_of(f, panel);
    ASSERT_EQ(curves.size(), 3u);
    const auto& style = figure_style();
    // Trays are numbered from 1, so tray n is drawn from element n - 1 of the profiles.
    const std::vector<double> trays = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The data pointers refer to the fixture's result, which outlives this table. Temperature is
    // the one series measured on the right axis; the two compositions share the left one.
    const struct {
        QString name;
        QColor colour;
        QCPAxis::AxisType value_axis;
        const std::vector<double>* data;
    } expected[] = {{"xEtOH", style.colour_cycle[0], QCPAxis::atLeft, &result.xT},
                    {"yEtOH", style.colour_cycle[1], QCPAxis::atLeft, &result.yT},
                    {"Tray Temp", QColor("orange"), QCPAxis::atRight, &result.TT}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(curves[i]->name(), expected[i].name);
        EXPECT_EQ(curves[i]->pen().color(), expected[i].colour);
        EXPECT_TRUE(dashed(curves[i]->pen()));
        EXPECT_EQ(curves[i]->valueAxis()->axisType(), expected[i].value_axis);
        EXPECT_EQ(keys(curves[i]), trays);
        EXPECT_EQ(values(curves[i]), *expected[i].data);
    }
    EXPECT_EQ(curves[0]->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    EXPECT_EQ(curves[1]->scatterStyle().shape(), QCPScatterStyle::ssCustom) << "thin diamond";
    EXPECT_EQ(curves[2]->scatterStyle().shape(), QCPScatterStyle::ssSquare);

    // One tray number is left free on either side, so 12 trays give a range from 0 to 13.
    EXPECT_EQ(panel->axis(QCPAxis::atBottom)->range(), QCPRange(0.0, 13.0));
    EXPECT_EQ(panel->axis(QCPAxis::atBottom)->label(), "Tray");
    EXPECT_EQ(panel->axis(QCPAxis::atLeft)->label(), "x or y (EtOH)");
    EXPECT_EQ(panel->axis(QCPAxis::atLeft)->range(), QCPRange(0.0, 1.0));
    auto* temperature = panel->axis(QCPAxis::atRight);
    EXPECT_TRUE(temperature->visible());
    EXPECT_EQ(temperature->label(), QString::fromUtf8("Temperature (°C)"));
    // The upper end follows the hottest tray plus 2 degrees, while the lower end stays at 0.
    EXPECT_DOUBLE_EQ(temperature->range().upper,
                     *std::max_element(result.TT.begin(), result.TT.end()) + 2.0);
    EXPECT_EQ(temperature->range().lower, 0.0);

    auto* inset = panel->insetLayout();
    std::vector<std::pair<Qt::Alignment, std::vector<QString>>> legends;
    // The inset layout may hold other elements, so the cast picks out the legends. The alignment
    // is looked up with i, the element's index in the layout, which need not be the legend's
    // position in the collected list.
    for (int i = 0; i < inset->elementCount(); ++i)
        if (auto* legend = qobject_cast<QCPLegend*>(inset->elementAt(i))) {
            std::vector<QString> names;
            for (int j = 0; j < legend->itemCount(); ++j)
                names.push_back(qobject_cast<QCPPlottableLegendItem*>(legend->item(j))->plottable()->name());
            legends.push_back({inset->insetAlignment(i), names});
        }
    ASSERT_EQ(legends.size(), 2u);
    // Each legend sits on the side of the axis its series use: compositions at the left,
    // temperature at the right.
    EXPECT_EQ(legends[0].first, Qt::AlignTop | Qt::AlignLeft);
    EXPECT_EQ(legends[0].second, (std::vector<QString>{"xEtOH", "yEtOH"}));
    EXPECT_EQ(legends[1].first, Qt::AlignBottom | Qt::AlignRight);
    EXPECT_EQ(legends[1].second, (std::vector<QString>{"Tray Temp"}));
}

TEST_F(FiguresTest, FigureTwoAddsTheControlAndMinimumRefluxLines)
{
    auto& f = *figures.figure2;
    ASSERT_EQ(f.axisRectCount(), 1);
    auto* panel = f.axisRect(0);
    // The first six colours match the stepping panels of the first figure; the last two belong to
    // the minimum reflux lines.
    expect_lines(f, panel,
                 {"#E69F00", "#000000", "#D55E00", "#0072B2", "#CC79A7", "#009E73", "#F0E442",
                  "#56B4E9"},
                 {});
    const auto curves = curves_of(f, panel);
    EXPECT_EQ(keys(curves[0]), result.xpe);
    // The stripping line starts from xB_op here, where the first figure uses xB.
    EXPECT_EQ(keys(curves[4]), (std::vector<double>{result.xB_op, result.xint[0]}));
    // Both minimum reflux lines end at the pinch point. This one starts where key and value are
    // both xD, a point on the diagonal.
    EXPECT_EQ(keys(curves[6]), (std::vector<double>{result.xD, result.xpinch}));
    EXPECT_EQ(values(curves[6]), (std::vector<double>{result.xD, result.ypinch}));
    EXPECT_EQ(keys(curves[7]), (std::vector<double>{result.xB_op, result.xpinch}));
    EXPECT_EQ(titles_of(f), std::vector<QString>{"McCabe-Thiele Diagram with Control Bot. Comp"});
    EXPECT_EQ(qobject_cast<QCPItemText*>(f.item(0))->font().pixelSize(),
              figure_style().font(figure_style().title_pt).pixelSize());
    auto* x = panel->axis(QCPAxis::atBottom);
    EXPECT_EQ(x->range(), QCPRange(0.0, 1.0));
    EXPECT_EQ(x->tickLengthIn(), 0) << "the style's outward ticks";
    EXPECT_FALSE(dashed(x->grid()->pen())) << "the style's solid grid";
}

TEST(Figures, OneStageMethanolColumn)
{
    // The smallest column: one tray gives the range 0 to 2 and a single point per curve. The
    // second system also shows that names, labels and the equilibrium curve follow the argument
    // and are not fixed to ethanol.
    const auto result = make_design_result(methanol_isopropanol, 1);
    auto figures = build_result_figures(methanol_isopropanol, result);
    auto* tray_panel = figures.figure1->axisRect(1);
    EXPECT_EQ(tray_panel->axis(QCPAxis::atBottom)->range(), QCPRange(0.0, 2.0));
    for (auto* curve : curves_of(*figures.figure1, tray_panel)) EXPECT_EQ(curve->dataCount(), 1);
    EXPECT_EQ(tray_panel->axis(QCPAxis::atLeft)->label(), "x or y (MeOH)");
    EXPECT_EQ(curves_of(*figures.figure1, tray_panel)[0]->name(), "xMeOH");
    // Index 3 is the equilibrium curve in the drawing order checked above, and its point 50 lies
    // at x = 0.5.
    const auto equilibrium = curves_of(*figures.figure2, figures.figure2->axisRect(0))[3];
    EXPECT_EQ(values(equilibrium)[50], EquilibriumXY(methanol_isopropanol, 0.5))
        << "the run's own system";
}

TEST(Figures, ResultWithoutProfilesIsRefusedWithAReason)
{
    DesignResult invalid = make_design_result(ethanol_water, 4);
    invalid.valid = false;
    EXPECT_THROW(build_result_figures(ethanol_water, invalid), std::invalid_argument);
    DesignResult ragged = make_design_result(ethanol_water, 4);
    // Leaves 3 temperatures for 4 trays while the result is still marked valid, so the refusal has
    // to come from comparing the profile lengths.
    ragged.TT.pop_back();
    try {
        build_result_figures(ethanol_water, ragged);
        // Reached only if nothing was thrown. The plain try block is used because the message is
        // examined too.
        ADD_FAILURE() << "a ragged tray profile was drawn";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("tray profile"), std::string::npos) << e.what();
    }
}

// Share of the pixels inside `area` that have `colour` (within a small tolerance, since
// edges are antialiased).
double share_of(const QImage& image, QRect area, QColor colour)
{
    int hits = 0;
    // Stepping by 2 in both directions looks at about a quarter of the pixels, which is enough for
    // a share.
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added first and the sum is then compared with 24,
            // adding 1 or 0 to hits. A grey that is 7 off in each channel (21) still counts; one
            // that is 8 off (24) does not.
            hits += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) < 24;
        }
    // Divides by the number of samples: a height of 5 gives rows 0, 2 and 4, which is (5 + 1) / 2
    // = 3.
    return hits / (((area.height() + 1) / 2.0) * ((area.width() + 1) / 2.0));
}

TEST_F(FiguresTest, PngFilesAre3600By1800At300DpiWithEveryPanelDrawn)
{
    testing::ScratchFolder folder("png");
    const auto file1 = folder.path() / "f1.png", file2 = folder.path() / "f2.png";
    // Fatal, since the checks below read the saved files back.
    ASSERT_TRUE(save_figure_png(*figures.figure1, file1).saved);
    ASSERT_TRUE(save_figure_png(*figures.figure2, file2).saved);

    for (const auto& file : {file1, file2}) {
        const QImage image(QString::fromStdString(file.string()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(3600, 1800));
        // PNG stores the resolution in dots per metre: 300 / 0.0254 is 11811.02, kept as the whole
        // number 11811.
        EXPECT_EQ(image.dotsPerMeterX(), 11811) << "300 dpi recorded";
        EXPECT_EQ(image.dotsPerMeterY(), 11811);
    }
    const QImage f1(QString::fromStdString(file1.string()));
    const struct {
        int panel;
        const char* colour;
    } drawn[] = {{0, "#0072B2"}, {0, "#E69F00"}, {1, "#E24A33"}, {1, "#348ABD"},
                 {1, "orange"},  {2, "#0072B2"}, {2, "#E69F00"}};
    for (const auto& d : drawn) {
        SCOPED_TRACE("panel " + std::to_string(d.panel) + " " + d.colour);
        const QRect on_screen = figures.figure1->axisRect(d.panel)->rect();
        // The file is 3 times the 1200 by 600 figure in each direction, so a panel starting at
        // (100, 50) on screen starts at (300, 150) in the image.
        const QRect area(on_screen.topLeft() * 3, on_screen.size() * 3);
        // The background must fill a good part of the panel, whereas a thin line covers very
        // little of it, hence the far lower limit for the series.
        EXPECT_GT(share_of(f1, area, QColor("#E5E5E5")), 0.3) << "the panel is there";
        EXPECT_GT(share_of(f1, area, QColor(d.colour)), 0.001) << "the series is visible";
    }
    const QImage f2(QString::fromStdString(file2.string()));
    const QRect panel(figures.figure2->axisRect(0)->rect().topLeft() * 3,
                      figures.figure2->axisRect(0)->rect().size() * 3);
    // The limit is half that of the first figure: the share of a line of fixed width shrinks as
    // its panel grows, and this figure has a single panel.
    for (const char* colour : {"#E69F00", "#F0E442", "#56B4E9", "#CC79A7"})
        EXPECT_GT(share_of(f2, panel, QColor(colour)), 0.0005) << colour;
}

} // namespace
} // namespace fractonix
