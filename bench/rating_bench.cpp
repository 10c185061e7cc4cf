// Rating an existing column beside the design it comes from: `./build/bench/rating_bench`.
#include "design/cal_design.h"
#include "design/column_rating.h"
#include "design/design_review.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <thread>

using namespace fractonix;

namespace {

const DesignResult& default_design()
{
    static const DesignResult d = [] {
        std::ostream dropped(nullptr);
        return Cal_Design(DesignSettings{}, dropped);
    }();
    return d;
}

void BM_Cal_Design_default(benchmark::State& state)
{
    const DesignSettings s;
    std::ostream dropped(nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(Cal_Design(s, dropped));
}

// The default design's own column: 24 stages, the feed where its profile crosses, its D.
void BM_rate_column_default(benchmark::State& state)
{
    const DesignResult& d = default_design();
    const ColumnRating column{d.Na, FTray_profile(d), d.D};
    for (auto _ : state) benchmark::DoNotOptimize(rate_column(DesignSettings{}, column));
}

// What the best feed stage is compared with: the 24 ratings one after the other.
void BM_rate_column_every_feed_stage_serial(benchmark::State& state)
{
    const DesignResult& d = default_design();
    for (auto _ : state)
        for (int k = 1; k <= d.Na; ++k)
            benchmark::DoNotOptimize(rate_column(DesignSettings{}, {d.Na, k, d.D}));
}

void BM_best_feed_stage_default(benchmark::State& state)
{
    const DesignResult& d = default_design();
    for (auto _ : state) benchmark::DoNotOptimize(best_feed_stage(DesignSettings{}, d.Na, d.D));
    state.counters["ratings"] = d.Na;
    state.counters["cores"] = std::thread::hardware_concurrency();
}

} // namespace

BENCHMARK(BM_Cal_Design_default)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_rate_column_default)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_rate_column_every_feed_stage_serial)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_best_feed_stage_default)->Unit(benchmark::kMillisecond)->UseRealTime();
