// A bull nose between the rays of round grids: over a pin narrower than its flat, its drop
// height stands level across the flat and falls along its corner's arc, where a ball of the
// corner's radius would already have fallen off the pin. On a grid as coarse as half the
// cutter, two nodes of a ring or a ray straddle the level stretch, and only the drop of the
// bull nose's own end between them keeps the cut above the pin. A bull nose whose tip is wider
// than its flutes is a cap of a sphere of the tip's radius, cut off at the flutes: beside a
// pillar it reaches no farther than its flutes between the nodes either.

#include "default_project_fixture.h"
#include "job_cutters.h"

#include "nc_test_meshes.h"

#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <cmath>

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

// The 12 facets of the box from lo to hi, facing out.
void addBox(std::vector<Facet>& mesh, const Point3D& lo, const Point3D& hi)
{
    const Point3D c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                          {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& q : quads) {
        mesh.push_back(facetThrough(c[q[0]], c[q[1]], c[q[2]]));
        mesh.push_back(facetThrough(c[q[0]], c[q[2]], c[q[3]]));
    }
}

TEST_F(NcDefaultProject, AWideTippedBullNoseReachesNoFartherThanItsFlutesBetweenRoundGridNodes)
{
    // a plate 5 mm thick with a pillar 1 mm square and 10 mm high in its middle
    std::vector<Facet> facets;
    addBox(facets, {0, 0, 0}, {30, 30, 5});
    addBox(facets, {14.5, 14.5, 5}, {15.5, 15.5, 15});
    const JobCutter wideTip{"bull-nose with a 12 mm tip", CutterType::BallNoseFlatTip, 12.0};
    const double grid = 0.5;
    const std::string folder = makeTempDir("nc_wide_tip");
    for (const StrategyType strategy : {CircularOutsideIn, RadialClockwise}) {
        SCOPED_TRACE(int(strategy));
        std::unique_ptr<Cutter> cutter;
        const std::string path = folder + "/" + std::to_string(int(strategy)) + ".nc";
        const DefaultJobCheck check = machineAndCheck(
            facets, path, cuttersAs(wideTip, grid, cutter, [strategy](Operation& op) { op.setStrategy(strategy); }),
            {.machineMoves = false});
        ASSERT_TRUE(check.ran);
        expectAboveTheMeshWithinTheBlock(check);
        // Where the flutes' radius (3 mm) and a node's step keep off the pillar, the plate's top
        // is the drop, under the first layer's level: a whole sphere of the tip's 6 mm radius
        // would reach the pillar there, 5.6 mm above the plate and more.
        const double firstLevel = 15.0 - (cutter->getCuttingLength() - cutter->getBallHeight());
        ASSERT_GT(firstLevel, 5.0);
        const Rs274Program program = readWithRs274(path);
        int near = 0;
        for (std::size_t i = 1; i < program.moves.size(); ++i) {
            if (!program.moves[i].feed)
                continue;
            const Rs274Move& a = program.moves[i - 1];
            const Rs274Move& b = program.moves[i];
            for (int k = 0; k <= 10; ++k) {
                const double t = k / 10.0;
                // the mesh's frame: the program's origin is the block's minimum corner at its top
                const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
                const double z = a.z + (b.z - a.z) * t + 15.0;
                const double off =
                    std::hypot(std::max(std::fabs(x - 15.0) - 0.5, 0.0), std::max(std::fabs(y - 15.0) - 0.5, 0.0));
                if (off < 3.0 + 2.0 * grid || off > 5.5 || x < 0.0 || y < 0.0 || x > 30.0 || y > 30.0)
                    continue;
                ++near;
                ASSERT_LE(z, firstLevel + 0.01) << "at " << x << " " << y << " " << z << ", " << off << " mm beside";
            }
        }
        EXPECT_GT(near, 100);
    }
}

} // namespace
} // namespace kelvora::test
