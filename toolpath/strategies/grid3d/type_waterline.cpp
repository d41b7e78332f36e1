#include "toolpath/strategies/grid3d/type_waterline.h"

#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"

#include "model/operation.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

void TypeWaterline::initCalculation(const PipelineSettings& settings)
{
    TypeBaseSquareGridContour::initCalculation(settings);
    m_bottomUp = strategyByte() == WaterlineBottomUp;
}

double TypeWaterline::waterlineStep() const
{
    const double d = layerStep();
    const double s = std::min(options().waterlineDistanceMm, d);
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
    bool anySkipped = false;
    for (int r = 0; ambient && !anySkipped && r < ambient->getNumRows(); ++r)
        for (int c = 0; c < ambient->getNumColumns(); ++c)
            if (ambient->get(r, c)) {
                anySkipped = true;
                break;
            }
    return buildContourLayers(
        [&](TCLayerGridContour& layer) {
            layer.buildWaterlineLevels(floorHeight(), o.waterlineFillHorizontal,
                                       o.waterlineFillHorizontalUseGeometryZ, insertsReference());
        },
        anySkipped ? ambient : nullptr);
}

} // namespace kelvora::toolpath
