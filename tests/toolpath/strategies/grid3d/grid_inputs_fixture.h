#pragma once
// Strategy inputs over a synthetic grid of 1 mm cells for the plan and level tests. The cutting
// direction is given by its stored number, as the case tables write it.

#include "toolpath/core/grid_strategy_inputs.h"

#include "grid/number_arrays.h"

#include <memory>

namespace kelvora::test {

inline std::shared_ptr<toolpath::GridStrategyInputs> gridInputs(const DoubleArray2D& grid, int strategyType,
                                                                int mainStrategy, int direction, double topZ)
{
    auto in = std::make_shared<toolpath::GridStrategyInputs>();
    in->pipeline.grid = &grid;
    in->pipeline.feedRate = 1000.0;
    in->grid.strategyType = strategyType;
    in->grid.mainStrategy = mainStrategy;
    in->grid.cuttingDirection = enumFromCode<CuttingDirection>(direction).value();
    in->grid.areaTopZ = topZ;
    in->grid.freeMovementZ = topZ + 5.0;
    in->grid.linkZ = topZ + 3.0;
    in->grid.fluteDiameter = 6.0;
    in->options.gridMaxZ = topZ;
    return in;
}

} // namespace kelvora::test
