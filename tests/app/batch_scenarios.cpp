#include "batch_scenarios.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/milling_machine.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <span>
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
int expectAboveTheMesh(const std::vector<Move>& moves, const std::vector<Facet>& facets, const OracleCutter& cutter)
{
    int points = 0;
    int failures = 0;
    double deepest = 0.0;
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
            if (drop != kNoContact)
                deepest = std::max(deepest, drop - z);
            if (drop != kNoContact && z < drop - 0.005 && failures++ < 5)
                ADD_FAILURE() << "move " << i << " cuts in at (" << x << ", " << y << "): z " << z << " below " << drop;
        }
    }
    EXPECT_EQ(failures, 0) << "the deepest point lies " << deepest << " mm below the exact height";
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
    // Without the scenario machine the project names the machine a first start generates: a
    // machine the drivers folder lacks stops the run.
    if (!QFileInfo::exists(installation.driversFolder() + "/scenario.mch"))
        drivers.machine->setName("Nameless machine");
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

namespace {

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

// The facets, read from file, as the project's geometry.
void addMesh(KvProject& project, const std::vector<Facet>& facets, const QString& file)
{
    GeometryBuilder builder;
    for (const Facet& f : facets)
        builder.addFacet(f);
    std::unique_ptr<Geometry> geometry = builder.createGeometry();
    geometry->setFilePath(file.toStdString());
    project.addGeometry(std::move(geometry));
}

} // namespace

void addDome(KvProject& project, const std::vector<Facet>& facets)
{
    addMesh(project, facets, kBatchData + "/dome.stl");
}

// Saves the project to projectPath and runs the batch output on it into output. The project
// refers to drivers the child has: the run ends with status 0 and shows no box but the first
// start's.
void writeProjectFile(KvProject& project, const QString& projectPath)
{
    IniSettings store{File(toPath(projectPath.toStdString()))};
    EXPECT_TRUE(ProjectFileWriter(project, store).write());
    store.write();
}

