// Golden NC programs from hand-made movement arrays through the test postprocessors, and the
// structure rules of the writer: tool changes, modes, result codes, cancel.

#include "support/golden.h"
#include "nc_test_fixture.h"

#include "foundation/core/progress.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvora::test {
namespace {

// Three sides of a 10 mm square at depth z, entered and left by rapids at Z 5. The fourth argument
// of move is a feed factor: the point 10, 10 comes twice with different factors, so the feed
// changes there without any motion, a case the golden texts then hold.
Movements square(double z)
{
    return {rapid(0, 0, 5),  move(0, 0, z),       move(10, 0, z), move(10, 10, z, 0.5),
            move(10, 10, z), move(0, 10, z, 0.5), rapid(0, 10, 5)};
}

// Two operations with different cutters; the first has a before set with a user command
// whose "{N}" starts a numbered line.
void twoTools(NcFixture& f)
{
    // The cutter's second argument is its tool number; 3 before 1 keeps the tools out of ascending
    // order. Everything on `a` is set before the next call of operation, so nothing here depends
    // on the reference staying valid after it.
    NcOperationInput& a = f.operation("Roughing", f.cutter("Flat 6", 3), square(-1));
    a.before.setUserDefined("(before {OPERNAME}){N}G4 P1", true);
    a.before.setZ(20.0, true, true);
    f.operation("Finishing", f.cutter("Ball 3", 1), square(-2));
}

// The name serves three times: as the postprocessor to load, in the temporary folder's name and as
// the golden file's name. A new case therefore needs a postprocessor and a golden file that are
// called the same.
struct GoldenCase {
    const char* name;
    void (*build)(NcFixture&);
};

// SizeSplitRestartsNumbersAndRecordsTheFlag takes the size_limit case from here by its index 6, so
// a new case belongs after it, or that index must change as well.
const GoldenCase goldenCases[] = {
    {"gcode_numbered", twoTools},
    {"pause_method1", twoTools},
    {"files_method2",
     [](NcFixture& f) {
         // A and B share one cutter object and C has another, so this postprocessor, which starts
         // a file per run of the same cutter, writes two files: A with B, then C.
         Cutter* one = f.cutter("Flat 6", 1);
         f.operation("A", one, square(-1));
         f.operation("B", one, square(-2));
         f.operation("C", f.cutter("Flat 2", 2), square(-3));
     }},
    {"rotary_inverse_time",
     [](NcFixture& f) {
         f.machine.setRotationAxis(true, 0.0);
         f.machine.setRotationAxisExceeds360(true, false); // A counts on past 360
         f.input.parts[0].useRotationAxis = true;
         // In rotary work the second coordinate is the angle in degrees, written as A. The path
         // turns to 90, 270 and 360, goes on through a wrapped move to 0 and then to 45, so the
         // count has to continue past a full turn.
         NcOperationInput& op =
             f.operation("Rotary", f.cutter("Ball 3", 1),
                         {rapid(0, 0, 30), move(0, 0, 20), move(0, 90, 20), move(0, 270, 19), move(0, 360, 19),
                          wrap(move(0, 0, 19)), move(0, 45, 19), move(5, 45, 19), rapid(5, 45, 30)});
         op.rotaryMachining = true;
     }},
    {"laser_method1",
     [](NcFixture& f) {
         // Without this the writer refuses the job with LaserNotConfigured before any file exists,
         // as the result code test shows. The hot wire case below needs its own machine flag for
         // the same reason.
         f.machine.setHasLaser(true);
         NcOperationInput& op = f.operation(
             "Engrave", f.special(SpecialCutterKind::Laser, "Laser 0.2", 9),
             {rapid(0, 0, 0), move(10, 0, 0), move(10, 10, 0), noCut(20, 10, 0), move(20, 20, 0), rapid(0, 0, 0)});
         op.kind = NcOperationInput::Kind::Vector;
         op.laserPassCount = 2;
         op.spindleSpeed = 800;
     }},
    {"hotwire_slaves",
     [](NcFixture& f) {
         f.machine.setHasHotWire(true);
         NcOperationInput& op =
             f.operation("Foam", f.special(SpecialCutterKind::HotWire, "Wire", 5),
                         {rapid(0, 0, 10), move(0, 0, 2), move(30, 0, 2), move(30, 5, 8), move(0, 5, 8)});
         op.kind = NcOperationInput::Kind::Vector;
     }},
    {"size_limit",
     [](NcFixture& f) {
         // X jumps between 0 and 100 while Y climbs by 0.5 up to 149.5, so both axes change from
         // one move to the next and the lines stay long. 300 of them fill more than two files at
         // the 4 KB limit.
         Movements zigzag{rapid(0, 0, 5)};
         for (int i = 0; i < 300; ++i)
             zigzag.push_back(move(i % 2 ? 100.0 : 0.0, i * 0.5, -1.0));
         f.operation("Zigzag", f.cutter("Flat 6", 1), zigzag);
     }},
};

TEST(NcProgramWriterGolden, WritesEachTestPostprocessor)
{
    for (const GoldenCase& c : goldenCases) {
        SCOPED_TRACE(c.name);
        NcFixture f(c.name);
        c.build(f);
        const std::string folder = makeTempDir(std::string("golden_") + c.name);
        // ASSERT leaves the whole test, not just this round of the loop: after a failed write the
        // remaining cases do not run. A golden mismatch is looked at only once the write has
        // succeeded.
        ASSERT_EQ(f.writeTo(folder), NcWriteResult::Written) << f.lastError;
        // The folder is compared as one text, so a case that writes several files still needs a
        // single golden file.
        expectMatchesGolden(folderListing(folder), std::string("nc/golden/") + c.name + ".txt");
    }
}

// A group's file name holds its number and the names of its first and last operation, or one name
// if it has a single operation. With cutters 1 2 2, A stands alone as #1 and B to C become #2. If
// there is just one group, the plain target name stays.
TEST(NcProgramWriter, GroupFilesAreNamedAfterTheirOperations)
{
    struct Case {
        const char* name;
        // Counted from 1 like the case names; the loop subtracts 1 to index the cutters array. A
        // is on the first cutter in all cases.
        int cutterOfB;
        int cutterOfC;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"cutters 1 1 2", 1, 2, {"part#1_A_to_B.nc", "part#2_C.nc"}},
        {"cutters 1 2 2", 2, 2, {"part#1_A.nc", "part#2_B_to_C.nc"}},
        {"one cutter", 1, 1, {"part.nc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("files_method2");
        Cutter* cutters[3] = {f.cutter("one", 1), f.cutter("two", 2), f.cutter("three", 3)};
        f.operation("A", cutters[0], square(-1));
        f.operation("B", cutters[c.cutterOfB - 1], square(-1));
        f.operation("C", cutters[c.cutterOfC - 1], square(-1));
        const std::string folder = makeTempDir(std::string("groups_") + c.name);
        ASSERT_EQ(f.writeTo(folder), NcWriteResult::Written);
        std::vector<std::string> names;
        // The records are compared in the order written, and by file name alone because the
        // temporary folder differs between runs.
        for (const NcFileRecord& r : f.records)
            names.push_back(std::filesystem::path(r.path).filename().string());
        EXPECT_EQ(names, c.files);
    }
}

TEST(NcProgramWriter, OperationNamesAreCleanedForFileNames)
{
    NcFixture f("files_method2");
    // Both names would be harmful in a path: \"..\" names the parent folder and \"a/b\" a
    // subfolder. Different cutters give each operation a file of its own, so both names reach the
    // file system.
    f.operation("..", f.cutter("one", 1), square(-1));
    f.operation("a/b", f.cutter("two", 2), square(-1));
    const std::string folder = makeTempDir("clean_names");
    ASSERT_EQ(f.writeTo(folder), NcWriteResult::Written);
    ASSERT_EQ(f.records.size(), 2u);
    for (const NcFileRecord& r : f.records) {
        SCOPED_TRACE(r.path);
        // The parent must be the target folder itself. For \"..\" the test fixes just this and
        // that the file exists; for \"a/b\" it also fixes the exact name, with the slash turned
        // into an underscore.
        EXPECT_EQ(std::filesystem::path(r.path).parent_path(), std::filesystem::path(folder));
        EXPECT_TRUE(std::filesystem::exists(r.path));
    }
    EXPECT_EQ(std::filesystem::path(f.records[1].path).filename().string(), "part#2_a_b.nc");
}

TEST(NcProgramWriter, SizeSplitRestartsNumbersAndRecordsTheFlag)
{
    NcFixture f("size_limit");
    goldenCases[6].build(f);
    const std::string folder = makeTempDir("size_split");
    ASSERT_EQ(f.writeTo(folder), NcWriteResult::Written);
    // With three files at least one in the middle both begins and ends at a split.
    ASSERT_GE(f.records.size(), 3u);
    // The flag marks a file that was begun because the one before it was full, not the file that
    // ran full, so the first record does not have it.
    EXPECT_FALSE(f.records[0].splitBySize);
    for (std::size_t i = 1; i < f.records.size(); ++i) {
        EXPECT_TRUE(f.records[i].splitBySize);
        EXPECT_EQ(f.records[i].fileNumber, static_cast<int>(i + 1));
        const std::string text = readFileBytes(f.records[i].path);
        // The numbering begins again at N1 and the start commands are repeated, so each part can
        // run as a program by itself. The limit checked below includes these repeated lines.
        EXPECT_EQ(text.rfind("N1 %\r\nN2 O", 0), 0u) << "each file starts anew with its start commands";
        EXPECT_LE(text.size(), 4u * 1024u);
    }
}

TEST(NcProgramWriter, RefusesASizeLimitThatHoldsOnlyStartAndEnd)
{
    NcFixture f("size_limit");
    f.pp->setGeneral(true, 2, "nc", 13, 10, 0, 0, '.');
    f.operation("Op", f.cutter("Flat 6", 1), square(-1));
    const std::string folder = makeTempDir("size_too_small");
    // The path is short, yet the program is refused: the start and end commands alone leave no
    // room for a movement, and splitting into more files could not help. The folder must stay
    // empty.
    EXPECT_EQ(f.writeTo(folder), NcWriteResult::SizeLimitTooSmall);
    EXPECT_NE(f.lastError.find("too small"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Cancels by the number of progress reports instead of the percentage, so the moment does not
// depend on the program's length. With 3, the first two reports return true and the third returns
// false.
class CancelAfter : public IProgress {
public:
    explicit CancelAfter(int calls) : m_left(calls) {}
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int) override { return --m_left > 0; }
    // Asking does not count down, so the writer may poll this as often as it likes. Once the count
    // is used up the answer stays true, since further reports just take it below zero.
    bool isCancelled() override { return m_left <= 0; }
    void setBusy(bool) override {}

private:
    int m_left;
};

TEST(NcProgramWriter, ResultCodesFromTheirCases)
{
    struct Case {
        const char* name;
        const char* postProcessor;
        void (*build)(NcFixture&);
        // The result as a plain number, where 0 means the program was written.
        int expected;
    };
    const Case cases[] = {
        {"written", "gcode_numbered", [](NcFixture& f) { f.operation("Op", f.cutter("a", 1), square(-1)); }, 0},
        {"same tool number, two cutters", "gcode_numbered",
         [](NcFixture& f) {
             // Two cutter objects with the same number 4 are the error. One cutter used by two
             // operations is fine, as the files_method2 cases show.
             f.operation("A", f.cutter("a", 4), square(-1));
             f.operation("B", f.cutter("b", 4), square(-1));
         },
         NcWriteResult::DuplicateToolNumber},
        {"tool number above the changer", "gcode_numbered",
         [](NcFixture& f) {
             f.machine.setHasAutoToolChanger(true);
             // Together with tool number 7 below, this is one more than the changer holds.
             f.machine.setNumberOfTools(6);
             f.operation("A", f.cutter("a", 7), square(-1));
         },
         NcWriteResult::ToolNumberAboveMachine},
        {"laser switched by spindle without spindle speeds", "laser_method1",
         [](NcFixture& f) {
             f.machine.setHasLaser(true);
             // The settings not named here take their defaults, which replace the laser commands
             // of the loaded postprocessor. The laser is then switched through the spindle, and
             // that needs spindle speeds.
             f.pp->setLaser({.isLaserConfigured = true});
             f.operation("L", f.special(SpecialCutterKind::Laser, "laser", 1), square(0));
         },
         NcWriteResult::LaserNeedsSpindlespeed},
        {"laser on a machine without one", "laser_method1",
         [](NcFixture& f) { f.operation("L", f.special(SpecialCutterKind::Laser, "laser", 1), square(0)); },
         NcWriteResult::LaserNotConfigured},
        {"hot wire on a machine without one", "hotwire_slaves",
         [](NcFixture& f) { f.operation("H", f.special(SpecialCutterKind::HotWire, "wire", 1), square(0)); },
         NcWriteResult::HotWireNotConfigured},
        {"both lasers skip tool changes", "laser_method1",
         [](NcFixture& f) {
             f.machine.setHasLaser(true);
             f.pp->setToolChange({.method = 0, .startCommand = "T", .useSecondToolChangeNumber = false});
             // Two different cutters with the same number 2 would give DuplicateToolNumber for
             // mills. Expecting 0 here shows that lasers, which are not changed as tools, are left
             // out of that check.
             f.operation("A", f.special(SpecialCutterKind::Laser, "a", 2), square(0));
             f.operation("B", f.special(SpecialCutterKind::Laser, "b", 2), square(0));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f(c.postProcessor);
        c.build(f);
        const std::string folder = makeTempDir(std::string("codes_") + c.name);
        EXPECT_EQ(f.writeTo(folder), c.expected);
        if (c.expected != 0) {
            EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no file before the checks pass";
        }
    }
}

// A cancelled program leaves the folder as it was: no partial file, and the program an earlier
// run wrote (or a file the link names) keeps its bytes.
TEST(NcProgramWriter, CancelLeavesTheFolderAsItWas)
{
    struct Case {
        const char* name;
        bool earlierProgram;
        bool throughLink;
    };
    const Case cases[] = {
        {"new file", false, false},
        {"over an earlier program", true, false},
        {"through a link to an earlier program", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("gcode_numbered");
        f.operation("Op", f.cutter("a", 1), square(-1));
        const std::string folder = makeTempDir(std::string("cancel_") + c.name);
        const std::string earlier = "G00 X1\r\nM30\r\n";
        // Collects the names put into the folder by the test itself, to be compared with what is
        // there after the cancel. Sets are used because a directory is listed in no particular
        // order.
        std::set<std::string> before;
        if (c.earlierProgram) {
            writeFileBytes(folder + "/part.nc", earlier);
            before.insert("part.nc");
        }
        std::string target = folder + "/part.nc";
        if (c.throughLink) {
            // The link's target is relative, so it is resolved from the link's own folder and not
            // from the working directory.
            std::filesystem::create_symlink("part.nc", folder + "/link.nc");
            before.insert("link.nc");
            target = folder + "/link.nc";
        }
        NcProgramWriter writer(target, false, &f.numbers);
        CancelAfter progress(3);
        EXPECT_EQ(writer.write(f.input, &progress), NcWriteResult::Cancelled);
        std::set<std::string> after;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            after.insert(entry.path().filename().string());
        EXPECT_EQ(after, before);
        if (c.earlierProgram) {
            // Equal names do not prove an untouched file: one that was emptied or partly
            // overwritten would still be listed.
            EXPECT_EQ(readFileBytes(folder + "/part.nc"), earlier);
        }
    }
}

// A complete program replaces the earlier one in place: a link still names the file, and the
// file keeps the mode it had. A large earlier program is held across the rename and freed
// aside: the result is the same.
TEST(NcProgramWriter, CompleteProgramReplacesTheEarlierOneKeepingLinkAndMode)
{
    struct Case {
        const char* name;
        // The second size is 6 * 2^20 = 6291456 bytes, far longer than the new program, so any
        // rest of the old content would show up behind the new text.
        std::size_t earlierBytes;
    };
    const Case cases[] = {
        {"small earlier program", 3},
        {"large earlier program", std::size_t(6) << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("gcode_numbered");
        f.operation("Op", f.cutter("a", 1), square(-1));
        const std::string folder = makeTempDir(std::string("replace_") + c.name);
        const std::string earlier(c.earlierBytes, 'o');
        writeFileBytes(folder + "/part.nc", earlier);
        // A mode that a newly created file does not usually get, so finding it afterwards shows
        // that it was carried over from the earlier file.
        std::filesystem::permissions(folder + "/part.nc", std::filesystem::perms(0640));
        std::filesystem::create_symlink("part.nc", folder + "/link.nc");
        NcProgramWriter writer(std::filesystem::path(folder) / "link.nc", false, &f.numbers);
        ASSERT_EQ(writer.write(f.input, nullptr), NcWriteResult::Written);
        // is_symlink looks at the link itself. Had the finished file been renamed onto the link's
        // path, a regular file would stand here and part.nc would still hold the old bytes.
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.nc"));
        // the same program written where nothing stood before, with program numbers of its own
        NcFixture same("gcode_numbered");
        same.operation("Op", same.cutter("a", 1), square(-1));
        const std::string fresh = makeTempDir(std::string("replace_fresh_") + c.name);
        NcProgramWriter alone(std::filesystem::path(fresh) / "part.nc", false, &same.numbers);
        ASSERT_EQ(alone.write(same.input, nullptr), NcWriteResult::Written);
        const std::string text = readFileBytes(folder + "/part.nc");
        EXPECT_TRUE(text.ends_with("\r\n")) << text.substr(0, 40);
        EXPECT_EQ(text, readFileBytes(fresh + "/part.nc"));
        EXPECT_EQ(std::filesystem::status(folder + "/part.nc").permissions(), std::filesystem::perms(0640));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++files;
        // The two are part.nc and link.nc.
        EXPECT_EQ(files, 2u) << "no partial file is left beside them";
    }
}

TEST(NcProgramWriter, FileThatCannotBeCreatedGivesFileOutputFailed)
{
    NcFixture f("gcode_numbered");
    f.operation("Op", f.cutter("a", 1), square(-1));
    const std::string folder = makeTempDir("unwritable");
    writeFileBytes(folder + "/file", "x");
    // Below a regular file: fails also for root.
    NcProgramWriter writer(std::filesystem::path(folder) / "file" / "part.nc", false, &f.numbers);
    EXPECT_EQ(writer.write(f.input, nullptr), NcWriteResult::FileOutputFailed);
    EXPECT_FALSE(writer.errorText().empty());
}

TEST(NcProgramWriter, CommandSetMovesWriteTheirAxisAlsoOnRotaryParts)
{
    NcFixture f("rotary_inverse_time");
    // Without start commands the text begins at the tool change, so the expectations below can be
    // anchored at position 0.
    f.pp->setStartEndCommands({}, {});
    f.machine.setRotationAxis(true, 0.0);
    f.input.parts[0].useRotationAxis = true;
    NcOperationInput& op = f.operation("Rotary", f.cutter("a", 1), {rapid(0, 0, 30), move(0, 90, 30)});
    // The axis of a command set is written as named: this Y comes out as Y5.000, although the
    // path's own second coordinate is written as A on this part.
    op.before.setY(5.0, true, true);
    op.before.setZ(40.0, true, true);
    // The second argument chooses between rapid and feed: true gives the G00 lines above, false
    // gives G01 here. The path ends at A 90, so this turns back by 90 degrees.
    op.after.setA(0.0, false, true);
    const std::string folder = makeTempDir("rotary_command_set");
    ASSERT_EQ(f.writeTo(folder), 0);
    const std::string text = readFileBytes(folder + "/part.nc");
    // Z first, then Y; A is marked "+" in the order and has no value yet: its empty default
    // writes the letter alone.
    EXPECT_EQ(text.rfind("T1 M06 (a)\r\nG00 Z40.000 A S12000 M03\r\nG00 Y5.000 A\r\nG00 X0.000 Z30.000 A0.000\r\n", 0),
              0u)
        << text;
    // The after set turns A back at an inverse-time feed.
    EXPECT_NE(text.find("G93\r\nG01 A90.000 F12.732\r\nG01 A0.000 F12.732\r\nG94\r\n"), std::string::npos) << text;
}

// An axis marked "+" is on every line; before it has a value its default stands in: a number
// formatted like the axis, a text as it is, an empty default as the letter's own texts alone.
TEST(NcProgramWriter, MarkedAxisWithoutAValueWritesItsDefault)
{
    struct Case {
        const char* name;
        std::string defaultValue;
        std::string line;
    };
    const Case cases[] = {
        {"empty", "", "G00 X Z10.000 S12000 M03\r\n"},
        {"number", "12.5", "G00 X12.500 Z10.000 S12000 M03\r\n"},
        {"quoted text", "\"#<_x>\"", "G00 X#<_x> Z10.000 S12000 M03\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("gcode_numbered");
        // Numbers, start commands and tool change texts are taken away, so the line under test is
        // the first in the file.
        f.pp->setLineNumbering(false, 1, "", "", 0, 1, 0, 0);
        f.pp->setStartEndCommands({}, {});
        f.useBarePauseToolChange();
        // The plus stands before X alone. Y has no value yet either, and the expected lines leave
        // it out because it is not marked.
        f.pp->setOrder("+XYZAB");
        f.pp->setAxisFormat(0, " X", "", 1, 3, 1.0, c.defaultValue);
        // The Z move of the before set comes ahead of the first rapid, which makes it the one line
        // where X is still without a value.
        f.operation("Op", f.cutter("a", 1), {rapid(1, 2, 10)}).before.setZ(10.0, true, true);
        const std::string folder = makeTempDir(std::string("marked_default_") + c.name);
        ASSERT_EQ(f.writeTo(folder), 0);
        const std::string text = readFileBytes(folder + "/part.nc");
        EXPECT_EQ(text.rfind(c.line, 0), 0u) << text;
    }
}

// A postprocessor that repeats every coordinate writes an axis only once it has a value: the
// command set's Z move ahead of the first movement names no X or Y without a number.
TEST(NcProgramWriter, RepeatedAxisWithoutAValueWritesNoBareLetter)
{
    NcFixture f("gcode_numbered");
    f.pp->setLineNumbering(false, 1, "", "", 0, 1, 0, 0);
    f.pp->setStartEndCommands({}, {});
    f.useBarePauseToolChange();
    // The options are read back and passed on unchanged except for the first, where false means
    // that coordinates are repeated even if they did not change.
    const PostProcessorCoordinateOptions o = f.pp->coordinateOptions();
    f.pp->setCoordinateOptions(false, o.signAlways, o.skipTrailingZeros, o.separator, enumCode(o.unit),
                               enumCode(o.angleUnit));
    f.operation("Op", f.cutter("a", 1), {rapid(1, 2, 10)}).before.setZ(25.0, true, true);
    const std::string folder = makeTempDir("repeated_axis_without_value");
    ASSERT_EQ(f.writeTo(folder), 0);
    const std::string text = readFileBytes(folder + "/part.nc");
    // The second line shows that repeating starts once values exist: from the rapid on, X, Y and Z
    // are all written.
    EXPECT_EQ(text.rfind("G00 Z25.000 S12000 M03\r\nG00 X1.000 Y2.000 Z10.000\r\n", 0), 0u) << text;
}

TEST(NcProgramWriter, HiddenOperationsAreSkippedUnlessChained)
{
    for (const bool chained : {false, true}) {
        SCOPED_TRACE(chained);
        NcFixture f("gcode_numbered");
        f.operation("Shown", f.cutter("a", 1), square(-1));
        f.operation("Hidden", f.cutter("b", 2), square(-2)).visible = false;
        f.input.chained = chained;
        const std::string folder = makeTempDir(chained ? "chained" : "visible");
        ASSERT_EQ(f.writeTo(folder), 0);
        const std::string text = readFileBytes(folder + "/part.nc");
        // Z-2.000 can come from the hidden operation alone, since the shown one cuts at -1, so
        // finding it tells whether the hidden one was written.
        EXPECT_EQ(text.find("Z-2.000") != std::string::npos, chained);
    }
}

} // namespace
} // namespace kelvora::test
