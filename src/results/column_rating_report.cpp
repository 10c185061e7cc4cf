#include "results/column_rating_report.h"

#include "design/cal_design.h"
#include "design/design_review.h"
#include "numeric/errors.h"

#include <ostream>

namespace fractonix {

RatingReport rate_request(const DesignSettings& settings, const RatingRequest& request,
                          const StudyControl& control, std::ostream* diagnostics)
{
    const ColumnRating& column = request.column;
    // A search needs no feed stage, but one that is given must still be one of the column's.
    const ColumnRating checked{column.Na,
                               request.best_feed && column.feed_stage == 0 ? 1 : column.feed_stage,
                               column.D};
    if (const std::string problem = rating_problem(settings, checked); !problem.empty())
        throw InputError("rating", problem);

    RatingReport report;
    if (!request.best_feed) {
        report.column = rate_column(settings, column, diagnostics);
        return report;
    }
    report.best = best_feed_stage(settings, column.Na, column.D, control);
    report.column = report.best->column;
    if (report.best->feed_stage == 0 && report.column.invalid_reason.empty())
        report.column.invalid_reason = "no feed stage gives a column whose balance closes";
    return report;
}

PageColumnRating rate_page_column(const DesignSettings& settings,
                                  const std::optional<DesignResult>& last,
                                  const RatingFunction& rate)
{
    PageColumnRating page;
    if (last && last->valid) {
        page.design = *last;
    } else {
        std::ostream dropped(nullptr);
        page.design = Cal_Design(settings, dropped);
    }
    if (!page.design.valid) {
        page.rating.column.invalid_reason = "the page's design is not valid (" +
                                            page.design.invalid_reason +
                                            "); set the column by hand";
        return page;
    }
    page.rating = rate(settings, {{page.design.Na, FTray_profile(page.design), page.design.D}},
                       StudyControl{});
    return page;
}

} // namespace fractonix
