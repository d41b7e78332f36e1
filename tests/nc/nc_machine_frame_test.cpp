// Calculated projects written through the collector and read back by LinuxCNC's rs274 (an
// interpreter nobody here wrote): the moves lie in the machine's frame that the part's zero
// point defines, a full turn on a rotary part counts A on through its seams, and a bitmap laser
// burns the dark pixels at a power above zero, pass after pass. Skips without rs274 (Debian
// package linuxcnc-uspace).

#include "nc_test_meshes.h"
#include "rs274_calculation_fixture.h"

#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "grid/tilt_transform.h"
#include "model/bitmap_fixture.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/placement_fixture.h"
#include "model/operation/strategy_factory.h"
#include "nc/nc_program_collect.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/strategy_factory.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"
#include "support/rs274_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvora::test {
namespace {

using NcMachineFrame = Rs274CalculationTest;

// A dome on a plinth (openscad and admesh made it), machined whole by a parallel toolpath with
// no borders. Every translation method of each axis moves the whole program by the zero point
// the method names, computed here from the mesh's own box: the moves equal the moves written
// with the zero point at the data's origin, shifted. That reference itself lies on the mesh:
// its highest cut is the dome's top over its centre, its lowest the plinth's top, and its cuts
// span the block.
TEST_F(NcMachineFrame, TranslationMethodsPutTheProgramWhereTheZeroPointSays)
{
    const std::vector<Facet> mesh = readBinaryStl(dataPath("app/gl/batch_data/dome.stl"));
    ASSERT_EQ(mesh.size(), 2124u);
    Box3D box = Box3D::emptyBox();
    double plinthTop = 1e9; // the lowest face that looks up
    for (const Facet& facet : mesh) {
        for (const Point3D& p : {facet.vertex0, facet.vertex1, facet.vertex2})
            box.extend(p.x, p.y, p.z);
        if (facet.normal.z > 0.5)
            plinthTop = std::min({plinthTop, facet.vertex0.z, facet.vertex1.z, facet.vertex2.z});
    }

    ModelDrivers drivers;
    Cutter ball(CutterType::BallNose, 6.0);
    KvProject project(false, drivers.machine);
    Part& part = addMeshPart(project, &ball, mesh);
    part.updateBoundings(true);
    auto* op = dynamic_cast<Operation*>(part.firstOperation());
    ASSERT_NE(op, nullptr);
    op->setBorders(0, 0.0, 0.0, 0.0, 0.0);
    op->setToolpathStepsizeDistance(0.5, 2.0, 1);
    const Box3D block = part.materialBlock().box();
    ASSERT_NEAR(block.minX, box.minX, 1e-4);
    ASSERT_NEAR(block.maxZ, box.maxZ, 1e-4);
    FakeProgress progress;
    ASSERT_EQ(op->calculate(&progress, false), 0);

    NcFixture f("gcode_numbered");
    prepareForRs274(f);
    const std::string folder = makeTempDir("machine_frame");
    part.setTranslation(0, 0, 0, 0.0, 0.0, 0.0, 0.0);
    const Rs274Program reference = readWithRs274(writeProgram(part, f.machine, f, folder, "origin"));
    ASSERT_TRUE(reference.errors.empty()) << reference.errors.front();
    ASSERT_TRUE(reference.programEnd);
    Box3D cuts = Box3D::emptyBox();
    Rs274Move highest;
    highest.z = -1e9;
    for (const Rs274Move& m : reference.moves)
        if (m.feed) {
            cuts.extend(m.x, m.y, m.z);
            if (m.z > highest.z)
                highest = m;
        }
    ASSERT_GT(reference.moves.size(), 100u);
    EXPECT_NEAR(highest.z, box.maxZ, 0.05);
    // the cuts at that height run over the dome's top, round its centre
    Box3D top = Box3D::emptyBox();
    for (const Rs274Move& m : reference.moves)
        if (m.feed && m.z >= highest.z - 0.001)
            top.extend(m.x, m.y, m.z);
    EXPECT_NEAR(top.centerX(), box.centerX(), 1.0);
    EXPECT_NEAR(top.centerY(), box.centerY(), 1.0);
    EXPECT_NEAR(cuts.minZ, plinthTop, 0.001);
    // The paths (2 mm apart) cover the block, from its edges to within a path's distance of them.
    for (const auto& [cut, edge, inward] :
         {std::tuple{cuts.minX, box.minX, 1.0}, std::tuple{cuts.maxX, box.maxX, -1.0},
          std::tuple{cuts.minY, box.minY, 1.0}, std::tuple{cuts.maxY, box.maxY, -1.0}}) {
        EXPECT_GE((cut - edge) * inward, -0.001) << "a cut beyond the block's edge " << edge;
        EXPECT_LE((cut - edge) * inward, 2.0) << "no cut near the block's edge " << edge;
    }

    struct Case {
        int methodX, methodY, methodZ;
        std::array<double, 3> zero; // where the data's origin lands on the machine
    };
    const double customX = 7.5, customY = -4.25, customZ = 2.5, distance = 3.0;
    const Case cases[] = {
        {0, 1, 1, {0.0, -box.minY, -box.maxZ}},
        {1, 1, 1, {-box.minX, -box.minY, -box.maxZ}},
        {2, 1, 1, {-box.minX, -box.minY, -box.maxZ}}, // no borders: the operation starts at the block
        {3, 1, 1, {-box.centerX(), -box.minY, -box.maxZ}},
        {4, 1, 1, {customX, -box.minY, -box.maxZ}},
        {5, 1, 1, {distance - box.minX, -box.minY, -box.maxZ}},
        {6, 1, 1, {-box.maxX, -box.minY, -box.maxZ}},
        {1, 0, 1, {-box.minX, 0.0, -box.maxZ}},
        {1, 2, 1, {-box.minX, -box.minY, -box.maxZ}},
        {1, 3, 1, {-box.minX, -box.centerY(), -box.maxZ}},
        {1, 4, 1, {-box.minX, customY, -box.maxZ}},
        {1, 5, 1, {-box.minX, -box.maxY, -box.maxZ}},
        {1, 1, 0, {-box.minX, -box.minY, 0.0}},
        {1, 1, 2, {-box.minX, -box.minY, -box.minZ}},
        {1, 1, 3, {-box.minX, -box.minY, -box.centerZ()}},
        {1, 1, 4, {-box.minX, -box.minY, customZ}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "methods " << c.methodX << c.methodY << c.methodZ);
        part.setTranslation(c.methodX, c.methodY, c.methodZ, customX, customY, customZ, distance);
        const std::string stem =
            "m" + std::to_string(c.methodX) + std::to_string(c.methodY) + std::to_string(c.methodZ);
        const Rs274Program read = readWithRs274(writeProgram(part, f.machine, f, folder, stem));
        ASSERT_TRUE(read.errors.empty()) << read.errors.front();
        ASSERT_EQ(read.moves.size(), reference.moves.size());
        int off = 0;
        for (std::size_t i = 0; i < read.moves.size(); ++i) {
            const Rs274Move& m = read.moves[i];
            const Rs274Move& r = reference.moves[i];
            // Both programs round to three decimals.
            if ((std::abs(m.x - (r.x + c.zero[0])) > 0.0011 || std::abs(m.y - (r.y + c.zero[1])) > 0.0011
                 || std::abs(m.z - (r.z + c.zero[2])) > 0.0011)
                && off++ < 3)
                ADD_FAILURE() << "move " << i << " at (" << m.x << ", " << m.y << ", " << m.z << "), expected ("
                              << r.x + c.zero[0] << ", " << r.y + c.zero[1] << ", " << r.z + c.zero[2] << ")";
        }
    }
}

// A bar along X from 0 to 40 with a collar round its middle.
std::vector<Facet> collaredBar()
{
    std::vector<Facet> mesh = boxFacets(Box3D::fromValues(0, -8, -8, 40, 10, 12));
    const std::vector<Facet> collar = boxFacets(Box3D::fromValues(16, -9, -9, 24, 11, 13));
    mesh.insert(mesh.end(), collar.begin(), collar.end());
    return mesh;
}

// The project's first part on the mesh, turned on the rotation axis.
Part& addRotaryPart(KvProject& project, Cutter* cutter, const std::vector<Facet>& mesh)
{
    Part& part = addMeshPart(project, cutter, mesh);
    part.setUseRotationAxis(true, false);
    part.updateBoundings(true);
    return part;
}

// A helix round the collared bar on a machine whose A axis turns on past 360 degrees: the program's A
// counts on through every seam, so no move turns the part back a full turn while cutting.
TEST_F(NcMachineFrame, FullTurnCountsAOnThroughEverySeam)
{
    ModelDrivers drivers;
    drivers.machine->setRotationAxis(true, 0.0);
    drivers.machine->setRotationAxisExceeds360(true, false);
    Cutter ball(CutterType::BallNose, 6.0);
    KvProject project(false, drivers.machine);
    Part& part = addRotaryPart(project, &ball, collaredBar());
    auto* op = dynamic_cast<Operation*>(part.firstOperation());
    ASSERT_NE(op, nullptr);
    op->setStrategy(ParallelY);
    op->setOperationDirection(CuttingDirection::Climb);
    op->setUseHelixRotation(true);
    op->setToolpathStepsizeDistance(0.25, 2.0, 1);
    ASSERT_TRUE(op->useHelixRotation());
    FakeProgress progress;
    ASSERT_EQ(op->calculate(&progress, false), 0);
    const auto& moves = op->toolpathRoot()->movements().movements();

    NcFixture f("gcode_numbered");
    prepareForRs274(f);
    f.machine.setRotationAxis(true, 0.0);
    f.machine.setRotationAxisExceeds360(true, false);
    const Rs274Program read =
        readWithRs274(writeProgram(part, f.machine, f, makeTempDir("machine_frame_rotary"), "helix"));
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    ASSERT_TRUE(read.programEnd);
    // The seams the toolpath crosses while cutting: from a full turn back to 0, or the other way.
    int crossings = 0;
    for (std::size_t k = 1; k < moves.size(); ++k)
        if (!moves[k].isRapid() && moves[k].isWrapAround()
            && std::abs(std::abs(moves[k].y() - moves[k - 1].y()) - 360.0) < 1e-6)
            ++crossings;
    ASSERT_GE(crossings, 3) << "the helix crosses the seam on every turn";
    double minA = 1e9, maxA = -1e9;
    int rewinds = 0;
    for (std::size_t i = 1; i < read.moves.size(); ++i) {
        const Rs274Move& m = read.moves[i];
        if (!m.feed)
            continue;
        minA = std::min(minA, m.a);
        maxA = std::max(maxA, m.a);
        if (std::abs(m.a - read.moves[i - 1].a) >= 180.0 && rewinds++ < 3)
            ADD_FAILURE() << "move " << i << " turns A from " << read.moves[i - 1].a << " to " << m.a << " at Z "
                          << m.z;
    }
    EXPECT_GE(maxA - minA, 360.0 * (crossings + 1) - 1e-3) << "A counts on past each seam";
}

// The same one-way paths round the collared bar on the machine as a first start generates it,
// whose A may not leave -360 to 360, and on one whose A may: the first program keeps every A in
// range, and it is the second with whole turns taken off A and, where a turn back was due, the
// tool lifted to the free height, turned back there and brought down again to where it stood.
// No cut turns the part back a turn.
TEST_F(NcMachineFrame, ALimitedToAFullTurnEachWayTurnsBackAtTheFreeHeight)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        CuttingDirection direction;
    };
    const Case cases[] = {
        {"parallel Y, climb", ParallelY, CuttingDirection::Climb},
        {"parallel Y, conventional", ParallelY, CuttingDirection::Conventional},
        {"parallel Y reversed, climb", ParallelYReversed, CuttingDirection::Climb},
        {"crosswise, conventional", CrosswiseXY, CuttingDirection::Conventional},
    };
    auto near = [](double a, double b) { return std::abs(a - b) <= 2e-3; };
    auto sameButTurns = [&](const Rs274Move& a, const Rs274Move& b) {
        const double turns = std::round((a.a - b.a) / 360.0);
        return a.feed == b.feed && near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z) && near(a.a - b.a, 360.0 * turns);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelDrivers drivers;
        drivers.machine->setRotationAxis(true, 0.0);
        ASSERT_FALSE(drivers.machine->getRotationAxisExceeds360());
        Cutter ball(CutterType::BallNose, 6.0);
        KvProject project(false, drivers.machine);
        Part& part = addRotaryPart(project, &ball, collaredBar());
        auto* op = dynamic_cast<Operation*>(part.firstOperation());
        ASSERT_NE(op, nullptr);
        op->setStrategy(c.strategy);
        op->setOperationDirection(c.direction);
        op->setToolpathStepsizeDistance(0.5, 2.0, 1);
        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, false), 0);
        const NcOperationInput written = collectNcProgram(part, 0, false).operations.front();
        const double freeZ = written.freeMovementHeightMm + written.partOffsets[2];

        std::vector<Rs274Program> reads;
        for (const bool exceeds : {false, true}) {
            NcFixture f("gcode_numbered");
            prepareForRs274(f);
            f.machine.setRotationAxis(true, 0.0);
            f.machine.setRotationAxisExceeds360(exceeds, false);
            reads.push_back(readWithRs274(writeProgram(part, f.machine, f, makeTempDir("machine_frame_a_limit"),
                                                       exceeds ? "onwards" : "within")));
            ASSERT_TRUE(reads.back().errors.empty()) << joinedErrors(reads.back());
            ASSERT_TRUE(reads.back().programEnd);
        }
        const Rs274Program& within = reads[0];
        const Rs274Program& onwards = reads[1];
        auto beyond = [](const Rs274Program& p) {
            int n = 0;
            double most = 0.0;
            for (const Rs274Move& m : p.moves) {
                most = std::max(most, std::abs(m.a));
                n += std::abs(m.a) > 360.0005;
            }
            return std::pair(n, most);
        };
        const auto [beyondBefore, mostBefore] = beyond(onwards);
        const auto [beyondAfter, mostAfter] = beyond(within);
        std::printf("%s: A beyond 360 on %d moves (largest |A| %.1f) counting on, %d (%.1f) within a turn\n", c.name,
                    beyondBefore, mostBefore, beyondAfter, mostAfter);
        ASSERT_GT(beyondBefore, 0) << "the path counts past a turn where A may go on";
        EXPECT_EQ(beyondAfter, 0);

        // Walk both programs side by side; what only the limited one has is a turn back.
        std::size_t i = 0;
        int turnsBack = 0, strays = 0;
        for (std::size_t j = 0; j < within.moves.size(); ++j) {
            const Rs274Move& m = within.moves[j];
            if (i < onwards.moves.size() && sameButTurns(m, onwards.moves[i])) {
                ++i;
                continue;
            }
            ASSERT_GT(j, 0u);
            const Rs274Move& from = within.moves[j - 1];
            const Rs274Move stood = i > 0 ? onwards.moves[i - 1] : m;
            const bool up = !m.feed && near(m.x, from.x) && near(m.a, from.a) && m.z >= freeZ - 2e-3;
            const bool turn = !m.feed && near(m.x, from.x) && near(m.z, from.z) && m.z >= freeZ - 2e-3
                              && near(std::abs(m.a - from.a), 360.0);
            // down again, at the feed, to where the tool stood before it rose
            const bool down = m.feed && near(m.x, from.x) && near(m.a, from.a) && near(m.x, stood.x)
                              && near(m.z, stood.z) && near(std::remainder(m.a - stood.a, 360.0), 0.0);
            turnsBack += turn;
            if (!(up || turn || down) && strays++ < 3)
                ADD_FAILURE() << "move " << j << " to (" << m.x << ", " << m.z << ", A " << m.a
                              << ") is neither a move of the program counting on nor a turn back";
        }
        EXPECT_EQ(i, onwards.moves.size()) << "every move of the program counting on is there";
        EXPECT_GT(turnsBack, 0);
        for (std::size_t j = 1; j < within.moves.size(); ++j) {
            if (within.moves[j].feed) {
                EXPECT_LT(std::abs(within.moves[j].a - within.moves[j - 1].a), 180.0) << "cut " << j << " turns A back";
            }
        }
    }
}

