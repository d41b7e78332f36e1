#include "batch_scenarios.h"

#include "drivers/cutter.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/settings/settings.h"
#include "foundation/text/path_utils.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "projectfile/project_file_writer.h"
#include "support/fake_progress.h"
#include "support/test_env.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace kelvora::test::batch {

namespace {

const QString kBatchData = QString::fromStdString(kelvora::test::dataPath("app/gl/batch_data"));
const QString kDrivers = QString::fromStdString(kelvora::test::dataPath("model/data/drivers"));
const QString kPictureFile = QString::fromStdString(kelvora::test::dataPath("model/data/bitmaps/text_o.png"));

using Move = Rs274Move;

Box3D boxOf(const std::vector<Facet>& facets)
{
    return boxOfFacets(facets);
}

// A new part's zero point lies at its block's minimum corner, at the block's top; the block of a
// whole mesh is the mesh's box. The program's moves taken back into the mesh's frame.
std::vector<Move> intoMeshFrame(std::vector<Move> moves, const Box3D& block)
{
    for (Move& m : moves) {
        m.x += block.minX;
        m.y += block.minY;
        m.z += block.maxZ;
    }
    return moves;
}

// The cutter a driver file holds, for the oracle. The program prints positions to 0.001 mm, so the tool
// may stand up to 0.0007 mm beside a printed position: the oracle's cutter is that much
// narrower, which keeps a cutter that passes a vertical wall tangentially from counting as
// cutting into it.
OracleCutter oracleCutter(const QString& cutterFile)
{
    IniSettings store{File(toPath(cutterFile.toStdString()))};
    EXPECT_TRUE(store.read());
    Cutter cutter;
    cutter.read(store);
    OracleCutter oracle = OracleCutter::fromCutter(cutter);
    oracle.radius -= 0.0007;
    return oracle;
}

// Every cutting move, its ends and points 0.1 mm apart between them: the tip never lies below
// the exact drop-cutter height there by more than 0.005 mm (a straight move must not cut a
// wall's edge between two grid samples either). Returns the number of points checked.
int expectAboveTheMesh(const std::vector<Move>& moves, const std::vector<Facet>& facets,
                       const OracleCutter& cutter)
{
    int points = 0;
    int failures = 0;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (!moves[i].feed)
            continue;
        const Move& a = moves[i - 1];
        const Move& b = moves[i];
        const int pieces = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 0.1)));
        for (int k = 0; k <= pieces; ++k) {
            const double t = double(k) / pieces;
            const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y), z = a.z + t * (b.z - a.z);
            const double drop = dropCutter(cutter, x, y, facets);
            ++points;
            if (drop != kNoContact && z < drop - 0.005 && failures++ < 5)
                ADD_FAILURE() << "move " << i << " cuts in at (" << x << ", " << y << "): z " << z << " below "
                              << drop;
        }
    }
    return points;
}

} // namespace

const QString& batchDataFolder()
{
    return kBatchData;
}

const QString& scenarioDriversFolder()
{
    return kDrivers;
}

BatchInstallation::BatchInstallation(const std::string& name, Drivers drivers, Display display)
    : Installation(name), m_display(display)
{
    // A batch run takes seconds; a hung one must fail the test long before ctest's own limit.
    setRunLimit(5 * 60 * 1000);
    QDir().mkpath(driversFolder());
    if (drivers == Drivers::Scenario) {
        QFile::copy(kDrivers + "/scenario.mch", driversFolder() + "/scenario.mch");
        QFile::copy(kBatchData + "/scenario_with_program_end.ppr", driversFolder() + "/scenario.ppr");
    }
    EXPECT_EQ(run({"/install", "en", "0"}).exitCode, 0);
}

RunResult BatchInstallation::batch(const QStringList& arguments) const
{
    return run(arguments, {}, m_display == Display::Present);
}

QString BatchInstallation::folder() const
{
    return QFileInfo(Installation::dataFolder()).absolutePath();
}

