// The problem report: its memory figures from 64-bit byte counts, and the archive read back
// with unzip (an independent reader): the text with its sections, the project as it is now,
// its data files once each, the drivers under "Drivers", nothing else, and no half archive
// when it cannot be written.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/settings/user_settings.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "help/dlg_file_bug_report.h"
#include "help/problem_report.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "support/test_env.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "vector/vector_data.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

// The 64-bit left operand makes multiples such as 512 * MiB 64-bit as well, which is the width the
// report's memory counts have.
constexpr std::uint64_t MiB = std::uint64_t(1) << 20;

// unzip's own reading of the archive: exit code and output.
std::pair<int, QString> unzip(const QStringList& arguments)
{
    // The arguments go to unzip as a list without a shell, so an entry name with a space and
    // brackets, such as "part (2).stl", arrives as one argument.
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments);
    // False here means that unzip did not start or ran longer than 60 seconds. The check is not
    // fatal because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// Zipinfo mode with "-Z1" prints one bare name per line. Sorting makes the result independent of
// the order in the archive, and a name stored twice stays in the list twice, so a comparison
// notices it.
QStringList entries(const QString& archive)
{
    const auto [code, listing] = unzip({"-Z1", archive});
    EXPECT_EQ(code, 0) << listing.toStdString();
    QStringList names = listing.split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

// The exit code is dropped: an entry that does not exist just gives an empty text. A check that
// something is absent from the text therefore means little unless entries() has shown that the
// entry is there.
QString entryText(const QString& archive, const QString& entry)
{
    return unzip({"-p", archive, entry}).second;
}

TEST(ProblemReport, MemoryFiguresAreWholeMegabytesOf64BitCounts)
{
    struct Case {
        const char* name;
        MemoryStatus status;
        const char* expected;
    };
    // Each status lists the three totals, then the three available amounts. Figures are cut, not
    // rounded: 100 MiB + MiB - 1 is one byte short of 101 MiB and gives 100. In the second case (5
    // << 40) + 1 gives 5 * 1024 * 1024 = 5242880, and the largest count gives 2^44 - 1 =
    // 17592186044415.
    const Case cases[] = {
        {"small machine",
         {512 * MiB, 0, 512 * MiB, 100 * MiB + MiB - 1, 0, 100 * MiB + MiB - 1},
         "Memory:\nTotalPhs:\t512 MB\nTotalSwp:\t0 MB\nTotalVrt:\t512 MB\nAvailPhs:\t100 MB\nAvailSwp:\t0 MB\n"
         "AvailVrt:\t100 MB\n"},
        // Above 4 GiB the counts no longer fit 32 bits; the top one is the largest count there is.
        {"beyond 32 bits",
         {std::uint64_t(64) << 30, std::uint64_t(8) << 30, std::uint64_t(72) << 30, (std::uint64_t(5) << 40) + 1, 0,
          UINT64_MAX},
         "Memory:\nTotalPhs:\t65536 MB\nTotalSwp:\t8192 MB\nTotalVrt:\t73728 MB\nAvailPhs:\t5242880 MB\n"
         "AvailSwp:\t0 MB\nAvailVrt:\t17592186044415 MB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memorySectionText(c.status), QString::fromLatin1(c.expected));
    }
}

// Members are destroyed in reverse order, so the project goes before the context whose libraries
// its machine and cutter were found in, and the temporary folder goes last.
class ProblemReportArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = std::make_unique<ApplicationContext>();
        const std::string folder = test::dataPath("model/data/drivers/");
        ASSERT_TRUE(context
                        ->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch", folder + "ball6.ctr",
                                           folder + "flat3.ctr"})
                        .empty());
        // A driver of the wrong type ends up as null here just like one that was not found. The
        // assertion below then stops the set-up, and gtest does not run the test body.
        auto* machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        auto* ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        ASSERT_TRUE(machine && ball);
        project = std::make_unique<KvProject>(false, machine);
        project->addNewPart(ball);

        // Two data files of one name in different folders, and one that is gone.
        ASSERT_TRUE(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
        // Each file contains its own relative path, so the unpacked text tells which of the two
        // equally named files an entry came from.
        for (const char* path : {"a/part.stl", "b/part.stl"}) {
            QFile file(dir.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("solid ") + path + "\nendsolid\n");
        }
        // The facet is built in memory and the file on disk has none, so the geometry only lends
        // its path. What the archive holds under that name must be the bytes of the file.
        for (const char* path : {"a/part.stl", "b/part.stl"}) {
            GeometryBuilder builder;
            builder.addFacet({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 1});
            std::unique_ptr<Geometry> geometry = builder.createGeometry();
            geometry->setFilePath(dir.filePath(path).toStdString());
            project->addGeometry(std::move(geometry));
        }
        // No file is written for this path. The report has to mention it as missing and still
        // succeed.
        auto vectors = std::make_unique<VectorData>();
        vectors->setFilePath(dir.filePath("gone.svg").toStdString());
        project->addVectorData(std::move(vectors), true);
    }

    // The project is passed as a plain pointer, so the result must not be used after the fixture
    // is gone. The other texts are distinct markers that can be searched for in the report.
    ProblemReportInput input()
    {
        ProblemReportInput in;
        in.project = project.get();
        in.description = "It stopped at the second part.";
        in.screenAtStart = "SCREEN-AT-START";
        in.mainWindowScreen = "SCREEN-OF-WINDOW";
        in.openGL = "Vendor:\tTEST-GL";
        in.spaceMouse = "SpaceMouse info: none";
        in.language = "en";
        return in;
    }

    QTemporaryDir dir;
    std::unique_ptr<ApplicationContext> context;
    std::unique_ptr<KvProject> project;
    // These counts appear in the text as 16 * 1024 = 16384 MB in total and 6 * 1024 = 6144 MB
    // available.
    MemoryStatus memory{std::uint64_t(16) << 30, 0, std::uint64_t(16) << 30,
                        std::uint64_t(6) << 30,  0, std::uint64_t(6) << 30};
};

