#pragma once
// Folding doubles into a 64-bit hash seed; boxes, matrices and saved curve selections
// hash their values through it, so the result must be defined for every double.

#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvora {

// The value in millionths, truncated toward zero. Values beyond the int64 range (the empty
// box's ±DBL_MAX, infinities) saturate and NaN gives 0: a plain cast would be undefined.
inline std::int64_t hashQuantize(double value)
{
    if (std::isnan(value))
        return 0;
    const double scaled = value * 1000000.0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (scaled >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (scaled <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(scaled);
}

inline void hashCombine(std::uint64_t& seed, double value)
{
    const auto v = static_cast<std::uint64_t>(hashQuantize(value));
    seed ^= v + 0x9e3779b9ULL + (seed << 6) + (seed >> 2);
}

} // namespace kelvora
