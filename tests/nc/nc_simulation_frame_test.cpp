// The material-removal simulation against the written program: calculated parts whose
// geometry lies off the origin are written, read back by LinuxCNC's rs274 (an interpreter
// nobody here wrote), and the moves it reports are stamped with the cutter into a height field
// of the test's own. Node by node that height field and the part's simulated one agree, for
// every zero-point method: what the simulation shows is what the program cuts. Skips without
// rs274 (Debian package linuxcnc-uspace).

#include "nc_test_meshes.h"
#include "rs274_calculation_fixture.h"

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "model/model_fixture.h"
#include "model/placement_fixture.h"
#include "model/operation/operation.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/simulation/part_simulation_3d_grid.h"
#include "model/simulation/part_simulation_grid.h"
#include "model/operation/operation_area.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"
#include "support/rs274_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::test {
namespace {

// A height field over the nodes of the block, stamped by a flat or ball cutter moving along
// straight lines: the cutter is a cylinder of its radius above its tip, a ball's tip rounded.
// With a reach, a node takes the lowest height the cutter leaves anywhere within that distance
// of it along X and along Y.
struct StampedField {
    double x0 = 0, y0 = 0, stepX = 1, stepY = 1;
    int rows = 0, columns = 0;
    double reachX = 0, reachY = 0;
    std::vector<double> z;

    double& at(int i, int j) { return z[std::size_t(i) * std::size_t(columns) + std::size_t(j)]; }
    double at(int i, int j) const { return z[std::size_t(i) * std::size_t(columns) + std::size_t(j)]; }

    void stampAt(double x, double y, double tipZ, double radius, bool ball)
    {
        const int i0 = std::max(0, int(std::floor((x - radius - reachX - x0) / stepX)));
        const int i1 = std::min(rows - 1, int(std::ceil((x + radius + reachX - x0) / stepX)));
        const int j0 = std::max(0, int(std::floor((y - radius - reachY - y0) / stepY)));
        const int j1 = std::min(columns - 1, int(std::ceil((y + radius + reachY - y0) / stepY)));
        for (int i = i0; i <= i1; ++i) {
            // the point of the node's reach nearest to the cutter's axis
            const double dx = std::max(0.0, std::abs(x0 + i * stepX - x) - reachX);
            for (int j = j0; j <= j1; ++j) {
                double& node = at(i, j);
                if (tipZ >= node) // nothing of the cutter lies below its tip
                    continue;
                const double dy = std::max(0.0, std::abs(y0 + j * stepY - y) - reachY);
                const double d2 = dx * dx + dy * dy;
                if (d2 > radius * radius)
                    continue;
                node = std::min(node, ball ? tipZ + radius - std::sqrt(radius * radius - d2) : tipZ);
            }
        }
    }

    // Samples a quarter of a node spacing and 2 µm of height apart along the move, both ends
    // included; a plunge keeps its footprint, so its lower end is all it cuts.
    void stampMove(const Rs274Move& from, const Rs274Move& to, double radius, bool ball)
    {
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        const double rise = std::min(std::abs(to.z - from.z), 10.0 * length);
        const int n =
            std::max({1, int(std::ceil(length / (std::min(stepX, stepY) / 4.0))), int(std::ceil(rise / 0.002))});
        for (int k = 0; k <= n; ++k) {
            const double t = double(k) / n;
            stampAt(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z), radius,
                    ball);
        }
    }
};

struct Agreement {
    double maxDifference = 0; // plain, node against node
    double maxOutside = 0;    // beyond what the program cuts within the tolerance
    int outside = 0;
    int nodes = 0;
};

// The simulation samples the cutter at its nodes and snaps every move to them: a simulated
// height counts as right when the program cuts it within one cell (the simulation's
// resolution) plus 0.01 mm around its node: no deeper than the stamping's lowest there (the
// reach field) and no higher than the stamped heights of the node and its eight neighbours.
Agreement compare(const PartSimulationGrid& simulated, const StampedField& atNodes, const StampedField& reach,
                  double shiftZ)
{
    Agreement a;
    for (int i = 0; i < atNodes.rows; ++i)
        for (int j = 0; j < atNodes.columns; ++j) {
            const double h = simulated.get(i, j) + shiftZ;
            double high = -1e300;
            for (int r = std::max(0, i - 1); r <= std::min(atNodes.rows - 1, i + 1); ++r)
                for (int c = std::max(0, j - 1); c <= std::min(atNodes.columns - 1, j + 1); ++c)
                    high = std::max(high, atNodes.at(r, c));
            ++a.nodes;
            a.maxDifference = std::max(a.maxDifference, std::abs(h - atNodes.at(i, j)));
            const double beyond = std::max(reach.at(i, j) - h, h - high);
            if (beyond > 0.01) {
                ++a.outside;
                a.maxOutside = std::max(a.maxOutside, beyond);
            }
        }
    return a;
}

