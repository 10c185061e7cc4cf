#include "numeric/root_finder.h"

#include <cminpack.h>

#include <exception>
#include <limits>

namespace fractonix::numeric::detail {

namespace {

struct CallbackContext {
    ResidualCallback residual;
    void* context;
    std::exception_ptr failure;
};

// An exception must not unwind through MINPACK's C frames: the adapter keeps it, asks hybrd to
// stop (a negative flag), and the solve rethrows it once hybrd has returned.
int hybrd_adapter(void* p, int /*n*/, const double* x, double* fvec, int /*iflag*/)
{
    auto* ctx = static_cast<CallbackContext*>(p);
    try {
        ctx->residual(ctx->context, x, fvec);
    } catch (...) {
        ctx->failure = std::current_exception();
        return -1;
    }
    return 0;
}

} // namespace

void hybrd_solve(int n, double* x, ResidualCallback residual, void* context, SolveReport* report)
{
    constexpr int max_n = 2;
    constexpr double xtol = 1.49012e-08;
    const int maxfev = 200 * (n + 1);
    const int ml = n - 1;
    const int mu = n - 1;
    const double epsfcn = std::numeric_limits<double>::epsilon();
    constexpr int mode = 1; // hybrd scales the variables internally
    constexpr double factor = 100.0;
    constexpr int nprint = 0;

    double fvec[max_n];
    double diag[max_n];
    double fjac[max_n * max_n];
    double r[max_n * (max_n + 1) / 2];
    double qtf[max_n];
    double wa1[max_n], wa2[max_n], wa3[max_n], wa4[max_n];
    int nfev = 0;

    CallbackContext ctx{residual, context, nullptr};
    const int info = hybrd(hybrd_adapter, &ctx, n, x, fvec, xtol, maxfev, ml, mu, epsfcn, diag,
                           mode, factor, nprint, &nfev, fjac, n, r, n * (n + 1) / 2, qtf, wa1,
                           wa2, wa3, wa4);
    if (ctx.failure) std::rethrow_exception(ctx.failure);
    if (report) {
        report->info = info;
        report->evaluations = nfev;
        for (int i = 0; i < n; ++i) report->residuals[static_cast<std::size_t>(i)] = fvec[i];
    }
}

} // namespace fractonix::numeric::detail
