#pragma once
// The units of the numbers in NC text: coordinates in millimetres or inch, angles in degrees
// or radians. Driver files and the dialog's ids hold their numbers.

#include "foundation/core/enum_codes.h"
#include "foundation/core/feed_units.h"

#include <cstdint>

namespace kelvora {

enum class CoordinateUnit : std::int32_t {
    Millimetre = 0,
    Inch = 1,
};

enum class AngleUnit : std::int32_t {
    Degree = 0,
    Radian = 1,
};

template <>
struct EnumCodes<CoordinateUnit> {
    static constexpr CoordinateUnit last = CoordinateUnit::Inch;
};

template <>
struct EnumCodes<AngleUnit> {
    static constexpr AngleUnit last = AngleUnit::Radian;
};

} // namespace kelvora
