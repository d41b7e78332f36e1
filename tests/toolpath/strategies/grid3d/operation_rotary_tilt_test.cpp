// 3D operations on a rotary part and with a tilted tool calculated end to end. On a rotary part
// the operation fills its grid row by row, one row per angle step, and the strategy traces it
// into movements whose Y is the angle; a tilted tool's grid lies in the tool's frame. Every
// movement is checked against the exact drop-cutter on the part turned the same way.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "rotary_checks.h"
#include "toolpath_checks.h"

#include "model/placement_fixture.h"

#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/calc/operation_calc_state.h"
#include "model/fake_model_shell.h"
#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "grid/grid_skip_mask.h"
#include "grid/operation_zgrid.h"
#include "grid/tilt_transform.h"
#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

class OperationRotaryTest : public ::testing::Test {
protected:
    OperationRotaryTest() { test::installStrategies(); }
    ~OperationRotaryTest() override { test::removeStrategies(); }
};

// Every square-grid strategy that machines a turned part stays on or above it, and its angles
// cover the area's turn.
TEST_F(OperationRotaryTest, StrategiesStayAboveThePartTurnedToEachMovementsAngle)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        int direction;
    };
    const Case cases[] = {
        {"parallel X", ParallelX, 0}, {"parallel Y", ParallelY, 1},   {"crosswise", CrosswiseXY, 0},
        {"block", BlockOutsideIn, 0}, {"offset", OffsetOutsideIn, 2}, {"waterline", WaterlineTopDown, 2},
    };
    const std::vector<Facet> mesh = test::collaredBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RotaryRun run(mesh, c.strategy, c.direction);
        ASSERT_NE(run.op, nullptr);
        Operation& op = *run.op;
        ASSERT_TRUE(op.usesRotationAxis());

        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const auto& moves = op.toolpathRoot()->movements().movements();
        ASSERT_GT(moves.size(), 10u);
        double minA = 1e9, maxA = -1e9;
        for (const auto& m : moves)
            if (!(m.isRapid() || m.isNonCutting())) {
                minA = std::min(minA, m.y());
                maxA = std::max(maxA, m.y());
            }
        const OperationCalcState& st = op.calculationState();
        EXPECT_NEAR(minA, st.frame.minA, 1e-6);
        EXPECT_GT(maxA, st.frame.minA + 300.0) << "the movements' Y is the angle round the axis";

        const test::RotaryGouges r =
            test::checkRotaryGouges(moves, run.placedMesh(), test::OracleCutter::fromCutter(run.cutter));
        EXPECT_GT(r.cuttingMoves, 10);
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstBetween, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
        std::printf("rotary %s: %zu movements, deepest dip at ends %.4f, between %.4f, links %.4f\n", c.name,
                    moves.size(), r.worstAtEnds, r.worstBetween, r.worstLinks);
    }
}

