#pragma once
// The strategies the default job tests machine with, one of each kind (parallel, crosswise,
// block, circular, radial, offset, waterline, contour, and block and parallel on turned grids),
// and the sharp-edged parts they machine.

#include "default_project_fixture.h"

#include "model/operation/operation.h"

#include <cctype>
#include <functional>
#include <string>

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

// What picks the strategy on an operation (cuttersAs' more).
inline std::function<void(Operation&)> strategyOf(const JobStrategy& strategy)
{
    return [&strategy](Operation& op) {
        op.setStrategy(strategy.type);
        op.setSquareStrategyParallelAngle(strategy.parallelAngle);
    };
}

// A test's name from the part's and the cutter's: their letters and digits.
inline std::string caseName(const std::string& part, const std::string& cutter)
{
    std::string name;
    for (const char c : part + " " + cutter)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

// Parts whose walls meet their tops at sharp edges that line up with no grid.
inline constexpr DataMesh kSharpEdgedMeshes[] = {
    {"slotted plate", "toolpath/strategies/data/sweep/slots.stl"},
    {"bosses and grooves", "toolpath/strategies/data/sweep/bosses.stl"},
    // the same drawn smaller in the plane: its edges cross the rings and traced paths elsewhere
    {"small bosses and grooves", "toolpath/strategies/data/sweep/small_bosses.stl"},
};

} // namespace kelvora::test
