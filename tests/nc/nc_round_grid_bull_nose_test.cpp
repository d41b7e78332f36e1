// A bull nose between the rays of round grids: over a pin narrower than its flat, its drop
// height stands level across the flat and falls along its corner's arc, where a ball of the
// corner's radius would already have fallen off the pin. On a grid as coarse as half the
// cutter, two nodes of a ring or a ray straddle the level stretch, and only the drop of the
// bull nose's own end between them keeps the cut above the pin.

#include "default_project_fixture.h"
#include "job_cutters.h"

#include "support/test_env.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

TEST_F(NcDefaultProject, BullNoseKeepsItsFlatOverPinsBetweenRoundGridNodes)
{
    const std::vector<Facet> facets = readBinaryStl(dataPath("nc/data/pins/pins.stl"));
    ASSERT_GT(facets.size(), 100u);
    struct Case {
        const char* name;
        StrategyType strategy;
        double grid; // mm between the rings or rays and along them
    };
    // treated as a ball of its corner's radius, or with no drop between the nodes, the circular
    // one cut 0.43 mm into a pin
    const Case cases[] = {
        {"circular", CircularOutsideIn, 3.0},
        {"radial", RadialClockwise, 3.0},
    };
    const JobCutter& bullNose = kJobCutters[2];
    ASSERT_EQ(bullNose.type, CutterType::BallNoseFlatTip);
    const std::string folder = makeTempDir("nc_round_grid_bull_nose");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Cutter> cutter;
        const DefaultJobCheck check =
            machineAndCheck(facets, folder + "/" + c.name + ".nc",
                            cuttersAs(bullNose, c.grid, cutter, [&c](Operation& op) { op.setStrategy(c.strategy); }),
                            {.machineMoves = false});
        ASSERT_TRUE(check.ran);
        EXPECT_GT(check.points, 1000);
        expectAboveTheMeshWithinTheBlock(check);
    }
}

} // namespace
} // namespace kelvora::test
