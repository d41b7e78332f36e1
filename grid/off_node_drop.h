#pragma once
// The drop-cutter's tip height at a position between the nodes of a CAD grid, from the same
// cells the nodes take theirs from: a straight move between two nodes may pass under the drop
// height between them (a ball rolling over an edge), and a move that must not asks for a
// position there.

#include "grid/number_arrays.h"

namespace kelvora {

class CutterZGrid;

// The tip height at (row, column), fractional array indices of cad, over the CAD cells and
// the cutter's cells (the cutter's centre cell over the position). Each pair of a quarter of a
// CAD cell and a quarter of a cutter cell whose offsets from the position overlap adds the
// mesh's highest point over the CAD quarter (no higher than its cell) and the cutter's highest
// over its quarter; halfway between nodes the quarters line up as at a node, elsewhere a CAD
// quarter pairs with the two cutter quarters it straddles. Without quarter cells the cells
// stand for their quarters, and a CAD cell whose quarters all lie below it (raised after the
// fill) keeps its height. So the height is never below the exact tip height less the cutter
// cells' allowance. CAD cells outside the grid are left out, as the drop-cutter does. Pairs
// that cannot stand above floor are passed over: floor where the height stands no higher (where
// the caller keeps the higher of the two), NO_VALUE by default where no pair reaches the grid.
double dropOffNode(const DoubleArray2D& cad, const CutterZGrid& cutter, double row, double column,
                   double floor = NO_VALUE);

} // namespace kelvora
