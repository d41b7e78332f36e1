#pragma once
// How far a straight move between two neighbouring grid nodes may pass under the drop height
// between them, judged from the nodes on either side; step corners, a ball's bend corners and
// slanted traces ask it.

namespace kelvora::toolpath {

// mm: a straight move between nodes that may dip more than this under the drop height is held
// up (a corner, the cell's highest node). For an even bend the bound below reaches it where the
// second difference of the heights reaches 0.01 mm.
constexpr double kChordDipAllowance = 0.005;

// The most a straight move from node a to node b passes under the drop height between them.
// riseAtB: the line through the node before a and a itself, carried on to b, stands this far
// above b; riseAtA: the line through the node after b and b, carried back to a, above a. Where
// both are positive the drop height bends down between the nodes, and one kink there dips under
// the straight move by riseAtA riseAtB / (riseAtA + riseAtB) (half of equal rises, midway).
// Where only one is, the bend may be a step (a flat end's rim reaching an edge) next to a node,
// and the move passes under it by up to that rise. A side not known is NaN: the other's rise
// alone counts.
inline double chordDipBound(double riseAtA, double riseAtB)
{
    if (riseAtA > 0.0 && riseAtB > 0.0)
        return riseAtA * riseAtB / (riseAtA + riseAtB);
    double dip = 0.0;
    if (riseAtA > dip)
        dip = riseAtA;
    if (riseAtB > dip)
        dip = riseAtB;
    return dip;
}

} // namespace kelvora::toolpath