RunResult runSavedProject(const BatchInstallation& installation, KvProject& project, const QString& projectPath,
                          const QString& output)
{
    writeProjectFile(project, projectPath);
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
        EXPECT_TRUE(line.startsWith("initial-settings")
                    || (line.contains("One default cutter generated.")
                        && line.contains("One default postprocessor generated.")
                        && line.contains("One default machine generated.")))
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
    EXPECT_GT(expectAboveTheMesh(moves, facets, oracleCutter(installation.driversFolder() + "/nameless-cutter.ctr")),
              1000);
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
    const BatchInstallation installation(
        drivers == BatchInstallation::Drivers::Generated ? "batch_vector_fresh" : "batch_vector", drivers, display);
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
            if (x < c.bounds[0] - slack || y < c.bounds[1] - slack || x > c.bounds[2] + slack
                || y > c.bounds[3] + slack) {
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

// The lines of an indented block of the README that opens with the header line given, the
// first such block that holds the text given; the header itself is kept when asked.
QStringList readmeBlock(const QString& header, const QString& holding, bool withHeader)
{
    QFile readme(QString::fromStdString(kelvora::test::dataPath("../README.md")));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    bool inBlock = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        if (line == QStringLiteral("    ") + header) {
            inBlock = true;
            lines.clear();
            if (withHeader)
                lines << header;
            continue;
        }
        if (!inBlock)
            continue;
        if (line.startsWith(QStringLiteral("    "))) {
            lines << line.mid(4);
            continue;
        }
        if (lines.join('\n').contains(holding))
            return lines;
        inBlock = false;
    }
    return {};
}

namespace {

// The lines the README gives a user without a display for a default project: a block after
// one of its "[8.1]" lines.
QStringList readmeDefaultProjectLines(const QString& holding)
{
    return readmeBlock(QStringLiteral("[8.1]"), holding, false);
}

} // namespace

bool addToUserSettingsFile(const BatchInstallation& installation, const QStringList& added)
{
    const QString path = QFileInfo(installation.folder()).absolutePath() + "/cfg/Quillon Works/Kelvora.conf";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    file.close();
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Defaults\\")); });
    const qsizetype section = lines.indexOf(QStringLiteral("[8.1]"));
    if (section < 0)
        return false;
    for (qsizetype i = 0; i < added.size(); ++i)
        lines.insert(section + 1 + i, added[i]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    return file.write(lines.join('\n').toUtf8()) > 0;
}

// A user whose first start was a batch run of a drawing follows the README: its lines, read
// from the README itself, make the default project a vector one. Without the selection line
// the run ends with the README's "No curves have been selected."; with it the program
// profiles the drawing's outline, every cut at the deepest level a constant distance beside
// it, no farther than the generated cutter's radius.
void drawingGivesAProgramThroughTheReadmesDefaultProjectLines(Display display)
{
    const BatchInstallation installation("batch_readme_defaults", BatchInstallation::Drivers::Generated, display);
    const QString drawing =
        QString::fromStdString(kelvora::test::dataPath("vector/data/dxf/r2000_lwpolyline_closed_bulges.dxf"));
    const QString refused = installation.folder() + "/first.nc";
    const RunResult first = installation.batch({drawing, refused});
    EXPECT_NE(first.exitCode, 0) << "the shipped geometry default refuses a drawing";
    EXPECT_FALSE(QFileInfo::exists(refused));

    const QStringList readme = readmeDefaultProjectLines(QStringLiteral("OperationType=0"));
    ASSERT_EQ(readme.size(), 3) << readme.join('\n').toStdString();
    const QStringList cutters = QDir(installation.driversFolder()).entryList({QStringLiteral("*.ctr")});
    ASSERT_EQ(cutters.size(), 1) << "the first start generated one cutter";
    const double radius = oracleCutter(installation.driversFolder() + "/" + cutters[0]).radius;
    // The drawing's outline in the program's frame: the zero point is the block's minimum
    // corner, the drawing's own (0, -3.75).
    std::vector<std::array<double, 2>> outline = bulgedOutline();
    for (auto& p : outline)
        p[1] += 3.75;

    for (const bool withSelection : {false, true}) {
        SCOPED_TRACE(withSelection ? "all curves selected" : "without the selection line");
        QStringList lines = readme;
        if (!withSelection)
            lines.removeIf([](const QString& line) { return line.contains(QStringLiteral("ProfileSelect")); });
        ASSERT_TRUE(addToUserSettingsFile(installation, lines));
        const QString output = installation.folder() + (withSelection ? "/all.nc" : "/none.nc");
        const RunResult result = installation.batch({drawing, output});
        const std::string log = result.log.join('\n').toStdString();
        if (!withSelection) {
            EXPECT_TRUE(result.log.join('\n').contains("No curves have been selected.")) << log;
            EXPECT_NE(result.exitCode, 0) << log;
            EXPECT_FALSE(QFileInfo::exists(output));
            continue;
        }
        EXPECT_EQ(result.exitCode, 0) << log;
        ASSERT_TRUE(QFileInfo::exists(output)) << log;
        const Rs274Program program = readWithRs274(output.toStdString());
        EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
        EXPECT_TRUE(program.programEnd);
        double deepest = 0.0;
        for (const Move& m : program.moves)
            if (m.feed)
                deepest = std::min(deepest, m.z);
        ASSERT_LT(deepest, 0.0) << "the program cuts into the block";
        double nearest = 1e9, farthest = 0.0;
        int atDepth = 0;
        for (const Move& m : program.moves) {
            if (!m.feed || std::abs(m.z - deepest) > 0.001)
                continue;
            ++atDepth;
            const double distance = distanceToPoints(m.x, m.y, outline);
            nearest = std::min(nearest, distance);
            farthest = std::max(farthest, distance);
        }
        EXPECT_GT(atDepth, 100);
        EXPECT_LT(farthest - nearest, 0.02) << "the cut follows the outline";
        EXPECT_LE(farthest, radius + 0.01);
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
// part, numbered from the second on, each read by rs274 and each cutting above the mesh. Before
// the cutter's file is there, the run writes nothing and names the cutter and the folder.
void projectOfThreePartsGivesOneProgramPerPart(Display display)
{
    const BatchInstallation installation("batch_project", BatchInstallation::Drivers::Scenario, display);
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
    const QString projectPath = installation.folder() + "/three.kvj";
    writeProjectFile(project, projectPath);
    const RunResult missing = installation.batch({projectPath, installation.folder() + "/out.nc"});
    const QString missingLog = missing.log.join('\n');
    EXPECT_EQ(missing.exitCode, 2) << missingLog.toStdString();
    EXPECT_EQ(missing.out, QString()) << "no program line";
    EXPECT_FALSE(QFileInfo::exists(installation.folder() + "/out.nc"));
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(installation.driversFolder()));
    // The test hook writes a box's line breaks as a backslash and an n.
    EXPECT_TRUE(missingLog.contains("Not in the drivers folder '" + folder + "':\\n- Flat 3 (Fine -> "))
        << missingLog.toStdString();
    EXPECT_FALSE(missingLog.contains("will ask you")) << "nobody asks in a batch run";

    ASSERT_TRUE(QFile::copy(kDrivers + "/flat3.ctr", installation.driversFolder() + "/flat3.ctr"));
    const RunResult result = runSavedProject(installation, project, projectPath, installation.folder() + "/out.nc");
    const OracleCutter cutter = oracleCutter(kDrivers + "/flat3.ctr");
    // The standard output has one line per program, in the parts' order.
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << result.out.toStdString();
    std::size_t lastPasses = 0;
    int index = 0;
    for (const char* name : {"out.nc", "out#02.nc", "out#03.nc"}) {
        SCOPED_TRACE(name);
        const QString program = installation.folder() + "/" + name;
        EXPECT_TRUE(lines[index++].startsWith(program + ": part '")) << result.out.toStdString();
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
        // the warning's second sentence with "%1" for the depth the program goes below the block
        QString depthSentence = {};
    };
    // A rounded end the scenario's drivers do not hold, from its own file.
    Library_Cutter library;
    ASSERT_TRUE(library.loadFile((kDrivers + "/bull6r2.ctr").toStdString()));
    Cutter* bullNose = dynamic_cast<Cutter*>(library.findByName("Bull-nose 6 r2", true));
    ASSERT_NE(bullNose, nullptr);
    auto roundedEnd = [](Cutter* (*cutterOf)(ModelDrivers&, Cutter*), Cutter* own) {
        return [cutterOf, own](Part& part, ModelDrivers& drivers) {
            auto* operation = dynamic_cast<Operation*>(part.firstOperation());
            ASSERT_NE(operation, nullptr);
            Cutter* cutter = cutterOf(drivers, own);
            operation->setCutter(cutter, true);
            ASSERT_EQ(operation->cutter(), cutter);
            operation->setToolpathStepsizeDistance(0.5, 1.5);
        };
    };
    const Case cases[] = {
        {"ball nose below the block", "ball6.ctr",
         roundedEnd([](ModelDrivers& drivers, Cutter*) { return drivers.ball; }, nullptr), kBatchData + "/dome.stl",
         "You are using a ball nose cutter.", true,
         "This cutter may go %1 (the height of the ball nose tip) below the material block."},
        {"ball nose with a flat tip below the block", "bull6r2.ctr",
         roundedEnd([](ModelDrivers&, Cutter* own) { return own; }, bullNose), kBatchData + "/dome.stl",
         "You are using a ball nose cutter with a flat tip.", true,
         "This cutter may go %1 (the height of its rounded corner) below the material block."},
        {"vector operation without curves", "flat3.ctr",
         [](Part& part, ModelDrivers& drivers) { makeVectorDefault(part, drivers, VectorOperation::kSelectNone); },
         QString::fromStdString(kelvora::test::dataPath("vector/data/dxf/r2000_lwpolyline_closed_bulges.dxf")),
         "No curves have been selected.", false},
    };
    const Box3D dome = boxOf(readBinaryStl((kBatchData + "/dome.stl").toStdString()));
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
        // The warning's depth is how far the program's deepest cut goes below the block's bottom.
        double lowest = 1e9;
        for (const Move& m : intoMeshFrame(program.moves, dome))
            if (m.feed)
                lowest = std::min(lowest, m.z);
        const QString depth = QString::number(dome.minZ - lowest, 'f', 2) + " mm";
        EXPECT_TRUE(result.log.join('\n').contains(c.depthSentence.arg(depth))) << depth.toStdString() << "\n" << log;
    }
}

namespace {

// The largest resident size any child of this test process has reached so far, in bytes.
std::uint64_t childrenPeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return std::uint64_t(usage.ru_maxrss) * 1024;
}

} // namespace

// Models read in metres (VRML), in a program that may use 4 GiB of address space. One a metre
// wide, roughed in 30 layers, fits: its grids and the movements its finished layers keep stay
// far below the limit, so the run writes its program instead of refusing it. One a few metres
// wide, whose grids alone would need more, is refused: the run asks, takes the default answer
// and ends before allocating them, with the out-of-memory message naming the part's and the
// grid's size and a grid distance that would fit, a failure status, not a signal, and no
// program. No child gets anywhere near the limit on the way.
void gridsBeyondTheMemoryLimitEndWithTheOutOfMemoryMessage(Display display)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitized program reserves its shadow memory at start, far beyond any such limit.
    GTEST_SKIP() << "a sanitized program cannot start under an address-space limit";
#endif
    BatchInstallation installation("batch_memory", BatchInstallation::Drivers::Generated, display);
    installation.setAddressSpaceLimit(std::uint64_t(4) << 30);
    struct Case {
        const char* file;
        const char* block; // the dome's 40 x 30 mm, scaled by the fixture script, in mm
        bool fits;
    };
    const Case cases[] = {
        // The smaller first: the peak is the largest of any child so far.
        {"dome-one-metre.wrl", "measures 1000 x 750 x ", true},
        {"dome-metres.wrl", "measures 4000 x 3000 x ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString output = installation.folder() + "/dome.nc";
        QFile::remove(output);
        const RunResult result = installation.batch({kBatchData + "/" + c.file, output});
        const QString log = result.log.join('\n');
        EXPECT_NE(result.exitCode, -1) << "ended by a signal\n" << result.err.toStdString();
        // The metre-wide dome passes the generated machine's 400 mm: written, with the status
        // that says so.
        EXPECT_EQ(result.exitCode, c.fits ? 3 : 2) << log.toStdString();
        EXPECT_EQ(log.contains("There is insufficient memory available for the current task."), !c.fits)
            << log.toStdString();
        EXPECT_EQ(QFileInfo::exists(output), c.fits);
        if (!c.fits) {
            EXPECT_TRUE(log.contains("The block of part 'part' " + QString(c.block))) << log.toStdString();
            EXPECT_TRUE(log.contains("It would fit with a grid distance of about ")) << log.toStdString();
        }
        EXPECT_FALSE(log.contains("has no toolpaths")) << log.toStdString();
        // The meshes are a few hundred kilobytes; the program alone stays far below 1 GiB.
        EXPECT_LT(childrenPeakResidentBytes(), std::uint64_t(1) << 30);
    }
}

namespace {

// A DXF of the given entities, with the blocks given, as group code / value lines.
void writeDxf(const QString& path, const std::string& blocks, const std::string& entities)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string text =
        "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    f.write(text.data(), qint64(text.size()));
}

// A closed square of side `side` from the origin, its numbers as given.
std::string squareOutline(const char* side)
{
    return std::string("0\nLWPOLYLINE\n8\nOutline\n90\n4\n70\n1\n10\n0\n20\n0\n10\n") + side + "\n20\n0\n10\n" + side
           + "\n20\n" + side + "\n10\n0\n20\n" + side + "\n";
}

} // namespace

