#include "design/design_review.h"

#include "design/column_stages.h"
#include "design/property_ranges.h"
#include "equilibrium/vle.h"
#include "numeric/number_text.h"
#include "properties/binary_system.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace fractonix {

namespace {

// Significant digits enough to tell `value` from `other` in the sentence (0.01002 is not
// "0.01"), starting at three.
std::string distinct_text(double value, double other)
{
    for (int digits = 3; digits < 17; ++digits) {
        const std::string a = fmt::format("{:.{}g}", value, digits);
        if (a != fmt::format("{:.{}g}", other, digits)) return a;
    }
    return numeric::format_shortest(value);
}

bool reaches_target(const BinarySystem& sys, const DesignSettings& s, const DesignResult& r, int Na)
{
    const BottomsSolution b =
        solve_bottoms(sys, r.xB_op, r.xD, r.F, r.zF, r.q, s.R, Na, nullptr, s.Eo_user);
    return bottoms_converged(b.xB, b.xB_check) && b.xB <= r.xB_op * (1.0 + bottoms_target_margin);
}

ReviewFinding bottoms_finding(const DesignResult& r, const std::optional<int>& needed,
                              TraysSearch search)
{
    std::string text = fmt::format("With {} stages the bottoms reach {} {} mole fraction, above the "
                                   "target {}",
                                   r.Na, distinct_text(r.xB, r.xB_op), r.MVC,
                                   numeric::format_shortest(r.xB_op));
    if (needed)
        text += fmt::format("; {} stages reach it.", *needed);
    else if (search == TraysSearch::run)
        text += fmt::format("; more than {} stages would be needed to reach it.",
                            max_trays_to_target);
    else
        text += ".";
    return {"bottoms_target_missed", "warning", std::move(text)};
}

ReviewFinding feed_stage_finding(int FTray, int FTray_from_profile)
{
    return {"feed_stage_differs", "warning",
            fmt::format("The stage-by-stage profile crosses the feed at stage {}; the "
                        "feed-location correlation gives stage {}. The compositions shown assume "
                        "the feed at stage {}.",
                        FTray_from_profile, FTray, FTray_from_profile)};
}

// The q formula heats a liquid from TF to its bubble point; above that point it reads as the
// share of a pressurised liquid that flashes as it enters, never as a vapour feed.
std::optional<ReviewFinding> feed_temperature_finding(const BinarySystem& sys,
                                                      const DesignSettings& s,
                                                      const DesignResult& r)
{
    const double TbF_C = bubble_point_from_75C(sys, r.zF);
    if (!(s.TF > TbF_C)) return std::nullopt;
    const double TdF_C = EquilibriumYX(sys, r.zF)[0];
    const std::string dew =
        s.TF >= TdF_C ? fmt::format(" and at or above its dew point {:.1f} °C", TdF_C) : "";
    const std::string flash = r.q > 0.0 ? "partly flashes on entry" : "flashes completely on entry";
    return ReviewFinding{
        "feed_above_bubble_point", "note",
        fmt::format("The feed at {} °C is above its bubble point {:.1f} °C{} at 760 mmHg; "
                    "q = {:.3f} treats it as a liquid under pressure that {}.",
                    s.TF, TbF_C, dew, r.q, flash)};
}

// Every shown efficiency says which it is; the tables keep their layout, so the review says it.
std::optional<ReviewFinding> efficiency_finding(const DesignSettings& s)
{
    if (!s.Eo_user) return std::nullopt;
    return ReviewFinding{"efficiency_set", "note",
                         fmt::format("Tray efficiency set to {}; the correlation was not used.",
                                     numeric::format_shortest(*s.Eo_user))};
}

} // namespace

std::vector<std::string> review_texts(const DesignReview& review)
{
    std::vector<std::string> texts;
    for (const ReviewFinding& f : review.findings) texts.push_back(f.text);
    return texts;
}

int FTray_profile(const DesignResult& r)
{
    for (int k = 1; k <= r.Na; ++k) {
        const std::size_t i = 2 * static_cast<std::size_t>(k) - 1;
        if (i < r.xp.size() && r.xp[i] <= r.xint[0]) return k;
    }
    return r.Na;
}

bool misses_bottoms_target(const DesignResult& r)
{
    return r.xB > r.xB_op * (1.0 + bottoms_target_margin);
}

std::optional<int> trays_to_target(const DesignSettings& s, const DesignResult& r)
{
    if (!misses_bottoms_target(r)) return std::nullopt;
    const BinarySystem& sys = system_by_id(s.system);
    // Gallop up from Na until a count reaches the target, then bisect: the answer is always one
    // above a count that was seen to miss, so Na' − 1 is confirmed without assuming more.
    int missing = r.Na;
    int reaching = 0;
    for (int step = 1; missing < max_trays_to_target; step *= 2) {
        const int trial = std::min(missing + step, max_trays_to_target);
        if (reaches_target(sys, s, r, trial)) {
            reaching = trial;
            break;
        }
        missing = trial;
    }
    if (reaching == 0) return std::nullopt;
    while (reaching - missing > 1) {
        const int middle = missing + (reaching - missing) / 2;
        (reaches_target(sys, s, r, middle) ? reaching : missing) = middle;
    }
    return reaching;
}

DesignReview review_design(const DesignSettings& s, const DesignResult& r, TraysSearch search)
{
    DesignReview review;
    if (!r.valid) return review;
    const BinarySystem& sys = system_by_id(s.system);

    review.FTray_profile = FTray_profile(r);
    review.bottoms_target_missed = misses_bottoms_target(r);
    if (review.bottoms_target_missed) {
        if (search == TraysSearch::run) review.trays_to_target = trays_to_target(s, r);
        review.findings.push_back(bottoms_finding(r, review.trays_to_target, search));
    }
    if (std::abs(review.FTray_profile - r.FTray) > 1)
        review.findings.push_back(feed_stage_finding(r.FTray, review.FTray_profile));
    if (auto note = feed_temperature_finding(sys, s, r)) review.findings.push_back(*note);
    if (auto note = efficiency_finding(s)) review.findings.push_back(*note);
    if (auto note = property_range_finding(sys, s, r)) review.findings.push_back(*note);
    return review;
}

DesignReview review_rated_column(const DesignSettings& s, const DesignResult& r)
{
    DesignReview review;
    if (!r.valid) return review;
    review.FTray_profile = FTray_profile(r);
    if (std::abs(review.FTray_profile - r.FTray) > 1)
        review.findings.push_back(
            {"feed_stage_off_profile", "warning",
             fmt::format("The feed enters on stage {}, but the liquid crosses the operating-line "
                         "intersection at stage {}; a feed nearer that stage usually gives a "
                         "richer distillate.",
                         r.FTray, review.FTray_profile)});
    if (auto note = feed_temperature_finding(system_by_id(s.system), s, r))
        review.findings.push_back(*note);
    if (auto note = efficiency_finding(s)) review.findings.push_back(*note);
    return review;
}

} // namespace fractonix
