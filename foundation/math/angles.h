#pragma once
// Program-wide angle constants. They are derived from acos(-1) so every build agrees on the
// exact double; the program-wide tables that copy them are built after them.

#include <cmath>

namespace kelvora {

inline const double PI = std::acos(-1.0);
inline const double TWO_PI = PI * 2.0;
inline const double ONE_AND_HALF_PI = PI * 1.5;
inline const double HALF_PI = PI * 0.5;
inline const double EIGHTH_PI = PI * 0.125;
inline const double DEG_TO_RAD = PI / 180.0;
inline const double RAD_TO_DEG = 180.0 / PI;

} // namespace kelvora