// A relief: a rolling height field over 40 x 30 mm, as a surface of triangles.
std::vector<Facet> reliefMesh(double x0, double y0, double z0)
{
    constexpr int kNx = 40, kNy = 30;
    auto height = [](double x, double y) { return 2.0 * std::sin(x / 5.0) * std::cos(y / 7.0) + 0.08 * x; };
    std::vector<Facet> mesh;
    for (int i = 0; i < kNx; ++i)
        for (int j = 0; j < kNy; ++j) {
            auto p = [&](int a, int b) { return Point3D(x0 + a, y0 + b, z0 + height(a, b)); };
            mesh.push_back(facetThrough(p(i, j), p(i + 1, j), p(i + 1, j + 1)));
            mesh.push_back(facetThrough(p(i, j), p(i + 1, j + 1), p(i, j + 1)));
        }
    return mesh;
}

std::vector<Facet> shifted(std::vector<Facet> mesh, const Point3D& by)
{
    for (Facet& f : mesh)
        for (Point3D* p : {&f.vertex0, &f.vertex1, &f.vertex2})
            *p = *p + by;
    return mesh;
}

using NcSimulationFrame = Rs274CalculationTest;

// Three meshes whose boxes start away from the origin on every axis (openscad's example002,
// centred on it; a dome moved off it; a relief below Z 0), each calculated and simulated once and
// written with zero-point methods that cover every method of each axis: the program, moved back
// by the zero point the method names (computed here from the mesh's box), cuts what the
// simulation shows.
TEST_F(NcSimulationFrame, SimulatedHeightsAreWhatTheWrittenProgramCuts)
{
    struct Method {
        int x, y, z;
    };
    struct Mesh {
        const char* name;
        std::vector<Facet> facets;
        CutterType cutter;
        double diameter;
        StrategyType strategy;
        std::vector<Method> methods;
    };
    // Between them every method of each axis: none, minimum, operations' minimum, centre,
    // custom, distance to the block (X) or maximum (Y), maximum (X). The operations' minimum
    // goes with parallel lines, whose machining box without borders is the block (a round
    // strategy's reaches beyond it); the strategies differ, each placing its moves its own way.
    const Mesh meshes[] = {
        {"example002",
         readBinaryStl(dataPath("app/gl/simulation_data/example002.stl")),
         CutterType::BallNose,
         6.0,
         ParallelX,
         {{0, 0, 0}, {2, 2, 2}, {6, 1, 2}}},
        {"dome",
         shifted(readBinaryStl(dataPath("app/gl/batch_data/dome.stl")), Point3D(55.0, -40.0, 12.0)),
         CutterType::Flat,
         4.0,
         CircularOutsideIn,
         {{1, 1, 1}, {5, 5, 1}}},
        {"relief", reliefMesh(-70.0, 25.0, -9.0), CutterType::BallNose, 3.0, ParallelY, {{3, 3, 3}, {4, 4, 4}}},
    };
    const double customX = 7.5, customY = -4.25, customZ = 2.5, distance = 3.0;

    NcFixture f("gcode_numbered");
    prepareForRs274(f);
    const std::string folder = makeTempDir("simulation_frame");
    for (const Mesh& mesh : meshes) {
        SCOPED_TRACE(mesh.name);
        const Box3D box = boxOfFacets(mesh.facets);
        ASSERT_TRUE(box.minX != 0.0 && box.minY != 0.0 && box.minZ != 0.0) << "the box starts off the origin";
        ModelDrivers drivers;
        Cutter cutter(mesh.cutter, mesh.diameter);
        KvProject project(false, drivers.machine);
        Part& part = addMeshPart(project, &cutter, mesh.facets);
        part.updateBoundings(true);
        auto* op = dynamic_cast<Operation*>(part.firstOperation());
        ASSERT_NE(op, nullptr);
        op->setStrategy(mesh.strategy);
        op->setBorders(0, 0.0, 0.0, 0.0, 0.0); // the operations' minimum is the block's
        op->setToolpathStepsizeDistance(0.5, 1.5, 1);
        const Box3D block = part.materialBlock().box();
        ASSERT_NEAR(block.minX, box.minX, 1e-4);
        ASSERT_NEAR(block.minY, box.minY, 1e-4);
        ASSERT_NEAR(block.maxZ, box.maxZ, 1e-4);
        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, false), 0);
        part.setSimulationResolution(150);
        part.setSimulatedOperations({op});
        ASSERT_EQ(part.updateSimulation(&progress), 0);
        const PartSimulationGrid& simulated = part.simulationGrid();
        ASSERT_GT(simulated.getNumRows(), 100);

        for (const Method& m : mesh.methods) {
            SCOPED_TRACE(testing::Message() << "methods " << m.x << m.y << m.z);
            const std::array<double, 3> zero = {
                std::array{0.0, -box.minX, -box.minX, -box.centerX(), customX, distance - box.minX, -box.maxX}[m.x],
                std::array{0.0, -box.minY, -box.minY, -box.centerY(), customY, -box.maxY}[m.y],
                std::array{0.0, -box.maxZ, -box.minZ, -box.centerZ(), customZ}[m.z]};
            part.setTranslation(m.x, m.y, m.z, customX, customY, customZ, distance);
            const std::string stem =
                std::string(mesh.name) + "_" + std::to_string(m.x) + std::to_string(m.y) + std::to_string(m.z);
            const Rs274Program read = readWithRs274(writeProgram(part, f.machine, f, folder, stem));
            ASSERT_TRUE(read.errors.empty()) << read.errors.front();
            ASSERT_TRUE(read.programEnd);

            // The block's nodes where the machine sees them.
            StampedField atNodes;
            atNodes.x0 = block.minX + zero[0];
            atNodes.y0 = block.minY + zero[1];
            atNodes.stepX = simulated.stepX();
            atNodes.stepY = simulated.stepY();
            atNodes.rows = simulated.getNumRows();
            atNodes.columns = simulated.getNumColumns();
            atNodes.z.assign(std::size_t(atNodes.rows) * std::size_t(atNodes.columns), block.maxZ + zero[2]);
            StampedField reach = atNodes;
            reach.reachX = simulated.stepX() + 0.01;
            reach.reachY = simulated.stepY() + 0.01;
            int feeds = 0;
            for (std::size_t i = 1; i < read.moves.size(); ++i)
                if (read.moves[i].feed) {
                    for (StampedField* field : {&atNodes, &reach})
                        field->stampMove(read.moves[i - 1], read.moves[i], mesh.diameter / 2.0,
                                         mesh.cutter == CutterType::BallNose);
                    ++feeds;
                }
            ASSERT_GT(feeds, 100);
            const Agreement a = compare(simulated, atNodes, reach, zero[2]);
            std::printf("%s, methods %d%d%d: %d nodes, largest difference %.4f mm, %d beyond a cell and "
                        "0.01 mm (largest by %.4f mm)\n",
                        mesh.name, m.x, m.y, m.z, a.nodes, a.maxDifference, a.outside, a.maxOutside);
            EXPECT_EQ(a.outside, 0) << "nodes whose simulated height the program does not cut, by up to "
                                    << a.maxOutside << " mm";
        }
    }
}