// A ball round a cylinder on a rotation axis that leans by a manual tilt in XZ: the program lies
// in the machine's frame, where the axis runs through the tilt's pivot at the tilt angle, so
// round the cylinder's side the ball's centre keeps the cylinder's radius plus its own from that
// axis, whatever the angle A.
TEST_F(NcMachineFrame, TiltedRotaryCutsKeepTheirRadiusFromTheLeaningAxis)
{
    constexpr double kRadius = 10.0, kLength = 40.0, kBallRadius = 3.0;
    constexpr int kSides = 360; // the flat sides lie within 0.0016 mm of the radius
    const double inner = kRadius * std::cos(std::numbers::pi / kSides);
    constexpr double kDistance = 0.5; // mm between the rings, the grid's cells along X
    // Near the ends the area's edges (square to the axis) and the tilted tool's rise lift the
    // cuts off the side.
    constexpr double kEndClearance = 6.0;
    for (const double tiltDeg : {10.0, 20.0}) {
        SCOPED_TRACE(tiltDeg);
        // A grid node holds the highest point over its cell, and the drop-cutter takes the
        // cells' heights: on the side leaning across the cells a cut stands up to two cells'
        // rise above the exact contact.
        const double gridRise = 2.0 * kDistance * std::tan(tiltDeg * std::numbers::pi / 180.0) + 0.05;
        ModelDrivers drivers;
        drivers.machine->setRotationAxis(true, 0.0);
        drivers.machine->set5thAxis(true, true, 0.0);
        Cutter ball(CutterType::BallNose, 2.0 * kBallRadius);
        KvProject project(false, drivers.machine);
        Part& part = addMeshPart(project, &ball, cylinderAlongX(kRadius, kLength, kSides));
        part.setUseRotationAxis(true, false);
        part.setUseTiltOption(true);
        ASSERT_TRUE(part.useTiltOption());
        part.setTranslation(0, 0, 0, 0.0, 0.0, 0.0, 0.0);
        part.updateBoundings(true);
        auto* op = dynamic_cast<Operation*>(part.firstOperation());
        ASSERT_NE(op, nullptr);
        op->setStrategy(ParallelY);
        op->setAxisTiltAngle(tiltDeg);
        op->setToolpathStepsizeDistance(0.5, kDistance, 1);
        ASSERT_TRUE(op->isTiltAngleActive());
        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, false), 0);

        NcFixture f("gcode_numbered");
        prepareForRs274(f);
        f.machine.setRotationAxis(true, 0.0);
        f.machine.set5thAxis(true, true, 0.0);
        const Rs274Program read =
            readWithRs274(writeProgram(part, f.machine, f, makeTempDir("machine_frame_tilted"), "tilted"));
        ASSERT_TRUE(read.errors.empty()) << read.errors.front();
        ASSERT_TRUE(read.programEnd);

        // The axis in the machine's frame: the part's X axis carried about the pivot by the
        // operation's tilt, the frame of a tilted tool's grids and movements.
        Point3D a0(0.0, 0.0, 0.0), a1(kLength, 0.0, 0.0);
        op->tiltTransform().rotatePoint(a0);
        op->tiltTransform().rotatePoint(a1);
        const Point3D d = (a1 - a0) * (1.0 / kLength);
        ASSERT_NEAR(std::abs(d.z), std::sin(tiltDeg * std::numbers::pi / 180.0), 1e-9) << "the axis leans by the tilt";
        int onSides = 0, low = 0, high = 0;
        double lowest = 1e9, highest = -1e9;
        for (std::size_t i = 1; i < read.moves.size(); ++i) {
            // the cuts round the rings: A turns at one X and Z
            const Rs274Move& m = read.moves[i];
            const Rs274Move& from = read.moves[i - 1];
            if (!m.feed || std::abs(m.x - from.x) > 1e-6 || std::abs(m.z - from.z) > 1e-6
                || std::abs(m.a - from.a) < 1e-6)
                continue;
            // the ball's centre, its place along the axis and its distance from it
            const Point3D c(m.x - a0.x, m.y - a0.y, m.z + kBallRadius - a0.z);
            const double along = c.x * d.x + c.y * d.y + c.z * d.z;
            if (along < kBallRadius + kEndClearance || along > kLength - kBallRadius - kEndClearance)
                continue;
            const double off = std::sqrt(std::max(0.0, c.x * c.x + c.y * c.y + c.z * c.z - along * along));
            ++onSides;
            lowest = std::min(lowest, off);
            highest = std::max(highest, off);
            if (off < inner + kBallRadius - 0.005 && low++ < 3)
                ADD_FAILURE() << "the ball at (" << m.x << ", " << m.y << ", " << m.z << ") A " << m.a << " reaches "
                              << off - kBallRadius << " from the axis, " << along << " along it";
            if (off > kRadius + kBallRadius + gridRise && high++ < 3)
                ADD_FAILURE() << "the ball at (" << m.x << ", " << m.y << ", " << m.z << ") A " << m.a << " stays "
                              << off - kBallRadius << " from the axis, " << along << " along it";
        }
        EXPECT_GT(onSides, 100);
        std::printf("tilted rotary, %g degrees: %d cuts round the side, the ball's centre %.4f to %.4f from the axis\n",
                    tiltDeg, onSides, lowest, highest);
    }
}

