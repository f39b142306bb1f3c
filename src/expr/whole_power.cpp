/*
 * Picks at run time between two builds of one power algorithm, with fused multiply-add or with
 * splitting.
 */
#include "expr/whole_power.h"

namespace curvessa {
namespace {

using whole_power_detail::wholePowerWith;

#if defined(__x86_64__) || defined(__i386__)
// The attribute allows the instruction in this function alone; call it only after the processor
// check, or it may stop on an illegal instruction.
[[gnu::target("fma")]] double wholePowerFused(double x, int n) { return wholePowerWith<true>(x, n); }
#endif

}  // namespace

double wholePowerBySplitting(double x, int n) { return wholePowerWith<false>(x, n); }

bool fusedMultiplyAddAvailable()
{
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once, on the first call.
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("fma") != 0;
    }();
    return available;
#else
    return false;
#endif
}

double wholePower(double x, int n)
{
#if defined(__x86_64__) || defined(__i386__)
    if (fusedMultiplyAddAvailable()) return wholePowerFused(x, n);
#endif
    return wholePowerBySplitting(x, n);
}

}  // namespace curvessa