// Near the rotation axis (within half the stock's radius: the bar's flat faces 8 mm from the
// axis in a stock of about 17 mm) lines round the axis are thinned by the toolpath subsampling
// (4 here: a span of up to 17 / 8.2 x 4, over 8 angle steps, may lose its inner points): where
// the path curves (the tip's radius changes by more than 0.05 mm between two points, far more
// than a straight stretch's tolerance lets go) consecutive points lie more than 3 angle steps
// apart, while the path still stays on or above the turned part.
TEST_F(OperationRotaryTest, LinesRoundTheAxisAreThinnedNearIt)
{
    test::MeshOperation run(test::collaredBar(), ParallelY, 1);
    ASSERT_NE(run.op, nullptr);
    run.machine.setRotationAxis(true, 0.0);
    run.machine.setRotationAxisExceeds360(true, false);
    run.part->setUseRotationAxis(true, false);
    run.part->updateBoundings(true);
    Operation& op = *run.op;
    ASSERT_TRUE(op.usesRotationAxis());
    op.setToolpathStepsizeDistance(0.25, 1.0, 4);
    ASSERT_EQ(op.toolpathSubsampling(), 4);
    test::FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
    const auto& moves = op.toolpathRoot()->movements().movements();
    const double step = op.calculationState().frame.angleStep;
    ASSERT_GT(step, 0.0);
    const double nearAxis = run.part->materialBlock().topZ() / 2.0;
    ASSERT_GT(nearAxis, 8.0);
    double widest = 0.0; // degrees
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const auto& a = moves[i - 1];
        const auto& b = moves[i];
        if (a.isNonCutting() || b.isNonCutting() || b.isWrapAround() || std::fabs(a.x() - b.x()) > 1e-9)
            continue;
        if (std::fabs(a.z()) <= nearAxis && std::fabs(b.z()) <= nearAxis && std::fabs(a.z() - b.z()) > 0.05)
            widest = std::max(widest, std::fabs(b.y() - a.y()));
    }
    EXPECT_GT(widest, 3.0 * step + 1e-9);
    const test::RotaryGouges r =
        test::checkRotaryGouges(moves, run.placedMesh(), test::OracleCutter::fromCutter(run.cutter));
    EXPECT_LE(r.worstAtEnds, kGougeTol);
    EXPECT_LE(r.worstBetween, kGougeTol);
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// A tool tilted by 30 degrees in XZ: the operation fills its grid with the part turned into the
// tool's frame, and every movement stays on or above the turned part and inside the band the
// tilted area spans.
TEST_F(OperationRotaryTest, TiltedToolStaysAboveThePartInItsFrameAndOverTheArea)
{
    const StrategyType strategies[] = {ParallelX, ParallelY, BlockOutsideIn};
    for (StrategyType strategy : strategies) {
        SCOPED_TRACE(int(strategy));
        test::TiltedRun run(test::MeshFixture::hemisphereFacets(), strategy, 0, 30.0);
        ASSERT_NE(run.op, nullptr);
        Operation& op = *run.op;
        ASSERT_TRUE(op.isTiltAngleActive());

        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const auto& moves = op.toolpathRoot()->movements().movements();
        ASSERT_GT(moves.size(), 10u);

        const ToolTiltTransform& tilt = op.tiltTransform();
        const test::GougeReport r = run.gougesInToolFrame();
        EXPECT_GT(r.cuttingMoves, 10);
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstAlongMoves, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
        std::printf("tilted %d: %zu movements, deepest dip at ends %.4f, between %.4f, links %.4f\n", int(strategy),
                    moves.size(), r.worstAtEnds, r.worstAlongMoves, r.worstLinks);

        // The band the tilted area spans: v = (x - originX) + z * zFactor between low and high.
        const auto* tiltable = dynamic_cast<const TypeBaseSquareGridTiltable*>(op.toolpathRoot());
        ASSERT_NE(tiltable, nullptr);
        const TiltBand& band = tiltable->tiltBand();
        ASSERT_LT(band.low, band.high);
        int outside = 0;
        for (const auto& m : moves) {
            const double v = m.x() - band.originX + m.z() * band.zFactor;
            if (!(m.isRapid() || m.isNonCutting()) && (v < band.low - 1e-3 || v > band.high + 1e-3))
                ++outside;
        }
        EXPECT_EQ(outside, 0) << "cuts outside the tilted area's band";

        // The layer array carries the tilt to NC output: its limits slant by the tilt angle.
        const TCLayerDataArray& layers = op.toolpathRoot()->layers();
        double angle = 0.0, pivotX = 0.0, pivotZ = 0.0;
        tilt.parameters(angle, pivotX, pivotZ);
        EXPECT_DOUBLE_EQ(layers.tiltAngle(), 30.0);
        EXPECT_DOUBLE_EQ(layers.tiltPivotX(), pivotX);
        EXPECT_DOUBLE_EQ(layers.tiltPivotZ(), pivotZ);
        ASSERT_GE(layers.values().size(), 2u);
        EXPECT_NEAR(layers.layerLimit(0, 10.0) - layers.layerLimit(0, 0.0),
                    10.0 * std::tan(30.0 * std::numbers::pi / 180.0), 1e-9);
    }
}

