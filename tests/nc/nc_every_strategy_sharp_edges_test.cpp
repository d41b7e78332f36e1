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
#include "job_strategies.h"

#include "model/operation/operation.h"

#include "support/test_env.h"

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kelvora::test {
namespace {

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
            const DefaultJobCheck check = machineAndCheck(facets, folder + "/" + name + ".nc",
                                                          cuttersAs(kind, grid, cutter, strategyOf(strategy)),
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
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param).name);
                         });

} // namespace
} // namespace kelvora::test
