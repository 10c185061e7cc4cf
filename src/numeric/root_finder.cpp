#include "numeric/root_finder.h"

#include <cminpack.h>

#include <limits>

namespace fractonix::numeric::detail {

namespace {

struct CallbackContext {
    ResidualCallback residual;
    void* context;
};

int hybrd_adapter(void* p, int /*n*/, const double* x, double* fvec, int /*iflag*/)
{
    auto* ctx = static_cast<CallbackContext*>(p);
    ctx->residual(ctx->context, x, fvec);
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

    CallbackContext ctx{residual, context};
    const int info = hybrd(hybrd_adapter, &ctx, n, x, fvec, xtol, maxfev, ml, mu, epsfcn, diag,
                           mode, factor, nprint, &nfev, fjac, n, r, n * (n + 1) / 2, qtf, wa1,
                           wa2, wa3, wa4);
    if (report) {
        report->info = info;
        report->evaluations = nfev;
    }
}

} // namespace fractonix::numeric::detail