// The part's block set to box and the area to the block, the tool tilted by 30 degrees in XZ.
void tiltOverBlock(test::MeshOperation& run, const Box3D& box)
{
    MaterialBlock block = run.part->materialBlock();
    block.setCustom(true, box, 0.0, 0.0);
    run.part->setMaterialBlock(block, false);
    run.part->updateBoundings(false);
    run.op->resetAreaToBlock();
    run.machine.set5thAxis(true, false, 0.0);
    run.part->setUseTiltOption(true);
    run.op->setAxisTiltAngle(30.0);
}

// A tilted tool's roughing layers over a flat plate 8 mm under the block's top lie level in the
// world, a layer height apart along the tool's axis: 3 cos(30) = 2.598 mm. The last comes down
// to the floor, where the leaning ball's tip stands r (1 - cos 30) above the plate. A cut turned
// back stands the flank's rise along the tool's axis above its level.
TEST_F(OperationRotaryTest, TiltedRoughingLayersAreWorldLevelsDownToThePlate)
{
    // the plate reaches well past the block, under every node of the tilted grid
    const std::vector<Facet> plate = {
        Facet::fromVertices({-20, -20, 0}, {50, -20, 0}, {50, 50, 0}),
        Facet::fromVertices({-20, -20, 0}, {50, 50, 0}, {-20, 50, 0}),
    };
    test::MeshOperation run(plate, ParallelX, 0);
    ASSERT_NE(run.op, nullptr);
    const double plateZ = run.placedMesh().front().vertex0.z;
    // beside the part the grid holds the plate's level too
    run.part->setAmbientLevel(2, plateZ);
    tiltOverBlock(run, Box3D::fromValues(5, 5, plateZ - 2.0, 25, 25, plateZ + 8.0));
    Operation& op = *run.op;
    op.setUseRoughingLayers(true);
    op.setRoughingLayerMethod(1, 3.0);
    test::FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);

    const double a = 30.0 * std::numbers::pi / 180.0;
    const double floor = plateZ + 3.0 * (1.0 - std::cos(a));
    const double expected[] = {plateZ + 8.0 - 3.0 * std::cos(a), plateZ + 8.0 - 6.0 * std::cos(a), floor};
    const ToolTiltTransform& tilt = op.tiltTransform();
    const double lift = tilt.cutterRise(false) * std::cos(a);
    std::map<int, double> lowest;
    for (const TCMovementBaseData& m : op.toolpathRoot()->movements().movements()) {
        if (m.isRapid() || m.isNonCutting() || !m.hasExtraValue())
            continue;
        Point3D p(m.x(), m.y(), m.z());
        tilt.rotatePointBack(p);
        auto [it, fresh] = lowest.emplace(m.extraValue(), p.z - lift);
        if (!fresh)
            it->second = std::min(it->second, p.z - lift);
    }
    // the layers are numbered from the top down; the grid holds the ball a cell apart, half a
    // cell's slope off on the slanted plate
    ASSERT_EQ(lowest.size(), 3u);
    const double cellSlope = op.gridDistanceX() * std::sin(a) / 2.0 + 1e-3;
    EXPECT_NEAR(lowest[0], expected[0], 1e-3);
    EXPECT_NEAR(lowest[1], expected[1], 1e-3);
    EXPECT_NEAR(lowest[2], expected[2], cellSlope);
}

