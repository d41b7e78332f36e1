#pragma once
// The cutters the default job tests machine with: the generated cutter's lengths and speeds in
// the shape of a flat end, a ball nose or a bull-nose, set on every operation of the part at a
// grid of their choosing.

#include "default_project_fixture.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvora::test {

struct JobCutter {
    const char* name;
    CutterType type;
    double tipDiameter; // mm; the bull-nose's flat tip
};

inline constexpr JobCutter kJobCutters[] = {
    {"flat", CutterType::Flat, 0.0},
    {"ball", CutterType::BallNose, 0.0},
    {"bull-nose", CutterType::BallNoseFlatTip, 2.0},
};

// Every operation of the part gets the generated cutter's lengths and speeds in the shape of
// kind (held by cutter), at the grid (toolpath distance and stepsize in mm; 0 keeps the
// operation's default, a ninth of the cutter's diameter), then whatever more the caller does to it
// (its strategy).
inline std::function<void(Part&)> cuttersAs(const JobCutter& kind, double grid, std::unique_ptr<Cutter>& cutter,
                                            std::function<void(Operation&)> more = {})
{
    return [&kind, grid, &cutter, more](Part& part) {
        cutter = std::make_unique<Cutter>(*part.firstOperation()->cutter());
        cutter->setTypeAndDimensions(kind.type, cutter->getFluteDiameter(), kind.tipDiameter, 0.0);
        for (int k = 0; k < part.numberOfOperations(); ++k) {
            auto* op = dynamic_cast<Operation*>(part.operation(k));
            ASSERT_NE(op, nullptr);
            op->setCutter(cutter.get(), false);
            if (grid > 0.0) {
                ASSERT_TRUE(op->setToolpathStepsizeDistance(grid, grid));
            }
            // Set again after more as a user sets it after picking the strategy (each lays its
            // grid out by its own rules); a strategy without paths (contour) refuses it and
            // keeps the one set before.
            if (more) {
                more(*op);
                if (grid > 0.0)
                    op->setToolpathStepsizeDistance(grid, grid);
            }
        }
    };
}

inline void expectAboveTheMeshWithinTheBlock(const DefaultJobCheck& check)
{
    EXPECT_EQ(check.low, 0) << "deepest " << check.deepest << " mm at " << check.deepestAt.x << " " << check.deepestAt.y
                            << " " << check.deepestAt.z << "\n"
                            << check.firstLow;
    EXPECT_EQ(check.outside, 0);
}

} // namespace kelvora::test
