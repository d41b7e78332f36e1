#pragma once
// How much material a program's cutting moves leave on the part: over each square cell of the
// plane that the cutter's centre crosses, the lowest pass there against the exact drop-cutter at
// that point. A path that follows the drop height at its grid's nodes stands at a point of a cut
// no higher than the highest exact drop within reach of it:
// - a point of a cut lies at most a diagonal of the grid step from the higher of the cut's two
//   nodes (neighbouring nodes of a row, a ring, a ray or a traced line are no farther apart);
// - the grid's tip height at a node is the exact drop somewhere at most one grid step from the
//   node along each axis, a diagonal step in the plane (a CAD cell holds its highest point
//   wherever it lies in the cell, a cutter cell the profile at its point nearest the axis: about
//   two thirds of a step on average; grid_tests' DropCutterGrid.NodesStandOnTheExactDropWithinOneStep);
// so a cell's lowest pass may stand above the exact drop there by as much as the drop rises
// within two diagonal steps of it: the surface's own slope over that reach, never more (and
// for a rounded end, whose steep cuts are lifted over its tip's arc, that arc's rise over the
// higher end of a diagonal step).

#include "default_project_fixture.h"

#include "support/drop_cutter_oracle.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvora::test {

struct LowestPassReport {
    int cells = 0;             // cells crossed over the mesh
    int overBound = 0;         // of them whose lowest pass stands higher than its bound
    double p99 = 0.0;          // mm the lowest pass stands above the exact drop, 99th percentile
    double max = 0.0;          // and the most
    double p99OverBound = 0.0; // mm above each cell's bound (negative: within), 99th percentile
    double maxOverBound = 0.0; // and the most
    std::string worst;         // the cells farthest over their bound, a line each
};

// cuts: the program's moves' ends (mesh frame), each move from cuts[k - 1] to cuts[k] a cut where
// feed[k]; block: the part's block, whose cells are measured (beside it, and above its top, a
// feed move cuts nothing); its bottom less the cutter's rim is the lowest the program goes.
// measured: whether the strategy's paths reach over the whole cell from (x0, y0) to (x1, y1)
// (empty: every cell in the block).
using CellReached = std::function<bool(double x0, double y0, double x1, double y1)>;
LowestPassReport lowestPasses(const std::vector<Point3D>& cuts, const std::vector<bool>& feed,
                              const BucketedFacets& index, const OracleCutter& cutter, double gridStep,
                              const Box3D& block, const CellReached& measured = {});

} // namespace kelvora::test
