#pragma once
// Powers with small whole exponents, x^2 to x^32, bit for bit what std::pow
// gives, at the cost of a few multiplications.
//
// The power is carried to about twice the precision of a double in pairs
// hi + lo (exact products: a fused multiply-add where the processor has
// one, else Dekker's splitting), so the true power is known to lie
// within |lo| of hi, the double nearest it. The C library's pow is within
// 0.54 units in the last place of the true value (glibc's bound for its
// pow, tighter for moderate results): where the true power lies closer than
// 0.45 units to hi (0.48 for moderate results), every other double is
// farther away than pow can err, and pow must return hi. Near a halfway
// point, where pow may round either way (it does for about one square in a
// thousand), and at powers of two, where the units change, pow itself is
// called. The arithmetic must not be contracted into fused multiply-adds:
// the library builds with -ffp-contract=off.

#include <bit>
#include <cmath>
#include <cstdint>

namespace curvessa {

inline constexpr int kSmallestWholePower = 2;
inline constexpr int kLargestWholePower = 32;

// std::pow(x, n) for n from kSmallestWholePower to kLargestWholePower.
double wholePower(double x, int n);
// The same with Dekker's products, as a processor without a fused
// multiply-add computes it (wholePower picks one of the two).
double wholePowerBySplitting(double x, int n);

// Whether the processor has a fused multiply-add.
bool fusedMultiplyAddAvailable();

namespace whole_power_detail {

// hi + lo; |lo| at most half a unit of hi.
struct Pair {
    double hi;
    double lo;
};

// a = hi + lo with hi of 26 significant bits.
[[gnu::always_inline]] inline Pair split(double a)
{
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a × b exactly, while nothing overflows or underflows.
template <bool kFused>
[[gnu::always_inline]] inline Pair twoProduct(double a, double b)
{
    const double p = a * b;
    if constexpr (kFused) {
        return {p, __builtin_fma(a, b, -p)};
    } else {
        const Pair x = split(a);
        const Pair y = split(b);
        return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
    }
}

// hi + lo renormalised, for |hi| >= |lo|.
[[gnu::always_inline]] inline Pair normalised(double hi, double lo)
{
    const double s = hi + lo;
    return {s, lo - (s - hi)};
}

template <bool kFused>
[[gnu::always_inline]] inline Pair times(Pair a, double b)
{
    const Pair p = twoProduct<kFused>(a.hi, b);
    return normalised(p.hi, p.lo + a.lo * b);
}

template <bool kFused>
[[gnu::always_inline]] inline Pair squared(Pair a)
{
    const Pair p = twoProduct<kFused>(a.hi, a.hi);
    return normalised(p.hi, p.lo + 2.0 * a.hi * a.lo);
}

// |x|^n, left to right over the bits of n.
template <bool kFused>
[[gnu::always_inline]] inline Pair magnitudePower(double x, int n)
{
    const double a = std::fabs(x);
    Pair r = twoProduct<kFused>(a, a);
    // The commonest, straight.
    if (n == 2) return r;
    if (n == 3) return times<kFused>(r, a);
    if (n == 4) return squared<kFused>(r);
    int bit = std::bit_width(static_cast<unsigned>(n)) - 2;
    if ((n >> bit) & 1) r = times<kFused>(r, a);
    while (--bit >= 0) {
        r = squared<kFused>(r);
        if ((n >> bit) & 1) r = times<kFused>(r, a);
    }
    return r;
}

// Whether |x|^k stays within 2^-960 .. 2^990 for every k up to n, where
// every product above is exact: x normal and n × its binary exponent in range.
inline bool inExactRange(double x, int n)
{
    const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF);
    const int e = biased - 1023;  // 2^e <= |x| < 2^(e+1)
    return biased != 0 && biased != 0x7FF && n * e >= -960 && n * (e + 1) <= 990;
}

// Whether hi is surely what pow returns: not a power of two, where the
// units change, and the true value close enough to hi that every other
// double lies farther away than pow's error allows. Its error is at most
// 0.511 units plus 3.2e-5 units for each power of two of |ln result| / ln 2
// (its log is good to 1.5 × 2^-68 and its exp to 0.511 units): within 0.52
// for results up to 2^±64, 0.55 beyond.
inline bool surelyNearest(Pair r)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(r.hi);
    constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
    if ((bits & kMantissa) == 0) return false;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);  // at least 63 within the exact range
    const double unit = std::bit_cast<double>(static_cast<std::uint64_t>(exponent - 52) << 52);
    const bool moderate = exponent >= 1023 - 64 && exponent <= 1023 + 64;
    return std::fabs(r.lo) < (moderate ? 0.48 : 0.45) * unit;
}

template <bool kFused>
[[gnu::always_inline]] inline double wholePowerWith(double x, int n)
{
    if (inExactRange(x, n)) {
        const Pair r = magnitudePower<kFused>(x, n);
        if (surelyNearest(r)) return (x < 0.0 && (n & 1)) ? -r.hi : r.hi;
    }
    return std::pow(x, static_cast<double>(n));
}

}  // namespace whole_power_detail

// The whole exponent n from kSmallestWholePower to kLargestWholePower that
// equals the value, or 0.
inline int smallWholeExponent(double exponent)
{
    if (!(exponent >= kSmallestWholePower && exponent <= kLargestWholePower)) return 0;
    const int n = static_cast<int>(exponent);
    return n == exponent ? n : 0;
}

// std::pow(x, y), quicker for small whole y.
inline double libraryPower(double x, double y)
{
    const int n = smallWholeExponent(y);
    return n != 0 ? wholePower(x, n) : std::pow(x, y);
}

}  // namespace curvessa