// Drawings the reader cannot take as they stand: what was left out or assumed reaches the user
// in the file's warning box before the part is machined. Entities out of any machine's reach
// are skipped by name and the program rs274 reads stays on the drawing; decimal commas count as
// points (the outline's 20,5 mm side, not 20 mm, beside the cutter's 1.5 mm radius); a block
// array of ten billion circles stops at the reader's budget and says so (nothing selected
// there, so that the run stops after the load).
void damagedDrawingsSayWhatWasLeftOut(Display display)
{
    const BatchInstallation installation("batch_damaged_drawings", BatchInstallation::Drivers::Scenario, display);
    const std::string circleBlock =
        "0\nBLOCK\n2\nC\n70\n0\n10\n0\n20\n0\n30\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n"
        "1\n0\nENDBLK\n";
    struct Case {
        const char* name;
        std::string blocks;
        std::string entities;
        QStringList warnings;
        double outlineMaxX; // the largest X of a cut; 0: no program
    };
    const Case cases[] = {
        {"out of reach",
         "",
         squareOutline("20") + "0\nLINE\n10\n-1e300\n20\n0\n11\n1e300\n21\n0\n"
             + "0\nLWPOLYLINE\n90\n2\n70\n0\n10\n0\n20\n0\n42\n1e10\n10\n10\n20\n0\n",
         {"Skipped a LINE that reaches 1e+300 mm from the origin, beyond any machine.",
          "Skipped a LWPOLYLINE that reaches 5e+10 mm from the origin, beyond any machine."},
         21.5},
        {"decimal commas",
         "",
         squareOutline("20,5"),
         {"Read 4 numbers written with a decimal comma as decimal numbers (the first, \"20,5\" as 20.5)."},
         22.0},
        {"block array",
         circleBlock,
         squareOutline("20") + "0\nINSERT\n2\nC\n10\n-1000\n20\n-1000\n30\n0\n70\n100000\n71\n100000\n44\n-3\n45\n-3\n",
         {"Block \"C\" inserted 10000000000 times would add too many entities; 100000 copies were loaded."},
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool written = c.outlineMaxX != 0.0;
        QFile::remove(installation.driversFolder() + "/flat3.ctr");
        writeDefaultProject(installation, "flat3.ctr", [written](Part& part, ModelDrivers& drivers) {
            makeVectorDefault(part, drivers, written ? VectorOperation::kSelectAll : VectorOperation::kSelectNone);
        });
        const QString input = installation.folder() + "/" + c.name + ".dxf";
        writeDxf(input, c.blocks, c.entities);
        const QString output = installation.folder() + "/" + c.name + ".nc";
        const RunResult result = installation.batch({input, output});
        const std::string log = result.log.join('\n').toStdString();
        const QStringList boxes = linesOfKind(result, "box").filter("Vector File Warning");
        ASSERT_EQ(boxes.size(), 1) << log;
        for (const QString& warning : c.warnings)
            EXPECT_TRUE(boxes[0].contains(warning)) << log;
        if (!written) {
            EXPECT_NE(result.exitCode, 0) << log;
            continue;
        }
        EXPECT_EQ(result.exitCode, 0) << log;
        ASSERT_TRUE(QFileInfo::exists(output)) << log;
        const Rs274Program program = readWithRs274(output.toStdString());
        EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
        double maxX = -1e9;
        for (const Move& m : program.moves) {
            EXPECT_LT(std::abs(m.x), 1e4);
            EXPECT_LT(std::abs(m.y), 1e4);
            if (m.feed)
                maxX = std::max(maxX, m.x);
        }
        EXPECT_NEAR(maxX, c.outlineMaxX, 0.01);
    }
}

// A mesh drawn as 3D faces by a writer that followed a comma locale: a pyramid on a 20 mm
// square whose apex stands 7,5 mm high. The faces are read with 7.5, the box says so, and the
// program's deepest cut lies at the block's bottom 7.5 mm below its top, not 7 mm.
void meshDxfWithDecimalCommasSaysWhatWasAssumed(Display display)
{
    const BatchInstallation installation("batch_dxf_commas", BatchInstallation::Drivers::Generated, display);
    std::string faces;
    const char* corners[4][2] = {{"0", "0"}, {"20", "0"}, {"20", "20"}, {"0", "20"}};
    for (int i = 0; i < 4; ++i) {
        const auto* a = corners[i];
        const auto* b = corners[(i + 1) % 4];
        faces += std::string("0\n3DFACE\n8\n0\n10\n") + a[0] + "\n20\n" + a[1] + "\n30\n0\n11\n" + b[0] + "\n21\n"
                 + b[1] + "\n31\n0\n12\n10\n22\n10\n32\n7,5\n13\n10\n23\n10\n33\n7,5\n";
    }
    const QString input = installation.folder() + "/pyramid.dxf";
    writeDxf(input, "", faces);
    const QString output = installation.folder() + "/pyramid.nc";
    const RunResult result = installation.batch({input, output});
    const std::string log = result.log.join('\n').toStdString();
    const QStringList boxes = linesOfKind(result, "box").filter("Geometry File Warning");
    ASSERT_EQ(boxes.size(), 1) << log;
    EXPECT_TRUE(boxes[0].contains(
        "Read 8 numbers written with a decimal comma as decimal numbers (the first, \"7,5\" as 7.5)."))
        << log;
    EXPECT_EQ(result.exitCode, 0) << log;
    ASSERT_TRUE(QFileInfo::exists(output)) << log;
    const Rs274Program program = readWithRs274(output.toStdString());
    EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
    double lowest = 1e9;
    for (const Move& m : program.moves)
        if (m.feed)
            lowest = std::min(lowest, m.z);
    EXPECT_NEAR(lowest, -7.5, 0.01);
}

// A 10 mm cube placed three times by USE, 20 mm apart, and a USE of a name the file never
// defined: the program rides over all three cubes, and a box names what was left out.
void vrmlUsesArePlacedWhereTheyStand(Display display)
{
    const BatchInstallation installation("batch_vrml_use", BatchInstallation::Drivers::Generated, display);
    const QString input = installation.folder() + "/cubes.wrl";
    ASSERT_TRUE(writeFileBytes(input.toStdString(),
                               readFileBytes(dataPath("vector/data/readers/use_cube_v2.wrl")) + "USE missing\n"));
    const QString output = installation.folder() + "/cubes.nc";
    const RunResult result = installation.batch({input, output});
    const std::string log = result.log.join('\n').toStdString();
    const QStringList boxes = linesOfKind(result, "box").filter("Geometry File Warning");
    ASSERT_EQ(boxes.size(), 1) << log;
    EXPECT_TRUE(boxes[0].contains("USE of \"missing\", a name no DEF before it gave, was ignored.")) << log;
    EXPECT_EQ(result.exitCode, 0) << log;
    ASSERT_TRUE(QFileInfo::exists(output)) << log;
    const Rs274Program program = readWithRs274(output.toStdString());
    EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
    // The part's corner and top are the program's zero: the cuts over the middle of each cube
    // (5, 25 and 45 mm along x) stay on its top.
    for (const double centre : {5.0, 25.0, 45.0}) {
        SCOPED_TRACE(centre);
        int onTop = 0;
        double lowest = 0.0;
        for (std::size_t i = 1; i < program.moves.size(); ++i) {
            const Move& a = program.moves[i - 1];
            const Move& b = program.moves[i];
            if (!b.feed)
                continue;
            for (int k = 0; k <= 100; ++k) {
                const double t = k / 100.0, x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
                if (std::abs(x - centre) < 2.0 && std::abs(y - 5.0) < 2.0) {
                    lowest = std::min(lowest, a.z + t * (b.z - a.z));
                    ++onTop;
                }
            }
        }
        EXPECT_GT(onTop, 0);
        EXPECT_GT(lowest, -0.01);
    }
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

// An output that names a file the run reads (under any name), a folder or a pipe gets no
// program: the run ends with a failure status and its message, and the folder keeps exactly
// the files it had, the input byte for byte.
void outputOntoAReadFileOrNoFileIsRefused(Display display)
{
    // The project's machine and cutter are installed: a missing cutter would end the run first.
    const BatchInstallation installation("batch_refused_output", BatchInstallation::Drivers::Scenario, display);
    ASSERT_TRUE(QFile::copy(kDrivers + "/flat3.ctr", installation.driversFolder() + "/flat3.ctr"));
    const QString folder = installation.folder() + "/work";
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    const QString input = folder + "/part.stl";
    ASSERT_TRUE(QFile::copy(kBatchData + "/dome.stl", input));
    const std::string original = readFileBytes(input.toStdString());
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(folder + "/hard.stl").constData()), 0);
    ASSERT_TRUE(QFile::link("part.stl", folder + "/soft.stl"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600), 0);
    // A project whose geometry is the part: its data file is refused too.
    const QString projectPath = folder + "/dome.kvj";
    {
        ModelDrivers drivers;
        KvProject project(false, drivers.machine);
        addDome(project, readBinaryStl(input.toStdString()));
        project.geometryCollection().get(0)->setFilePath(input.toStdString());
        project.part(project.addNewPart(drivers.flat))->updateBoundings(true);
        IniSettings store{File(toPath(projectPath.toStdString()))};
        ASSERT_TRUE(ProjectFileWriter(project, store).write());
        store.write();
    }
    const auto listing = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    };
    const QStringList before = listing();
    struct Case {
        const char* name;
        QString input;
        QString output;
        QString message;
    };
    const Case cases[] = {
        {"the input itself", input, input, "which this run reads"},
        {"the input by another spelling", input, folder + "/sub/../part.stl", "which this run reads"},
        {"the input through a hard link", input, folder + "/hard.stl", "which this run reads"},
        {"the input through a symbolic link", input, folder + "/soft.stl", "which this run reads"},
        {"the project's data file", projectPath, folder + "/hard.stl", "which this run reads"},
        {"a folder", input, folder + "/sub", "is a folder"},
        {"a pipe", input, folder + "/pipe", "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = installation.batch({c.input, c.output});
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.exitCode, -1) << "ended by itself";
        EXPECT_TRUE(result.log.join('\n').contains(c.message)) << result.log.join('\n').toStdString();
        EXPECT_EQ(readFileBytes(input.toStdString()), original);
        EXPECT_EQ(listing(), before);
        EXPECT_TRUE(QDir(folder + "/sub").isEmpty());
    }
}

