// The default job that the batch output writes, on the meshes openscad made for the strategy
// sweep: no point of any cutting move, sampled every 0.1 mm, lies more than 0.005 mm below the
// exact drop-cutter height over the mesh, and every move stays within the block.

#include "default_project_fixture.h"

#include "support/test_env.h"

#include <string>
#include <vector>

namespace kelvora::test {
namespace {

TEST_F(NcDefaultProject, ProgramsOnTheSweepMeshesStayAboveTheMeshAndWithinTheBlock)
{
    // The sweep's meshes and the shaft that make-fixtures.sh made, the relief and the dome on a
    // plinth; the default project machines each with its generated cutter.
    const DataMesh meshes[] = {
        {"walled pocket with posts", "toolpath/strategies/data/sweep/pocket.stl"},
        {"stepped block", "toolpath/strategies/data/sweep/stepped.stl"},
        {"bracket", "toolpath/strategies/data/sweep/bracket.stl"},
        {"shaft", "toolpath/strategies/data/sweep/shaft.stl"},
        {"relief", "toolpath/strategies/data/relief.stl"},
        {"dome on a plinth", "app/gl/batch_data/dome.stl"},
    };
    const std::string folder = makeTempDir("nc_default_project");
    for (const DataMesh& mesh : meshes) {
        SCOPED_TRACE(mesh.name);
        const std::vector<Facet> facets = readBinaryStl(dataPath(mesh.path));
        ASSERT_GT(facets.size(), 10u);
        const DefaultJobCheck check = machineAndCheck(facets, folder + "/" + std::string(mesh.name) + ".nc");
        ASSERT_TRUE(check.ran);
        EXPECT_GT(check.points, 1000);
        EXPECT_EQ(check.low, 0) << "deepest " << check.deepest << " mm\n" << check.firstLow;
        EXPECT_EQ(check.outside, 0);
        EXPECT_EQ(check.aboveTop, 0);
        EXPECT_EQ(check.machine.text(), "");
    }
}

} // namespace
} // namespace kelvora::test