// A tilted flat or bull-nose end climbs and descends the far wall of a plinth 8 mm high in
// steps of a grid row. The wall stands at the area's maximum X, and the far side's allowance
// is where the leaning cutter's flank rests on it: (rise + cot(a) d / 2) sin(a). The corners of
// the steps, the entries and the links stay within that allowance, and no cut dips into the
// plinth.
TEST_F(OperationRotaryTest, TiltedSteppingEndsStayInsideTheFarSide)
{
    const std::vector<Facet> plinth = {
        Facet::fromVertices({0, 0, 8}, {20, 0, 8}, {20, 20, 8}),
        Facet::fromVertices({0, 0, 8}, {20, 20, 8}, {0, 20, 8}),
        Facet::fromVertices({20, 0, 0}, {20, 20, 0}, {20, 20, 8}),
        Facet::fromVertices({20, 0, 0}, {20, 20, 8}, {20, 0, 8}),
        Facet::fromVertices({0, 0, 0}, {0, 20, 8}, {0, 20, 0}),
        Facet::fromVertices({0, 0, 0}, {0, 0, 8}, {0, 20, 8}),
        Facet::fromVertices({0, 0, 0}, {20, 0, 8}, {20, 0, 0}),
        Facet::fromVertices({0, 0, 0}, {0, 0, 8}, {20, 0, 8}),
        Facet::fromVertices({0, 20, 0}, {20, 20, 0}, {20, 20, 8}),
        Facet::fromVertices({0, 20, 0}, {20, 20, 8}, {0, 20, 8}),
    };
    Cutter bullNose(CutterType::BallNoseFlatTip, 6.0);
    bullNose.setTypeAndDimensions(CutterType::BallNoseFlatTip, 6.0, 2.0, 0.0);
    for (const Cutter& cutter : {Cutter(CutterType::Flat, 6.0), bullNose}) {
        SCOPED_TRACE(cutter.getBallRadius());
        test::MeshOperation run(plinth, ParallelX, 0, 0.0, cutter);
        ASSERT_NE(run.op, nullptr);
        run.machine.set5thAxis(true, false, 0.0);
        run.part->setUseTiltOption(true);
        Operation& op = *run.op;
        op.setAxisTiltAngle(30.0);
        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);

        const ToolTiltTransform& tilt = op.tiltTransform();
        const double a = 30.0 * std::numbers::pi / 180.0;
        const double farX =
            op.area().maxX() + (tilt.cutterRise(true) + op.gridDistanceX() / (2.0 * std::tan(a))) * std::sin(a);
        std::vector<Facet> turned = run.placedMesh();
        for (Facet& f : turned)
            tilt.rotateFacet(f);
        test::OracleCutter exact = test::OracleCutter::fromCutter(cutter);
        exact.radius -= 1e-6; // a side that only touches the wall does not cut it
        const test::FacetIndex index(turned, exact.radius);

        // every cut's end, and points 0.1 mm apart along the cut before it
        double farthest = -1e9, deepest = 0.0;
        const auto& moves = op.toolpathRoot()->movements().movements();
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const TCMovementBaseData& m = moves[i];
            if (m.isRapid() || m.isNonCutting())
                continue;
            Point3D p(m.x(), m.y(), m.z());
            tilt.rotatePointBack(p);
            farthest = std::max(farthest, p.x);
            const TCMovementBaseData& from = moves[i > 0 ? i - 1 : i];
            const int n = 1 + int(std::hypot(m.x() - from.x(), m.y() - from.y()) / 0.1);
            for (int k = 0; k <= n; ++k) {
                const double t = double(k) / n;
                const double x = from.x() + (m.x() - from.x()) * t, y = from.y() + (m.y() - from.y()) * t;
                deepest = std::max(deepest, index.drop(exact, x, y) - (from.z() + (m.z() - from.z()) * t));
            }
        }
        EXPECT_LE(farthest, farX + 1e-3);
        // the wall is reached: the cuts come within two rows of the far side
        EXPECT_GT(farthest, farX - 2.0 * op.gridDistanceX());
        EXPECT_LE(deepest, kGougeTol);
    }
}