// A finishing default project written by hand without a display as the README shows (a 6 mm
// ball, rows and steps 0.1 mm, and no section for the default vector and bitmap operations), on
// a fresh configuration. Before the ball's driver file is there the run writes nothing and says
// which cutter the drivers folder lacks, instead of cutting with the generated flat one; with
// the README's driver file it cuts with the distances it stores: the rows lie 0.1 mm apart, and
// so do the points of a row where the height changes (both rounded to the grid's cells).
void defaultProjectsDistancesAreTheOnesCut(Display display)
{
    const BatchInstallation installation("batch_default_distances", BatchInstallation::Drivers::Generated, display);
    const QString settings = QFileInfo(installation.folder()).absolutePath() + "/cfg/Quillon Works";
    ASSERT_TRUE(QDir().mkpath(settings));
    {
        QFile file(settings + "/Kelvora.conf");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // The README's lines for such a job.
        const QStringList lines = readmeDefaultProjectLines(QStringLiteral("Cutter=Ball 6"));
        ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
        file.write(("[8.1]\n" + lines.join('\n') + '\n').toUtf8());
    }
    const QString output = installation.folder() + "/dome.nc";
    const RunResult missing = installation.batch({kBatchData + "/dome.stl", output});
    const QString missingLog = missing.log.join('\n');
    EXPECT_EQ(missing.exitCode, 2) << missingLog.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_EQ(missing.out, QString()) << "no program line";
    const QString drivers = QDir::toNativeSeparators(QDir::cleanPath(installation.driversFolder()));
    // The test hook writes a box's line breaks as a backslash and an n.
    EXPECT_TRUE(missingLog.contains("Not in the drivers folder '" + drivers + "':\\n- Ball 6 (part -> "))
        << missingLog.toStdString();
    EXPECT_TRUE(missingLog.contains("no NC program was written.")) << missingLog.toStdString();
    EXPECT_FALSE(missingLog.contains("will ask you")) << "nobody asks in a batch run";

    const QStringList cutter = readmeBlock(QStringLiteral("[Kelvora Cutter]"), QStringLiteral("Name = Ball 6"), true);
    ASSERT_GT(cutter.size(), 3) << cutter.join('\n').toStdString();
    {
        QFile file(installation.driversFolder() + "/ball6.ctr");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write((cutter.join('\n') + '\n').toUtf8());
    }
    const RunResult result = installation.batch({kBatchData + "/dome.stl", output});
    ASSERT_EQ(result.exitCode, 0) << result.log.join('\n').toStdString();
    EXPECT_TRUE(result.out.contains("cutter 'Ball 6'")) << result.out.toStdString();
    // The driver file's type makes it a ball: its tip may go one radius below the block.
    EXPECT_TRUE(result.log.join('\n').contains("This cutter may go 3.00 mm")) << result.log.join('\n').toStdString();
    const Rs274Program program = readWithRs274(output.toStdString());
    ASSERT_TRUE(program.errors.empty()) << joinedErrors(program);
    // Rows run along X. The writer merges the points of a straight stretch, so the steps are
    // those of moves that change the height.
    std::set<long long> rows;
    std::map<long long, int> steps;
    for (std::size_t i = 1; i < program.moves.size(); ++i) {
        const Move& a = program.moves[i - 1];
        const Move& b = program.moves[i];
        if (!b.feed || std::abs(a.y - b.y) > 1e-6 || std::abs(a.x - b.x) < 1e-6)
            continue;
        rows.insert(std::llround(b.y * 1000));
        if (std::abs(a.z - b.z) > 1e-6)
            ++steps[std::llround(std::abs(b.x - a.x) * 1000)];
    }
    ASSERT_GT(rows.size(), 10u);
    long long narrowest = 1000000, widest = 0;
    for (auto it = std::next(rows.begin()); it != rows.end(); ++it) {
        narrowest = std::min(narrowest, *it - *std::prev(it));
        widest = std::max(widest, *it - *std::prev(it));
    }
    EXPECT_NEAR(narrowest, 100, 3) << "micrometres";
    EXPECT_NEAR(widest, 100, 3) << "micrometres";
    ASSERT_FALSE(steps.empty());
    const auto commonest =
        std::max_element(steps.begin(), steps.end(), [](const auto& p, const auto& q) { return p.second < q.second; });
    EXPECT_NEAR(commonest->first, 100, 3) << "micrometres";
}

