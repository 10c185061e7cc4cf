#include "design/column_rating.h"

#include "design/column_hardware.h"
#include "design/column_stages.h"
#include "design/design_checks.h"
#include "design/efficiency.h"
#include "design/feed_condition.h"
#include "design/operating_lines.h"
#include "design/tray_efficiency.h"
#include "equilibrium/azeotrope.h"
#include "equilibrium/vle.h"
#include "numeric/errors.h"
#include "numeric/number_text.h"
#include "properties/mixture.h"

#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace fractonix {

namespace {

std::string text(double v) { return numeric::format_shortest(v); }

// What every rating of one set of settings shares: the feed and the column's conditions.
struct RatingBasis {
    const BinarySystem* sys;
    double P_mmHg;
    std::string MVC;
    double zF, F, q, R;
    std::optional<double> Eo_user;
};

RatingBasis basis_of(const DesignSettings& s)
{
    const BinarySystem& sys = system_by_id(s.system);
    require_flow_unit("FRate_unit", s.FRate_unit);
    require_composition_basis("FComp_type", s.FComp_type);
    if (!Eo_user_accepted(s.Eo_user))
        throw InputError("rate_column", "the tray efficiency " + text(*s.Eo_user) +
                                            " is outside " + Eo_user_range_text());
    RatingBasis b{&sys, s.P_mmHg(), std::string(sys.MVC()), 0.0, 0.0, 0.0, s.R, s.Eo_user};
    const FeedState feed = feed_state(sys, s);
    b.zF = feed.zF;
    b.F = feed.F;
    b.q = feed.q;
    return b;
}

std::string problem_of(const RatingBasis& b, const ColumnRating& c)
{
    if (c.Na < 1) return "the column needs at least 1 stage; got " + std::to_string(c.Na);
    if (c.feed_stage < 1 || c.feed_stage > c.Na)
        return "the feed stage " + std::to_string(c.feed_stage) + " is outside 1-" +
               std::to_string(c.Na);
    if (!(c.D > 0.0)) return "the distillate flow must be above 0; got " + text(c.D) + " mol/s";
    if (!(c.D < b.F))
        return "the distillate flow " + text(c.D) + " mol/s is not below the feed flow " +
               text(b.F) + " mol/s";
    return {};
}

// One trial distillate xD: D fixes B, and the balance fixes the bottoms the column must reach.
struct Trial {
    double xB;
    SteppedColumn column;
};

Trial trial_at(const RatingBasis& b, const ColumnRating& c, double xD)
{
    const double B = b.F - c.D;
    const double xB = (b.F * b.zF - c.D * xD) / B;
    return {xB, SteppedColumn{xD, xB, b.R, operating_line_intersection(b.R, b.q, xD, b.zF),
                              section_flows(c.D, B, b.R, b.q, b.F), c.Na, c.feed_stage,
                              b.Eo_user}};
}

// The last stage's liquid minus the balance's bottoms: zero where the column and its
// balance agree.
double residual(const RatingBasis& b, const ColumnRating& c, double xD, StageProfile& profile,
                std::ostream* diagnostics)
{
    const Trial t = trial_at(b, c, xD);
    return step_stages(*b.sys, b.P_mmHg, t.column, profile, diagnostics) - t.xB;
}

// xD lies above the feed, and below what the feed can supply (xB ≥ 0), pure component and an
// azeotrope, which no stage of rectification crosses.
std::array<double, 2> xD_range(const RatingBasis& b, const ColumnRating& c)
{
    double top = std::min(1.0, b.F * b.zF / c.D);
    if (const std::optional<double> az = azeotrope_x(*b.sys, b.P_mmHg)) top = std::min(top, *az);
    return {b.zF, top};
}

struct SolvedxD {
    std::optional<double> xD;
    std::string failure; //!< why there is none, naming the values
};

constexpr std::uintmax_t toms748_max_iterations = 60;
// Bits of xD the bracket is narrowed to: 1e-13 relative leaves the balance's residual far
// below what `bottoms_converged` asks, without chasing the last bits through rounding noise.
constexpr int toms748_bits = 44;
// Interior samples tried when the residual has the same sign at both ends of the range.
constexpr int bracket_samples = 8;

SolvedxD solve_xD(const RatingBasis& b, const ColumnRating& c)
{
    StageProfile scratch;
    const auto f = [&](double xD) { return residual(b, c, xD, scratch, nullptr); };
    const auto [lo, hi] = xD_range(b, c);
    if (!(lo < hi))
        return {std::nullopt, "no distillate richer than the feed (" + text(lo) +
                                  ") is possible below " + text(hi)};
    double a = lo, fa = f(lo), z = hi, fz = f(hi);
    const auto brackets = [](double f1, double f2) {
        return std::isfinite(f1) && std::isfinite(f2) && (f1 == 0.0 || f2 == 0.0 || (f1 < 0.0) != (f2 < 0.0));
    };
    if (!brackets(fa, fz)) {
        // The residual turns inside the range only in odd corners; a few samples find a
        // sign change there before the rating gives up.
        bool found = false;
        double x_prev = lo, f_prev = fa;
        for (int i = 1; i <= bracket_samples + 1 && !found; ++i) {
            const double x = lo + (hi - lo) * i / (bracket_samples + 1);
            const double fx = i == bracket_samples + 1 ? fz : f(x);
            if (brackets(f_prev, fx)) {
                a = x_prev, fa = f_prev, z = x, fz = fx;
                found = true;
            }
            x_prev = x;
            f_prev = fx;
        }
        if (!found)
            return {std::nullopt,
                    "no distillate composition between " + text(lo) + " and " + text(hi) +
                        " closes the balance of " + std::to_string(c.Na) +
                        " stages with the feed on stage " + std::to_string(c.feed_stage) +
                        " and D = " + text(c.D) + " mol/s (the last stage's liquid minus the "
                        "balance's bottoms is " + text(fa) + " and " + text(fz) + " at the ends)"};
    }
    if (fa == 0.0) return {a, {}};
    if (fz == 0.0) return {z, {}};
    std::uintmax_t iterations = toms748_max_iterations;
    const auto [x1, x2] = boost::math::tools::toms748_solve(
        f, a, z, fa, fz, boost::math::tools::eps_tolerance<double>(toms748_bits), iterations);
    const double xD = 0.5 * (x1 + x2);
    const double at_root = f(xD);
    // A sign change need not be a root: where a stage's vapour passes the azeotrope the
    // stepping jumps, and the bracket closes on the jump instead.
    if (bottoms_converged(trial_at(b, c, xD).xB, at_root)) return {xD, {}};
    return {std::nullopt,
            "no distillate composition closes the balance of " + std::to_string(c.Na) +
                " stages with the feed on stage " + std::to_string(c.feed_stage) + " and D = " +
                text(c.D) + " mol/s: the last stage's liquid minus the balance's bottoms " +
                (iterations >= toms748_max_iterations
                     ? "did not converge in " + std::to_string(toms748_max_iterations) + " steps"
                     : "changes sign without passing zero") +
                " near xD = " + text(xD) + " (residual " + text(at_root) + ")"};
}

DesignResult base_result(const RatingBasis& b, const ColumnRating& c)
{
    DesignResult r;
    r.MVC = b.MVC;
    r.zF = b.zF;
    r.F = b.F;
    r.q = b.q;
    r.Na = c.Na;
    r.D = c.D;
    r.B = b.F - c.D;
    r.Eo_set = b.Eo_user.has_value();
    return r;
}

// The profile, temperatures and hardware of the rated column, as a design completes its own.
void complete(const RatingBasis& b, const DesignSettings& s, const ColumnRating& c, double xD,
              DesignResult& r, std::ostream* diagnostics)
{
    const BinarySystem& sys = *b.sys;
    const double P_mmHg = b.P_mmHg;
    const Trial t = trial_at(b, c, xD);
    StageProfile profile;
    const double x_last = step_stages(sys, P_mmHg, t.column, profile, diagnostics);
    r.xD = xD;
    r.xB = t.xB;
    r.xB_check = std::fabs(x_last - t.xB);
    r.xint = profile.xint;
    r.xp = std::move(profile.xp);
    r.yp = std::move(profile.yp);
    r.L = t.column.flows.L;
    r.V = t.column.flows.V;
    r.Lb = t.column.flows.Lb;
    r.Vb = t.column.flows.Vb;
    // Stage 1 always sees the vapour xD, so its efficiency is the column's overall one, as in
    // a design.
    if (b.Eo_user) {
        r.Eo = *b.Eo_user;
    } else {
        const auto [T_star, x_star] = EquilibriumYX(sys, xD, P_mmHg);
        r.Eo = rectifying_efficiency(sys, P_mmHg, x_star, T_star, b.R);
    }

    const std::size_t n = static_cast<std::size_t>(c.Na);
    for (std::size_t k = 0; k < n; ++k) {
        r.xT.push_back(r.xp[2 * k + 1]);
        r.yT.push_back(r.yp[2 * k + 1]);
    }
    for (double x : r.xT) r.TT.push_back(BP(sys, x, P_mmHg));
    r.FTray = c.feed_stage;
    r.Dplate = Cal_Dplate(sys, P_mmHg, r.xT, r.yT, r.TT, r.FTray, r.Na, r.L, r.Lb, r.V, r.Vb,
                          std::vector<double>(n, s.TS_val), s.f1, s.f2);
    r.Dplate_max = design_plate_diameter(r.Dplate);
    r.Qc = condenser_duty(sys, r.TT.front(), r.xD, r.V);
    r.Qr = reboiler_duty(sys, P_mmHg, r.xB, r.Vb);
    const StageFlows flows = stage_flows(r.FTray, r.Na, r.L, r.Lb, r.V, r.Vb);
    r.Li = flows.Li;
    r.Vi = flows.Vi;
}

bool all_finite(const DesignResult& r)
{
    for (double v : {r.xD, r.xB, r.L, r.V, r.Lb, r.Vb, r.Eo, r.Dplate_max, r.Qc, r.Qr})
        if (!std::isfinite(v)) return false;
    for (const std::vector<double>* list : {&r.xT, &r.TT, &r.Dplate, &r.Li, &r.Vi})
        for (double v : *list)
            if (!std::isfinite(v)) return false;
    return true;
}

// The checks every rating passes before any stepping.
RatingBasis checked_basis(const DesignSettings& s, const ColumnRating& c)
{
    const RatingBasis b = basis_of(s);
    if (std::string problem = problem_of(b, c); !problem.empty())
        throw InputError("rating", problem);
    return b;
}

DesignResult rate(const RatingBasis& b, const DesignSettings& s, const ColumnRating& c,
                  std::ostream* diagnostics)
{
    DesignResult r = base_result(b, c);
    try {
        const SolvedxD solved = solve_xD(b, c);
        if (!solved.xD) {
            r.invalid_reason = solved.failure;
            return r;
        }
        complete(b, s, c, *solved.xD, r, diagnostics);
    } catch (const SolutionError& e) {
        r.invalid_reason = e.what();
        return r;
    }
    if (!bottoms_converged(r.xB, r.xB_check)) {
        r.invalid_reason = "the distillate composition did not converge (residual " +
                           text(r.xB_check) + " at xD = " + text(r.xD) + ")";
        return r;
    }
    if (!all_finite(r)) {
        r.invalid_reason = "the rated column gives a number that is not finite at xD = " + text(r.xD);
        return r;
    }
    if (std::string problem = critical_temperature_problem(*b.sys, r); !problem.empty()) {
        r.invalid_reason = problem;
        return r;
    }
    r.valid = true;
    return r;
}

} // namespace

