#pragma once
// Parallel pocketing: the region is cut into bands between equally spaced rows, each closed
// piece becomes a zig-zag curve, and the curves are chained band by band into continuous paths.

#include "foundation/clip/clipper.h"

#include <cstdint>
#include <vector>

namespace kelvora::toolpath {

enum class ZigZagMode {
    ZigZag = 0,         // passes alternate direction, connected along the pieces' sides
    OneWay = 1,         // every pass left to right
    OneWayReversed = 2, // every pass right to left
};

// Appends the machining paths of the region (closed integer paths; y is the row axis) at rows
// step apart (length units). noSide leaves out the side connections. False when the region
// has no points or the step is below 0.0001.
bool zigZagPaths(const clip::Paths64& region, clip::Paths64& out, double step, ZigZagMode mode, bool noSide);

namespace zigzag_detail {

// The pieces sorted into the bands between consecutive levels by the y of their first (else
// second) point; a piece outside every band is dropped. Compared at the full 64-bit width.
std::vector<clip::Paths64> assignPiecesToBands(const std::vector<std::int64_t>& levels, clip::Paths64& pieces);

} // namespace zigzag_detail

} // namespace kelvora::toolpath
