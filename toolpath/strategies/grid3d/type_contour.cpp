#include "toolpath/strategies/grid3d/type_contour.h"

#include "toolpath/strategies/grid/grid_kernel_stamper.h"
#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"

#include <algorithm>
#include <utility>
#include <vector>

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

std::uint64_t TypeContour::estimatedMemoryUse(int rows) const
{
    const EstimateFigures f = estimateFigures(rows);
    const std::uint64_t sizes = 3 * (std::uint64_t(std::max(f.rows, 0)) + std::uint64_t(std::max(f.columns, 0)));
    const std::uint64_t divisor = std::uint64_t(std::max(f.pointStep, 1)) * std::uint64_t(std::max(f.pathStep, 1));
    // The contours' movements along the grid's sides, and the level marks of each point while
    // they are traced.
    const std::uint64_t points = std::uint64_t(std::max(f.rows, 0)) * std::uint64_t(std::max(f.columns, 0)) / divisor;
    return calculationBaseMemory() + sizes / divisor * 144 * f.layers + points * 16;
}

namespace {

// The floor cells joined to the grid's edge through floor cells (axis neighbours): a floor
// region walled in by the model is left out, so no contour runs round its inside.
void keepFloorReachedFromTheEdge(const BitBooleanArray2D& floor, BitBooleanArray2D& out)
{
    const int rows = floor.getNumRows(), columns = floor.getNumColumns();
    BitBooleanArray2D reached;
    reached.resize(rows, columns, false);
    std::vector<std::pair<int, int>> open;
    auto reach = [&](int r, int c) {
        if (r < 0 || c < 0 || r >= rows || c >= columns || reached.get(r, c) || !floor.get(r, c))
            return;
        reached.setBit(r, c);
        open.emplace_back(r, c);
    };
    for (int r = 0; r < rows; ++r) {
        reach(r, 0);
        reach(r, columns - 1);
    }
    for (int c = 0; c < columns; ++c) {
        reach(0, c);
        reach(rows - 1, c);
    }
    while (!open.empty()) {
        const auto [r, c] = open.back();
        open.pop_back();
        reach(r - 1, c);
        reach(r + 1, c);
        reach(r, c - 1);
        reach(r, c + 1);
    }
    out = std::move(reached);
}

} // namespace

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
    if (options().contourIgnoreEnclosed) {
        keepFloorReachedFromTheEdge(*contourMask, floorCells);
        contourMask = &floorCells;
    }
    BitBooleanArray2D work;
    work.resize(rows, columns, false);
    LevelMasks masks;
    masks.traceSource = &work;
    masks.model = const_cast<BitBooleanArray2D*>(contourMask);
    if (const BitBooleanArray2D* area = options().skipMasks[1]; area && area->any())
        masks.outsideArea = area;
    return buildContourLayers([&](TCLayerGridContour& layer) { layer.buildContourLevel(floorHeight()); }, masks);
}

} // namespace kelvora::toolpath