// A fresh configuration's first start is normal: the generated drivers come as a note. A part
// far beyond the memory is declined without a question (nobody answers one) and ends with the
// out-of-memory message and its figures, for the operation that needs them.
void firstStartAndAHugePartAskNothing(Display display)
{
    const BatchInstallation installation("batch_no_question", BatchInstallation::Drivers::Generated, display);
    const QString input = installation.folder() + "/huge.stl";
    {
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("solid huge\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 100000 0 0\n"
                "vertex 0 100000 1\nendloop\nendfacet\nendsolid huge\n");
    }
    const QString output = installation.folder() + "/huge.nc";
    const RunResult result = installation.batch({input, output});
    const QString log = result.log.join('\n');
    EXPECT_NE(result.exitCode, 0) << log.toStdString();
    EXPECT_NE(result.exitCode, -1) << "ended by itself";
    EXPECT_FALSE(QFileInfo::exists(output));
    const QStringList boxes = result.log.filter(QRegularExpression(QStringLiteral("^(box|question)\t")));
    ASSERT_FALSE(boxes.isEmpty()) << log.toStdString();
    EXPECT_TRUE(boxes.front().startsWith("box\tKelvora - Drivers Generated\tNo cutters available."))
        << log.toStdString();
    EXPECT_FALSE(log.contains("Library Error")) << log.toStdString();
    for (const QString& box : boxes)
        EXPECT_FALSE(box.contains("Proceed anyway") || box.startsWith("question")) << box.toStdString();
    EXPECT_TRUE(log.contains("There is insufficient memory available for the current task.")) << log.toStdString();
    EXPECT_TRUE(log.contains("the grid of operation 'Geometry operation' has")) << log.toStdString();
    EXPECT_FALSE(log.contains("simulation")) << log.toStdString();
}

