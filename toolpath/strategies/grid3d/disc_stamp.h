#pragma once
// A round kernel stamped along traced curves: every cell within the disc of the kernel's width
// around a curve cell gets its bit set. The offset strategy erodes its region with it, one
// toolpath distance per pass, until the grid kernels of region stamping take its place.

#include "grid/bit_array.h"

#include <vector>

namespace kelvora {
class GridCurve;
}

namespace kelvora::toolpath {

class DiscStamp {
public:
    // width: the disc's diameter in cells (odd widths centre on the cell; below 1 stamps nothing).
    explicit DiscStamp(int width);

    // Sets the disc's cells around every point of the curve; returns how many bits changed.
    long long stampAlong(BitBooleanArray2D& mask, const GridCurve& curve) const;

private:
    std::vector<std::pair<int, int>> m_offsets;
};

// Share of set bits, 0 to 1.
double coverage(const BitBooleanArray2D& mask);

} // namespace kelvora::toolpath
