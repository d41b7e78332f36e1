#pragma once
// How closely the tests of calculated programs check moves against the exact drop-cutter.

namespace kelvora::test {

inline constexpr double kGougeTol = 0.005; // mm below the exact drop-cutter (the program's three decimals)
inline constexpr double kSampleStep = 0.1; // mm between the points checked along a move

} // namespace kelvora::test
