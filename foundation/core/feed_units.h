#pragma once
// The units a feed rate is given in: a distance per time. The postprocessor's feed settings
// and the user's display preference number them alike.

#include "foundation/core/enum_codes.h"

#include <cstdint>

namespace kelvora {

enum class FeedDistanceUnit : std::int32_t {
    Millimetre = 0,
    Centimetre = 1,
    Metre = 2,
    Inch = 3,
    Foot = 4,
};

enum class TimeUnit : std::int32_t {
    Second = 0,
    Minute = 1,
    Hour = 2,
    Millisecond = 3,
};

template <>
struct EnumCodes<FeedDistanceUnit> {
    static constexpr FeedDistanceUnit last = FeedDistanceUnit::Foot;
};

template <>
struct EnumCodes<TimeUnit> {
    static constexpr TimeUnit last = TimeUnit::Millisecond;
};

} // namespace kelvora