std::string rating_problem(const DesignSettings& s, const ColumnRating& c)
{
    return problem_of(basis_of(s), c);
}

DesignResult rate_column(const DesignSettings& s, const ColumnRating& c, std::ostream* diagnostics)
{
    return rate(checked_basis(s, c), s, c, diagnostics);
}

BestFeed best_feed_stage(const DesignSettings& s, int Na, double D, const StudyControl& control)
{
    const RatingBasis b = checked_basis(s, {Na, 1, D});
    BestFeed best;
    best.xD_by_feed_stage.assign(static_cast<std::size_t>(std::max(Na, 0)), DesignResult::unset);
    // Only xD decides; the profile and hardware are worked out once, for the stage chosen.
    for_each_in_parallel(
        best.xD_by_feed_stage.size(),
        [&](std::size_t i) {
            try {
                const SolvedxD solved = solve_xD(b, {Na, static_cast<int>(i) + 1, D});
                if (solved.xD) best.xD_by_feed_stage[i] = *solved.xD;
            } catch (const SolutionError&) {
                // A stage whose rating does not converge stays NaN, as one without a root does.
            }
        },
        control);
    for (std::size_t i = 0; i < best.xD_by_feed_stage.size(); ++i) {
        const double xD = best.xD_by_feed_stage[i];
        if (std::isfinite(xD) && (best.feed_stage == 0 ||
                                  xD > best.xD_by_feed_stage[best.feed_stage - 1]))
            best.feed_stage = static_cast<int>(i) + 1;
    }
    if (best.feed_stage > 0) best.column = rate(b, s, {Na, best.feed_stage, D}, nullptr);
    return best;
}

} // namespace fractonix
