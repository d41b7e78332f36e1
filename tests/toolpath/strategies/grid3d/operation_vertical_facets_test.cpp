// Facets that stand vertical have no area seen from above, and their normals lean either way
// by the rounding of the corners to floats: where such a facet's top edge is all the mesh has,
// it stays in the grid with back faces skipped (the default project's setting), and a flat
// end's cuts stay above it.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "toolpath_checks.h"

#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::toolpath {
namespace {

class OperationVerticalFacets : public ::testing::Test {
protected:
    OperationVerticalFacets() { test::installStrategies(); }
    ~OperationVerticalFacets() override { test::removeStrategies(); }
};

// A 30 x 20 plate and on it a block from (8, 6) to (22, 14), its top at 4; its side at x = 22
// reaches above the top to an edge falling from 4.6 to 4.1 along Y, as where a side and the
// top were tessellated apart, and leans out by `lean` over its height: that edge is only the
// side's, a facet with (next to) no area seen from above.
std::vector<Facet> blockWithRaisedSide(double lean)
{
    std::vector<Facet> mesh;
    auto quad = [&](const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d) {
        mesh.push_back(Facet::fromVertices(a, b, c));
        mesh.push_back(Facet::fromVertices(a, c, d));
    };
    quad({0, 0, 0}, {30, 0, 0}, {30, 20, 0}, {0, 20, 0});
    quad({8, 6, 4}, {22, 6, 4}, {22, 14, 4}, {8, 14, 4});
    quad({8, 6, 0}, {8, 6, 4}, {8, 14, 4}, {8, 14, 0});
    quad({8, 6, 0}, {22, 6, 0}, {22, 6, 4}, {8, 6, 4});
    quad({8, 14, 0}, {8, 14, 4}, {22, 14, 4}, {22, 14, 0});
    quad({22, 6, 0}, {22, 14, 0}, {22 + lean, 14, 4.1}, {22 + lean, 6, 4.6});
    return mesh;
}

TEST_F(OperationVerticalFacets, ASideLeaningDownByRoundingStaysInTheGrid)
{
    // a side standing straight, and leaning out by what rounding to floats gives such a side
    for (const double lean : {0.0, 2e-6}) {
        SCOPED_TRACE("lean " + std::to_string(lean));
        const std::vector<Facet> mesh = blockWithRaisedSide(lean);
        test::MeshOperation run(mesh, ParallelX, 0, 0.0, Cutter(CutterType::Flat, 6.0));
        ASSERT_NE(run.op, nullptr);
        ASSERT_TRUE(run.project.skipBackfaces());
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const auto& moves = run.op->toolpathRoot()->movements().movements();

        const std::vector<Facet> placed = run.placedMesh();
        test::OracleCutter cutter = test::OracleCutter::fromCutter(run.cutter);
        cutter.radius -= 1e-6; // a side that only touches a wall does not cut it
        const test::FacetIndex exact(placed, cutter.radius);
        double deepest = 0.0;
        Point3D at;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            if (!isCut(moves[i]) || !isCut(moves[i - 1]))
                continue;
            const auto& a = moves[i - 1];
            const auto& b = moves[i];
            const int n = std::max(1, int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / 0.1)));
            for (int k = 0; k <= n; ++k) {
                const double t = double(k) / n;
                const double x = a.x() + t * (b.x() - a.x()), y = a.y() + t * (b.y() - a.y());
                const double z = a.z() + t * (b.z() - a.z());
                const double below = exact.drop(cutter, x, y) - z;
                if (below > deepest) {
                    deepest = below;
                    at = Point3D(x, y, z);
                }
            }
        }
        EXPECT_LE(deepest, kGougeTol) << "at " << at.x << " " << at.y << " " << at.z << "; the side's normal z "
                                      << placed.back().normal.z;
    }
}

} // namespace
} // namespace kelvora::toolpath
