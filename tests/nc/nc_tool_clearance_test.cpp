// Calculated 3D operations written as NC programs and read back by LinuxCNC's rs274 (an
// interpreter nobody here wrote): every move, sampled along its length, stays above the exact
// drop-cutter of the part in the program's frame and over the operation's area, and the free
// moves stand the free movement height above the highest tool tip of the calculation. Skips
// without rs274 (Debian package linuxcnc-uspace).

#include "gouge_check.h"
#include "nc_test_meshes.h"
#include "rs274_calculation_fixture.h"

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "grid/tilt_transform.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/placement_fixture.h"
#include "model/project/kv_project.h"
#include "nc/nc_program_collect.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

constexpr double kBallRadius = 3.0;

// A plinth 30 x 30 x 5 with a four-sided pyramid on it, its apex 15 high over (15, 15): the
// part's highest point is a single vertex that a grid node lies on.
std::vector<Facet> pyramidOnPlinth()
{
    std::vector<Facet> mesh = boxFacets(Box3D::fromValues(0, 0, 0, 30, 30, 5));
    const Point3D apex(15, 15, 15);
    const Point3D c[4] = {{5, 5, 5}, {25, 5, 5}, {25, 25, 5}, {5, 25, 5}};
    for (int k = 0; k < 4; ++k)
        mesh.push_back(facetThrough(c[k], c[(k + 1) % 4], apex));
    return mesh;
}

// A project holding the mesh as one part with a 6 mm ball, its zero point at the data's origin.
struct MeshProject {
    ModelDrivers drivers;
    Cutter ball{CutterType::BallNose, 2.0 * kBallRadius};
    KvProject project;
    Part* part = nullptr;
    Operation* op = nullptr;

    explicit MeshProject(const std::vector<Facet>& mesh, const std::function<void(MillingMachine&)>& setUpMachine = {})
        : project(false, prepared(drivers.machine, setUpMachine))
    {
        project.addNewPart(&ball);
        GeometryBuilder builder;
        for (const Facet& f : mesh)
            builder.addFacet(f);
        project.addGeometry(builder.createGeometry());
        part = project.part(0);
        part->setTranslation(0, 0, 0, 0.0, 0.0, 0.0, 0.0);
        part->updateBoundings(true);
        op = dynamic_cast<Operation*>(part->firstOperation());
    }

    static MillingMachine* prepared(MillingMachine* machine, const std::function<void(MillingMachine&)>& setUp)
    {
        if (setUp)
            setUp(*machine);
        return machine;
    }

    // The part's program through rs274; an empty program after a failure.
    Rs274Program readBack(const std::string& stem, const std::function<void(MillingMachine&)>& setUpMachine = {})
    {
        NcFixture f("gcode_numbered");
        prepareForRs274(f);
        if (setUpMachine)
            setUpMachine(f.machine);
        NcProgramInput input = collectNcProgram(*part, 0, false);
        input.chained = true;
        input.machine = &f.machine;
        const std::string path = makeTempDir("tool_clearance") + "/" + stem + ".nc";
        NcProgramWriter writer(path, false, &f.numbers);
        EXPECT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
        Rs274Program read = readWithRs274(path);
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        EXPECT_TRUE(read.programEnd);
        return read;
    }
};

// Visits points every kSampleStep along each move, from the one before it; feed tells a cut.
void sampleProgram(const Rs274Program& program, const std::function<void(double, double, double, bool)>& visit)
{
    for (std::size_t i = 1; i < program.moves.size(); ++i) {
        const Rs274Move& a = program.moves[i - 1];
        const Rs274Move& b = program.moves[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
        const int steps = std::max(1, int(std::ceil(length / kSampleStep)));
        for (int k = 0; k <= steps; ++k) {
            const double t = double(k) / steps;
            visit(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), b.feed);
        }
    }
}

// The deepest sample below the exact drop-cutter, and where it lies.
struct Gouge {
    double depth = 0.0;
    Point3D at;
};

Gouge deepestBelow(const Rs274Program& program, const std::vector<Facet>& mesh, const OracleCutter& cutter)
{
    Gouge worst;
    sampleProgram(program, [&](double x, double y, double z, bool) {
        const double below = dropCutter(cutter, x, y, mesh) - z;
        if (below > worst.depth)
            worst = {below, Point3D(x, y, z)};
    });
    return worst;
}

using NcToolClearance = Rs274CalculationTest;

