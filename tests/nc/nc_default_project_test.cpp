// The default job that the batch output writes, on the meshes openscad made for the strategy
// sweep: no point of any cutting move, sampled every 0.1 mm, lies more than 0.005 mm below the
// exact drop-cutter height over the mesh, and every move stays within the block. Turned on a
// rotation axis of the generated machine, its A stays within a full turn each way.

#include "default_project_fixture.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"

#include "support/fake_progress.h"
#include "support/rs274_reader.h"
#include "support/star_outline.h"
#include "support/test_env.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

struct NamedStrategy {
    const char* name;
    StrategyType strategy;
};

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

// The default job with a plunge rate of 20 % under a star drawn over the dome, its borders off so
// that the cuts end at the star, with the generated cutter and with a ball of its diameter (whose
// links are lifted over its tip's arc and come down again onto a chain's start): every
// strategy's program, read back through rs274, goes down into the stock no faster than the
// plunge feed its slope takes, also where a cut comes back into the star after a notch.
TEST_F(NcDefaultProject, UnderAStarOutlineEveryStrategysProgramPlungesAtThePlungeFeed)
{
    const NamedStrategy strategies[] = {{"parallel X", ParallelX},      {"parallel Y", ParallelY},
                                        {"block", BlockOutsideIn},      {"offset", OffsetOutsideIn},
                                        {"radial", RadialClockwise},    {"circular", CircularOutsideIn},
                                        {"waterline", WaterlineTopDown}};
    const std::vector<Facet> facets = readBinaryStl(dataPath("app/gl/batch_data/dome.stl"));
    ASSERT_GT(facets.size(), 10u);
    const std::string folder = makeTempDir("nc_default_project_star");
    for (const bool ball : {false, true})
        for (const auto& [strategy, type] : strategies) {
            const std::string name = std::string(strategy) + (ball ? ", ball" : ", generated cutter");
            SCOPED_TRACE(name);
            std::unique_ptr<Cutter> cutter;
            auto prepare = [&](Part& part) {
                const MaterialBlock& block = part.materialBlock();
                const double cx = (block.minX() + block.maxX()) / 2, cy = (block.minY() + block.maxY()) / 2;
                const Polyline star = starOutline(cx, cy, 0.4 * std::min(block.sizeX(), block.sizeY()));
                cutter = std::make_unique<Cutter>(*part.firstOperation()->cutter());
                if (ball)
                    cutter->setTypeAndDimensions(CutterType::BallNose, cutter->getFluteDiameter(), 0.0, 0.0);
                for (int k = 0; k < part.numberOfOperations(); ++k) {
                    auto* op = dynamic_cast<Operation*>(part.operation(k));
                    ASSERT_NE(op, nullptr);
                    op->setCutter(cutter.get(), false);
                    op->setStrategy(type);
                    op->setPlungeRate(20);
                    OperationArea area = op->area();
                    ASSERT_TRUE(area.addPolygon(star, true));
                    area.setMethod(OperationArea::Freeform, nullptr);
                    op->setArea(area);
                    op->setBorders(3, 0.0, 0.0, 0.0, 0.0);
                }
            };
            const DefaultJobCheck check = machineAndCheck(facets, folder + "/" + name + ".nc", prepare);
            ASSERT_TRUE(check.ran);
            EXPECT_GT(check.machine.descentsInStock, 0);
            EXPECT_EQ(check.machine.text(), "");
            EXPECT_EQ(check.low, 0) << "deepest " << check.deepest << " mm\n" << check.firstLow;
        }
}

// The default job over the dome with each polar strategy: its rings and rays end on the edges of
// the area the default borders give (a ray's last ring lay up to a ring step beyond, 0.85 mm
// past the block's borders), and a ring's straight cut between two nodes, which runs inside the
// ring, stays above the dome's flank (the circular cuts passed up to 8.6 µm under it).
TEST_F(NcDefaultProject, EveryPolarStrategyOverTheDomeStaysAboveItAndWithinTheBorders)
{
    const NamedStrategy strategies[] = {{"circular outside in", CircularOutsideIn},
                                        {"circular inside out", CircularInsideOut},
                                        {"radial", RadialClockwise}};
    const std::vector<Facet> facets = readBinaryStl(dataPath("app/gl/batch_data/dome.stl"));
    ASSERT_GT(facets.size(), 10u);
    const std::string folder = makeTempDir("nc_default_project_polar");
    for (const auto& [name, strategy] : strategies) {
        SCOPED_TRACE(name);
        auto prepare = [strategy](Part& part) {
            for (int k = 0; k < part.numberOfOperations(); ++k) {
                auto* op = dynamic_cast<Operation*>(part.operation(k));
                ASSERT_NE(op, nullptr);
                op->setStrategy(strategy);
            }
        };
        const DefaultJobCheck check = machineAndCheck(facets, folder + "/" + name + ".nc", prepare);
        ASSERT_TRUE(check.ran);
        EXPECT_GT(check.points, 1000);
        EXPECT_EQ(check.low, 0) << "deepest " << check.deepest << " mm\n" << check.firstLow;
        EXPECT_EQ(check.outside, 0);
        EXPECT_EQ(check.machine.text(), "");
    }
}

// The machine a first start generates, given a rotation axis, keeps its A within a full turn each
// way ("A-values may exceed 360" stays off): the default project turned on the axis over the
// sweep's shaft, cut one way round every ring, never writes an A beyond 360 and never turns the
// part back a turn while it cuts.
TEST_F(NcDefaultProject, ARotaryJobOnTheGeneratedMachineKeepsAWithinAFullTurn)
{
    std::unique_ptr<KvProject> project = KvProject::createNewProject();
    MillingMachine* machine = project->millingMachine();
    ASSERT_NE(machine, nullptr);
    ASSERT_FALSE(machine->getRotationAxisExceeds360());
    machine->setRotationAxis(true, 0.0);
    GeometryBuilder builder;
    for (const Facet& f : readBinaryStl(dataPath("toolpath/strategies/data/sweep/shaft.stl")))
        builder.addFacet(f);
    project->addGeometry(builder.createGeometry());
    Part& part = *project->part(0);
    part.setUseRotationAxis(true, false);
    part.updateBoundings(true);
    auto* op = dynamic_cast<Operation*>(part.firstOperation());
    ASSERT_NE(op, nullptr);
    op->setStrategy(ParallelY);
    op->setOperationDirection(CuttingDirection::Climb);
    FakeProgress progress;
    ASSERT_EQ(op->calculate(&progress, false), 0);
    const std::string path = makeTempDir("nc_default_rotary") + "/shaft.nc";
    {
        NcProgramInput input = collectNcProgram(part, 0, false);
        input.chained = true;
        NcProgramWriter writer(path, false);
        ASSERT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
    }
    const Rs274Program read = readWithRs274(path);
    ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
    ASSERT_TRUE(read.programEnd);
    const Rs274ASpan span = aSpan(read);
    EXPECT_GE(span.most - span.least, 359.0) << "the part turns all the way round";
    std::printf("default rotary job: A from %.3f to %.3f, %d moves beyond a full turn\n", span.least, span.most,
                span.beyondOneTurn);
    EXPECT_GE(span.least, -360.0005);
    EXPECT_LE(span.most, 360.0005);
    for (std::size_t i = 1; i < read.moves.size(); ++i) {
        if (read.moves[i].feed) {
            EXPECT_LT(std::abs(read.moves[i].a - read.moves[i - 1].a), 180.0) << "cut " << i << " turns A back";
        }
    }
    machine->setRotationAxis(false, 0.0);
}

} // namespace
} // namespace kelvora::test
