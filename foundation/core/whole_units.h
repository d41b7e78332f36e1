#pragma once
// Machining lengths and times computed in floating point, held as whole units in a type that
// cannot overflow: a toolpath of a few kilobytes may describe circles of a hundred kilometres,
// whose time at a slow feed exceeds 32 bits of seconds many times over.

#include <cmath>
#include <cstdint>

namespace kelvora {

// The largest whole value kept: over 30 million years in seconds, 1e9 km in mm. Sums of a
// thousand of them still stay far inside 64 bits.
inline constexpr std::int64_t kLargestWholeUnits = 1'000'000'000'000'000;

// The value rounded up to a whole unit; 0 for a value that is not positive or not a number,
// kLargestWholeUnits for one beyond it.
inline std::int64_t wholeUnitsUp(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= double(kLargestWholeUnits))
        return kLargestWholeUnits;
    return static_cast<std::int64_t>(std::ceil(value));
}

} // namespace kelvora
