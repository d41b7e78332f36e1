// The default job through the batch output on meshes whose shapes real parts have and grids
// miss easily: thin vertical walls with sloped top edges at positions and angles that line up
// with no grid, a block with square holes and steps (many vertical walls inside and out), and
// the relief with its dome. Each is machined with a flat end, a ball nose and a bull-nose of
// the generated cutter's diameter, at the default grid and at a finer one; every cutting move of
// the program rs274 reads back lies no more than 0.005 mm below the exact drop-cutter and within
// the area the default borders allow. KELVORA_SWEEP_CASES above the strategy sweep's default
// sample also runs finer grids.

#include "default_project_fixture.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include "support/test_env.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

const DataMesh kJobMeshes[] = {
    {"sloped walls", "toolpath/strategies/data/sweep/walls.stl"},
    {"holed block", "toolpath/strategies/data/sweep/menger.stl"},
    {"relief", "toolpath/strategies/data/relief.stl"},
};

struct JobCutter {
    const char* name;
    CutterType type;
    double tipDiameter; // mm; the bull-nose's flat tip
};

const JobCutter kJobCutters[] = {
    {"flat", CutterType::Flat, 0.0},
    {"ball", CutterType::BallNose, 0.0},
    {"bull-nose", CutterType::BallNoseFlatTip, 2.0},
};

// Toolpath distance and stepsize in mm; 0 keeps the operation's default (a ninth of the
// cutter's diameter). Larger sweeps also run the finer grids.
std::vector<double> jobGrids()
{
    std::vector<double> grids = {0.0, 0.4};
    const char* cases = std::getenv("KELVORA_SWEEP_CASES");
    if (cases && std::atoi(cases) > 64) {
        grids.push_back(0.25);
        grids.push_back(0.1);
    }
    return grids;
}

TEST_F(NcDefaultProject, EveryCutterAndGridStaysAboveMeshesWithVerticalWalls)
{
    const std::string folder = makeTempDir("nc_default_job_cutters");
    for (const DataMesh& mesh : kJobMeshes) {
        const std::vector<Facet> facets = readBinaryStl(dataPath(mesh.path));
        ASSERT_GT(facets.size(), 10u) << mesh.name;
        for (const JobCutter& kind : kJobCutters)
            for (const double grid : jobGrids()) {
                const std::string name = std::string(mesh.name) + ", " + kind.name + ", grid "
                    + (grid > 0.0 ? std::to_string(grid) : std::string("default"));
                SCOPED_TRACE(name);

                // the generated cutter's lengths and speeds, in another shape
                std::unique_ptr<Cutter> cutter;
                auto prepare = [&](Part& part) {
                    cutter = std::make_unique<Cutter>(*part.firstOperation()->cutter());
                    cutter->setTypeAndDimensions(kind.type, cutter->getFluteDiameter(), kind.tipDiameter, 0.0);
                    for (int k = 0; k < part.numberOfOperations(); ++k) {
                        auto* op = dynamic_cast<Operation*>(part.operation(k));
                        ASSERT_NE(op, nullptr);
                        op->setCutter(cutter.get(), false);
                        if (grid > 0.0) {
                            ASSERT_TRUE(op->setToolpathStepsizeDistance(grid, grid));
                        }
                    }
                };
                const DefaultJobCheck check = machineAndCheck(facets, folder + "/" + name + ".nc", prepare);
                ASSERT_TRUE(check.ran);
                EXPECT_GT(check.points, 1000);
                EXPECT_EQ(check.low, 0) << "deepest " << check.deepest << " mm at " << check.deepestAt.x << " "
                                        << check.deepestAt.y << " " << check.deepestAt.z << "\n"
                                        << check.firstLow;
                EXPECT_EQ(check.outside, 0);
                EXPECT_EQ(check.machine.text(), "");
                std::printf("[ job      ] %s: %d points, deepest %.4f mm\n", name.c_str(), check.points,
                            check.deepest);
            }
    }
}

} // namespace
} // namespace kelvora::test
