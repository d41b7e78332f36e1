#pragma once
// The strategies the default job tests machine with: one of each kind, and block and parallel
// on turned grids.

#include "default_project_fixture.h"

#include "model/operation/operation.h"

#include <functional>

namespace kelvora::test {

struct JobStrategy {
    const char* name;
    StrategyType type;
    // degrees the square grid is turned by; its rows then run on past the block's corners in the
    // air, beyond the sides that the check allows an unturned grid's cuts
    double parallelAngle = 0.0;
};

inline constexpr JobStrategy kJobStrategies[] = {
    {"parallel", ParallelX},
    {"crosswise", CrosswiseXY},
    {"block", BlockOutsideIn},
    {"circular", CircularOutsideIn},
    {"radial", RadialClockwise},
    {"offset", OffsetOutsideIn},
    {"waterline", WaterlineTopDown},
    {"contour", ContourOnly},
    // the square grid turned, so that its rows cross the edges at other angles
    {"block at 61 degrees", BlockOutsideIn, 61.0},
    {"parallel at 27 degrees", ParallelX, 27.0},
};

// What sets the strategy on an operation, for cuttersAs.
inline std::function<void(Operation&)> strategyAs(const JobStrategy& strategy)
{
    return [&strategy](Operation& op) {
        op.setStrategy(strategy.type);
        op.setSquareStrategyParallelAngle(strategy.parallelAngle);
    };
}

// The checks of a job with the strategy: an unturned grid's cuts stay within the block's sides.
inline JobChecks checksFor(const JobStrategy& strategy)
{
    return {.machineMoves = false, .block = strategy.parallelAngle == 0.0};
}

} // namespace kelvora::test
