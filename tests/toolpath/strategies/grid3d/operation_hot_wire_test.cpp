// A hot wire or a horizontal cutter is driven by its centre: calculated end to end through the
// operation, its cuts over a flat floor run half the cutter's diameter, plus the skin left on,
// above the floor.

#include "operation_fixture.h"

#include "model/operation/operation.h"
#include "model/placement_fixture.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::toolpath {
namespace {

class OperationHotWireTest : public ::testing::Test {
protected:
    OperationHotWireTest() { test::installStrategies(); }
    ~OperationHotWireTest() override { test::removeStrategies(); }
};

// A plate 40 x 20 mm with its top at Z 0 and a ridge across it, X 15 to 25, 5 mm higher.
std::vector<Facet> ridgedPlate()
{
    std::vector<Facet> mesh = test::boxFacets(Box3D::fromValues(0, 0, -10, 40, 20, 0));
    const std::vector<Facet> ridge = test::boxFacets(Box3D::fromValues(15, 0, 0, 25, 20, 5));
    mesh.insert(mesh.end(), ridge.begin(), ridge.end());
    return mesh;
}

TEST_F(OperationHotWireTest, CentreRunsHalfTheCutterAndTheSkinAboveTheFloor)
{
    struct Case {
        SpecialCutterKind kind;
        double skin;
    };
    for (const Case c : {Case{SpecialCutterKind::HotWire, 0.0}, Case{SpecialCutterKind::HotWire, 0.5},
                         Case{SpecialCutterKind::HorCutter, 0.0}, Case{SpecialCutterKind::HorCutter, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "cutter kind " << int(c.kind) << ", skin " << c.skin);
        const Cutter tool(c.kind);
        test::MeshOperation run(ridgedPlate(), ParallelX, 0, 0.0, tool);
        ASSERT_NE(run.op, nullptr);
        ASSERT_TRUE(run.cutter.isHotWireOrHorizontal());
        run.op->setRoughingSkin(c.skin);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const double half = tool.getMaximumDiameter() / 2.0;
        // The path's height where it crosses the middle of the floor before the ridge, of the
        // ridge's top and of the floor behind it: the cutter's whole reach lies on flat ground.
        struct Probe {
            double x, floor;
        };
        for (const Probe p : {Probe{7.0, 0.0}, Probe{20.0, 5.0}, Probe{33.0, 0.0}}) {
            SCOPED_TRACE(p.x);
            const auto& moves = run.op->toolpathRoot()->movements().movements();
            int crossings = 0;
            for (std::size_t k = 1; k < moves.size(); ++k) {
                const TCMovementBaseData& a = moves[k - 1];
                const TCMovementBaseData& b = moves[k];
                if (b.isRapid() || b.isNonCutting() || std::min(a.x(), b.x()) > p.x || std::max(a.x(), b.x()) < p.x
                    || std::abs(b.x() - a.x()) < 1e-9)
                    continue;
                const double z = a.z() + (b.z() - a.z()) * (p.x - a.x()) / (b.x() - a.x());
                EXPECT_NEAR(z, p.floor + c.skin + half, 1e-6) << "the cut from X " << a.x() << " to " << b.x();
                ++crossings;
            }
            EXPECT_GE(crossings, 1);
        }
    }
}

} // namespace
} // namespace kelvora::toolpath
