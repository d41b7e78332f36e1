// A V-bit and a ball-tipped cone on the round grids of the default job over thin walls: the tip
// rolls over a wall's top between two nodes of a ring or a ray, where its drop height kinks to a peak above the
// straight cut, and the cut asks the exact drop of the cone there. No point of any cutting move rs274 reads back lies
// more than 0.005 mm below the exact drop-cutter at a coarse grid.

#include "default_project_fixture.h"
#include "job_cutters.h"
#include "job_strategies.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include "support/test_env.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

class NcRoundGridCone : public NcDefaultProject {};

TEST_F(NcRoundGridCone, ConesStayAboveThinWallsBetweenRingAndRayNodes)
{
    const std::string folder = makeTempDir("nc_round_grid_cone");
    const std::vector<Facet> facets = readBinaryStl(dataPath("toolpath/strategies/data/sweep/walls.stl"));
    ASSERT_GT(facets.size(), 10u);
    // Without the drop between the nodes no case went under either: the round grid's nodes over
    // a cone stand well above its exact drop (here and on the slotted plate, the bosses and the
    // cone of the sweep, at grids from the default to 1.5 mm).
    const JobStrategy strategies[] = {{"circular", CircularOutsideIn}, {"radial", RadialClockwise}};
    struct Cone {
        const char* name;
        CutterType type;
        double tipDiameter; // mm
    };
    // the ball tip's nodes stood high enough too
    const Cone cones[] = {{"V-bit", CutterType::ConicalVBit, 0.0}, {"ball tip", CutterType::ConicalBallTip, 2.0}};
    for (const Cone& cone : cones)
        for (const JobStrategy& strategy : strategies) {
            SCOPED_TRACE(std::string(cone.name) + ", " + strategy.name);
            std::unique_ptr<Cutter> cutter;
            // the generated cutter's lengths and speeds as a 90 degree cone, at 1.5 mm
            auto prepare = [&](Part& part) {
                cutter = std::make_unique<Cutter>(*part.firstOperation()->cutter());
                cutter->setTypeAndDimensions(cone.type, cutter->getFluteDiameter(), cone.tipDiameter, 45.0);
                for (int k = 0; k < part.numberOfOperations(); ++k) {
                    auto* op = dynamic_cast<Operation*>(part.operation(k));
                    ASSERT_NE(op, nullptr);
                    op->setCutter(cutter.get(), false);
                    op->setStrategy(strategy.type);
                    ASSERT_TRUE(op->setToolpathStepsizeDistance(1.5, 1.5));
                }
            };
            const std::string file = folder + "/" + cone.name + " " + strategy.name + ".nc";
            const DefaultJobCheck check = machineAndCheck(facets, file, prepare);
            ASSERT_TRUE(check.ran);
            EXPECT_GT(check.points, 1000);
            expectAboveTheMeshWithinTheBlock(check);
            EXPECT_EQ(check.machine.text(), "");
        }
}

} // namespace
} // namespace kelvora::test
