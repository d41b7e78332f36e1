#pragma once
// The inch factors of the geometry readers and writers.

namespace kelvora {

// Millimetres per inch.
inline constexpr double kInch = 25.4;
// Inches per millimetre.
inline constexpr double kPerInch = 0.03937007874015748;

} // namespace kelvora
