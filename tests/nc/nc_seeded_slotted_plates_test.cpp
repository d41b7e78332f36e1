// The default job beside the block: plates 8 mm thick (two layers of the generated cutter's
// cutting length) cut by slots that run out of their sides at random places, angles, widths
// and depths, drawn by openscad from a seed (data/plates/random_plate.scad). Where a slot runs
// out of the block, a ball beside the block's side rolls off the corners where the slot's walls
// meet the side, near its rim: there its drop height falls ever more steeply, more sharply than
// its radius, from the slot's edge down to the level of the layer. Every cutter shape with every
// strategy at rows and steps of 0.3 mm, and waterline and contour at their default grid and at
// 0.5 mm, stay within 0.005 mm of the exact drop-cutter.
//
// A square grid's cut from a node on the slot's edge down to one held at the layer's level
// passed under that fall; a contour's smoothed corner cut across a slot's end beside the side;
// a level's move between two nodes passed over a corner standing a little above the level.
// The table keeps every seed a plate ever failed on, committed (make-fixtures.sh);
// KELVORA_PLATE_SEEDS=40 runs seeds 1 to 40 as well, rendered by openscad when the test runs.

#include "default_project_fixture.h"
#include "job_cutters.h"
#include "job_strategies.h"

#include "support/test_env.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

// A seed a plate once failed on, with the cutter shapes and strategies it runs now (every one
// where none are named): the cutters and strategies it failed with, and more where that costs
// little.
struct SeededPlate {
    int seed;
    double grid;                         // rows and steps (mm); 0: the default, a ninth of the cutter
    std::vector<std::string> cutters;    // names of kJobCutters
    std::vector<std::string> strategies; // names of kJobStrategies
    const char* failed;                  // what it once did
};

const SeededPlate kSeededPlates[] = {
    {8, 0.3, {"ball"}, {}, "a ball in parallel rows 0.010 mm below, 2.7 mm beside the block where a slot runs out"},
    {16, 0.3, {}, {}, "a ball in parallel rows 0.113 mm below, 2.7 mm beside the block where a slot runs out"},
    // a smoothed corner of the contour cut across a slot's end beside the block's side
    {4, 0.3, {"ball", "bull-nose"}, {"contour"}, "a ball's contour 5.6 mm into the side"},
    {7, 0.3, {"ball", "bull-nose"}, {"contour"}, "a ball's contour 0.024 mm below, a bull nose's 6.6 mm"},
    {22, 0.3, {"ball", "bull-nose"}, {"contour"}, "a ball's contour 0.095 mm below, a bull nose's 6.6 mm"},
    {23, 0.3, {"ball", "bull-nose"}, {"contour"}, "a ball's contour 0.086 mm below"},
    // a level's move between two nodes past the corner of a slot's floor at the block's side,
    // a little above the level, where the ball keeps off it by less than its radius
    {4, 0.0, {"ball"}, {"waterline", "contour"}, "a ball's waterline 0.015 mm below"},
    {7, 0.0, {"ball"}, {"waterline", "contour"}, "a ball's waterline and contour 0.039 mm below"},
    {12, 0.5, {"ball"}, {"waterline", "contour"}, "a ball's waterline 0.006 mm below"},
};

// The grids every rendered seed runs with: every strategy at 0.3 mm, the level strategies at
// their default grid and at 0.5 mm too.
struct PlateGrid {
    double grid;
    std::vector<std::string> strategies;
};
const PlateGrid kRenderedGrids[] = {{0.3, {}}, {0.0, {"waterline", "contour"}}, {0.5, {"waterline", "contour"}}};

bool runs(const std::vector<std::string>& names, const char* name)
{
    return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

struct PlateFile {
    std::string name;
    std::string path;
    double grid;
    std::vector<std::string> strategies;
};

// The plates the cutter machines: the committed ones, and the seeds KELVORA_PLATE_SEEDS asks for
// rendered now with every strategy.
std::vector<PlateFile> plateFiles(const JobCutter& kind)
{
    std::vector<PlateFile> files;
    for (const SeededPlate& p : kSeededPlates)
        if (runs(p.cutters, kind.name))
            files.push_back({"seed " + std::to_string(p.seed),
                             dataPath("nc/data/plates/plate_" + std::to_string(p.seed) + ".stl"), p.grid,
                             p.strategies});
    const char* more = std::getenv("KELVORA_PLATE_SEEDS");
    if (!more)
        return files;
    const std::string folder = makeTempDir(std::string("seeded_plates_") + kind.name);
    for (int seed = 1; seed <= std::atoi(more); ++seed) {
        const std::string path = folder + "/plate_" + std::to_string(seed) + ".stl";
        const std::string command = "openscad -q -D seed=" + std::to_string(seed) + " --export-format binstl -o '"
                                    + path + "' '" + dataPath("nc/data/plates/random_plate.scad") + "'";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "openscad could not render seed " << seed;
            break;
        }
        for (const PlateGrid& g : kRenderedGrids)
            files.push_back({"rendered seed " + std::to_string(seed), path, g.grid, g.strategies});
    }
    return files;
}

// One cutter shape a test, so that the table spreads over the test runner's cores.
class NcSeededPlates : public NcDefaultProject, public ::testing::WithParamInterface<JobCutter> {};

TEST_P(NcSeededPlates, EveryStrategyStaysAboveTheSlotsRunningOutOfTheBlock)
{
    const JobCutter& kind = GetParam();
    const std::string folder = makeTempDir("nc_seeded_plates");
    for (const PlateFile& plate : plateFiles(kind)) {
        const std::vector<Facet> facets = readBinaryStl(plate.path);
        ASSERT_GT(facets.size(), 20u) << plate.name;
        for (const JobStrategy& strategy : kJobStrategies) {
            if (!runs(plate.strategies, strategy.name))
                continue;
            const std::string grid =
                plate.grid > 0.0 ? std::to_string(plate.grid).substr(0, 3) + " mm" : "default grid";
            const std::string name = plate.name + ", " + kind.name + ", " + strategy.name + ", " + grid;
            SCOPED_TRACE(name);
            std::unique_ptr<Cutter> cutter;
            const DefaultJobCheck check = machineAndCheck(
                facets, folder + "/" + name + ".nc", cuttersAs(kind, plate.grid, cutter, strategyOf(strategy)),
                {.machineMoves = false, .block = strategy.parallelAngle == 0.0});
            ASSERT_TRUE(check.ran);
            EXPECT_GT(check.points, 100);
            expectAboveTheMeshWithinTheBlock(check);
            std::printf("[ plate    ] %s: %d points, deepest %.4f mm\n", name.c_str(), check.points, check.deepest);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CutterShapes, NcSeededPlates, ::testing::ValuesIn(kJobCutters),
                         [](const ::testing::TestParamInfo<JobCutter>& info) { return caseName("", info.param.name); });

} // namespace
} // namespace kelvora::test
