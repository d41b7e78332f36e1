// Placeholder expansion, line numbering and program numbers of the NC writer.

#include "nc_test_fixture.h"

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// Writes the fixture's program into a temporary folder and returns the bytes of part.nc, line ends
// included. It suits only set-ups that put the whole program into that one file.
std::string writeOne(NcFixture& f, const std::string& folderName)
{
    const std::string folder = makeTempDir(folderName);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(f.writeTo(folder), NcWriteResult::Written) << f.lastError;
    return readFileBytes(folder + "/part.nc");
}

Movements shortPath()
{
    return {rapid(0, 0, 5), move(1, 0, 0)};
}

TEST(NcTextExpansion, PercentInLineNumberPrefixIsPlainText)
{
    NcFixture f("gcode_numbered");
    // The arguments after the switch are the line to start at, prefix, suffix, start value,
    // increment, digits to pad to and the count of unnumbered end lines. With start 5, step 5 and
    // two digits the numbers run 05, 10. The percent signs would be taken as conversions if prefix
    // or suffix ever reached a printf-style format.
    f.pp->setLineNumbering(true, 1, "%d%s N", "%n", 5, 5, 2, 0);
    f.pp->setStartEndCommands({"A"}, {"B"});
    f.operation("Op", f.cutter("a", 1), shortPath());
    const std::string text = writeOne(f, "percent_prefix");
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(text.rfind("%d%s N05%nA\r\n%d%s N10%nT1", 0), 0u) << text;
}

TEST(NcTextExpansion, NamesCannotStartAnNcLine)
{
    NcFixture f("gcode_numbered");
    f.pp->setStartEndCommands({"({PROJNAME}|{PARTNAME}|{OPERNAME}|{TOOLNAME})"}, {});
    f.pp->setLineNumbering(false, 1, "", "", 0, 1, 0, 0);
    // Unfiltered, this name would put M30, the program end, on a line of its own. Each control
    // character becomes one space, so CR LF leaves two: "P  M30".
    f.input.projectName = "P\r\nM30";
    f.input.parts[0].name = "Pa\nrt";
    NcOperationInput& op = f.operation("O\tp\x01", f.cutter("T\r1", 1), shortPath());
    // A user-written command text keeps its own line structure.
    op.before.setUserDefined("(user)\r\nG4 P1", true);
    const std::string text = writeOne(f, "control_chars");
    EXPECT_EQ(text.rfind("(P  M30|Pa rt|O p |T 1)\r\nT1 M06 (T 1)\r\nG43 H1\r\n(user)\r\nG4 P1\r\n", 0), 0u) << text;
}

