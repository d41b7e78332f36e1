#pragma once
// Angle factors of the drawing code.

#include <numbers>

namespace kelvora {

inline constexpr double kDegToRad = std::numbers::pi / 180.0;

} // namespace kelvora