// The tip over a grid node of the tilted tool's frame, back in the machine's frame.
Point2D machineXY(const ToolTiltTransform& tilt, const TCMovementBaseData& m)
{
    double x = m.x(), z = m.z();
    tilt.rotateXZBack(x, z);
    return {x, m.y()};
}

// A tilted tool skips the ambient cells round a dome alone on its block (the level slants with
// the tool, X index by X index) and still stays on or above the part turned into its frame.
TEST_F(OperationRotaryTest, TiltedToolSkipsTheAmbientCells)
{
    // the mesh fixture's dome alone, no plate: no model beyond its rim at 10 mm round (15, 15)
    std::vector<Facet> dome = test::MeshFixture::hemisphereFacets();
    dome.erase(dome.begin(), dome.begin() + 2);
    int plainCuts = 0;
    for (const int method : {0, 3}) {
        SCOPED_TRACE(method);
        test::MeshOperation run(dome, ParallelX, 0);
        ASSERT_NE(run.op, nullptr);
        tiltOverBlock(run, Box3D::fromValues(0, 0, 0, 30, 30, 10));
        Operation& op = *run.op;
        op.setSkipAmbientMethod(method);
        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const auto& moves = op.toolpathRoot()->movements().movements();
        const ToolTiltTransform& tilt = op.tiltTransform();

        // Cuts well away from the dome's rim, in the machine's frame.
        int cuts = 0, far = 0;
        for (const TCMovementBaseData& m : moves) {
            if (m.isRapid() || m.isNonCutting())
                continue;
            ++cuts;
            const Point2D p = machineXY(tilt, m);
            far += std::hypot(p.x - 15.0, p.y - 15.0) > 10.0 + 3.0 + 1.5 ? 1 : 0;
        }
        ASSERT_GT(cuts, 10);
        if (method == 0) {
            plainCuts = cuts;
            EXPECT_GT(far, 0);
        } else {
            EXPECT_LT(cuts, plainCuts);
            EXPECT_EQ(far, 0);
        }

        std::vector<Facet> turned = run.placedMesh();
        for (Facet& f : turned)
            tilt.rotateFacet(f);
        test::MeshFixture oracle(turned, 30.0, 30.0, 30.0);
        const test::GougeReport r = oracle.checkGouges(op.toolpathRoot()->movements());
        EXPECT_LE(r.deepest, kGougeTol);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// The cutter runs just past a freeform area when its border is the cutter's reach; the floor
// cells between the area and that reach, on runs from the grid's edge, are left out as edge runs.
// A tilted grid's floor slants X index by X index and must be found there too. The dome alone
// on its block, the area the square X and Y 4..26 round it, grown by the 3 mm reach to 1..29: a
// floor cell whose nodes, turned back to the world, lie 1.5 mm inside the grown square, 0.5 mm
// outside the area and more than the cutter's radius and its leaning tip's offset (15 mm from
// the dome's centre) clear of the dome is kept by the area's mask, so only an edge run leaves it
// out; a floor cell 0.5 mm inside the area is never left out. A roughing skin leaves the floor
// cells at the floor (the skin widens the cutter's reach, and so the borders, by itself).
TEST_F(OperationRotaryTest, FloorRunsFromTheGridsEdgeBesideAFreeformAreaAreLeftOutTiltedOrNot)
{
    std::vector<Facet> dome = test::MeshFixture::hemisphereFacets();
    dome.erase(dome.begin(), dome.begin() + 2);
    struct Case {
        bool tilted;
        double skin;
    };
    for (const Case c : {Case{false, 0.0}, Case{true, 0.0}, Case{false, 0.5}, Case{true, 0.5}}) {
        const bool tilted = c.tilted;
        SCOPED_TRACE(std::string(tilted ? "tilted" : "level") + ", skin " + std::to_string(c.skin));
        test::MeshOperation run(dome, ParallelX, 0);
        ASSERT_NE(run.op, nullptr);
        tiltOverBlock(run, Box3D::fromValues(0, 0, 0, 30, 30, 10));
        if (!tilted)
            run.part->setUseTiltOption(false);
        Operation& op = *run.op;
        ASSERT_EQ(op.isTiltAngleActive(), tilted);
        OperationArea area = op.area();
        Polyline square;
        for (const auto& [x, y] : {std::pair{4.0, 4.0}, {26.0, 4.0}, {26.0, 26.0}, {4.0, 26.0}})
            square.addPoint(x, y, 0.0);
        square.setClosed(true);
        ASSERT_TRUE(area.addPolygon(square, true));
        area.setMethod(OperationArea::Freeform, nullptr);
        op.setArea(area);
        op.setRoughingSkin(c.skin);
        op.setBorders(1, 0.0, 0.0, 0.0, 0.0); // the cutter's reach: its radius and the skin
        ASSERT_DOUBLE_EQ(op.borderStartX(), 3.0 + c.skin);
        op.setSkipAmbientMethod(0);
        op.setToolpathStepsizeDistance(1.0, 2.0, 1);

        // The mask and the grid as the calculation hands them to the strategy.
        GridSkipMask mask;
        DoubleArray2D heights;
        GridFrame frame;
        double floor = 0.0;
        const test::ScopedModelShell spy({}, [&](TypeRoot&, std::shared_ptr<const OperationGridInputs>) {
            op.interZGrid()->skipMask(0).copyTo(mask);
            heights = *op.operationZGrid();
            frame = op.calculationState().frame;
            floor = op.lowestMachiningZ();
            return 0;
        });
        test::FakeProgress progress;
        op.calculate(&progress, false);
        ASSERT_GT(mask.countX(), 0);
        const ToolTiltTransform& tilt = op.tiltTransform();
        const double a = (tilted ? 30.0 : 0.0) * std::numbers::pi / 180.0;
        double angle = 0.0, pivotX = 0.0, pivotZ = 0.0;
        tilt.parameters(angle, pivotX, pivotZ);

        // The floor in the tool's frame over node i: the world floor slanted by the tilt.
        auto floorAt = [&](int i) {
            return (i * frame.dX - frame.originX - pivotX) * std::tan(a) + pivotZ + floor / std::cos(a);
        };
        auto within = [](double v, double low, double high) { return v >= low && v <= high; };
        int besideLeftOut = 0, insideLeftOut = 0;
        for (int i = 1; i < mask.countX(); ++i)
            for (int j = 0; j < mask.countY(); ++j) {
                const bool atFloor = std::fabs(heights.get(i, j) - floorAt(i)) <= 1e-9
                                     && std::fabs(heights.get(i - 1, j) - floorAt(i - 1)) <= 1e-9;
                if (!atFloor || !mask.isSkipped(i, j))
                    continue;
                // the cell between nodes i - 1 and i, turned back to the world at the floor
                double x0 = (i - 1) * frame.dX - frame.originX, z0 = floorAt(i - 1);
                double x1 = i * frame.dX - frame.originX, z1 = floorAt(i);
                tilt.rotateXZBack(x0, z0);
                tilt.rotateXZBack(x1, z1);
                const double y = j * frame.dY - frame.originY;
                auto inSquare = [&](double low, double high) {
                    return within(x0, low, high) && within(x1, low, high) && within(y, low, high);
                };
                const bool clear = std::hypot(x0 - 15.0, y - 15.0) > 15.0 && std::hypot(x1 - 15.0, y - 15.0) > 15.0;
                besideLeftOut += clear && inSquare(2.5, 27.5) && !inSquare(3.5, 26.5) ? 1 : 0;
                insideLeftOut += inSquare(4.5, 25.5) ? 1 : 0;
            }
        EXPECT_GT(besideLeftOut, 0);
        EXPECT_EQ(insideLeftOut, 0);
    }
}

} // namespace
} // namespace kelvora::toolpath