// The voxels of a rotary part's block that a ball cutter leaves, stamped along the moves of
// the program. A move at angle A with its tip Z from the axis stands over the part's points at
// that angle, whose Y and Z are the radius times sin A and cos A (as the toolpath is drawn).
struct StampedVolume {
    const PartSimulation3DGrid* grid = nullptr;
    Point3D offset; // voxel (i, j, k) lies at (i dx, j dy, k dz) minus it
    std::vector<char> cut;
    int nx = 0, ny = 0, nz = 0;

    std::size_t index(int i, int j, int k) const
    {
        return (std::size_t(i) * std::size_t(ny) + std::size_t(j)) * std::size_t(nz) + std::size_t(k);
    }
    char& at(int i, int j, int k) { return cut[index(i, j, k)]; }
    char at(int i, int j, int k) const { return cut[index(i, j, k)]; }

    void stampAt(double x, double angleDeg, double tip, double radius, double outer)
    {
        const double a = angleDeg * std::numbers::pi / 180.0;
        const double s = std::sin(a), c = std::cos(a);
        // the cutter's section: from its tip out past the block, its radius to either side
        double y0 = 1e300, y1 = -1e300, z0 = 1e300, z1 = -1e300;
        for (const double w : {tip, outer + radius})
            for (const double v : {-radius, radius}) {
                const double y = w * s + v * c, z = w * c - v * s;
                y0 = std::min(y0, y), y1 = std::max(y1, y), z0 = std::min(z0, z), z1 = std::max(z1, z);
            }
        const double dx = grid->dx(), dy = grid->dy(), dz = grid->dz();
        auto span = [](double from, double to, double o, double d, int n) {
            return std::pair{std::max(0, int(std::floor((from + o) / d))),
                             std::min(n - 1, int(std::ceil((to + o) / d)))};
        };
        const auto [i0, i1] = span(x - radius, x + radius, offset.x, dx, nx);
        const auto [j0, j1] = span(y0, y1, offset.y, dy, ny);
        const auto [k0, k1] = span(z0, z1, offset.z, dz, nz);
        const double centre = tip + radius;
        for (int i = i0; i <= i1; ++i) {
            const double u = i * dx - offset.x - x;
            if (u * u > radius * radius)
                continue;
            for (int j = j0; j <= j1; ++j)
                for (int k = k0; k <= k1; ++k) {
                    const double py = j * dy - offset.y, pz = k * dz - offset.z;
                    const double w = py * s + pz * c; // along the tool
                    const double v = py * c - pz * s; // across it
                    const double side = u * u + v * v;
                    if ((w >= centre && side <= radius * radius)
                        || side + (w - centre) * (w - centre) <= radius * radius)
                        at(i, j, k) = 1;
                }
        }
    }