// The pyramid, its apex at the block's top, staying low between paths: the free moves stand the
// free movement height h above the highest tool tip of the calculation (with a roughing skin s,
// s above the apex), capped at s above the block's top and never under h above it, whether the
// area's top lies under the apex or at it. Each case's heights come from the settings and the
// exact drop-cutter of the skin-grown ball (radius 3 + s, its tip s under the ball's); every
// move clears the bare part.
TEST_F(NcToolClearance, StayLowFreeMovesStandTheirHeightAboveTheHighestTip)
{
    const std::vector<Facet> mesh = pyramidOnPlinth();
    struct Case {
        const char* name;
        double skin, freeHeight, areaTop;
    };
    const Case cases[] = {
        {"no skin", 0.0, 2.0, 10.0},
        {"skin thicker than the free height", 2.0, 1.0, 10.0},
        {"skin thinner than the free height", 0.5, 3.0, 10.0},
        {"area at the block's top, with skin", 1.5, 1.0, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshProject p(mesh);
        ASSERT_NE(p.op, nullptr);
        const double blockTop = p.part->materialBlock().topZ();
        ASSERT_NEAR(blockTop, 15.0, 1e-9);
        p.op->setStrategy(ParallelX);
        p.op->setBorders(0, 0.0, 0.0, 0.0, 0.0);
        p.op->setToolpathStepsizeDistance(0.25, 1.0, 1);
        p.op->setRoughingSkin(c.skin);
        p.op->setFreeMovementHeight(c.freeHeight);
        p.op->setAlwaysStayLow(true);
        OperationArea area = p.op->area();
        area.setMaxZ(c.areaTop);
        p.op->setArea(area);
        ASSERT_NEAR(p.op->area().topZ(), c.areaTop, 1e-9);
        FakeProgress progress;
        ASSERT_EQ(p.op->calculate(&progress, false), 0);

        // The highest tip of the skin-grown ball over the part, from its apex outwards: the
        // apex itself, whatever the ball's size.
        const OracleCutter grown{OracleShape::Ball, kBallRadius + c.skin};
        double highestTip = -1e9;
        for (double x = 10.0; x <= 20.0; x += 0.25)
            for (double y = 10.0; y <= 20.0; y += 0.25)
                highestTip = std::max(highestTip, dropCutter(grown, x, y, mesh) + c.skin);
        ASSERT_NEAR(highestTip, 15.0 + c.skin, 1e-9);
        const double expectedFree = std::max(
            c.freeHeight + std::min(blockTop + c.skin, std::max(c.areaTop, highestTip)), blockTop + c.freeHeight);

        const Rs274Program read = p.readBack("stay_low");
        ASSERT_GT(read.moves.size(), 100u);
        int rapids = 0;
        for (const Rs274Move& m : read.moves)
            if (!m.feed) {
                ++rapids;
                EXPECT_NEAR(m.z, expectedFree, 0.0011) << "a free move at (" << m.x << ", " << m.y << ")";
            }
        EXPECT_GE(rapids, 2) << "the approach and the retract";

        const Gouge bare = deepestBelow(read, mesh, OracleCutter{OracleShape::Ball, kBallRadius});
        EXPECT_LE(bare.depth, kGougeTol) << "at " << bare.at.x << " " << bare.at.y << " " << bare.at.z;
    }
}

// The same round a cylinder of radius 10 on the rotation axis in a round block of radius 11, its
// rings filled row by row: with a skin s = 1.5 the highest tip lies s outside the cylinder (its
// 360 flat sides within 0.0004 mm of the radius), above the block, and the free moves stand the
// free movement height further out.
TEST_F(NcToolClearance, RotaryFreeMovesStandTheirHeightAboveTheHighestTip)
{
    constexpr double kRadius = 10.0, kBlockRadius = 11.0, kSkin = 1.5, kFreeHeight = 1.0;
    const auto rotary = [](MillingMachine& m) { m.setRotationAxis(true, 0.0); };
    const std::vector<Facet> mesh = cylinderAlongX(kRadius, 40.0, 360);
    MeshProject p(mesh, rotary);
    ASSERT_NE(p.op, nullptr);
    p.part->setUseRotationAxis(true, false);
    p.part->setMaterialBlockCylinderKind(1);
    MaterialBlock block = p.part->materialBlock();
    block.setMethodOnly(MaterialBlock::CustomSizes);
    block.setDiameter(2.0 * kBlockRadius);
    p.part->setMaterialBlock(block, false);
    p.part->updateBoundings(true);
    ASSERT_TRUE(p.part->materialBlock().isRadiusCylinder());
    ASSERT_NEAR(p.part->materialBlock().topZ(), kBlockRadius, 1e-6);
    p.op->setStrategy(ParallelY);
    p.op->setToolpathStepsizeDistance(0.5, 2.0, 1);
    p.op->setRoughingSkin(kSkin);
    p.op->setFreeMovementHeight(kFreeHeight);
    p.op->setAlwaysStayLow(true);
    FakeProgress progress;
    ASSERT_EQ(p.op->calculate(&progress, false), 0);

    const Rs274Program read = p.readBack("rotary", rotary);
    ASSERT_GT(read.moves.size(), 100u);
    int rapids = 0;
    for (const Rs274Move& m : read.moves)
        if (!m.feed) {
            ++rapids;
            EXPECT_NEAR(m.z, kFreeHeight + std::min(kBlockRadius + kSkin, kRadius + kSkin), 0.002)
                << "a free move at X " << m.x << ", A " << m.a;
        }
    EXPECT_GE(rapids, 2) << "the approach and the retract";
}

// The pyramid machined by a parallel toolpath with the tool leaning 30 degrees in XZ on a manual
// tilt: the program holds no tilt axis and lies in the tool's frame, where the part stands
// turned about the tilt's pivot. Every move clears the exact drop-cutter of the part turned so,
// and every cut, turned back into the world, lies over the area: across Y within it, along X
// from its start to its far side plus the leaning cutter's flank rise and half a cell, taken
// across the tilt.
TEST_F(NcToolClearance, TiltedParallelProgramClearsThePartTurnedIntoTheToolsFrame)
{
    constexpr double kTiltDeg = 30.0;
    const auto manualTilt = [](MillingMachine& m) { m.set5thAxis(true, true, 0.0); };
    const std::vector<Facet> mesh = pyramidOnPlinth();
    MeshProject p(mesh, manualTilt);
    ASSERT_NE(p.op, nullptr);
    p.part->setUseTiltOption(true);
    ASSERT_TRUE(p.part->useTiltOption());
    p.op->setStrategy(ParallelX);
    p.op->setBorders(0, 0.0, 0.0, 0.0, 0.0);
    p.op->setToolpathStepsizeDistance(0.25, 1.0, 1);
    p.op->setAxisTiltAngle(kTiltDeg);
    ASSERT_TRUE(p.op->isTiltAngleActive());
    FakeProgress progress;
    ASSERT_EQ(p.op->calculate(&progress, false), 0);

    // The tilt is a turn by 30 degrees in XZ: lengths kept, Y untouched, X leaning by the angle.
    const ToolTiltTransform& tilt = p.op->tiltTransform();
    const double a = kTiltDeg * std::numbers::pi / 180.0;
    Point3D o(0, 0, 0), x1(10, 0, 0), y1(0, 10, 0);
    for (Point3D* q : {&o, &x1, &y1})
        tilt.rotatePoint(*q);
    EXPECT_NEAR(std::hypot(x1.x - o.x, x1.z - o.z), 10.0, 1e-9);
    EXPECT_NEAR(std::abs(x1.z - o.z), 10.0 * std::sin(a), 1e-9);
    EXPECT_NEAR(y1.y - o.y, 10.0, 1e-9);
    EXPECT_NEAR(std::hypot(y1.x - o.x, y1.z - o.z), 0.0, 1e-9);
    std::vector<Facet> turned = mesh;
    for (Facet& f : turned)
        tilt.rotateFacet(f);

    const Rs274Program read = p.readBack("tilted", manualTilt);
    ASSERT_GT(read.moves.size(), 100u);
    OracleCutter ball{OracleShape::Ball, kBallRadius - 1e-6}; // a side that only touches a wall does not cut it
    const Gouge gouge = deepestBelow(read, turned, ball);
    EXPECT_LE(gouge.depth, kGougeTol) << "at " << gouge.at.x << " " << gouge.at.y << " " << gouge.at.z;

    // Wherever the tool touches the part (within 0.2 mm of the exact height, a tilted grid's rise over it), turned back
    // into the world, it stands over the area. The tilt leaves Y alone: the rows, at the middles of grid cells, keep
    // within the area's Y edges (the borders are 0).
    const OperationArea& area = p.op->area();
    const double farAllowance = (tilt.cutterRise(true) + p.op->gridDistanceX() / (2.0 * std::tan(a))) * std::sin(a);
    constexpr double kTouch = 0.2;
    double outside = 0.0;
    Point3D outsideAt;
    int cuts = 0;
    sampleProgram(read, [&](double x, double y, double z, bool feed) {
        if (!feed || z - dropCutter(ball, x, y, turned) > kTouch)
            return;
        ++cuts;
        Point3D world(x, y, z);
        tilt.rotatePointBack(world);
        const double out = std::max({area.minX() - world.x, world.x - area.maxX() - farAllowance, area.minY() - world.y,
                                     world.y - area.maxY()});
        if (out > outside) {
            outside = out;
            outsideAt = world;
        }
    });
    EXPECT_GT(cuts, 1000);
    EXPECT_LE(outside, 1e-3) << "in the world at " << outsideAt.x << " " << outsideAt.y << " " << outsideAt.z;
}

} // namespace
} // namespace kelvora::test
