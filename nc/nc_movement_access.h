#pragma once
// The few movement-record fields the NC writer reads beyond position, flags and feed
// factor, in one place so that the writer follows the record as it grows.

#include "toolpath/core/tc_movement_base_data.h"

#include <cstdint>

namespace kelvora {

// The grey value (0 .. 255) of a bitmap laser movement.
inline std::uint8_t ncMovementFraction(const toolpath::TCMovementBaseData& m)
{
    return m.fractionByte();
}

} // namespace kelvora
