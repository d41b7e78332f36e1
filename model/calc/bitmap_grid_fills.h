#pragma once
// The bitmap operation's grid fills, apart from the document: the relief sampled or rasterised
// into a grid (alone, or as a depth laid onto the geometry), the rotary rows over the unrolled
// relief, the polar rows' relief and laser powers, and the flattening a laser needs. They run on
// the operation's grid pipeline and its calculation state; the bitmap operation's grid hooks
// forward here, and the relief's pixels and the laser grids stay the operation's.

#include "grid/grid_result.h"

namespace kelvora {

class BitmapOperation;
class IProgress;
class OperationGridPipeline;
class OperationZGrid;
struct OperationCalcState;

class BitmapGridFills {
public:
    // operation outlives the fills.
    explicit BitmapGridFills(BitmapOperation& operation);

    // The start flags the relief changes (what it fills from, whether tabs and the helix
    // count), then the pipeline's driver.
    int calculateGrids(IProgress* progress, bool zGridOnly);
    // The relief sampled straight into grid.
    GridResult fillRelief(OperationZGrid& grid, IProgress* progress, int progressStart, int progressEnd);
    // The relief rasterised from its triangles, for grids turned against the picture.
    GridResult fillReliefFacets(OperationZGrid& grid, IProgress* progress, int progressStart, int progressEnd);
    // The relief into the operation grid as triangles or samples (with projection laid onto the
    // geometry's), then the laser powers: 0, or 1 when cancelled.
    int fillBitmapGrid(IProgress* progress);
    // Round and rotary rows: the relief laid onto row grid row.
    void fillBitmapGridRows(int row);
    // Rotary parts: the whole relief wrapped round the turn, then the drop-cutter row by row;
    // under a projection the part's rows with the relief laid onto each.
    int fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor);

private:
    int fillProjectedRotaryGrids(IProgress* progress, bool zGridOnly, double factor);
    // Rotary rows: the drop-cutter over the unrolled relief, one angle step at a time.
    int fillRotaryInterRows(IProgress* progress, int progressStart, int progressEnd);
    // Adds the relief's depths onto the geometry in the operation grid, never below the floor.
    void projectRelief(const OperationZGrid& relief);
    // A laser burns at the surface: the grid keeps no depth below the relief's lowest Z, and
    // none at all on the virtual scale.
    void flattenForLaser(OperationZGrid& grid) const;
    // Round rows: the projected relief laid onto the row, and the row's laser powers.
    void roundRowRelief(int row, OperationZGrid& rowGrid, bool projecting);
    // Rotary rows under a projection: the relief's angle steps around the row added onto it.
    void addRotaryRowRelief(int row, OperationZGrid& rowGrid);

    BitmapOperation& m_op;
    OperationGridPipeline& m_pipeline;
    OperationCalcState& m_state;
};

} // namespace kelvora