namespace {

// The machining time of a program read back through rs274, from its moves alone: feed moves at
// the feed rate set before each (mm/min), traverses at the machine's maximum feed (mm/s).
double secondsOfProgram(const Rs274Program& program, double traverseMmPerSecond)
{
    double seconds = 0.0;
    for (std::size_t i = 1; i < program.moves.size(); ++i) {
        const Rs274Move& a = program.moves[i - 1];
        const Rs274Move& b = program.moves[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
        if (!b.feed)
            seconds += length / traverseMmPerSecond;
        else if (b.feedRate > 0.0)
            seconds += length / (b.feedRate / 60.0);
    }
    return seconds;
}

} // namespace

// The standard output of a batch run is one line per program and nothing else: file, part,
// lines, cutter and machining time. The error output stays empty when nothing went wrong, also
// without a runtime folder of the user's (which Qt notes otherwise) and on the platform that
// draws nothing. The time is the program's own at the machine's feeds, times its correction
// factor: one that makes it longer than 32 bits of seconds hold is still written in hours.
void meshRunSaysWhatItWroteAndNothingElse(Display display)
{
    const BatchInstallation installation("batch_says_what", BatchInstallation::Drivers::Scenario, display);
    writeDefaultProject(installation, "flat3.ctr", [](Part&, ModelDrivers&) {});
    const QString output = installation.folder() + "/dome.nc";
    QFile machineFile(kDrivers + "/scenario.mch");
    ASSERT_TRUE(machineFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString machine = QString::fromUtf8(machineFile.readAll());
    const QString factorLine = QStringLiteral("MillingTimeCorrectionFactor = 1.000000");
    ASSERT_TRUE(machine.contains(factorLine));
    ASSERT_TRUE(machine.contains("MaximumFeedrate = 99.000000")) << "the traverses' speed below";
    for (const double factor : {1.0, 1e9}) {
        SCOPED_TRACE(factor);
        {
            QFile file(installation.driversFolder() + "/scenario.mch");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
            QString text = machine;
            file.write(
                text.replace(factorLine, "MillingTimeCorrectionFactor = " + QString::number(factor, 'f', 1)).toUtf8());
        }
        QProcessEnvironment noRuntimeFolder;
        noRuntimeFolder.insert("XDG_RUNTIME_DIR", QString());
        const RunResult result =
            installation.run({kBatchData + "/dome.stl", output}, {}, display == Display::Present, {}, noRuntimeFolder);
        ASSERT_EQ(result.exitCode, 0) << result.log.join('\n').toStdString();
        // the error output holds the progress, the threads the calculation ran in, and nothing else
        // (a percentage only when a phase runs for seconds)
        EXPECT_TRUE(QRegularExpression(
                        "^Reading " + QRegularExpression::escape(QFileInfo(kBatchData + "/dome.stl").absoluteFilePath())
                        + QStringLiteral("\n"
                                         "Calculating 'Geometry operation' of 'part'\n"
                                         "Calculating in (1 thread|([2-9]|\\d\\d+) threads)\n"
                                         "(Calculated \\d+ % \\(0 of 1 calculations done\\)\n)*"
                                         "Saving Toolpath In NC-Program\\.\\.\\.\n"
                                         "(Saving Toolpath In NC-Program\\.\\.\\. \\d+ %\n)*$"))
                        .match(result.err)
                        .hasMatch())
            << result.err.toStdString();
        const QByteArray program = QByteArray::fromStdString(readFileBytes(output.toStdString()));
        const QRegularExpression line(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(output)
                                                + QStringLiteral(": part 'part', (\\d+) lines, cutter 'Flat 3', "
                                                                 "machining time (\\d+):([0-5]\\d):([0-5]\\d)\n")));
        const QRegularExpressionMatch match = line.match(result.out);
        ASSERT_TRUE(match.hasMatch()) << result.out.toStdString();
        EXPECT_EQ(match.captured(1).toLongLong(), program.count('\n'));
        const double seconds =
            double(match.captured(2).toLongLong()) * 3600 + match.captured(3).toInt() * 60 + match.captured(4).toInt();
        const Rs274Program read = readWithRs274(output.toStdString());
        ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
        const double expected = factor * secondsOfProgram(read, 99.0);
        ASSERT_GT(expected, 0.0);
        EXPECT_NEAR(seconds / expected, 1.0, 0.002) << seconds << " s against " << expected << " s";
    }
}

// A re-installation (the machine's set-up record newer than the user's settings) asks at the
// next start whether to keep the old settings. A batch run, with nobody to see the box, keeps
// them and says so instead of waiting for ever.
void reinstallationIsAnsweredWithoutAsking(Display display)
{
    BatchInstallation installation("batch_reinstalled", BatchInstallation::Drivers::Generated, display);
    const QString output = installation.folder() + "/dome.nc";
    ASSERT_EQ(installation.batch({kBatchData + "/dome.stl", output}).exitCode, 0);
    installation.setUser("Custom/KeptMark", 7);
    const qulonglong settingsDate = installation.user("UserInitSettings/SettingsDate").toULongLong();
    ASSERT_GT(settingsDate, 1u);
    installation.setSystem("SystemInitSettings/SetupDate", settingsDate + 100);
    ASSERT_TRUE(QFile::remove(output));
    // Without the test hook, as a user runs it: the messages go to the error output.
    QProcessEnvironment unattended;
    unattended.insert("KELVORA_TEST_HOOK", QString());
    installation.setRunLimit(60 * 1000);
    const RunResult result =
        installation.run({kBatchData + "/dome.stl", output}, {}, display == Display::Present, {}, unattended);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(
        result.err.contains("Kelvora has been re-installed. The batch output keeps your old personal settings."))
        << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("Would you like")) << result.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output));
    EXPECT_EQ(installation.user("Custom/KeptMark").toInt(), 7);
}

