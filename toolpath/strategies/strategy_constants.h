#pragma once
// Constants shared by the strategies' files.

#include <numbers>

namespace kelvora::toolpath {

inline constexpr double kPi = std::numbers::pi;

} // namespace kelvora::toolpath
