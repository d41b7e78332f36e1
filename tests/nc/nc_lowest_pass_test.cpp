// The default job with every strategy and cutter shape leaves on the part no more than its grid
// must: over every cell the cutter's centre crosses, the lowest pass stands above the exact
// drop-cutter by no more than the drop rises within reach of the grid's nodes (lowest_pass.h
// derives the bound from the grid step and the surface's slope). Steep faces are where a path
// that left its nodes' heights would show: the sharp-edged parts' upright walls, openscad's
// example002 (a cone cut from a cube) and a cone of a 73 degree flank, whose rows climb straight
// over many nodes, and a sponge of square tunnels.

#include "default_project_fixture.h"
#include "job_cutters.h"
#include "job_strategies.h"
#include "lowest_pass.h"

#include "support/test_env.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kelvora::test {
namespace {

struct LeftOnPart {
    DataMesh mesh;
    // mm, rows and steps; a ball, whose tip's arc lifts a steep cut, runs finer where its rows
    // climb straight over many nodes: there a pass held at its top would stand higher than even
    // the coarse grid's bound
    double grid = 0.7;
    double ballGrid = 0.7;
};

std::vector<LeftOnPart> leftOnParts()
{
    std::vector<LeftOnPart> parts;
    for (const DataMesh& mesh : kSharpEdgedMeshes)
        parts.push_back({mesh});
    parts.push_back({{"example002", "app/gl/simulation_data/example002.stl"}, 0.7, 0.4});
    parts.push_back({{"cone", "toolpath/strategies/data/sweep/cone.stl"}, 0.7, 0.4});
    parts.push_back({{"sponge", "toolpath/strategies/data/sweep/menger.stl"}});
    return parts;
}

// Waterline and contour passes keep to levels, not to the grid's nodes: what lies between two
// levels (a flat, a gentle slope) is left to the finish by design.
bool followsTheGrid(const JobStrategy& strategy)
{
    return strategy.type != WaterlineTopDown && strategy.type != ContourOnly;
}

class NcLowestPass : public NcDefaultProject,
                     public ::testing::WithParamInterface<std::tuple<LeftOnPart, JobCutter>> {};

TEST_P(NcLowestPass, EveryStrategyFollowsThePartWithinItsGrid)
{
    const auto& [part, kind] = GetParam();
    const DataMesh& mesh = part.mesh;
    const double grid = kind.type == CutterType::BallNose ? part.ballGrid : part.grid;
    const std::vector<Facet> facets = readBinaryStl(dataPath(mesh.path));
    ASSERT_GT(facets.size(), 10u);
    const Box3D box = boxOfFacets(facets);
    const std::string folder = makeTempDir("nc_lowest_pass");
    std::unique_ptr<BucketedFacets> index;
    for (const JobStrategy& strategy : kJobStrategies) {
        if (!followsTheGrid(strategy))
            continue;
        const std::string name = std::string(mesh.name) + ", " + kind.name + ", " + strategy.name;
        SCOPED_TRACE(name);
        std::unique_ptr<Cutter> cutter;
        const DefaultJobCheck check =
            machineAndCheck(facets, folder + "/" + name + ".nc", cuttersAs(kind, grid, cutter, strategyOf(strategy)),
                            {.machineMoves = false, .block = false, .belowDrop = false, .keepMoves = true});
        ASSERT_TRUE(check.ran);
        const OracleCutter oracle = OracleCutter::fromCutter(*cutter);
        if (!index)
            index = std::make_unique<BucketedFacets>(facets, oracle.radius);
        // The rays and rings of a round grid reach from the block's middle as far as the working
        // box's farthest side along X or Y: the block's longer half plus the default border (the
        // cutter's radius). The block's corners beyond that disc are left by design, and a cell
        // that its rim cuts through is the round grid's side, as the block's side is a square
        // grid's: the finish's rays end on the rim, so that such a cell may be crossed only by an
        // upper layer's link between their ends.
        const double cx = 0.5 * (box.minX + box.maxX), cy = 0.5 * (box.minY + box.maxY);
        const double disc = 0.5 * std::max(box.maxX - box.minX, box.maxY - box.minY) + oracle.radius;
        auto inDisc = [&](double x0, double y0, double x1, double y1) {
            return std::hypot(std::max(cx - x0, x1 - cx), std::max(cy - y0, y1 - cy)) <= disc;
        };
        const bool round = strategy.type == CircularOutsideIn || strategy.type == RadialClockwise;
        const LowestPassReport left = lowestPasses(check.moves, check.feed, *index, oracle, grid, box,
                                                   round ? CellReached(inDisc) : CellReached());
        EXPECT_GT(left.cells, 100);
        EXPECT_EQ(left.overBound, 0) << left.worst;
        EXPECT_LE(left.p99OverBound, 0.0);
        std::printf("[ left     ] %s: %d cells, above the drop p99 %.3f max %.3f mm, %d over their bound by up to "
                    "%.3f mm\n",
                    name.c_str(), left.cells, left.p99, left.max, left.overBound, left.maxOverBound);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, NcLowestPass,
                         ::testing::Combine(::testing::ValuesIn(leftOnParts()), ::testing::ValuesIn(kJobCutters)),
                         [](const ::testing::TestParamInfo<std::tuple<LeftOnPart, JobCutter>>& info) {
                             return caseName(std::get<0>(info.param).mesh.name, std::get<1>(info.param).name);
                         });

} // namespace
} // namespace kelvora::test
