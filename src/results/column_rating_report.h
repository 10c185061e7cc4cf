#pragma once

#include "design/column_rating.h"
#include "design/design_result.h"
#include "design/design_settings.h"
#include "design/parallel_jobs.h"

#include <functional>
#include <iosfwd>
#include <optional>

namespace fractonix {

//! A column to rate: with its feed on `column.feed_stage`, or with `best_feed` on each of its
//! stages in turn. With `best_feed` a feed stage of 0 stands for none given.
struct RatingRequest {
    ColumnRating column;
    bool best_feed = false;
};

//! The rated column and, when the best feed stage was searched, every stage's distillate.
struct RatingReport {
    DesignResult column; //!< `valid` false with a reason when nothing could be rated
    std::optional<BestFeed> best;
};

//! Rates the request, as the desktop window and the command line both do. A request that
//! `rating_problem` refuses (also a given feed stage beside `best_feed`) throws InputError with
//! its reason before any stepping; so do the settings' own faults. The best-feed search honours
//! `control`; each stage's efficiency of a single rating goes to `diagnostics` when given.
RatingReport rate_request(const DesignSettings& settings, const RatingRequest& request,
                          const StudyControl& control = {}, std::ostream* diagnostics = nullptr);

//! What rates a request: `rate_request`, or a stand-in of the same contract.
using RatingFunction =
    std::function<RatingReport(const DesignSettings&, const RatingRequest&, const StudyControl&)>;

//! The page's own column rated, and the design it came from.
struct PageColumnRating {
    DesignResult design;
    RatingReport rating;
};

//! Rates the column of `last` when it is a valid design of the page, else of the settings
//! designed anew: its Na, the stage where its profile crosses the feed, and its D. An invalid
//! design leaves the rating invalid with a reason that says so.
PageColumnRating rate_page_column(const DesignSettings& settings,
                                  const std::optional<DesignResult>& last,
                                  const RatingFunction& rate);

} // namespace fractonix
