// The default job with every strategy on parts whose walls meet their tops at sharp edges that
// line up with no grid: each part is machined with a flat end, a ball nose and a bull-nose of the
// generated cutter's diameter, by one strategy of each kind (parallel, crosswise, block,
// circular, radial, offset, waterline, contour, and block and parallel on turned grids), at the
// default grid and at 0.3, 0.5 and 0.7 mm.
// A ball and a bull-nose's rim roll over such an edge between two nodes of a ring, a ray or a
// traced path as they do between the nodes of a row, where the drop height bends down under the
// straight cut; no point of any cutting move rs274 reads back lies more than 0.005 mm below the
// exact drop-cutter. A part is one row of the list below.

#include "default_project_fixture.h"
#include "job_cutters.h"

#include "model/operation/operation.h"

#include "support/test_env.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kelvora::test {
namespace {

const DataMesh kSharpEdgedMeshes[] = {
    {"slotted plate", "toolpath/strategies/data/sweep/slots.stl"},
    {"bosses and grooves", "toolpath/strategies/data/sweep/bosses.stl"},
    // the same drawn smaller in the plane: its edges cross the rings and traced paths elsewhere
    {"small bosses and grooves", "toolpath/strategies/data/sweep/small_bosses.stl"},
};

struct JobStrategy {
    const char* name;
    StrategyType type;
    // degrees the square grid is turned by; its rows then run on past the block's corners in the
    // air, beyond the sides that the check allows an unturned grid's cuts
    double parallelAngle = 0.0;
};

const JobStrategy kJobStrategies[] = {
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

// mm; 0: the operation's default
const double kJobGrids[] = {0.0, 0.3, 0.5, 0.7};

// One part with one cutter shape a test, so that the table spreads over the test runner's cores.
class NcEveryStrategy : public NcDefaultProject,
                        public ::testing::WithParamInterface<std::tuple<DataMesh, JobCutter>> {};

TEST_P(NcEveryStrategy, EveryStrategyAndGridStaysAboveSharpEdges)
{
    const auto& [mesh, kind] = GetParam();
    const std::vector<Facet> facets = readBinaryStl(dataPath(mesh.path));
    ASSERT_GT(facets.size(), 10u);
    const std::string folder = makeTempDir("nc_every_strategy");
    for (const JobStrategy& strategy : kJobStrategies)
        for (const double grid : kJobGrids) {
            const std::string name = std::string(mesh.name) + ", " + kind.name + ", " + strategy.name + ", grid "
                                     + (grid > 0.0 ? std::to_string(grid) : std::string("default"));
            SCOPED_TRACE(name);
            std::unique_ptr<Cutter> cutter;
            auto strategyOf = [&strategy](Operation& op) {
                op.setStrategy(strategy.type);
                op.setSquareStrategyParallelAngle(strategy.parallelAngle);
            };
            const DefaultJobCheck check =
                machineAndCheck(facets, folder + "/" + name + ".nc", cuttersAs(kind, grid, cutter, strategyOf),
                                {.block = strategy.parallelAngle == 0.0});
            ASSERT_TRUE(check.ran);
            EXPECT_GT(check.points, 100);
            expectAboveTheMeshWithinTheBlock(check);
            EXPECT_EQ(check.machine.text(), "");
            std::printf("[ job      ] %s: %d points, %d low, deepest %.4f mm\n", name.c_str(), check.points, check.low,
                        check.deepest);
        }
}

INSTANTIATE_TEST_SUITE_P(SharpEdgedParts, NcEveryStrategy,
                         ::testing::Combine(::testing::ValuesIn(kSharpEdgedMeshes), ::testing::ValuesIn(kJobCutters)),
                         [](const ::testing::TestParamInfo<std::tuple<DataMesh, JobCutter>>& info) {
                             std::string name;
                             const std::string words =
                                 std::string(std::get<0>(info.param).name) + " " + std::get<1>(info.param).name;
                             for (const char c : words)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
} // namespace kelvora::test
