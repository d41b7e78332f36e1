#include "toolpath/strategies/grid3d/type_contour.h"

#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"

#include <algorithm>

namespace kelvora::toolpath {

void TypeContour::initCalculation(const PipelineSettings& settings)
{
    TypeBaseSquareGridContour::initCalculation(settings);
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
    return buildContourLayers([&](TCLayerGridContour& layer) { layer.buildContourLevel(floorHeight()); },
                              options().skipMasks[2]);
}

} // namespace kelvora::toolpath