TEST(NcTextExpansion, ExpansionOrder)
{
    struct Case {
        const char* name;
        std::string userText;
        std::string operationName;
        std::string expected; // the lines the user command becomes
    };
    // The order shows in the results. {N} is split before names are inserted, so a {N} inside a
    // name stays text. {{} and {}} turn into single braces after the values are in, so {{}F} ends
    // as {F} and is not replaced by 600 in a further pass.
    const Case cases[] = {
        {"line break before values: a name holding {N} stays one line", "({OPERNAME})", "a{N}b", "(a{N}b)\r\n"},
        {"literal braces last", "{{}F} {F} {{}{}}", "op", "{F} 600 {}\r\n"},
        {"same placeholder twice", "{S}/{S}", "op", "12000/12000\r\n"},
        {"unknown words in braces stay", "{NOPE} {F}", "op", "{NOPE} 600\r\n"},
        {"{N} splits a user command", "A{N}B", "op", "A\r\nB\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("gcode_numbered");
        f.pp->setStartEndCommands({}, {});
        f.pp->setLineNumbering(false, 1, "", "", 0, 1, 0, 0);
        // With no start commands, no numbering and a silent tool change, the user command is the
        // first text in the file, which lets the check compare from position 0.
        f.useBarePauseToolChange();
        f.operation(c.operationName, f.cutter("a", 1), shortPath()).before.setUserDefined(c.userText, true);
        const std::string text = writeOne(f, std::string("order_") + c.name);
        EXPECT_EQ(text.substr(0, c.expected.size()), c.expected) << text;
    }
}

// The start sequence comes before the first operation, yet its placeholders are that
// operation's (the first one written: a hidden one is passed over) and the block's and
// toolpath's along the output axes, the toolpath in the machine's frame.
TEST(NcTextExpansion, StartSequenceKnowsTheFirstOperationWritten)
{
    NcFixture f("gcode_numbered");
    f.pp->setLineNumbering(false, 1, "", "", 0, 1, 0, 0);
    f.useBarePauseToolChange();
    f.pp->setStartEndCommands({"(Block X{BLOCKXSIZE_IN_NCFILE_UNIT} Y{BLOCKYSIZE_IN_NCFILE_UNIT} "
                               "Z{BLOCKZSIZE_IN_NCFILE_UNIT})",
                               "(Toolpath Y{TOOLPATHYMIN_IN_NCFILE_UNIT}..{TOOLPATHYMAX_IN_NCFILE_UNIT} "
                               "Z{TOOLPATHZMIN_IN_NCFILE_UNIT}..{TOOLPATHZMAX_IN_NCFILE_UNIT})",
                               "F{F} S{S} Z{ZFREE_IN_NCFILE_UNIT}"},
                              {});
    // A decoy with values that would show at once: picked by mistake, it would give F5940 and a
    // toolpath at Y 500.
    NcOperationInput& hidden = f.operation("Hidden", f.cutter("a", 1), {move(500, 500, 500)});
    hidden.visible = false;
    hidden.feedrateMmPerS = 99.0;
    NcOperationInput& op = f.operation("Op", f.cutter("b", 2), {rapid(0, 0, 5), move(10, 20, -3)});
    // The Y and Z offsets move the toolpath limits in the expected text, while the block sizes are
    // plain extents and stay as they are.
    op.partOffsets = {1.0, -20.0, -7.0, 0.0};
    op.feedrateMmPerS = 25.0;
    op.spindleSpeed = 9000;
    op.freeMovementHeightMm = 6.0;
    const std::string text = writeOne(f, "start_texts");
    // Block 100 x 50 x 10; the toolpath's Y from 0 - 20 to 20 - 20, Z from -3 - 7 to 5 - 7; feed
    // 25 mm/s per minute; the free height 6 above the zero point's -7.
    EXPECT_EQ(text.rfind("(Block X100.000 Y50.000 Z10.000)\r\n(Toolpath Y-20.000..0.000 Z-10.000..-2.000)\r\n"
                         "F1500 S9000 Z-1.000\r\n",
                         0),
              0u)
        << text;
}

TEST(NcTextExpansion, ToolListRepeatsTheLinePerToolInToolNumberOrder)
{
    NcFixture f("gcode_numbered");
    f.pp->setStartEndCommands({"({TOOLLIST})"}, {});
    f.pp->setLineNumbering(true, 1, "N", " ", 1, 1, 0, 0);
    f.operation("A", f.cutter("three", 3), shortPath());
    f.operation("B", f.cutter("one", 1), shortPath());
    // C is switched to the cutter of A, so three operations use two tools and the list must name
    // tool 3 once, as "three". The cutter made for this call is then used by no operation.
    f.operation("C", f.cutter("three again", 3), shortPath()).cutter = f.input.operations[0].cutter;
    const std::string text = writeOne(f, "toollist");
    // The one start command becomes two lines, each with its own number. The list is sorted by
    // tool number, yet machining still begins with T3, the tool of the first operation.
    EXPECT_EQ(text.rfind("N1 (Tool#1: one)\r\nN2 (Tool#3: three)\r\nN3 T3", 0), 0u) << text;
}

TEST(NcLineNumbering, CountingRules)
{
    struct Case {
        const char* name;
        int lineToStartAt, startValue, increment, leadingZeroes, lineToEndAt;
        std::vector<std::string> endLines;
        std::string expectedEnd; // the file's last bytes
    };
    // In the first case 990 + 10 = 1000 no longer fits three digits, so counting resumes at the
    // start value, written 010. In the second, the end count of 2 leaves E3 and E4 without numbers
    // while E1 and E2 still get theirs.
    const Case cases[] = {
        {"three digits wrap to the start value",
         1,
         10,
         10,
         3,
         0,
         {"E"},
         "\r\nN990 G01 X98.000\r\nN010 G01 X99.000\r\n"},
        {"last two end lines unnumbered",
         1,
         1,
         1,
         0,
         2,
         {"E1", "E2", "E3", "E4"},
         "\r\nN2 E1\r\nN3 E2\r\nE3\r\nE4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("gcode_numbered");
        f.pp->setLineNumbering(true, c.lineToStartAt, "N", " ", c.startValue, c.increment, c.leadingZeroes,
                               c.lineToEndAt);
        Movements moves{rapid(0, 0, 5)};
        // Only the wrapping case needs a long path: in steps of 10 it takes about a hundred lines
        // to run past 990.
        const int count = c.leadingZeroes == 3 ? 100 : 0;
        for (int i = 0; i < count; ++i)
            moves.push_back(move(i + 1.0, 0, 0));
        f.pp->setStartEndCommands({}, c.endLines);
        f.useBarePauseToolChange();
        f.operation("Op", f.cutter("a", 1), moves);
        const std::string text = writeOne(f, std::string("numbering_") + c.name);
        // The wrap falls before the end of the file, as the move to X100 and the end line E still
        // follow, so the text is searched for anywhere. The other case must match the last bytes
        // exactly.
        if (c.leadingZeroes == 3)
            EXPECT_NE(text.find(c.expectedEnd), std::string::npos) << text;
        else
            EXPECT_EQ(text.substr(text.size() - c.expectedEnd.size()), c.expectedEnd) << text;
    }
}

TEST(NcLineNumbering, NumbersStartAtLineToStartAtAndNewlineFollowsTheDriver)
{
    NcFixture f("gcode_numbered");
    f.pp->setGeneral(false, 1, "nc", 10, 0, 0, 0, '.');
    // Counting starts at the fifth line of the file: S1 to S4 stay bare and S5 gets the start
    // value 1, not 5.
    f.pp->setLineNumbering(true, 5, "N", " ", 1, 1, 0, 0);
    f.pp->setStartEndCommands({"S1", "S2", "S3", "S4", "S5"}, {});
    f.operation("Op", f.cutter("a", 1), shortPath());
    const std::string text = writeOne(f, "start_at_five");
    EXPECT_EQ(text.rfind("S1\nS2\nS3\nS4\nN1 S5\nN2 T1", 0), 0u) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(NcProgramNumbers, StoredAndWrapped)
{
    struct Case {
        const char* name;
        int next, digits;
        int files;
        std::vector<std::string> numbers;
        int storedAfter;
    };
    // The stored number is the one for the next program. After 9999 the second file takes 0001,
    // leaving 2. 150 is already beyond two digits, so it is written uncut and the next one starts
    // again at 1.
    const Case cases[] = {
        {"9999 with 4 digits wraps to 0001", 9999, 4, 2, {"9999", "0001"}, 2},
        {"a number longer than its digits is written in full", 150, 2, 1, {"150"}, 1},
        {"plain", 41, 5, 1, {"00041"}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f("files_method2");
        f.pp->setStartEndCommands({"O{PROGNUMBER}"}, {});
        f.numbers.setInt("NCNextProgNumber", c.next);
        f.numbers.setInt("NCProgNrNumDigits", c.digits);
        // With this driver each operation, having its own tool, goes to a file of its own, so the
        // number of operations sets how many program numbers are used up.
        for (int i = 0; i < c.files; ++i)
            f.operation("Op" + std::to_string(i), f.cutter("c" + std::to_string(i), i + 1), shortPath());
        const std::string folder = makeTempDir(std::string("prognum_") + c.name);
        ASSERT_EQ(f.writeTo(folder), NcWriteResult::Written);
        // Has to stop the test on a mismatch, because the loop below indexes the expected numbers
        // by record.
        ASSERT_EQ(f.records.size(), c.numbers.size());
        for (std::size_t i = 0; i < f.records.size(); ++i)
            EXPECT_EQ(readFileBytes(f.records[i].path).rfind("O" + c.numbers[i] + "\r\n", 0), 0u);
        // The writer stores the next number in the same settings it was given. The default 0
        // matches no expected value, so a missing entry fails too.
        EXPECT_EQ(f.numbers.getInt("NCNextProgNumber", 0), c.storedAfter);
    }
}

} // namespace
} // namespace kelvora::test
