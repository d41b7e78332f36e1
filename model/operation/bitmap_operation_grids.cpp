// The bitmap operation's grid hooks: each forwards to its grid fills in model/calc, which run on
// the operation's grid pipeline. Kept apart from bitmap_operation.cpp so that the operation's own
// file does not include the fills, which include it.

#include "grid/operation_zgrid.h"
#include "model/calc/bitmap_grid_fills.h"
#include "model/operation/bitmap_operation.h"

namespace kelvora {

int BitmapOperation::calculateGrids(IProgress* progress, bool zGridOnly)
{
    return BitmapGridFills(*this).calculateGrids(progress, zGridOnly);
}

GridResult BitmapOperation::fillRelief(IProgress* progress, int progressStart, int progressEnd)
{
    return fillRelief(*operationZGrid(), progress, progressStart, progressEnd);
}

GridResult BitmapOperation::fillRelief(OperationZGrid& grid, IProgress* progress, int progressStart, int progressEnd)
{
    return BitmapGridFills(*this).fillRelief(grid, progress, progressStart, progressEnd);
}

int BitmapOperation::fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor)
{
    return BitmapGridFills(*this).fillRotaryGrids(progress, zGridOnly, factor);
}

GridResult BitmapOperation::fillReliefFacets(OperationZGrid& grid, IProgress* progress, int progressStart,
                                             int progressEnd)
{
    return BitmapGridFills(*this).fillReliefFacets(grid, progress, progressStart, progressEnd);
}

int BitmapOperation::fillBitmapGrid(IProgress* progress, double)
{
    return BitmapGridFills(*this).fillBitmapGrid(progress);
}

int BitmapOperation::fillBitmapGridRows(IProgress*, int row)
{
    BitmapGridFills(*this).fillBitmapGridRows(row);
    return 0;
}

} // namespace kelvora
