#pragma once
// The tolerances tests compare doubles with where the result is exact but for round-off: a few
// double operations on values of everyday size (up to some thousands) stay well within 1e-9 of
// an independent computation, and a real fault (a wrong formula, a lost offset, a swapped axis)
// misses by far more. A test whose result is only as good as a sampling, a stored float or
// the decimals a field shows keeps a tolerance of its own, named after that contract.

namespace kelvora::test {

inline constexpr double kExactLengthTol = 1e-9; // mm
inline constexpr double kExactAreaTol = 1e-9;   // mm^2
inline constexpr double kExactAngleTol = 1e-9;  // degrees or radians, as the value compared
inline constexpr double kExactPixelTol = 1e-9;  // view pixels
// Numbers without a unit of their own: factors, matrix entries, slopes, percentages, a value
// rounded to a number format.
inline constexpr double kExactNumberTol = 1e-9;
// A number typed into a dialog's field, stored and shown again: the fields keep it as typed.
inline constexpr double kTypedNumberTol = 1e-9;

} // namespace kelvora::test