void writeDefaultProject(const BatchInstallation& installation, const QString& cutterFile,
                         const std::function<void(Part&, ModelDrivers&)>& shape)
{
    ASSERT_TRUE(QFile::copy(kDrivers + "/" + cutterFile, installation.driversFolder() + "/" + cutterFile));
    ModelDrivers drivers;
    KvProject defaults(true, drivers.machine);
    Part* part = defaults.part(defaults.addNewPart(drivers.flat));
    shape(*part, drivers);
    const QString ownStore = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QFileInfo(installation.folder()).absolutePath() + "/cfg");
    {
        Settings store;
        ProjectFileWriter(defaults, store).writeDefaults();
        store.sync();
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ownStore);
}

namespace {

// The first operation a vector operation with the flat cutter, profiling the given selection
// 2 mm deep.
void makeVectorDefault(Part& part, ModelDrivers& drivers, int profilingSelection)
{
    auto* vector = dynamic_cast<VectorOperation*>(part.addOperation(OperationBase::kVector, drivers.flat));
    ASSERT_NE(vector, nullptr);
    vector->setProfilingSelection(profilingSelection, {}, std::string());
    vector->setMachiningDepthZ(-2.0);
    // The zero point at the drawing's own origin and the block's top at Z 0: the program's
    // moves are the drawing's coordinates.
    part.setTranslation(0, 0, 0, 0.0, 0.0, 0.0, 0.0);
    ASSERT_TRUE(part.removeOperationAt(0, true, false));
    ASSERT_EQ(part.firstOperation()->type(), OperationBase::kVector);
}

// The default project of a user who mills drawings. Unattended, nobody picks curves: the
// operation profiles every curve.
void writeVectorDefaultProject(const BatchInstallation& installation)
{
    writeDefaultProject(installation, "flat3.ctr", [](Part& part, ModelDrivers& drivers) {
        makeVectorDefault(part, drivers, VectorOperation::kSelectAll);
    });
}

// The DXF fixture's closed outline (x, y, bulge per vertex, as its script writes it) as points
// along it, its arcs cut into pieces far shorter than the test's tolerance.
std::vector<std::array<double, 2>> bulgedOutline()
{
    const double vertices[][3] = {{0, 0, 0.25}, {30, 0, 0}, {30, 20, -0.5}, {0, 20, 0}};
    std::vector<std::array<double, 2>> points;
    for (std::size_t i = 0; i < 4; ++i) {
        const double* a = vertices[i];
        const double* b = vertices[(i + 1) % 4];
        const double bulge = a[2];
        const int pieces = bulge == 0 ? 1 : 4000;
        // A bulge is the tangent of a quarter of the arc's angle; the arc bends to the right
        // of the way from a to b when the bulge is positive, seen from above.
        const double angle = 4 * std::atan(bulge);
        const double chord = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
        const double ux = (b[0] - a[0]) / chord, uy = (b[1] - a[1]) / chord;
        for (int k = 0; k < pieces; ++k) {
            const double t = double(k) / pieces;
            if (bulge == 0) {
                points.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
                continue;
            }
            const double radius = chord / (2 * std::sin(angle / 2));
            const double toCentre = radius * std::cos(angle / 2);
            const double cx = mx - uy * toCentre, cy = my + ux * toCentre;
            const double start = std::atan2(a[1] - cy, a[0] - cx);
            const double phi = start + t * angle;
            points.push_back({cx + std::abs(radius) * std::cos(phi), cy + std::abs(radius) * std::sin(phi)});
        }
    }
    return points;
}

double distanceToPoints(double x, double y, const std::vector<std::array<double, 2>>& points)
{
    double best = 1e9;
    for (const auto& p : points)
        best = std::min(best, std::hypot(p[0] - x, p[1] - y));
    return best;
}

} // namespace

void addDome(KvProject& project, const std::vector<Facet>& facets)
{
    GeometryBuilder builder;
    for (const Facet& f : facets)
        builder.addFacet(f);
    std::unique_ptr<Geometry> geometry = builder.createGeometry();
    geometry->setFilePath((kBatchData + "/dome.stl").toStdString());
    project.addGeometry(std::move(geometry));
}