// A saved rotary project: the sweep's shaft turned on the rotation axis of the scenario machine,
// whose A may not pass a full turn ("A-values may exceed 360" off, as a new machine has it), cut
// one way round every ring. The batch output's program, read back through rs274, turns the part
// all the way round and keeps every A word within -360 to 360.
void rotaryProjectKeepsAWithinAFullTurn(Display display)
{
    const BatchInstallation installation("batch_rotary", BatchInstallation::Drivers::Scenario, display);
    ASSERT_TRUE(QFile::copy(kDrivers + "/flat3.ctr", installation.driversFolder() + "/flat3.ctr"));
    ModelDrivers drivers;
    // the axis high enough over the table for the shaft's block to turn
    drivers.machine->setRotationAxis(true, 50.0);
    ASSERT_FALSE(drivers.machine->getRotationAxisExceeds360());
    {
        // the child's scenario machine, given the rotation axis
        const QString machineFile = installation.driversFolder() + "/scenario.mch";
        ASSERT_TRUE(QFile::remove(machineFile));
        IniSettings store{File(toPath(machineFile.toStdString()))};
        drivers.machine->write(store);
        store.write();
    }
    const QString shaft = QString::fromStdString(dataPath("toolpath/strategies/data/sweep/shaft.stl"));
    KvProject project(false, drivers.machine);
    addMesh(project, readBinaryStl(shaft.toStdString()), shaft);
    Part* part = project.part(project.addNewPart(drivers.flat));
    part->setUseRotationAxis(true, false);
    part->updateBoundings(true);
    auto* operation = dynamic_cast<Operation*>(part->firstOperation());
    ASSERT_NE(operation, nullptr);
    operation->setStrategy(ParallelY);
    operation->setOperationDirection(CuttingDirection::Climb);
    // no border beyond the shaft's ends, which would cut the part loose
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    operation->getBorders(startX, startY, endX, endY);
    operation->setBorders(3, 0.0, startY, 0.0, endY);
    const QString output = installation.folder() + "/shaft.nc";
    runSavedProject(installation, project, installation.folder() + "/shaft.kvj", output);
    ASSERT_TRUE(QFileInfo::exists(output));
    const Rs274Program read = readWithRs274(output.toStdString());
    ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
    ASSERT_TRUE(read.programEnd);
    const Rs274ASpan span = aSpan(read);
    EXPECT_GE(span.most - span.least, 359.0) << "the part turns all the way round";
    EXPECT_EQ(span.beyondOneTurn, 0) << "A from " << span.least << " to " << span.most;
}