    // A quarter voxel apart along X, the arc at the tip and the radius.
    void stampMove(const Rs274Move& from, const Rs274Move& to, double radius, double outer)
    {
        const double arc = std::abs(to.a - from.a) * std::numbers::pi / 180.0 * std::max(from.z, to.z);
        const double length = std::max({std::abs(to.x - from.x), std::abs(to.z - from.z), arc});
        const int n = std::max(1, int(std::ceil(length / (grid->voxelSize() / 4.0))));
        for (int k = 0; k <= n; ++k) {
            const double t = double(k) / n;
            stampAt(from.x + t * (to.x - from.x), from.a + t * (to.a - from.a), from.z + t * (to.z - from.z), radius,
                    outer);
        }
    }
};

// A round bar of radius 7 along X from 20 to 60 mm with a key on top of its middle: what the
// program cuts round the key tells the angles apart.
std::vector<Facet> keyedBar()
{
    std::vector<Facet> mesh = shifted(cylinderAlongX(7.0, 40.0, 72), Point3D(20.0, 0.0, 0.0));
    const std::vector<Facet> key = boxFacets(Box3D::fromValues(34, -2.5, 6, 46, 2.5, 10));
    mesh.insert(mesh.end(), key.begin(), key.end());
    return mesh;
}

// A rotary part off the origin along X, machined over a part of the turn (from 40 to 300
// degrees): its voxel simulation keeps what the written program keeps, voxel by voxel within
// one voxel, with the zero point at the block's start and top and at a custom point.
TEST_F(NcSimulationFrame, RotaryVoxelsAreWhatTheWrittenProgramCuts)
{
    constexpr double kBallRadius = 3.0;
    ModelDrivers drivers;
    drivers.machine->setRotationAxis(true, 0.0);
    Cutter ball(CutterType::BallNose, 2.0 * kBallRadius);
    KvProject project(false, drivers.machine);
    Part& part = addMeshPart(project, &ball, keyedBar());
    part.setUseRotationAxis(true, false);
    part.updateBoundings(true);
    auto* op = dynamic_cast<Operation*>(part.firstOperation());
    ASSERT_NE(op, nullptr);
    const Box3D block = part.materialBlock().box();
    ASSERT_NEAR(block.minX, 20.0, 1e-4);
    OperationArea area = op->area();
    area.setCustom(1, block, 0.0, block.maxZ, 40.0, 300.0);
    op->setArea(area);
    ASSERT_DOUBLE_EQ(op->areaMinA(), 40.0);
    op->setToolpathStepsizeDistance(0.5, 1.0, 1);
    FakeProgress progress;
    ASSERT_EQ(op->calculate(&progress, false), 0);
    part.setSimulationResolution(80);
    part.setSimulatedOperations({op});
    ASSERT_EQ(part.updateSimulation(&progress), 0);
    const PartSimulation3DGrid& grid = part.simulation3DGrid();
    ASSERT_GT(grid.getNumSlices(), 50);

    NcFixture f("gcode_numbered");
    prepareForRs274(f);
    f.machine.setRotationAxis(true, 0.0);
    const std::string folder = makeTempDir("simulation_frame_rotary");
    const double outer = block.maxZ; // the block's radius
    struct Method {
        int x, z;
        std::array<double, 2> zero; // X and Z of the part's origin on the machine
    };
    const double customX = -12.5, customZ = 4.0;
    for (const Method& m : {Method{1, 1, {-block.minX, -block.maxZ}}, Method{4, 4, {customX, customZ}}}) {
        SCOPED_TRACE(testing::Message() << "methods " << m.x << " " << m.z);
        part.setTranslation(m.x, 0, m.z, customX, 0.0, customZ, 0.0);
        const Rs274Program read = readWithRs274(
            writeProgram(part, f.machine, f, folder, "rotary" + std::to_string(m.x) + std::to_string(m.z)));
        ASSERT_TRUE(read.errors.empty()) << read.errors.front();
        ASSERT_TRUE(read.programEnd);

        StampedVolume stamped;
        stamped.grid = &grid;
        stamped.offset = grid.displayOffset();
        stamped.nx = grid.getNumSlices();
        stamped.ny = grid.getNumRows();
        stamped.nz = grid.getNumColumns();
        stamped.cut.assign(std::size_t(stamped.nx) * std::size_t(stamped.ny) * std::size_t(stamped.nz), 0);
        int feeds = 0;
        for (std::size_t i = 1; i < read.moves.size(); ++i) {
            if (!read.moves[i].feed)
                continue;
            Rs274Move from = read.moves[i - 1], to = read.moves[i];
            for (Rs274Move* p : {&from, &to}) {
                p->x -= m.zero[0];
                p->z -= m.zero[1];
            }
            stamped.stampMove(from, to, kBallRadius, outer);
            ++feeds;
        }
        ASSERT_GT(feeds, 100);

        // Inside the block, a voxel away from its surfaces: the simulation keeps a voxel the
        // program cuts all round, or clears one the program comes nowhere near.
        int kept = 0, cleared = 0, compared = 0, removed = 0;
        for (int i = 1; i + 1 < stamped.nx; ++i)
            for (int j = 1; j + 1 < stamped.ny; ++j)
                for (int k = 1; k + 1 < stamped.nz; ++k) {
                    const double y = j * grid.dy() - stamped.offset.y, z = k * grid.dz() - stamped.offset.z;
                    if (std::hypot(y, z) > outer - 1.5 * grid.voxelSize())
                        continue;
                    int around = 0;
                    for (int di = -1; di <= 1; ++di)
                        for (int dj = -1; dj <= 1; ++dj)
                            for (int dk = -1; dk <= 1; ++dk)
                                around += stamped.at(i + di, j + dj, k + dk);
                    const bool material = grid.get(i, j, k);
                    ++compared;
                    removed += material ? 0 : 1;
                    if (material && around == 27 && kept++ < 3)
                        ADD_FAILURE() << "voxel " << i << " " << j << " " << k << " kept";
                    if (!material && around == 0 && cleared++ < 3)
                        ADD_FAILURE() << "voxel " << i << " " << j << " " << k << " cleared";
                }
        std::printf("rotary, methods %d %d: %d voxels, %d of them cut, %d kept that the program cuts, %d cleared that "
                    "it leaves\n",
                    m.x, m.z, compared, removed, kept, cleared);
        EXPECT_GT(removed, compared / 10) << "the program cuts round the bar";
        EXPECT_EQ(kept, 0);
        EXPECT_EQ(cleared, 0);
    }
}

} // namespace
} // namespace kelvora::test
