// Steps of a 3D operation's calculation that only show in the operation's warnings: the collet
// check's contacts are kept only where the toolpath goes.

#include "mesh_fixture.h"
#include "operation_fixture.h"

#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::toolpath {
namespace {

class OperationColletCheck : public ::testing::Test {
protected:
    OperationColletCheck() { test::installStrategies(); }
    ~OperationColletCheck() override { test::removeStrategies(); }
};

// A plate at z = 0 wider than any grid over a 30 mm block.
std::vector<Facet> plate()
{
    return {Facet::fromVertices({-15, -15, 0}, {45, -15, 0}, {45, 45, 0}),
            Facet::fromVertices({-15, -15, 0}, {45, 45, 0}, {-15, 45, 0})};
}

// A square post of the given height standing on the plate.
void addPost(std::vector<Facet>& m, double x0, double y0, double side, double height)
{
    const double x1 = x0 + side, y1 = y0 + side;
    const Point3D p[8] = {{x0, y0, 0},      {x1, y0, 0},      {x1, y1, 0},      {x0, y1, 0},
                          {x0, y0, height}, {x1, y0, height}, {x1, y1, height}, {x0, y1, height}};
    const int faces[5][4] = {{4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        m.push_back(Facet::fromVertices(p[f[0]], p[f[1]], p[f[2]]));
        m.push_back(Facet::fromVertices(p[f[0]], p[f[2]], p[f[3]]));
    }
}

void setBlock(test::MeshOperation& run, const Box3D& box)
{
    MaterialBlock block = run.part->materialBlock();
    block.setCustom(true, box, 0.0, 0.0);
    run.part->setMaterialBlock(block, false);
    run.part->updateBoundings(false);
    run.op->resetAreaToBlock();
}

// The collet check's contact warning: a tall post beside the area, within the collet's reach of
// the grid's border cells but not of any node the toolpath visits, gives none; the same post
// inside the area does.
TEST_F(OperationColletCheck, ColletContactCountsOnlyWhereTheToolpathGoes)
{
    struct Case {
        const char* name;
        double postX; // the post's 2 mm square starts here
        bool contact;
    };
    // a 6 mm flat cutter 8 mm out of a 10 mm collet: the collet reaches 5 mm round the tool
    // axis, the flute 3 mm; the area ends at x = 30
    const Case cases[] = {
        // the paths reach 3 mm beyond the block: 6.5 mm from their last nodes, but within the
        // collet's reach of the grid's border cells
        {"beside the area", 39.5, false},
        {"inside the area", 20.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Facet> mesh = plate();
        addPost(mesh, c.postX, 14.0, 2.0, 20.0);
        Cutter tool(CutterType::Flat, 6.0);
        tool.setFreeLength(8.0);
        test::MeshOperation run(mesh, ParallelX, 0, 0.0, tool);
        ASSERT_NE(run.op, nullptr);
        setBlock(run, Box3D::fromValues(0, 0, 0, 30, 30, 20));
        run.machine.setColletDiameter(10.0);
        run.op->setCheckForColletCollision(true);
        ASSERT_TRUE(run.op->isColletCollisionPossible());
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const std::vector<std::int32_t> warnings = run.op->calculationWarningCodes();
        const bool contact = std::find(warnings.begin(), warnings.end(), 0) != warnings.end();
        EXPECT_EQ(contact, c.contact);
    }
}

} // namespace
} // namespace kelvora::toolpath