// A saved project with the dome and a picture (without a display its bitmap loads without a
// texture): two parts machine the dome, one the relief. Every part gets its program, each read
// by rs274.
void projectWithABitmapPartWritesEveryPartsProgram(Display display)
{
    const BatchInstallation installation("batch_bitmap_project", BatchInstallation::Drivers::Scenario, display);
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
    const RunResult result =
        runSavedProject(installation, project, installation.folder() + "/mixed.kvj", installation.folder() + "/out.nc");
    for (const char* name : {"out.nc", "out#02.nc", "out#03.nc"}) {
        SCOPED_TRACE(name);
        const QString program = installation.folder() + "/" + name;
        ASSERT_TRUE(QFileInfo::exists(program)) << result.log.join('\n').toStdString();
        const Rs274Program read = readWithRs274(program.toStdString());
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        EXPECT_GT(read.moves.size(), 10u);
    }
}

// One solid whose facets face inward, in three files (tests/toolpath/strategies/data/inward), and
// the same solid facing outward: the fresh installation's default job (its generated flat
// cutter, as scripts/run writes it), or the same job with a ball or a bull-nose. Each inward
// file is named in one warning, the outward one in none, and no cutting move, sampled every
// 0.1 mm, lies below the exact drop-cutter over the solid.
void inwardMeshesAreTurnedOutwardAndNeverCutInto(Display display, InwardTools which)
{
    const QString folder = QString::fromStdString(kelvora::test::dataPath("toolpath/strategies/data/inward"));
    const std::vector<Facet> facets = readBinaryStl((folder + "/roof.stl").toStdString());
    ASSERT_EQ(facets.size(), 316u);
    const Box3D block = boxOf(facets);
    struct Input {
        const char* file;
        bool inward;
    };
    const Input inputs[] = {
        {"normals-in-ascii.stl", true}, {"normals-in.stl", true}, {"inside-out.stl", true}, {"roof.stl", false}};
    struct Tool {
        const char* name;
        const char* cutterFile; // null: the fresh installation's generated cutter
        const char* cutterName;
    };
    const Tool flat[] = {{"flat", nullptr, nullptr}};
    const Tool rounded[] = {{"ball", "ball6.ctr", "Ball 6"}, {"bull-nose", "bull6r2.ctr", "Bull-nose 6 r2"}};
    for (const Tool& tool : which == InwardTools::Flat ? std::span<const Tool>(flat) : std::span<const Tool>(rounded)) {
        SCOPED_TRACE(tool.name);
        const bool generated = tool.cutterFile == nullptr;
        const BatchInstallation installation(
            std::string("batch_inward_") + tool.name,
            generated ? BatchInstallation::Drivers::Generated : BatchInstallation::Drivers::Scenario, display);
        Library_Cutter library;
        if (!generated) {
            ASSERT_TRUE(library.loadFile((kDrivers + "/" + tool.cutterFile).toStdString()));
            Cutter* cutter = dynamic_cast<Cutter*>(library.findByName(tool.cutterName, true));
            ASSERT_NE(cutter, nullptr);
            writeDefaultProject(installation, tool.cutterFile, [cutter](Part& part, ModelDrivers&) {
                auto* operation = dynamic_cast<Operation*>(part.firstOperation());
                ASSERT_NE(operation, nullptr);
                operation->setCutter(cutter, true);
            });
        }
        // the generated cutter's file is written by the first run
        const QString cutterFile = installation.driversFolder() + "/"
                                   + (generated ? QString("nameless-cutter.ctr") : QString(tool.cutterFile));
        for (const Input& input : inputs) {
            SCOPED_TRACE(input.file);
            const QString path = folder + "/" + input.file;
            const QString output = installation.folder() + "/" + QFileInfo(path).completeBaseName() + ".nc";
            const RunResult result = installation.batch({path, output});
            const std::string log = result.log.join('\n').toStdString();
            ASSERT_EQ(result.exitCode, 0) << log;
            const qsizetype warnings = std::count_if(result.log.begin(), result.log.end(), [&](const QString& line) {
                return line.contains(path) && line.contains("316 of the 316 facets");
            });
            EXPECT_EQ(warnings, input.inward ? 1 : 0) << log;
            const Rs274Program program = readWithRs274(output.toStdString());
            EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
            ASSERT_GT(program.moves.size(), 100u);
            EXPECT_GT(expectAboveTheMesh(intoMeshFrame(program.moves, block), facets, oracleCutter(cutterFile)), 1000);
        }
    }
}

} // namespace kelvora::test::batch
