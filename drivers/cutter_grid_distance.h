#pragma once
// The Z-grid spacing a calculation derives from a wanted distance: the cutter's width (widened
// by the skin on both sides) divided into an odd number of equal cells, so that the cutter's
// centre falls on a node.

namespace kelvora {

class Cutter;

// width divided by the smallest odd n for which width / n does not exceed value (within 1e-6).
// A value or width of 0 or less comes back unchanged: there is nothing to divide.
double oddDivision(double width, double value);

// The spacing for value on cutter, with the skin allowance on both sides of its largest
// diameter. A negative skin that leaves the widened cutter no wider than value gives the
// smaller of the diameter and value.
double gridDistance(const Cutter& cutter, double value, double skin);

} // namespace kelvora