TEST_F(ProblemReportArchive, HoldsTheTextTheProjectItsFilesAndDriversAndNoSecret)
{
    // What must never travel: the environment and the user's settings.
    qputenv("KELVORA_TEST_SECRET", "s3cr3t-token");
    // The settings and the environment get the same token, so one search per entry covers both
    // sources.
    UserSettings(QStringLiteral("Settings")).setValue("SecretKey", "s3cr3t-token");

    const QString archive = dir.filePath("report.zip");
    ASSERT_EQ(writeProblemReport(input(), memory, archive), QString());
    EXPECT_FALSE(QFile::exists(archive + ".part"));
    const auto [tested, testOutput] = unzip({"-t", archive});
    EXPECT_EQ(tested, 0) << testOutput.toStdString();

    // The list has to be in sorted order: capitals come before small letters, and the space in
    // "part (2).stl" comes before the dot in "part.stl". flat3.ctr was loaded as well but is not
    // expected, because the project's part uses the ball cutter.
    const QStringList expected{
        "BugReport.txt", "Drivers/ball6.ctr", "Drivers/scenario.mch", "Drivers/scenario.ppr", "Untitled.kvj",
        "part (2).stl",  "part.stl"};
    EXPECT_EQ(entries(archive), expected);
    EXPECT_EQ(entryText(archive, "part.stl"), "solid a/part.stl\nendsolid\n");
    EXPECT_EQ(entryText(archive, "part (2).stl"), "solid b/part.stl\nendsolid\n");
    EXPECT_TRUE(entryText(archive, "Untitled.kvj").contains("Scenario Router"));

    const QString text = entryText(archive, "BugReport.txt");
    for (const QString& part :
         {QStringLiteral("Memory:\nTotalPhs:\t16384 MB\n"), QStringLiteral("AvailVrt:\t6144 MB\n"),
          QStringLiteral("SCREEN-AT-START"), QStringLiteral("SCREEN-OF-WINDOW"), QStringLiteral("TEST-GL"),
          QStringLiteral("Project:\tuntitled (modified)\n"),
          QStringLiteral("gone.svg\t") + QDir::toNativeSeparators(dir.filePath("gone.svg")) + "\t(missing)\n",
          QStringLiteral("\nDescription:\nIt stopped at the second part.\n")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n---\n" << text.toStdString();

    // Entries are unpacked before the search, since compressed data would hide the token. Looking
    // for its first half also finds a token that was cut short.
    for (const QString& entry : expected)
        EXPECT_FALSE(entryText(archive, entry).contains("s3cr3t")) << entry.toStdString();
    UserSettings(QStringLiteral("Settings")).remove("SecretKey");
    qunsetenv("KELVORA_TEST_SECRET");
}

TEST_F(ProblemReportArchive, AFailedWriteLeavesNoArchiveAndTellsTheUser)
{
    // A folder below a regular file cannot exist, even for root.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString archive = dir.filePath("file/report.zip");

    // Both answers are queued in advance and used in order, one by each createReport call below.
    test::ScriptedMessageRunner messages;
    messages.answer(QMessageBox::Ok); // the failed write
    messages.answer(QMessageBox::Ok); // the written report
    DlgFileBugReport dialog(input());
    EXPECT_FALSE(dialog.createReport(archive));
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_FALSE(QFile::exists(archive + ".part"));
    // This must be fatal, because the next line reads the first request.
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.contains(QDir::toNativeSeparators(archive)));

    // Written where it can be, with what the user typed, replacing an older report.
    const QString good = dir.filePath("report.zip");
    {
        // The inner block closes the file, which writes out its text before the report replaces
        // it.
        QFile older(good);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older report");
    }
    // The edit replaces the description that input() supplied, so finding this text shows that the
    // report takes it from the dialog at the time of writing.
    dialog.descriptionEdit()->setPlainText("Typed in the dialog.");
    EXPECT_TRUE(dialog.createReport(good));
    // Left-over bytes of the older report would not pass as an archive, so exit code 0 shows that
    // it was really replaced.
    EXPECT_EQ(unzip({"-t", good}).first, 0);
    EXPECT_TRUE(entryText(good, "BugReport.txt").contains("Description:\nTyped in the dialog.\n"));
    ASSERT_EQ(messages.requests.size(), 2u);
    EXPECT_EQ(messages.requests[1].icon, QMessageBox::Information);
}

} // namespace
} // namespace kelvora
