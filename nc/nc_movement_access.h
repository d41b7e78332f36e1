#pragma once
// The few movement-record fields the NC writer reads beyond position, flags and feed
// factor, in one place so that the writer follows the record as it grows.

#include "toolpath/core/tc_movement_base_data.h"

#include <cstdint>

namespace kelvora {

// The grey value (0 .. 255) of a bitmap laser movement; full power for a record without one.
template <class Movement>
std::uint8_t ncMovementFraction(const Movement& m)
{
    if constexpr (requires { m.fractionByte(); })
        return m.fractionByte();
    else
        return 255;
}

} // namespace kelvora