// A laser over three stripes, black, white, black (ImageMagick drew them), writes each burn over
// black at a power above zero, and three passes write the single pass three times over.
TEST_F(NcMachineFrame, BitmapLaserBurnsDarkPixelsAtPowerOnEveryPass)
{
    BitmapProject fixture("stripes_60x1.png");
    BitmapSettings& settings = fixture.part->bitmapSettings();
    settings.setSizeMethod(BitmapSettings::SizeCustom);
    settings.setSizeCustom(30.0, 2.0, false);
    settings.setZDepths(0.0, 0.0);
    fixture.part->updateBoundings(true);
    BitmapOperation* op = fixture.part->addBitmapOperation(&fixture.laser);
    ASSERT_NE(op, nullptr);
    op->setStrategy(ParallelX);
    op->setLaserPowers(0, 100);
    op->setToolpathStepsizeDistance(0.5, 0.5);
    ASSERT_TRUE(fixture.part->removeOperationAt(0, true, false));
    FakeProgress progress;
    ASSERT_EQ(op->calculate(&progress, false), 0);

    // Power through the spindle speed, set on the line of each move that changes it.
    NcFixture f("laser_method1");
    prepareForRs274(f);
    f.pp->setLaser({.isLaserConfigured = true, .laserSkipToolChange = true});
    f.pp->setSpindlespeed(true, " S", "", 1, 0, 1.0, 1, false);
    f.machine.setHasLaser(true);
    f.machine.setLaserSpindlespeeds(0, 500, 1000);
    const std::string folder = makeTempDir("machine_frame_laser");
    // The picture's black stripes: 10 of its 60 pixels at each end, on 30 x 2 mm.
    auto overBlack = [](double x, double y) {
        return y > 0.1 && y < 1.9 && ((x > 0.1 && x < 4.9) || (x > 25.1 && x < 29.9));
    };
    std::vector<Rs274Move> single;
    for (const int passes : {1, 3}) {
        SCOPED_TRACE(passes);
        op->setLaserPassCount(passes);
        const Rs274Program read =
            readWithRs274(writeProgram(*fixture.part, f.machine, f, folder, "laser" + std::to_string(passes)));
        ASSERT_TRUE(read.errors.empty()) << read.errors.front();
        ASSERT_TRUE(read.programEnd);
        std::vector<Rs274Move> feeds;
        int burns = 0, unpowered = 0;
        for (std::size_t i = 1; i < read.moves.size(); ++i) {
            const Rs274Move& m = read.moves[i];
            if (!m.feed)
                continue;
            feeds.push_back(m);
            const Rs274Move& from = read.moves[i - 1];
            // A burn runs along a line; a move straight up or down is no burn.
            if (!overBlack((from.x + m.x) / 2, (from.y + m.y) / 2) || std::abs(from.y - m.y) > 1e-6
                || std::abs(from.x - m.x) < 1e-6)
                continue;
            ++burns;
            if (!(m.spindle > 0.0) && unpowered++ < 3)
                ADD_FAILURE() << "move " << i << " over black from (" << from.x << ", " << from.y << ") to (" << m.x
                              << ", " << m.y << ") burns at " << m.spindle;
        }
        EXPECT_GT(burns, 10);
        EXPECT_EQ(unpowered, 0) << "of " << burns;
        if (passes == 1) {
            single = feeds;
            continue;
        }
        ASSERT_EQ(feeds.size(), 3 * single.size());
        for (std::size_t i = 0; i < feeds.size(); ++i) {
            const Rs274Move& a = feeds[i];
            const Rs274Move& b = single[i % single.size()];
            EXPECT_TRUE(std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.z - b.z) < 1e-6)
                << "feed " << i << " is not the single pass's feed " << i % single.size();
        }
    }
}

