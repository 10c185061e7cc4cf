#include "design/reflux_study.h"

#include "design/cal_design.h"
#include "design/controlling_rmin.h"
#include "design/design_review.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <ostream>
#include <thread>

namespace fractonix {

namespace {

std::size_t worker_count(std::size_t jobs)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min(cores, jobs);
}

} // namespace

double study_minimum_reflux(const DesignSettings& s)
{
    return controlling_rmin(s).Rmin;
}

std::vector<DesignResult> designs_at(const DesignSettings& settings, const std::vector<double>& R,
                                     const StudyControl& control)
{
    std::vector<DesignResult> results(R.size());
    std::atomic<std::size_t> next{0}, done{0};
    std::exception_ptr failure;
    std::mutex failure_mutex;
    auto stopped = [&] { return control.cancel && control.cancel->load(); };

    // Each worker takes the next undone point, so a slow design near the minimum does not hold
    // back a worker that was handed a fixed share.
    auto work = [&] {
        // Cal_Design writes its diagnostics as it goes; a stream per thread keeps them apart.
        // A stream without a buffer drops what it is given.
        std::ostream diagnostics(nullptr);
        DesignSettings s = settings;
        for (std::size_t i = next++; i < R.size() && !stopped(); i = next++) {
            s.R = R[i];
            try {
                results[i] = Cal_Design(s, diagnostics);
            } catch (...) {
                const std::lock_guard lock(failure_mutex);
                if (!failure) failure = std::current_exception();
                next = R.size();
                return;
            }
            const std::size_t finished = ++done;
            if (control.progress) control.progress(finished, R.size());
        }
    };

    std::vector<std::thread> workers;
    const std::size_t helpers = worker_count(R.size());
    for (std::size_t t = 1; t < helpers; ++t) workers.emplace_back(work);
    work(); // the calling thread takes its share too
    for (std::thread& w : workers) w.join();
    if (failure) std::rethrow_exception(failure);
    return results;
}

RefluxStudyRow study_row(const DesignResult& d, double R, double Rmin)
{
    RefluxStudyRow row;
    row.R = R;
    if (std::isfinite(Rmin) && Rmin > 0.0) row.R_over_Rmin = R / Rmin;
    row.valid = d.valid;
    row.invalid_reason = d.invalid_reason;
    row.Nequil = d.Nequil;
    row.Na = d.Na;
    row.Eo = d.Eo;
    row.xB = d.xB;
    row.D = d.D;
    row.B = d.B;
    if (d.valid) {
        row.FTray = d.FTray;
        row.Dplate_max = d.Dplate_max;
        row.Qc = d.Qc;
        row.Qr = d.Qr;
    }
    return row;
}

std::vector<RefluxStudyRow> reflux_study(const DesignSettings& settings, const RefluxGrid& grid,
                                         const StudyControl& control)
{
    const std::vector<DesignResult> designs = designs_at(settings, grid.R, control);
    std::vector<RefluxStudyRow> rows;
    rows.reserve(designs.size());
    DesignSettings at = settings;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        rows.push_back(study_row(designs[i], grid.R[i], grid.Rmin));
        at.R = grid.R[i];
        // The check alone: a stage-count search at every point would multiply the study's cost.
        for (const ReviewFinding& f : review_design(at, designs[i], TraysSearch::skip).findings)
            rows.back().review.push_back(f.code);
    }
    return rows;
}

} // namespace fractonix
