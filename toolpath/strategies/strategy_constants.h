#pragma once
// Constants shared by the strategies' files.

namespace kelvora::toolpath {

inline constexpr double kPi = 3.14159265358979323846;

} // namespace kelvora::toolpath
