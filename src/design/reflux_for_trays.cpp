#include "design/reflux_for_trays.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace fractonix {

namespace {

// Ratios are handled as whole thousandths so every candidate is exactly on the grid and its
// text has at most three decimals.
using Milli = long;

constexpr int scan_points = 12;
constexpr Milli k_page_min = 500, k_page_max = 5000;

double ratio_of(Milli k) { return static_cast<double>(k) / 1000.0; }

bool fits(const DesignResult& d, int trays) { return d.valid && d.Na <= trays; }

// Scan points from k_low to the page's maximum, crowded near the minimum like a study's grid.
std::vector<Milli> scan_grid(double Rmin, Milli k_low)
{
    std::vector<Milli> k;
    for (double R : reflux_grid(Rmin, ratio_of(k_low), R_page_max, scan_points).R) {
        const Milli m = std::clamp<Milli>(std::lround(R * 1000.0), k_low, k_page_max);
        if (k.empty() || m > k.back()) k.push_back(m);
    }
    return k;
}

struct Evaluated {
    std::vector<Milli> k;
    std::vector<DesignResult> designs;
};

Evaluated evaluate(const DesignSettings& s, std::vector<Milli> k, const StudyControl& control,
                   int& designs_run)
{
    std::vector<double> R;
    for (Milli m : k) R.push_back(ratio_of(m));
    designs_run += static_cast<int>(k.size());
    return {std::move(k), designs_at(s, R, {nullptr, control.cancel})};
}

bool stopped(const StudyControl& control) { return control.cancel && control.cancel->load(); }

} // namespace

TraysFit reflux_for_trays(const DesignSettings& settings, int trays, const StudyControl& control)
{
    TraysFit fit;
    fit.trays = trays;
    fit.Rmin = study_minimum_reflux(settings);
    // The smallest thousandth strictly above the minimum, where the lines no longer pinch.
    const Milli k_low = std::isfinite(fit.Rmin)
                            ? std::max(k_page_min, static_cast<Milli>(std::floor(fit.Rmin * 1000.0)) + 1)
                            : k_page_max + 1;
    if (k_low > k_page_max) {
        fit.design = evaluate(settings, {k_page_max}, control, fit.designs_run).designs.front();
        return fit;
    }

    const Evaluated scan = evaluate(settings, scan_grid(fit.Rmin, k_low), control, fit.designs_run);
    fit.cancelled = stopped(control);
    const auto first = std::find_if(scan.designs.begin(), scan.designs.end(),
                                    [&](const DesignResult& d) { return fits(d, trays); });
    if (fit.cancelled || first == scan.designs.end()) {
        fit.design = scan.designs.back();
        return fit;
    }
    std::size_t j = static_cast<std::size_t>(first - scan.designs.begin());
    Milli hi = scan.k[j];
    DesignResult best = *first;
    // Below the first scan point lies nothing but the pinch; else the point before it fails.
    Milli lo = j == 0 ? k_low - 1 : scan.k[j - 1];

    // Each round tries as many evenly spread interior points as there are cores, keeps the
    // first that fits as the new upper end and the one before it as the new lower end.
    const Milli per_round = std::max(1u, std::thread::hardware_concurrency());
    while (hi - lo > 1 && !stopped(control)) {
        std::vector<Milli> k;
        for (Milli i = 1; i <= per_round; ++i) {
            const Milli m = lo + (hi - lo) * i / (per_round + 1);
            if (m > lo && m < hi && (k.empty() || m > k.back())) k.push_back(m);
        }
        const Evaluated round = evaluate(settings, std::move(k), control, fit.designs_run);
        Milli new_lo = lo;
        bool narrowed = false;
        for (std::size_t i = 0; i < round.k.size() && !narrowed; ++i) {
            if (fits(round.designs[i], trays)) {
                hi = round.k[i];
                best = round.designs[i];
                narrowed = true;
            } else {
                new_lo = round.k[i];
            }
        }
        lo = new_lo;
    }
    fit.cancelled = stopped(control);
    fit.found = !fit.cancelled;
    fit.R = ratio_of(hi);
    fit.design = std::move(best);
    return fit;
}

} // namespace fractonix
