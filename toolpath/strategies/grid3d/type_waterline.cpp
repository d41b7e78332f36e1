/*
 * Prepares the masks and the height step for slicing the part level by level; the slices
 * themselves are built by buildWaterlineLevels of each contour layer. buildLayers allocates the
 * work grids, marks the floor cells and hands them over through LevelMasks. waterlineStep gives
 * the distance between levels, and estimatedPathLength works from the operation's depth and the
 * grid size before any slice exists.
 */
#include "toolpath/strategies/grid3d/type_waterline.h"

#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"

#include "toolpath/strategies/grid/grid_kernel_stamper.h"
#include "toolpath/strategies/grid/level.h"

#include "model/operation/operation.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

double TypeWaterline::estimatedPathLength(const EstimateFigures& f, double) const
{
    const auto* op = dynamic_cast<const Operation*>(operation());
    const double distance = op ? op->waterlineDistance() : 0.0;
    const double depth = op ? op->effectiveAreaTop() - op->effectiveAreaBottom() : 0.0;
    // A depth of 10 at distance 3 counts as 4 slices. Without a positive distance and depth one
    // slice is assumed, and the upper bound keeps a tiny distance from inflating the estimate.
    const double slices = distance > 0.0 && depth > 0.0 ? std::min(std::ceil(depth / distance), 1e6) : 1.0;
    return slices * 2.0 * double(std::max(f.rows, 0) + std::max(f.columns, 0)) * std::max(f.cellMm, 0.0);
}

void TypeWaterline::initCalculation(const PipelineSettings& settings)
{
    TypeBaseSquareGridContour::initCalculation(settings);
    m_bottomUp = strategyByte() == WaterlineBottomUp;
}

double TypeWaterline::waterlineStep() const
{
    const double d = layerStep();
    const double s = std::min(options().waterlineDistanceMm, d);
    // A depth of 10 with a step of 3 gives ceil(3.33) = 4 steps of 2.5, so the levels divide the
    // layer evenly. The zero test protects the division.
    if (childCount() > 1 && useRoughingLayers() && s != 0.0)
        return d / std::ceil(d / s);
    return s;
}

bool TypeWaterline::insertsReference() const
{
    return options().ambientLevelMethod == 2 && (options().skipAmbientMethod == 0 || options().skipAmbientMethod == 1);
}

int TypeWaterline::buildLayers()
{
    const StrategyOptions& o = options();
    const BitBooleanArray2D* ambient = o.skipMasks[0];
    const bool anySkipped = ambient && ambient->any();
    // the work grids of every level: the floor (cells at or below it), a cleared trace source,
    // two fill grids when horizontal areas are filled, and four the levels fill themselves
    const int rows = std::max(m_gridRows, 0);
    const int columns = std::max(m_gridColumns, 0);
    BitBooleanArray2D floorCells, traceSource, previousLevel, savedLevel, area, level, work, secondWork;
    floorCells.resize(rows, columns, false);
    // Without a height grid the floor mask stays clear, so no cell counts as floor.
    if (zGrid())
        GridStamper(&floorCells).markAtOrBelow(*zGrid(), floorHeight(), true, 0.0001);
    traceSource.resize(rows, columns, false);
    if (o.waterlineFillHorizontal) {
        previousLevel.resize(rows, columns, false);
        savedLevel.resize(rows, columns, false);
    }
    for (BitBooleanArray2D* grid : {&area, &level, &work, &secondWork})
        grid->resize(rows, columns, false);
    // The masks point at the local grids above, so they are valid only until this method returns.
    // Optional entries are null when their mask has no set cell or horizontal filling is off.
    LevelMasks masks;
    masks.excluded = anySkipped ? const_cast<BitBooleanArray2D*>(ambient) : nullptr;
    masks.traceSource = &traceSource;
    masks.model = &floorCells;
    masks.area = &area;
    masks.level = &level;
    masks.previousLevel = o.waterlineFillHorizontal ? &previousLevel : nullptr;
    masks.savedLevel = o.waterlineFillHorizontal ? &savedLevel : nullptr;
    masks.work = &work;
    masks.secondWork = &secondWork;
    masks.outsideArea = o.skipMasks[1] && o.skipMasks[1]->any() ? o.skipMasks[1] : nullptr;
    return buildContourLayers(
        [&](TCLayerGridContour& layer) {
            layer.buildWaterlineLevels(floorHeight(), o.waterlineFillHorizontal, o.waterlineFillHorizontalUseGeometryZ,
                                       insertsReference());
        },
        masks);
}

} // namespace kelvora::toolpath
