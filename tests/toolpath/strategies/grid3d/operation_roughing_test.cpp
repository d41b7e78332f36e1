// Roughing in layers through a 3D operation's calculation, for the strategies that cut the
// operation grid in layers: each layer's lowest cut lies on its level (the area's top less a
// layer height per layer, the last raised to the grid's floor), descents into the stock are
// ramps no steeper than the ramping angle, no cut goes into the part, and cuts beside
// unmachined stock run at a reduced feed.

#include "mesh_fixture.h"
#include "operation_fixture.h"

#include "foundation/settings/user_settings.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace kelvora::toolpath {
namespace {

struct Level {
    double upper = 0.0; // the layer's top: the level above, or the area's top
    double z = 0.0;
};

// The levels a layered strategy plans: one layer height apart from the top down, the last one
// raised to the bottom when the height does not divide the depth.
std::vector<Level> plannedRoughingLevels(double top, double bottom, double height)
{
    const double depth = std::max(0.0, top - bottom);
    const double step = std::min(depth, height);
    const int count = step > 0.0 ? int(std::ceil(depth / step - 1e-6)) : 1;
    std::vector<Level> levels;
    double upper = top;
    for (int i = 0; i < count; ++i) {
        const double z = std::max(top - (i + 1) * step, bottom);
        levels.push_back({upper, z});
        upper = z;
    }
    return levels;
}

class OperationRoughing : public ::testing::Test {
protected:
    OperationRoughing() { test::installStrategies(); }
    ~OperationRoughing() override { test::removeStrategies(); }
};

struct Strategy {
    const char* name;
    StrategyType type;
    int direction;
};

const Strategy kLayered[] = {
    {"parallel", ParallelX, 0},         {"block", BlockOutsideIn, 0},   {"offset", OffsetOutsideIn, 2},
    {"circular", CircularOutsideIn, 0}, {"radial", RadialClockwise, 0},
};

// A flat plate (z = 0 over -15 to 45 in X and Y, wider than any grid over the block) with a
// post 9 mm high from 26 to 30 in X and Y, machined over the block from 0 to 30: the layers
// run from the post's top down to the plate, and away from the post every descent of a cut
// goes into stock, none follows the part down.
std::vector<Facet> plateWithAPost()
{
    std::vector<Facet> m = {Facet::fromVertices({-15, -15, 0}, {45, -15, 0}, {45, 45, 0}),
                            Facet::fromVertices({-15, -15, 0}, {45, 45, 0}, {-15, 45, 0})};
    const Point3D p[8] = {{26, 26, 0}, {30, 26, 0}, {30, 30, 0}, {26, 30, 0},
                          {26, 26, 9}, {30, 26, 9}, {30, 30, 9}, {26, 30, 9}};
    const int faces[5][4] = {{4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        m.push_back(Facet::fromVertices(p[f[0]], p[f[1]], p[f[2]]));
        m.push_back(Facet::fromVertices(p[f[0]], p[f[2]], p[f[3]]));
    }
    return m;
}

// the tool's radius and a margin for the grids' cells round the post's walls
constexpr double kToolReach = 3.0 + 1.5;

// The tool away from the post, over the block's stock or beyond its edges over the flat plate:
// there no cut follows the part down.
bool awayFromThePost(const TCMovementBaseData& m)
{
    return m.x() < 26.0 - kToolReach || m.y() < 26.0 - kToolReach || m.x() > 30.0 + kToolReach
           || m.y() > 30.0 + kToolReach;
}

void machineTheBlock(test::MeshOperation& run)
{
    MaterialBlock block = run.part->materialBlock();
    block.setCustom(true, Box3D::fromValues(0, 0, 0, 30, 30, 9), 0.0, 0.0);
    run.part->setMaterialBlock(block, false);
    run.part->updateBoundings(false);
    run.op->resetAreaToBlock();
}

// The cutting moves of each layer (by the layer number stamped on them), in path order.
std::map<int, std::vector<const TCMovementBaseData*>> cutsByLayer(const Operation& op)
{
    std::map<int, std::vector<const TCMovementBaseData*>> out;
    for (const TCMovementBaseData& m : op.toolpathRoot()->movements().movements())
        if (!m.isNonCutting() && m.hasExtraValue())
            out[m.extraValue()].push_back(&m);
    return out;
}

TEST_F(OperationRoughing, EachLayerCutsDownToItsLevel)
{
    // the dome's 10 mm over the plate and the tool's fall past the plate's edge: layers of 3 mm
    // and of 2.5 mm, one of which divides the depth
    for (const double height : {3.0, 2.5}) {
        for (const Strategy& s : kLayered) {
            SCOPED_TRACE(testing::Message() << s.name << ", layers of " << height);
            test::MeshOperation run(test::MeshFixture::hemisphereFacets(), s.type, s.direction);
            ASSERT_NE(run.op, nullptr);
            run.op->setUseRoughingLayers(true);
            run.op->setRoughingLayerMethod(1, height);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            const auto layers = cutsByLayer(*run.op);
            // The levels come from the settings: the operation area's top, one layer height
            // apart, down to the floor. The floor is the plate (z 0) or, where a strategy's grid
            // reaches past the plate's edge, the 6 mm ball's full fall of its radius below it.
            double floor = 1e300;
            for (const auto& [index, cuts] : layers)
                for (const TCMovementBaseData* m : cuts)
                    floor = std::min(floor, m->z());
            EXPECT_TRUE(std::abs(floor) < 1e-6 || std::abs(floor + 3.0) < 1e-6) << "floor " << floor;
            const std::vector<Level> levels = plannedRoughingLevels(run.op->area().box().maxZ, floor, height);
            ASSERT_EQ(layers.size(), levels.size());
            for (const auto& [index, cuts] : layers) {
                ASSERT_LT(std::size_t(index), levels.size());
                const Level& level = levels[std::size_t(index)];
                double lowest = 1e300;
                for (const TCMovementBaseData* m : cuts)
                    lowest = std::min(lowest, m->z());
                // the plate lies under every level, so each layer reaches its own
                EXPECT_NEAR(lowest, level.z, 1e-6) << "layer " << index;
            }
        }
    }
}

TEST_F(OperationRoughing, RampsIntoTheStockAreNoSteeperThanTheRampingAngle)
{
    // The layers' ramps and cuts also stay on the part everywhere, on the plate beyond the
    // block's edges too: the block's ring round the post, broken where the post rises above the
    // layer, is not joined by a straight cut across the post's corner.
    // Every strategy ramps away from the post, radial along its rays and circular along its
    // rings; a ramp at 20 degrees is steeper than the steep-cut guard's limit and must not be
    // lifted onto the tip's arc like a climb onto a wall.
    std::unique_ptr<test::MeshFixture> oracle;
    for (const double angle : {5.0, 20.0}) {
        for (const Strategy& s : kLayered) {
            SCOPED_TRACE(testing::Message() << s.name << ", ramps at " << angle << " degrees");
            test::MeshOperation run(plateWithAPost(), s.type, s.direction);
            ASSERT_NE(run.op, nullptr);
            machineTheBlock(run);
            run.op->setUseRoughingLayers(true);
            run.op->setRoughingLayerMethod(1, 3.0);
            run.op->setRoughingRamping(true, angle, true);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            if (!oracle)
                oracle = std::make_unique<test::MeshFixture>(run.placedMesh(), 30.0, 30.0, 10.0);
            const test::GougeReport gouges = oracle->checkGouges(run.op->toolpathRoot()->movements());
            EXPECT_LE(gouges.deepest, 0.005)
                << "at " << gouges.deepestX << " " << gouges.deepestY << " " << gouges.deepestZ;
            const double tanA = std::tan(angle * std::numbers::pi / 180.0);
            const auto layers = cutsByLayer(*run.op);
            ASSERT_GE(layers.size(), 3u);
            int ramps = 0;
            for (const auto& [index, cuts] : layers) {
                for (std::size_t i = 1; i < cuts.size(); ++i) {
                    const TCMovementBaseData& a = *cuts[i - 1];
                    const TCMovementBaseData& b = *cuts[i];
                    const double drop = a.z() - b.z();
                    const double run = std::hypot(b.x() - a.x(), b.y() - a.y());
                    if (run <= 1e-6 || !awayFromThePost(a) || !awayFromThePost(b))
                        continue;
                    // in the stock a cut runs level or ramps down; none climbs (a ramp lifted
                    // over a hump would)
                    EXPECT_LE(-drop, 1e-6) << "layer " << index << " at " << b.x() << " " << b.y();
                    if (drop <= 1e-6)
                        continue;
                    ++ramps;
                    EXPECT_LE(drop / run, tanA + 1e-6) << "layer " << index << " at " << b.x() << " " << b.y();
                }
            }
            // ramps start where chains do, also at the area's edge beside the stock
            EXPECT_GT(ramps, 0);
        }
    }
}

TEST_F(OperationRoughing, CutsBesideUnmachinedStockRunAtAReducedFeed)
{
    // with the chip-load rate at 50 %: the first cut, where the cutter's whole width meets
    // stock, is slowed down, every layer has such cuts, none runs below the rate, and cuts
    // beside machined cells run at full feed
    for (const Strategy& s : kLayered) {
        SCOPED_TRACE(s.name);
        test::MeshOperation run(plateWithAPost(), s.type, s.direction);
        ASSERT_NE(run.op, nullptr);
        machineTheBlock(run);
        run.op->setUseRoughingLayers(true);
        run.op->setRoughingLayerMethod(1, 3.0);
        run.op->setHighChipLoadRate(50);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const auto layers = cutsByLayer(*run.op);
        ASSERT_GE(layers.size(), 3u);
        EXPECT_LT(layers.begin()->second.front()->feedFactor(), 1.0);
        bool fullFeed = false;
        for (const auto& [index, cuts] : layers) {
            int reduced = 0;
            for (const TCMovementBaseData* m : cuts) {
                EXPECT_GE(m->feedFactor(), 0.5 - 1e-9);
                reduced += m->feedFactor() < 1.0 - 1e-9 ? 1 : 0;
                fullFeed = fullFeed || m->feedFactor() >= 1.0 - 1e-9;
            }
            EXPECT_GT(reduced, 0) << "layer " << index;
        }
        EXPECT_TRUE(fullFeed);
    }
}

// The user's "NumReducedInitialPaths" of the "Custom" group: the cuts look that many paths on
// for unmachined stock beside them, so more of them run at the reduced chip-load feed.
TEST_F(OperationRoughing, MoreReducedInitialPathsSlowMoreCuts)
{
    int reduced[2] = {0, 0};
    for (const int paths : {1, 3}) {
        SCOPED_TRACE(paths);
        UserCustomSettings().setValue(QStringLiteral("NumReducedInitialPaths"), paths);
        test::MeshOperation run(plateWithAPost(), ParallelX, 0);
        ASSERT_NE(run.op, nullptr);
        machineTheBlock(run);
        run.op->setUseRoughingLayers(true);
        run.op->setRoughingLayerMethod(1, 3.0);
        run.op->setHighChipLoadRate(50);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        for (const auto& [index, cuts] : cutsByLayer(*run.op))
            for (const TCMovementBaseData* m : cuts)
                reduced[paths == 3] += m->feedFactor() < 1.0 - 1e-9 ? 1 : 0;
    }
    UserCustomSettings().remove(QStringLiteral("NumReducedInitialPaths"));
    EXPECT_GT(reduced[0], 0);
    EXPECT_GT(reduced[1], reduced[0]);
}

// The layers start at the area's top and run down to the plate under the dome, whatever the
// grid's highest value: with stock above the model every layer takes one layer height (none
// the stock and the first layer together), an area top below the dome's keeps every cut under
// it, and a turned grid's nodes beyond the area give no level of their own.
TEST_F(OperationRoughing, LayersRunFromTheAreaTopDownByTheLayerHeight)
{
    struct Case {
        const char* name;
        double blockTop; // the dome is 10 mm high on a plate at 0
        double areaTop;
        bool layers;
    };
    const Case cases[] = {
        {"stock 6 mm above the dome", 16.0, 16.0, true},
        {"area top 5 on the dome", 10.0, 5.0, true},
        {"area top 5, one layer", 10.0, 5.0, false},
    };
    struct Run {
        const char* name;
        StrategyType type;
        int direction;
        double angle;
    };
    const Run strategies[] = {
        {"parallel", ParallelX, 0, 0.0},
        {"parallel at 30 degrees", ParallelX, 0, 30.0},
        {"crosswise at 30 degrees", CrosswiseXY, 0, 30.0},
        {"block at 30 degrees", BlockOutsideIn, 0, 30.0},
        {"offset", OffsetOutsideIn, 2, 0.0},
        {"circular", CircularOutsideIn, 0, 0.0},
        {"waterline", WaterlineTopDown, 2, 0.0},
    };
    constexpr double kHeight = 2.0;
    for (const Case& c : cases) {
        for (const Run& s : strategies) {
            SCOPED_TRACE(testing::Message() << s.name << ", " << c.name);
            test::MeshOperation run(test::MeshFixture::hemisphereFacets(), s.type, s.direction, s.angle);
            ASSERT_NE(run.op, nullptr);
            MaterialBlock block = run.part->materialBlock();
            block.setCustom(true, Box3D::fromValues(0, 0, 0, 30, 30, c.blockTop), 0.0, 0.0);
            run.part->setMaterialBlock(block, false);
            run.part->updateBoundings(false);
            run.op->resetAreaToBlock();
            OperationArea area = run.op->area();
            area.setMaxZ(c.areaTop);
            run.op->setArea(area);
            run.op->setUseRoughingLayers(c.layers);
            run.op->setRoughingLayerMethod(1, kHeight);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            double highest = -1e300;
            for (const TCMovementBaseData& m : run.op->toolpathRoot()->movements().movements())
                if (!m.isRapid() && !m.isNonCutting())
                    highest = std::max(highest, m.z());
            EXPECT_LE(highest, c.areaTop + 1e-6);
            // the layer values the toolpath file keeps: the area's top and the levels under it
            for (const double v : run.op->toolpathRoot()->layers().values()) {
                EXPECT_GE(v, -1e-6);
                EXPECT_LE(v, c.areaTop + 1e-6);
            }
            if (!c.layers)
                continue;
            std::vector<Level> levels = plannedRoughingLevels(c.areaTop, 0.0, kHeight);
            // the waterlines trace the dome: levels at or above its top have nothing to follow
            if (s.type == WaterlineTopDown)
                std::erase_if(levels, [](const Level& l) { return l.z >= 10.0 - 1e-6; });
            const auto layers = cutsByLayer(*run.op);
            ASSERT_EQ(layers.size(), levels.size());
            for (const auto& [index, cuts] : layers) {
                ASSERT_LT(std::size_t(index), levels.size());
                double lowest = 1e300;
                for (const TCMovementBaseData* m : cuts)
                    lowest = std::min(lowest, m->z());
                EXPECT_NEAR(lowest, levels[std::size_t(index)].z, 1e-6) << "layer " << index;
            }
        }
    }
}

// Waterline and contour in roughing layers: each layer traces its own levels, none of them
// from the cells a layer above marked at its deeper levels, so no layer cuts into the part.
TEST_F(OperationRoughing, WaterlineAndContourLayersStayOutOfThePart)
{
    struct Mesh {
        const char* name;
        std::vector<Facet> facets;
        double sizeX, sizeY, topZ;
    };
    const Mesh meshes[] = {
        {"walled pocket", test::MeshFixture::walledPocketFacets(), 30.0, 30.0, 10.0},
        {"relief", test::MeshFixture::reliefFacets(), 40.0, 30.0, 15.0},
    };
    const Strategy strategies[] = {
        {"waterline top down", WaterlineTopDown, 2},
        {"waterline bottom up", WaterlineBottomUp, 1},
        {"contour", ContourOnly, 2},
    };
    for (const Mesh& mesh : meshes) {
        std::unique_ptr<test::MeshFixture> oracle;
        for (const Strategy& s : strategies) {
            SCOPED_TRACE(testing::Message() << s.name << " on the " << mesh.name);
            test::MeshOperation run(mesh.facets, s.type, s.direction);
            ASSERT_NE(run.op, nullptr);
            run.op->setUseRoughingLayers(true);
            run.op->setRoughingLayerMethod(1, 2.0);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            EXPECT_GE(cutsByLayer(*run.op).size(), 2u);
            if (!oracle)
                oracle = std::make_unique<test::MeshFixture>(run.placedMesh(), mesh.sizeX, mesh.sizeY, mesh.topZ);
            const test::GougeReport gouges = oracle->checkGouges(run.op->toolpathRoot()->movements());
            EXPECT_LE(gouges.deepest, 0.005)
                << "at " << gouges.deepestX << " " << gouges.deepestY << " " << gouges.deepestZ;
        }
    }
}

// An area top below the relief's boss and dome: where a path climbs from a cell under the top
// onto one above it, the chain ends under the top (beside the step's corner too) and no cut
// runs above it, with and without layers.
TEST_F(OperationRoughing, NoCutRunsAboveALoweredAreaTop)
{
    Cutter bullNose(CutterType::BallNoseFlatTip, 6.0);
    bullNose.setTypeAndDimensions(CutterType::BallNoseFlatTip, 6.0, 2.0, 0.0);
    const Strategy strategies[] = {
        {"parallel Y reversed", ParallelYReversed, 1},
        {"block", BlockInsideOut, 1},
        {"circular", CircularOutsideIn, 0},
    };
    constexpr double kTop = 11.0; // the boss reaches 14, the dome 12.8
    for (const bool layers : {false, true}) {
        for (const Strategy& s : strategies) {
            SCOPED_TRACE(testing::Message() << s.name << (layers ? ", layers" : ""));
            test::MeshOperation run(test::MeshFixture::reliefFacets(), s.type, s.direction, 0.0, bullNose);
            ASSERT_NE(run.op, nullptr);
            OperationArea area = run.op->area();
            area.setMaxZ(kTop);
            run.op->setArea(area);
            run.op->setUseRoughingLayers(layers);
            run.op->setRoughingLayerMethod(1, 2.5);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            int cuts = 0;
            double highest = -1e300;
            for (const TCMovementBaseData& m : run.op->toolpathRoot()->movements().movements())
                if (!m.isRapid() && !m.isNonCutting()) {
                    ++cuts;
                    highest = std::max(highest, m.z());
                }
            EXPECT_GT(cuts, 100);
            EXPECT_LE(highest, kTop + 1e-6);
        }
    }
}

} // namespace
} // namespace kelvora::toolpath
