#pragma once

#include <array>
#include <cstddef>

namespace fractonix::numeric {

//! What the solver did. The two original systems at 760 mmHg take the returned estimate
//! whatever happened; every other equilibrium solve checks `info` and its residuals.
struct SolveReport {
    int info = 0;       //!< MINPACK hybrd termination code (1 = converged within xtol)
    int evaluations = 0;
    std::array<double, 2> residuals{}; //!< at the returned estimate; the first n are used

    bool converged() const { return info == 1; }
};

namespace detail {
using ResidualCallback = void (*)(void* context, const double* x, double* residual);
void hybrd_solve(int n, double* x, ResidualCallback residual, void* context, SolveReport* report);
} // namespace detail

//! Powell's hybrid method (MINPACK hybrd) with a forward-difference Jacobian and the classic
//! defaults: xtol 1.49012e-08, maxfev 200·(n+1), ml = mu = n−1, epsfcn = machine epsilon,
//! mode 1, factor 100. Returns the last estimate, converged or not. An exception thrown by the
//! residual stops the solve and reaches the caller.
template <std::size_t N, class Residual>
std::array<double, N> solve(Residual&& residual, std::array<double, N> start,
                            SolveReport* report = nullptr)
{
    static_assert(N >= 1 && N <= 2, "the design needs one- and two-variable systems only");
    auto call = [](void* context, const double* x, double* out) {
        auto& f = *static_cast<std::remove_reference_t<Residual>*>(context);
        std::array<double, N> xs{};
        for (std::size_t i = 0; i < N; ++i) xs[i] = x[i];
        const std::array<double, N> r = f(xs);
        for (std::size_t i = 0; i < N; ++i) out[i] = r[i];
    };
    detail::hybrd_solve(static_cast<int>(N), start.data(), call, &residual, report);
    return start;
}

//! One-variable form: the residual maps a double to a double.
template <class Residual>
double solve_scalar(Residual&& residual, double start, SolveReport* report = nullptr)
{
    auto vector_form = [&residual](const std::array<double, 1>& x) {
        return std::array<double, 1>{residual(x[0])};
    };
    return solve<1>(vector_form, {start}, report)[0];
}

} // namespace fractonix::numeric