// Saves the project to projectPath and runs the batch output on it into output. The project
// refers to drivers the child has: the run ends with status 0 and shows no box but the first
// start's.
RunResult runSavedProject(const BatchInstallation& installation, KvProject& project, const QString& projectPath,
                          const QString& output)
{
    {
        IniSettings store{File(toPath(projectPath.toStdString()))};
        EXPECT_TRUE(ProjectFileWriter(project, store).write());
        store.write();
    }
    const RunResult result = installation.batch({projectPath, output});
    EXPECT_EQ(result.exitCode, 0) << result.log.join('\n').toStdString();
    for (const QString& line : result.log)
        EXPECT_TRUE(line.startsWith("initial-settings")) << line.toStdString();
    return result;
}

// What a fresh installation gets: the generated machine, postprocessor and cutter.
void meshGivesAProgramThatNeverCutsIntoIt(Display display)
{
    const BatchInstallation installation("batch_stl", BatchInstallation::Drivers::Generated, display);
    const QString output = installation.folder() + "/dome.nc";
    const RunResult result = installation.batch({kBatchData + "/dome.stl", output});
    EXPECT_EQ(result.exitCode, 0) << result.log.join('\n').toStdString();
    // The only box is the first start's note about the generated drivers.
    for (const QString& line : result.log)
        EXPECT_TRUE(line.startsWith("initial-settings") ||
                    (line.contains("One default cutter generated.") &&
                     line.contains("One default postprocessor generated.") &&
                     line.contains("One default machine generated.")))
            << line.toStdString();
    ASSERT_TRUE(QFileInfo::exists(output));

    const Rs274Program program = readWithRs274(output.toStdString());
    EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
    EXPECT_TRUE(program.programEnd);
    ASSERT_GT(program.moves.size(), 100u);
    const std::vector<Facet> facets = readBinaryStl((kBatchData + "/dome.stl").toStdString());
    ASSERT_EQ(facets.size(), 2124u);
    // On the machine the block's top corner is the zero point: the dome's top is at Z 0.
    const Box3D block = boxOf(facets);
    double highest = -1e9;
    for (const Move& m : program.moves)
        if (m.feed)
            highest = std::max(highest, m.z);
    EXPECT_NEAR(highest, 0.0, 0.2);
    const std::vector<Move> moves = intoMeshFrame(program.moves, block);
    EXPECT_GT(expectAboveTheMesh(moves, facets, oracleCutter(installation.driversFolder() + "/nameless-cutter.ctr")), 1000);
    // The program follows the mesh: its cutting moves reach the dome's top and the plinth.
    highest = -1e9;
    double lowest = 1e9;
    for (const Move& m : moves)
        if (m.feed) {
            highest = std::max(highest, m.z);
            lowest = std::min(lowest, m.z);
        }
    EXPECT_NEAR(highest, 11.0, 0.2);
    EXPECT_LT(lowest, 4.0);
}

