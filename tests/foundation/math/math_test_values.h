#pragma once
// Values shared by the maths tests.

#include <limits>

namespace kelvora::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace kelvora::test
