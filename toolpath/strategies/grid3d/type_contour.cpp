#include "toolpath/strategies/grid3d/type_contour.h"

#include "toolpath/strategies/grid/grid_kernel_stamper.h"
#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"

#include <algorithm>

namespace kelvora::toolpath {

void TypeContour::initCalculation(const PipelineSettings& settings)
{
    TypeBaseSquareGridContour::initCalculation(settings);
    // On a rotary part heights are radii. A full cylinder's bottom lies on its far side (minus
    // its radius), where no tip ever goes: the floor is never below the axis, so the contour
    // runs where the tool reaches the axis beside the part.
    if (isRotary())
        m_floorHeight = std::max(m_floorHeight, 0.0);
    const double floor = floorHeight();
    setLayerBand(std::max(layerTopZ(), floor), std::max(layerBottomZ(), floor), std::max(firstLayerUpperZ(), floor));
}

double TypeContour::depthOfCut() const
{
    return std::max(0.0, layerTopZ() - floorHeight());
}

std::uint64_t TypeContour::estimatedMemoryUse(int) const
{
    const std::uint64_t sizes = 3 * (std::uint64_t(std::max(m_gridRows, 0)) + std::uint64_t(std::max(m_gridColumns, 0)));
    const std::uint64_t divisor = std::max<std::uint64_t>(1, std::uint64_t(gridLinesPerStep()) * std::uint64_t(pathStep()));
    return sizes / divisor * 144;
}

int TypeContour::buildLayers()
{
    // the contour mask of the intermediate grid marks the cells at the floor; without one they
    // come from the heights
    const int rows = std::max(m_gridRows, 0);
    const int columns = std::max(m_gridColumns, 0);
    BitBooleanArray2D floorCells;
    const BitBooleanArray2D* contourMask = options().skipMasks[2];
    if (!contourMask || contourMask->getNumRows() != rows || contourMask->getNumColumns() != columns) {
        floorCells.resize(rows, columns, false);
        if (zGrid())
            GridStamper(&floorCells).markAtOrBelow(*zGrid(), floorHeight(), true, 0.0001);
        contourMask = &floorCells;
    }
    BitBooleanArray2D work;
    work.resize(rows, columns, false);
    LevelMasks masks;
    masks.traceSource = &work;
    masks.model = const_cast<BitBooleanArray2D*>(contourMask);
    return buildContourLayers([&](TCLayerGridContour& layer) { layer.buildContourLevel(floorHeight()); }, masks);
}

} // namespace kelvora::toolpath