namespace {

void expectDrawingPrograms(BatchInstallation::Drivers drivers, Display display)
{
    const BatchInstallation installation(drivers == BatchInstallation::Drivers::Generated ? "batch_vector_fresh"
                                                                                           : "batch_vector",
                                         drivers, display);
    writeVectorDefaultProject(installation);
    const QString vectorData = QString::fromStdString(kelvora::test::dataPath("vector/data"));
    const double radius = 1.5; // the flat cutter's
    const double depth = -2.0;
    struct Case {
        const char* name;
        QString input;
        std::array<double, 4> bounds; // of the drawing (ezdxf's and svgelements' own figures)
        bool outline;
    };
    const Case cases[] = {
        {"dxf", vectorData + "/dxf/r2000_lwpolyline_closed_bulges.dxf", {0, -3.75, 30, 20}, true},
        {"svg", vectorData + "/svg/shapes.svg", {5, 5, 94, 45}, false},
    };
    const std::vector<std::array<double, 2>> outline = bulgedOutline();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = installation.folder() + "/" + c.name + ".nc";
        const RunResult result = installation.batch({c.input, output});
        EXPECT_EQ(result.exitCode, 0) << result.log.join('\n').toStdString();
        ASSERT_TRUE(QFileInfo::exists(output)) << result.log.join('\n').toStdString();
        const Rs274Program program = readWithRs274(output.toStdString());
        EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
        EXPECT_TRUE(program.programEnd);
        int atDepth = 0;
        int failures = 0;
        for (std::size_t i = 1; i < program.moves.size(); ++i) {
            const Move& m = program.moves[i];
            if (!m.feed)
                continue;
            const double x = m.x, y = m.y, z = m.z;
            EXPECT_GE(z, depth - 0.001);
            const double slack = radius + 0.01;
            if (x < c.bounds[0] - slack || y < c.bounds[1] - slack || x > c.bounds[2] + slack || y > c.bounds[3] + slack) {
                if (failures++ < 5)
                    ADD_FAILURE() << "move " << i << " leaves the drawing: (" << x << ", " << y << ")";
            }
            if (std::abs(z - depth) > 0.001)
                continue;
            ++atDepth;
            if (c.outline) {
                const double distance = distanceToPoints(x, y, outline);
                if (std::abs(distance - radius) > 0.01 && failures++ < 5)
                    ADD_FAILURE() << "move " << i << " at (" << x << ", " << y << ") stands " << distance
                                  << " beside the outline";
            }
        }
        EXPECT_GT(atDepth, 100);
    }
}

} // namespace

// A drawing through the default vector operation: the program exists and rs274 reads it; its
// cutting moves lie at the operation's depth and no deeper, within the drawing's bounds
// widened by the cutter's radius; on the DXF outline, every cutting point at depth stands
// exactly the cutter's radius beside the outline (an outside profile).
void drawingGivesAProgramThroughTheDefaultVectorOperation(Display display)
{
    // A fresh configuration (its generated drivers) and one with the scenario machine.
    for (const auto drivers : {BatchInstallation::Drivers::Generated, BatchInstallation::Drivers::Scenario}) {
        SCOPED_TRACE(drivers == BatchInstallation::Drivers::Generated ? "generated drivers" : "scenario drivers");
        expectDrawingPrograms(drivers, display);
    }
}

// The passes of a program that machines along X: the Y values (to 0.01 mm) of its feed moves
// along X.
std::size_t passesAlongX(const Rs274Program& read)
{
    std::set<long long> ys;
    for (std::size_t i = 1; i < read.moves.size(); ++i) {
        const Rs274Move& m = read.moves[i];
        const Rs274Move& p = read.moves[i - 1];
        if (m.feed && std::abs(m.y - p.y) < 1e-6 && std::abs(m.x - p.x) > 1e-6)
            ys.insert(std::llround(m.y * 100));
    }
    return ys.size();
}

