#pragma once
// Values shared by the twister tests.

#include <numbers>

namespace kelvora::test {

inline constexpr double PI = std::numbers::pi;

} // namespace kelvora::test
