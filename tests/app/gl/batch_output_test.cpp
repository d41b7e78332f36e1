// `kelvora INPUT OUTPUT` without anyone at the keyboard: the program started as a child with
// its own settings, a machine whose postprocessor writes feed rates, and the one cutter the
// library generates when it has none (so the default operation's cutter is known),
// the NC program checked by LinuxCNC's rs274 and every cutting move sampled against the exact
// drop-cutter height over the input mesh. Missing and unreadable inputs end with their message
// and a failure status, and write nothing.

#include "drivers/cutter.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "program_installation.h"
#include "support/drop_cutter_oracle.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace kelvora {
namespace {

using test::Installation;
using test::RunResult;

const QString kBatchData = QStringLiteral(KELVORA_TEST_DATA_DIR "/app/gl/batch_data");
const QString kDrivers = QStringLiteral(KELVORA_TEST_DATA_DIR "/model/data/drivers");

// A set-up installation with the scenario machine, its postprocessor ending programs with M30
// (rs274 insists), and nothing else; its first start
// generates the one cutter.
class BatchInstallation : public Installation {
public:
    explicit BatchInstallation(const std::string& name) : Installation(name)
    {
        QDir().mkpath(driversFolder());
        QFile::copy(kDrivers + "/scenario.mch", driversFolder() + "/scenario.mch");
        QFile::copy(kBatchData + "/scenario_with_program_end.ppr", driversFolder() + "/scenario.ppr");
        EXPECT_EQ(run({"/install", "en", "0"}).exitCode, 0);
    }
    QString driversFolder() const { return dataFolder() + "/Drivers"; }
    QString folder() const { return QFileInfo(dataFolder()).absolutePath(); }
};

struct Move {
    bool feed = false;
    std::array<double, 3> end{};
};

struct Interpreted {
    std::vector<Move> moves;
    QStringList errors;
};

// rs274 -g prints the canonical calls; anything else than a call is an error of the reader.
Interpreted readWithRs274(const QString& program)
{
    Interpreted result;
    QProcess p;
    p.start(QStringLiteral("rs274"), {QStringLiteral("-g"), program});
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        result.errors << "rs274 did not finish";
        return result;
    }
    static const QRegularExpression call(QStringLiteral(R"(^\s*\d+ N\S*\s+(\w+)\((.*)\)\s*$)"));
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = call.match(line);
        if (!m.hasMatch()) {
            if (line.trimmed() != QLatin1String("executing"))
                result.errors << line;
            continue;
        }
        const QString name = m.captured(1);
        if (name != QLatin1String("STRAIGHT_TRAVERSE") && name != QLatin1String("STRAIGHT_FEED"))
            continue;
        const QStringList args = m.captured(2).split(u',');
        result.moves.push_back({name == QLatin1String("STRAIGHT_FEED"),
                                {args[0].toDouble(), args[1].toDouble(), args[2].toDouble()}});
    }
    return result;
}

// The facets of a binary STL, read here byte by byte.
std::vector<Facet> readBinaryStl(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    char header[80];
    std::uint32_t count = 0;
    in.read(header, 80);
    in.read(reinterpret_cast<char*>(&count), 4);
    std::vector<Facet> facets;
    for (std::uint32_t i = 0; i < count && in; ++i) {
        float v[12];
        char attribute[2];
        in.read(reinterpret_cast<char*>(v), sizeof v);
        in.read(attribute, 2);
        facets.push_back(Facet::fromVertices(Point3D(v[3], v[4], v[5]), Point3D(v[6], v[7], v[8]),
                                             Point3D(v[9], v[10], v[11])));
    }
    return facets;
}

// The cutter of the default operation. The program prints positions to 0.001 mm, so the tool
// may stand up to 0.0007 mm beside a printed position: the oracle's cutter is that much
// narrower, which keeps a cutter that passes a vertical wall tangentially from counting as
// cutting into it.
test::OracleCutter generatedCutter(const BatchInstallation& installation)
{
    IniSettings store{File(toPath((installation.driversFolder() + "/nameless-cutter.ctr").toStdString()))};
    EXPECT_TRUE(store.read());
    Cutter cutter;
    cutter.read(store);
    test::OracleCutter oracle = test::OracleCutter::fromCutter(cutter);
    oracle.radius -= 0.0007;
    return oracle;
}

// Every point the cutting moves pass through (the ends of each straight move): the tip never
// lies below the exact drop-cutter height there by more than 0.005 mm. Returns the number of
// points checked. (Between two points the straight move may cut a vertical wall's corner by
// up to the grid step's share: that is the strategy's resolution, not checked here.)
int expectAboveTheMesh(const std::vector<Move>& moves, const std::vector<Facet>& facets,
                       const test::OracleCutter& cutter)
{
    int points = 0;
    int failures = 0;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (!moves[i].feed)
            continue;
        for (const auto& p : {moves[i - 1].end, moves[i].end}) {
            const double drop = test::dropCutter(cutter, p[0], p[1], facets);
            ++points;
            if (drop != test::kNoContact && p[2] < drop - 0.005 && failures++ < 5)
                ADD_FAILURE() << "move " << i << " cuts in at (" << p[0] << ", " << p[1] << "): z " << p[2]
                              << " below " << drop;
        }
    }
    return points;
}

class BatchOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("rs274")).isEmpty())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    }
};

TEST_F(BatchOutput, MeshGivesAProgramThatNeverCutsIntoIt)
{
    const BatchInstallation installation("batch_stl");
    const QString output = installation.folder() + "/dome.nc";
    const RunResult result = installation.run({kBatchData + "/dome.stl", output});
    EXPECT_EQ(result.exitCode, 0) << result.log.join('\n').toStdString();
    // The only box is the first start's note about the generated drivers.
    for (const QString& line : result.log)
        EXPECT_TRUE(line.startsWith("initial-settings") || line.contains("default cutter generated"))
            << line.toStdString();
    ASSERT_TRUE(QFileInfo::exists(output));

    const Interpreted program = readWithRs274(output);
    EXPECT_TRUE(program.errors.isEmpty()) << program.errors.join('\n').toStdString();
    ASSERT_GT(program.moves.size(), 100u);
    const std::vector<Facet> facets = readBinaryStl(kBatchData + "/dome.stl");
    ASSERT_EQ(facets.size(), 2124u);
    EXPECT_GT(expectAboveTheMesh(program.moves, facets, generatedCutter(installation)), 1000);
    // The program follows the mesh: its cutting moves reach the dome's top and the plinth.
    double highest = -1e9;
    double lowest = 1e9;
    for (const Move& m : program.moves)
        if (m.feed) {
            highest = std::max(highest, m.end[2]);
            lowest = std::min(lowest, m.end[2]);
        }
    EXPECT_NEAR(highest, 11.0, 0.2);
    EXPECT_LT(lowest, 4.0);
}

// Nothing to read: the message (the test hook answers and logs it), a failure status and no
// program; the same for a file the program cannot take.
TEST_F(BatchOutput, MissingOrUnreadableInputEndsWithItsMessageAndNoProgram)
{
    const BatchInstallation installation("batch_missing");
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
        const RunResult result = installation.run({c.input, output});
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.exitCode, -1) << "ended by itself";
        EXPECT_TRUE(result.log.join('\n').contains(c.message)) << result.log.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

} // namespace
} // namespace kelvora