// A saved project of three parts over the dome, made by the project writer on the drivers the
// child has (its machine and a flat cutter copied into its drivers folder): one program per
// part, numbered from the second on, each read by rs274 and each cutting above the mesh.
void projectOfThreePartsGivesOneProgramPerPart(Display display)
{
    const BatchInstallation installation("batch_project", BatchInstallation::Drivers::Scenario, display);
    ASSERT_TRUE(QFile::copy(kDrivers + "/flat3.ctr", installation.driversFolder() + "/flat3.ctr"));
    const std::vector<Facet> facets = readBinaryStl((kBatchData + "/dome.stl").toStdString());
    ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    addDome(project, facets);
    // Each part its own distance between passes, so that each program is told apart: whole
    // grid lines apart (the passes keep to the grid's lines, 1 mm here).
    const std::pair<const char*, double> parts[] = {{"Fine", 1.0}, {"Medium", 2.0}, {"Coarse", 3.0}};
    for (const auto& [name, distance] : parts) {
        Part* part = project.part(project.addNewPart(drivers.flat));
        part->setName(name);
        auto* operation = dynamic_cast<Operation*>(part->firstOperation());
        ASSERT_NE(operation, nullptr);
        operation->setToolpathStepsizeDistance(0.5, distance);
        part->updateBoundings(true);
    }
    const RunResult result = runSavedProject(installation, project, installation.folder() + "/three.kvj",
                                             installation.folder() + "/out.nc");
    const OracleCutter cutter = oracleCutter(kDrivers + "/flat3.ctr");
    std::size_t lastPasses = 0;
    for (const char* name : {"out.nc", "out#02.nc", "out#03.nc"}) {
        SCOPED_TRACE(name);
        const QString program = installation.folder() + "/" + name;
        ASSERT_TRUE(QFileInfo::exists(program)) << result.log.join('\n').toStdString();
        const Rs274Program read = readWithRs274(program.toStdString());
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        EXPECT_GT(expectAboveTheMesh(intoMeshFrame(read.moves, boxOf(facets)), facets, cutter), 100);
        // Wider distances, fewer passes: the programs come from their own parts, in order.
        const std::size_t passes = passesAlongX(read);
        if (lastPasses > 0) {
            EXPECT_LT(passes, lastPasses);
        }
        lastPasses = passes;
    }
    EXPECT_FALSE(QFileInfo::exists(installation.folder() + "/out#04.nc"));
}

// What the calculation says reaches the error output in a batch run. A warning nobody can
// answer (the ball nose may go below the block) does not cost the part its program; an error
// (a vector operation without curves) stops the part with its message and a failure status.
void calculationWarningsAreReportedAndErrorsStopThePart(Display display)
{
    const BatchInstallation installation("batch_messages", BatchInstallation::Drivers::Scenario, display);
    struct Case {
        const char* name;
        QString cutterFile;
        std::function<void(Part&, ModelDrivers&)> shape;
        QString input;
        QString message;
        bool written;
    };
    const Case cases[] = {
        {"ball nose below the block", "ball6.ctr",
         [](Part& part, ModelDrivers& drivers) {
             auto* operation = dynamic_cast<Operation*>(part.firstOperation());
             ASSERT_NE(operation, nullptr);
             operation->setCutter(drivers.ball, true);
             ASSERT_EQ(operation->cutter(), drivers.ball);
             operation->setToolpathStepsizeDistance(0.5, 1.5);
         },
         kBatchData + "/dome.stl", "You are using a ball nose cutter.", true},
        {"vector operation without curves", "flat3.ctr",
         [](Part& part, ModelDrivers& drivers) { makeVectorDefault(part, drivers, VectorOperation::kSelectNone); },
         QString::fromStdString(kelvora::test::dataPath("vector/data/dxf/r2000_lwpolyline_closed_bulges.dxf")),
         "No curves have been selected.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDefaultProject(installation, c.cutterFile, c.shape);
        const QString output = installation.folder() + "/" + c.name + ".nc";
        const RunResult result = installation.batch({c.input, output});
        const std::string log = result.log.join('\n').toStdString();
        EXPECT_TRUE(result.log.join('\n').contains(c.message)) << log;
        EXPECT_EQ(QFileInfo::exists(output), c.written) << log;
        if (!c.written) {
            EXPECT_NE(result.exitCode, 0);
            EXPECT_NE(result.exitCode, -1) << "ended by itself";
            continue;
        }
        EXPECT_EQ(result.exitCode, 0) << log;
        const Rs274Program program = readWithRs274(output.toStdString());
        EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
        // Whether the ball's moves stay above the mesh between their ends is the strategies'
        // concern (the mesh test checks that); here the part's program is what counts.
        EXPECT_GT(program.moves.size(), 100u);
    }
}

// A model read in metres (VRML) a few metres wide, in a program that may use 4 GiB of address
// space: its grids would need far more. The run asks, takes the default answer and ends before
// allocating them, with the out-of-memory message and a failure status, not by a signal.
void gridsBeyondTheMemoryLimitEndWithTheOutOfMemoryMessage(Display display)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitized program reserves its shadow memory at start, far beyond any such limit.
    GTEST_SKIP() << "a sanitized program cannot start under an address-space limit";
#endif
    BatchInstallation installation("batch_memory", BatchInstallation::Drivers::Generated, display);
    installation.setAddressSpaceLimit(std::uint64_t(4) << 30);
    const QString output = installation.folder() + "/dome.nc";
    const RunResult result = installation.batch({kBatchData + "/dome-metres.wrl", output});
    const QString log = result.log.join('\n');
    EXPECT_NE(result.exitCode, -1) << "ended by a signal\n" << result.err.toStdString();
    EXPECT_NE(result.exitCode, 0) << log.toStdString();
    EXPECT_TRUE(log.contains("There is insufficient memory available for the current task.")) << log.toStdString();
    EXPECT_FALSE(log.contains("has no toolpaths")) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));
}

