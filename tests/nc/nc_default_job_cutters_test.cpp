// The default job through the batch output on meshes whose shapes real parts have and grids
// miss easily: thin vertical walls with sloped top edges at positions and angles that line up
// with no grid, a block with square holes and steps (many vertical walls inside and out), the
// relief with its dome, and a plate with slots whose upright walls' top edges line up with no
// grid. Each is machined with a flat end, a ball nose and a bull-nose of the generated cutter's
// diameter, at the default grid and at a finer one; the ball also machines the slotted plate at
// 0.2 mm and a generated relief of 400 000 triangles, and the ball and the bull-nose the plate
// at coarser grids from 0.3 to 0.7 mm. Every cutting move of the program rs274
// reads back lies no more than 0.005 mm below the exact drop-cutter and within the area the
// default borders allow.
// KELVORA_SWEEP_CASES above the strategy sweep's default sample also runs finer grids.

#include "default_project_fixture.h"
#include "job_cutters.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include "support/test_env.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

const DataMesh kJobMeshes[] = {
    {"sloped walls", "toolpath/strategies/data/sweep/walls.stl"},
    {"holed block", "toolpath/strategies/data/sweep/menger.stl"},
    {"relief", "toolpath/strategies/data/relief.stl"},
    {"slotted plate", "toolpath/strategies/data/sweep/slots.stl"},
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

                std::unique_ptr<Cutter> cutter;
                const DefaultJobCheck check =
                    machineAndCheck(facets, folder + "/" + name + ".nc", cuttersAs(kind, grid, cutter));
                ASSERT_TRUE(check.ran);
                EXPECT_GT(check.points, 1000);
                expectAboveTheMeshWithinTheBlock(check);
                EXPECT_EQ(check.machine.text(), "");
                std::printf("[ job      ] %s: %d points, deepest %.4f mm\n", name.c_str(), check.points, check.deepest);
            }
    }
}

// A relief of about 400 000 triangles as a closed solid, 60 x 45 mm: a dome and a ripple, a
// sharp ridge running at a slant, a round pocket with an upright wall and a flat floor.
std::vector<Facet> largeRelief()
{
    const int nx = 520, ny = 390;
    const double width = 60.0, depth = 45.0;
    auto height = [](double x, double y) {
        double z = 6.0 + 2.5 * std::exp(-((x - 18) * (x - 18) + (y - 20) * (y - 20)) / 60.0)
                   + 1.2 * std::sin(x / 3.1) * std::cos(y / 4.3);
        const double ridge = std::fabs(x - 40.0 - 0.3 * y);
        if (ridge < 4.0)
            z += 1.5 * (1.0 - ridge / 4.0);
        if ((x - 45) * (x - 45) + (y - 12) * (y - 12) < 36.0)
            z -= 2.0;
        return std::max(z, 3.0);
    };
    auto node = [&](int i, int j) {
        const double x = width * i / (nx - 1), y = depth * j / (ny - 1);
        return Point3D(x, y, height(x, y));
    };
    std::vector<Facet> facets;
    facets.reserve(std::size_t(2 * nx * ny + 4 * (nx + ny) + 2));
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            facets.push_back(Facet::fromVertices(node(i, j), node(i + 1, j), node(i + 1, j + 1)));
            facets.push_back(Facet::fromVertices(node(i, j), node(i + 1, j + 1), node(i, j + 1)));
        }
    // the sides down to the floor at 0, walked round counter-clockwise seen from above
    std::vector<Point3D> rim;
    for (int i = 0; i < nx; ++i)
        rim.push_back(node(i, 0));
    for (int j = 1; j < ny; ++j)
        rim.push_back(node(nx - 1, j));
    for (int i = nx - 2; i >= 0; --i)
        rim.push_back(node(i, ny - 1));
    for (int j = ny - 2; j >= 0; --j)
        rim.push_back(node(0, j));
    for (std::size_t k = 0; k + 1 < rim.size(); ++k) {
        const Point3D p = rim[k], q = rim[k + 1];
        const Point3D p0(p.x, p.y, 0.0), q0(q.x, q.y, 0.0);
        facets.push_back(Facet::fromVertices(p0, q0, q));
        facets.push_back(Facet::fromVertices(p0, q, p));
    }
    facets.push_back(Facet::fromVertices({0, 0, 0}, {width, depth, 0}, {width, 0, 0}));
    facets.push_back(Facet::fromVertices({0, 0, 0}, {0, depth, 0}, {width, depth, 0}));
    return facets;
}

TEST_F(NcDefaultProject, ABallStaysAboveTheSlotsAtAFinerGridAndALargeRelief)
{
    struct Case {
        const char* name;
        std::function<std::vector<Facet>()> mesh;
        double grid; // mm; 0: the default
    };
    const Case cases[] = {
        // At 0.2 mm the rows end beside the block, where the ball rolls over its corners, and
        // the hop to the next row crosses a bend of the drop height between the two rows' ends.
        {"slotted plate at 0.2 mm", [] { return readBinaryStl(dataPath("toolpath/strategies/data/sweep/slots.stl")); },
         0.2},
        {"large relief", largeRelief, 0.0},
    };
    const std::string folder = makeTempDir("nc_default_job_ball");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Facet> facets = c.mesh();
        ASSERT_GT(facets.size(), 10u);
        std::unique_ptr<Cutter> cutter;
        const DefaultJobCheck check = machineAndCheck(facets, folder + "/" + std::string(c.name) + ".nc",
                                                      cuttersAs(kJobCutters[1], c.grid, cutter));
        ASSERT_TRUE(check.ran);
        EXPECT_GT(check.points, 1000);
        expectAboveTheMeshWithinTheBlock(check);
        EXPECT_EQ(check.machine.text(), "");
    }
}

// Grids that none of the slotted plate's edges line up with: the ball rolls over the stepped
// key slot's upper edge between two nodes of a path, where the drop height bends down on the
// ball's radius while the nodes on either side of the cut, raised by the grid's cell bounds,
// show no bend. The bull-nose's rounded rim does the same over a narrower arc.
TEST_F(NcDefaultProject, ABallAndABullNoseStayAboveTheSlotsAtGridsThatMissTheirEdges)
{
    const std::vector<Facet> facets = readBinaryStl(dataPath("toolpath/strategies/data/sweep/slots.stl"));
    ASSERT_GT(facets.size(), 10u);
    // (0.45 mm fits the cutter as 0.4 mm does, 0.55 mm as 0.6 mm)
    const double grids[] = {0.3, 0.5, 0.6, 0.7};
    const std::string folder = makeTempDir("nc_default_job_slots");
    for (const JobCutter* kind : {&kJobCutters[1], &kJobCutters[2]})
        for (const double grid : grids) {
            const std::string name = std::string(kind->name) + ", grid " + std::to_string(grid);
            SCOPED_TRACE(name);
            std::unique_ptr<Cutter> cutter;
            const DefaultJobCheck check =
                machineAndCheck(facets, folder + "/" + name + ".nc", cuttersAs(*kind, grid, cutter));
            ASSERT_TRUE(check.ran);
            EXPECT_GT(check.points, 1000);
            expectAboveTheMeshWithinTheBlock(check);
            EXPECT_EQ(check.machine.text(), "");
            std::printf("[ job      ] %s: %d points, deepest %.4f mm\n", name.c_str(), check.points, check.deepest);
        }
}

} // namespace
} // namespace kelvora::test