// The same stripes read back from the written program: per line, the stretches the laser runs
// along X with a power above zero, joined where they meet, are the picture's black pixels (10
// of 60 at each end of 30 mm: 0 to 5 and 25 to 30 mm) to the program's three decimals, whether
// a step along the line covers one grid cell or five.
TEST_F(NcMachineFrame, BitmapLaserBurnsExactlyTheBlackPixels)
{
    for (const double step : {0.1, 0.5}) {
        SCOPED_TRACE(step);
        BitmapProject fixture("stripes_60x1.png");
        BitmapSettings& settings = fixture.part->bitmapSettings();
        settings.setSizeMethod(BitmapSettings::SizeCustom);
        settings.setSizeCustom(30.0, 2.0, false);
        settings.setZDepths(0.0, 0.0);
        fixture.part->updateBoundings(true);
        BitmapOperation* op = fixture.part->addBitmapOperation(&fixture.laser);
        ASSERT_NE(op, nullptr);
        op->setStrategy(ParallelX);
        op->setLaserPowers(0, 100);
        op->setToolpathStepsizeDistance(step, 0.5);
        ASSERT_TRUE(fixture.part->removeOperationAt(0, true, false));
        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, false), 0);

        NcFixture f("laser_method1");
        prepareForRs274(f);
        f.pp->setLaser({.isLaserConfigured = true, .laserSkipToolChange = true});
        f.pp->setSpindlespeed(true, " S", "", 1, 0, 1.0, 1, false);
        f.machine.setHasLaser(true);
        f.machine.setLaserSpindlespeeds(0, 500, 1000);
        const std::string folder = makeTempDir("machine_frame_laser_edges");
        const Rs274Program read = readWithRs274(writeProgram(*fixture.part, f.machine, f, folder, "stripes"));
        ASSERT_TRUE(read.errors.empty()) << read.errors.front();
        ASSERT_TRUE(read.programEnd);
        std::map<long, std::vector<std::pair<double, double>>> lines;
        for (std::size_t i = 1; i < read.moves.size(); ++i) {
            const Rs274Move& from = read.moves[i - 1];
            const Rs274Move& m = read.moves[i];
            if (!m.feed || !(m.spindle > 0.0) || std::abs(m.x - from.x) < 1e-6)
                continue;
            EXPECT_NEAR(m.y, from.y, 1e-6) << "a burn runs along its line";
            lines[std::lround(m.y * 1000)].emplace_back(std::min(from.x, m.x), std::max(from.x, m.x));
        }
        ASSERT_GT(lines.size(), 3u);
        for (auto& [key, list] : lines) {
            SCOPED_TRACE(double(key) / 1000);
            std::sort(list.begin(), list.end());
            std::vector<std::pair<double, double>> joined;
            for (const auto& s : list)
                if (!joined.empty() && s.first <= joined.back().second + 1e-6)
                    joined.back().second = std::max(joined.back().second, s.second);
                else
                    joined.push_back(s);
            ASSERT_EQ(joined.size(), 2u);
            EXPECT_NEAR(joined[0].first, 0.0, 1e-3);
            EXPECT_NEAR(joined[0].second, 5.0, 1e-3);
            EXPECT_NEAR(joined[1].first, 25.0, 1e-3);
            EXPECT_NEAR(joined[1].second, 30.0, 1e-3);
        }
    }
}

} // namespace
} // namespace kelvora::test