// Nothing to read: the message (the test hook answers and logs it), a failure status and no
// program; the same for a file the program cannot take.
void missingOrUnreadableInputEndsWithItsMessageAndNoProgram(Display display)
{
    const BatchInstallation installation("batch_missing", BatchInstallation::Drivers::Generated, display);
    const QString folder = installation.folder();
    const QString broken = folder + "/broken.stl";
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("solid nothing here\nfacet normal x\n");
    }
    const QString unknown = folder + "/notes.txt";
    QFile::copy(broken, unknown);
    struct Case {
        const char* name;
        QString input;
        QString message;
    };
    const Case cases[] = {
        {"missing", folder + "/gone.stl",
         "The file '" + folder + "/gone.stl', specified as command line parameter, does not exist."},
        {"unreadable", broken, "Geometry File Error"},
        {"unknown kind", unknown, "Command line parameters for Kelvora need to be valid file specifications"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = folder + "/out.nc";
        const RunResult result = installation.batch({c.input, output});
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.exitCode, -1) << "ended by itself";
        EXPECT_TRUE(result.log.join('\n').contains(c.message)) << result.log.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

// A saved project with the dome and a picture (without a display its bitmap loads without a
// texture): two parts machine the dome, one the relief. Every part gets its program, each read
// by rs274.
void projectWithABitmapPartWritesEveryPartsProgram(Display display)
{
    const BatchInstallation installation("batch_bitmap_project", BatchInstallation::Drivers::Scenario,
                                         display);
    ASSERT_TRUE(QFile::copy(kDrivers + "/flat3.ctr", installation.driversFolder() + "/flat3.ctr"));
    ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    addDome(project, readBinaryStl((kBatchData + "/dome.stl").toStdString()));
    auto bitmap = std::make_unique<BitmapData>();
    FakeProgress progress;
    ASSERT_EQ(bitmap->load(progress, kPictureFile.toStdString()), LoadResult::Loaded);
    project.setBitmapData(std::move(bitmap));
    for (const char* name : {"Dome", "Relief", "Dome again"}) {
        Part* part = project.part(project.addNewPart(drivers.flat));
        part->setName(name);
        if (std::string(name) == "Relief") {
            ASSERT_NE(part->addBitmapOperation(drivers.flat), nullptr);
            ASSERT_TRUE(part->removeOperationAt(0, true, false));
        } else {
            auto* operation = dynamic_cast<Operation*>(part->firstOperation());
            ASSERT_NE(operation, nullptr);
            operation->setToolpathStepsizeDistance(0.5, 2.0);
        }
        part->updateBoundings(true);
    }
    const RunResult result = runSavedProject(installation, project, installation.folder() + "/mixed.kvj",
                                             installation.folder() + "/out.nc");
    for (const char* name : {"out.nc", "out#02.nc", "out#03.nc"}) {
        SCOPED_TRACE(name);
        const QString program = installation.folder() + "/" + name;
        ASSERT_TRUE(QFileInfo::exists(program)) << result.log.join('\n').toStdString();
        const Rs274Program read = readWithRs274(program.toStdString());
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        EXPECT_GT(read.moves.size(), 10u);
    }
}

} // namespace kelvora::test::batch
