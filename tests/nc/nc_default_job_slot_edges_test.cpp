// The default job over plates cut by narrow slots whose upright walls meet the top at a sharp
// edge, most of them narrower than the cutter: a ball or a bull-nose rides over both edges of
// such a slot and dips into it by a fraction of a millimetre, so that the drop height bends
// sharply at each edge and stays level or bends the other way in between; where slots cross or
// end beside one another it bends unevenly between two nodes. Every cutting move the program
// writes, read back by rs274, stays within 0.005 mm of the exact drop-cutter along its whole
// length, for each plate and cutter shape at the default grid and at grids none of the edges
// line up with.

#include "default_project_fixture.h"
#include "job_cutters.h"

#include "support/test_env.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

TEST_F(NcDefaultProject, EveryCutterRidesOverNarrowSlotsEdgesAtEveryGrid)
{
    const DataMesh meshes[] = {
        {"narrow slots", "toolpath/strategies/data/sweep/slotted_plate.stl"},
        // a ball riding over one slot's edge beside another's end dipped 0.0155 mm at the
        // default grid, on a cut from a node to the corner over the edge
        {"crossed slots", "toolpath/strategies/data/sweep/crossed_slots.stl"},
    };
    // mm between the rows and between the steps along them; 0 keeps the operation's default
    const double grids[] = {0.0, 0.3, 0.5, 0.7};
    const std::string folder = makeTempDir("nc_default_job_slot_edges");
    for (const DataMesh& mesh : meshes) {
        const std::vector<Facet> facets = readBinaryStl(dataPath(mesh.path));
        ASSERT_GT(facets.size(), 100u) << mesh.name;
        for (const JobCutter& kind : kJobCutters)
            for (const double grid : grids) {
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

} // namespace
} // namespace kelvora::test
