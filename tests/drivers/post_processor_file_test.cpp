/*
 * Feeds settings text through reading and writing a postprocessor, in memory and on disk, and
 * checks what comes back. Text is parsed into an IniSettings store, read() fills the PostProcessor
 * and converts older forms according to the version in the text, and write() stores the current
 * form. Complete output is compared with golden files, which pin key names, order and value forms.
 * The modified flag is followed along the way: off after a read, even a converting one, off after
 * a successful save, and still on after a failed one.
 */
#include "drivers/file_post_processor.h"
#include "drivers/post_processor.h"

#include "foundation/settings/ini_settings.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ios>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using test::dataPath;
using test::makeTempDir;
using test::readFileBytes;
using test::writeFileBytes;

// The store gets an empty File because the text comes from memory. The braces matter: with
// parentheses, store(File()) would declare a function. Exceptions from read() pass through to the
// test.
std::unique_ptr<PostProcessor> readText(const std::string& text)
{
    IniSettings store{File()};
    store.parseText(text);
    auto pp = std::make_unique<PostProcessor>();
    pp->read(store);
    return pp;
}

// The version is a parameter because it decides which conversions read() applies. Callers supply
// their own line ends in the sections.
std::string mainSectionWith(const std::string& version, const std::string& sections)
{
    return "[Kelvora PostProcessor]\r\nVersion = " + version + "\r\n" + sections;
}

std::string writtenText(PostProcessor& pp)
{
    IniSettings store{File()};
    pp.write(store);
    return store.toText();
}

// Compares group by group through the getters, then the start and end lines both as lists and as
// generated text. Comment lines, version, modified flag and the legacy spindleOffForRapid are left
// out, since a converted file differs from its saved copy in some of these.
void expectSameSettings(const PostProcessor& a, const PostProcessor& b)
{
    EXPECT_EQ(a.getName(), b.getName());
    EXPECT_EQ(a.general(), b.general());
    EXPECT_EQ(a.lineNumbering(), b.lineNumbering());
    EXPECT_EQ(a.movement(), b.movement());
    // Relies on the axis constants being consecutive from axisX to axisB.
    for (int axis = axisX; axis <= axisB; ++axis)
        EXPECT_EQ(a.axisSettings(axis), b.axisSettings(axis)) << "axis " << axis;
    EXPECT_EQ(a.coordinateOptions(), b.coordinateOptions());
    EXPECT_EQ(a.getOrder(), b.getOrder());
    EXPECT_EQ(a.rapidMovement(), b.rapidMovement());
    EXPECT_EQ(a.feedrate(), b.feedrate());
    EXPECT_EQ(a.inverseTimeFeedrate(), b.inverseTimeFeedrate());
    EXPECT_EQ(a.angularFeedrate(), b.angularFeedrate());
    EXPECT_EQ(a.spindlespeed(), b.spindlespeed());
    EXPECT_EQ(a.toolChange(), b.toolChange());
    EXPECT_EQ(a.laser(), b.laser());
    EXPECT_EQ(a.hotWire(), b.hotWire());
    std::vector<std::string> aStart, aEnd, bStart, bEnd;
    a.getStartEndCommands(aStart, aEnd);
    b.getStartEndCommands(bStart, bEnd);
    EXPECT_EQ(aStart, bStart);
    EXPECT_EQ(aEnd, bEnd);
    EXPECT_EQ(a.commandText(PostProcessorCommand::StartText), b.commandText(PostProcessorCommand::StartText));
    EXPECT_EQ(a.commandText(PostProcessorCommand::EndText), b.commandText(PostProcessorCommand::EndText));
}

// Pins the defaults of a new postprocessor together with the file layout, so changing a default
// needs a new golden file.
TEST(PostProcessorFile, DefaultPostProcessorFile)
{
    PostProcessor pp;
    pp.setCommentLines({" PostProcessor definition file for the Kelvora software."});
    test::expectMatchesGolden(writtenText(pp), "drivers/golden/default.ppr");
}

TEST(PostProcessorFile, WritingAndReadingBackKeepsEverySetting)
{
    PostProcessor pp;
    pp.setName("Round trip");
    pp.setCommentLines({" one", "two"});
    pp.setGeneral(true, 2048, "tap", 10, 13, 0, 0, ',');
    pp.setLineNumbering(true, 3, "N", " ", 100, 5, 4, 2);
    // A line of blanks, a line with outer spaces and an empty line in the middle must survive,
    // although plain ini values could easily lose them.
    pp.setStartEndCommands({"%", "   ", " G90 "}, {"M30", "", "%"});
    pp.setMovement(" G1", "; end ", true);
    // Each axis gets different numbers, so a mix-up between axes shows. For axisA, which is 3,
    // this gives width 5 and 3 decimals, the "%+5,3f" expected after reading back.
    for (int axis = axisX; axis <= axisB; ++axis)
        pp.setAxisFormat(axis, " W" + std::to_string(axis), "e", axis + 2, axis, 0.5 + axis, axis == 4 ? "\"P\"" : "");
    pp.setCoordinateOptions(true, true, true, " ", 1, 1);
    pp.setOrder("+Z+XY+BA");
    pp.setRapidMovement(1, "G0 ", true);
    pp.setFeedrate(true, false, " F=", "/", 3, 2, 0.001, 1, 3, 2, 1);
    pp.setInverseTimeFeedrate("G93.1", "G94.1", "FI", "IF", 4, 3, 60.0, 0, 0);
    pp.setAngularFeedrate("FA", "AF", 5, 4, 0.25, 1, 1, 2);
    pp.setSpindlespeed(true, " S", " M3", 5, 1, 1.5, 0, true);
    pp.setToolChange(1, "T", false, " M6", true, "E", false, "EE", true, "TT", true, "TE", "M0");
    pp.setLaser(true, "M3 L", "M5 L", true, 1, "ON {S}", "OFF", 3, 2, 0.1);
    pp.setHotWire(true, "HW ON", "HW OFF", true, "W", true, "P", "Q");
    // Every key away from its default pins each key's place and value form.
    test::expectMatchesGolden(writtenText(pp), "drivers/golden/every_setting.ppr");

    const std::unique_ptr<PostProcessor> back = readText(writtenText(pp));
    expectSameSettings(*back, pp);
    EXPECT_EQ(back->getCommentLines(), pp.getCommentLines());
    // No version was set above: writing stamps the current one, and reading picks it up.
    EXPECT_EQ(back->getVersion(), ProductVersion(8, 1));
    EXPECT_FALSE(back->isModified());
    EXPECT_EQ(back->axisFormat(axisA), "%+5,3f");
    EXPECT_TRUE(back->isAxisRequired(axisB));
}

TEST(PostProcessorFile, OldFileLoadsConvertedAndSavesInTheCurrentForm)
{
    const std::string dir = makeTempDir("old-ppr");
    const std::string path = dir + "/old.ppr";
    // Works on a copy, because the save further down overwrites the file.
    ASSERT_TRUE(writeFileBytes(path, readFileBytes(dataPath("drivers/data/old_5_5.ppr"))));

    File_PostProcessor file(path, std::make_unique<PostProcessor>());
    ASSERT_TRUE(file.load());
    PostProcessor& pp = *file.getPostProcessor();
    // The object keeps the version it was loaded from, and converting old forms does not count as
    // a change by the user.
    EXPECT_EQ(pp.getVersion(), ProductVersion(5, 5));
    EXPECT_FALSE(pp.isModified());
    EXPECT_EQ(pp.getName(), "Old Mill");
    EXPECT_EQ(pp.getCommentLines(), (std::vector<std::string>{" Postprocessor for an old controller",
                                                              "  written by hand", " spindle stops for rapid moves"}));

    // The old line break marker splits start and end lines and nothing reaches the NC text
    // as a literal marker.
    std::vector<std::string> startLines, endLines;
    pp.getStartEndCommands(startLines, endLines);
    // A marker at the very end leaves an empty last line. In the joined text each line is followed
    // by {N}, so that empty line appears as the second {N} after G21.
    EXPECT_EQ(startLines, (std::vector<std::string>{"%", "G90", "G21", ""}));
    EXPECT_EQ(endLines, (std::vector<std::string>{"M5", "M30"}));
    EXPECT_EQ(pp.commandText(PostProcessorCommand::StartText), "%{N}G90{N}G21{N}{N}");
    EXPECT_EQ(pp.commandText(PostProcessorCommand::EndText), "M5{N}M30{N}");
    EXPECT_EQ(pp.rapidMovementStartCommand(), "G00{N}");
    EXPECT_EQ(pp.feedrateStartCommand(), " F{FEEDRATE}");
    EXPECT_EQ(pp.spindlespeedStartCommand(), " S{SPINDLESPEED}");
    EXPECT_EQ(pp.toolChangeStartCommand(), "T{TOOLNUMBER} M6{N}");
    EXPECT_EQ(pp.pauseCommand(), "M0 ({TOOLNUMBER})");

    EXPECT_EQ(pp.getOrder(), "ZXAYB");
    // A single new-line value is a single line feed.
    EXPECT_EQ(pp.lineEnd(), "\n");
    EXPECT_EQ(pp.numberOfDecimals(axisA), 4);
    EXPECT_EQ(pp.numberOfDecimals(axisB), 4);
    EXPECT_TRUE(pp.spindleOffForRapid());
    EXPECT_EQ(pp.formatXValue(1.5), "1.5");

    // Loading left the flag off, so it is set first; otherwise the check after save() could not
    // show that saving clears it.
    pp.setModified();
    file.save();
    EXPECT_FALSE(pp.isModified());
    test::expectMatchesGolden(readFileBytes(path), "drivers/golden/old_converted.ppr");

    // The saved file reads back as the same postprocessor, without the legacy value.
    File_PostProcessor again(path, std::make_unique<PostProcessor>());
    ASSERT_TRUE(again.load());
    expectSameSettings(*again.getPostProcessor(), pp);
    // The legacy value stays in memory after loading an old file but is not written, so it is gone
    // after one save and reload.
    EXPECT_FALSE(again.getPostProcessor()->spindleOffForRapid());
}

TEST(PostProcessorFile, NewLineValues)
{
    struct Case {
        const char* text;
        std::array<std::uint32_t, 4> values;
    };
    // Empty items are skipped, so "13,,10" gives 13 and 10 side by side. Missing places become 0,
    // a fifth number is dropped, and each number ends at the first character that is not part of
    // it: " 9x, 8" gives 9 and 8. Both an empty text and "0,10", which starts with zero, come out
    // as 13, 10.
    const Case cases[] = {
        {"13,10,0,0", {13, 10, 0, 0}}, {"0,10", {13, 10, 0, 0}}, {"13,,10", {13, 10, 0, 0}},
        {"1,2,3,4,5", {1, 2, 3, 4}},   {"10", {10, 0, 0, 0}},    {"10,13", {10, 13, 0, 0}},
        {" 9x, 8", {9, 8, 0, 0}},      {"", {13, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pp =
            readText(mainSectionWith("8.1", std::string("[General]\r\nNewLineValues = ") + c.text + "\r\n"));
        EXPECT_EQ(pp->newLineValues(), c.values);
    }
}

TEST(PostProcessorFile, OlderVersionsAreConverted)
{
    struct Case {
        const char* name;
        const char* version;
        const char* sections;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*check)(const PostProcessor&);
    };
    const Case cases[] = {
        {"7.0 spindle value marker", "7.0", "[Spindlespeed]\r\nStartCommand = ~ S^\\V~\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.spindlespeedStartCommand(), " S{SPINDLESPEED}"); }},
        {"7.1 spindle value marker stays", "7.1", "[Spindlespeed]\r\nStartCommand = ~ S^\\V~\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.spindlespeedStartCommand(), " S^\\V"); }},
        {"7.0 tool change markers", "7.0", "[Tool Change]\r\nExtraStartCommand = ~^\\V^\\N~\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.extraStartCommand(), "{TOOLNUMBER}{N}"); }},
        {"7.0 marker in a start line", "7.0", "[StartEnd]\r\nStartCommand0 = ~a^\\Nb~\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.startCommandLineCount(), 2); }},
        {"7.1 start line stays", "7.1", "[StartEnd]\r\nStartCommand0 = ~a^\\Nb~\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.startCommandLine(0), "a^\\Nb"); }},
        {"5.9 numeric order", "5.9", "[Movement Coordinates]\r\nOrder = 3\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.getOrder(), "YZXAB"); }},
        {"6.0 numeric order is no order", "6.0", "[Movement Coordinates]\r\nOrder = 3\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.getOrder(), "XYZAB"); }},
        {"6.0 text order", "6.0", "[Movement Coordinates]\r\nOrder = +z+yxab\r\n",
         [](const PostProcessor& p) { EXPECT_EQ(p.getOrder(), "+Z+YXAB"); }},
        {"7.5 legacy spindle value", "7.5", "[Spindlespeed]\r\nSpindleOffForRapid = 1\r\n",
         [](const PostProcessor& p) { EXPECT_TRUE(p.spindleOffForRapid()); }},
        {"8.0 legacy spindle value ignored", "8.0", "[Spindlespeed]\r\nSpindleOffForRapid = 1\r\n",
         [](const PostProcessor& p) { EXPECT_FALSE(p.spindleOffForRapid()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pp = readText(mainSectionWith(c.version, c.sections));
        c.check(*pp);
        EXPECT_FALSE(pp->isModified());
        EXPECT_EQ(writtenText(*pp).find("SpindleOffForRapid"), std::string::npos);
    }
}

// The version is the one key these texts supply throughout; the other keys can be absent.
TEST(PostProcessorFile, MissingKeysGiveDefaults)
{
    const auto pp = readText(mainSectionWith("8.1", ""));
    PostProcessor fresh;
    EXPECT_EQ(pp->getName(), "");
    EXPECT_EQ(pp->general(), fresh.general());
    EXPECT_EQ(pp->feedrate(), fresh.feedrate());
    EXPECT_EQ(pp->axisSettings(axisB), fresh.axisSettings(axisB));
    EXPECT_EQ(pp->hotWire(), fresh.hotWire());
    EXPECT_FALSE(pp->isModified());

    const auto gap = readText(mainSectionWith(
        "8.1", "[StartEnd]\r\nStartCommand0 = ~a~\r\nStartCommand2 = ~c~\r\n[General]\r\nDecimalCharacter = ,x\r\n"));
    EXPECT_EQ(gap->startCommandLineCount(), 1);
    EXPECT_EQ(gap->decimalCharacter(), ',');

    const auto emptyDecimal = readText(mainSectionWith("8.1", "[General]\r\nDecimalCharacter =\r\n"));
    EXPECT_EQ(emptyDecimal->decimalCharacter(), '.');

    // A and B take over the decimals of X when they have no key of their own.
    const auto decimalsOfX = readText(mainSectionWith("8.1", "[Movement Coordinates]\r\nNumberOfXDecimals = 4\r\n"));
    EXPECT_EQ(decimalsOfX->numberOfDecimals(axisA), 4);
    EXPECT_EQ(decimalsOfX->numberOfDecimals(axisB), 4);
    EXPECT_EQ(decimalsOfX->axisFormat(axisB), "%1.4f");
}

// Reading filters such numbers out, unlike the setters, which store them as given, so the getters
// here return valid enumerators.
TEST(PostProcessorFile, UnitAndMethodNumbersOutsideTheirTablesKeepTheDefault)
{
    // Defaults of a new postprocessor: mm and degrees, feed in mm per second without a rotary
    // method, rotary feed times per minute.
    struct Case {
        const char* name;
        const char* sections;
        void (*check)(const PostProcessor&);
    };
    // Unit has the numbers 0 and 1, so 2 and -1 lie just outside on either side. The row with the
    // last numbers shows that the upper limit is included: 4 is foot, 3 is millisecond and 2 is
    // angular.
    const Case cases[] = {
        {"unknown coordinate units", "[Movement Coordinates]\r\nUnit = 2\r\nAngleUnit = -1\r\n",
         [](const PostProcessor& p) {
             EXPECT_EQ(p.unit(), CoordinateUnit::Millimetre);
             EXPECT_EQ(p.angleUnit(), AngleUnit::Degree);
             EXPECT_EQ(p.distanceScale(), 1.0);
             EXPECT_EQ(p.angleScale(), 1.0);
         }},
        {"known coordinate units", "[Movement Coordinates]\r\nUnit = 1\r\nAngleUnit = 1\r\n",
         [](const PostProcessor& p) {
             EXPECT_EQ(p.unit(), CoordinateUnit::Inch);
             EXPECT_EQ(p.angleUnit(), AngleUnit::Radian);
             EXPECT_DOUBLE_EQ(p.distanceScale(), 1.0 / 25.4);
         }},
        {"unknown feed units and rotary method",
         "[Feedrate]\r\nDistanceUnit = 5\r\nTimeUnit = 4\r\nRotaryMethod = 3\r\n",
         [](const PostProcessor& p) {
             EXPECT_EQ(p.distanceUnit(), FeedDistanceUnit::Millimetre);
             EXPECT_EQ(p.timeUnit(), TimeUnit::Second);
             EXPECT_EQ(p.rotaryMethod(), RotaryFeedMethod::None);
             EXPECT_EQ(p.feedToMmPerSecond(7.0), 7.0);
         }},
        {"the last number of each feed table", "[Feedrate]\r\nDistanceUnit = 4\r\nTimeUnit = 3\r\nRotaryMethod = 2\r\n",
         [](const PostProcessor& p) {
             EXPECT_EQ(p.distanceUnit(), FeedDistanceUnit::Foot);
             EXPECT_EQ(p.timeUnit(), TimeUnit::Millisecond);
             EXPECT_EQ(p.rotaryMethod(), RotaryFeedMethod::Angular);
             // 1 ft/ms = 304.8 mm per 0.001 s.
             EXPECT_DOUBLE_EQ(p.feedToMmPerSecond(1.0), 304800.0);
         }},
        {"unknown rotary feed units keep minutes, not the first unit",
         "[Inverse Time Feedrate]\r\nMovTimeUnit = 7\r\n[Angular Feedrate]\r\nAngleUnit = 2\r\nMovTimeUnit = -3\r\n",
         [](const PostProcessor& p) {
             EXPECT_EQ(p.inverseTimeMovTimeUnit(), TimeUnit::Minute);
             EXPECT_EQ(p.angularFeedrateAngleUnit(), AngleUnit::Degree);
             EXPECT_EQ(p.angularFeedrateMovTimeUnit(), TimeUnit::Minute);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pp = readText(mainSectionWith("8.1", c.sections));
        c.check(*pp);
        EXPECT_FALSE(pp->isModified());
    }
}

TEST(PostProcessorFile, ReadErrors)
{
    // Caught by hand because the message matters too: a text with a different main section fails
    // for lack of a version.
    try {
        readText("[Kelvora Machine]\r\nVersion = 8.1\r\n");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Value 'Version' not found");
    }

    IniSettings store{File()};
    store.parseText(
        mainSectionWith("8.1", "[General]\r\nName = Half\r\n[General Line Numbering]\r\nIncrement = x\r\n"));
    PostProcessor pp;
    // The bad increment comes after the name, and read() does not roll back: values read before
    // the exception stay in the object. A caller that needs the old settings has to read into a
    // fresh one.
    EXPECT_THROW(pp.read(store), std::invalid_argument);
    EXPECT_EQ(pp.getName(), "Half");
}

TEST(PostProcessorFile, FileObjectLoadAndFailedSave)
{
    const std::string dir = makeTempDir("ppr-file");
    // A file that does not exist is reported by a false result, not by an exception.
    File_PostProcessor missing(dir + "/none.ppr", std::make_unique<PostProcessor>());
    EXPECT_FALSE(missing.load());

    // The folder does not exist: the save fails and the changes must stay marked.
    File_PostProcessor unwritable(dir + "/no-such-folder/x.ppr", std::make_unique<PostProcessor>());
    // A new postprocessor starts out modified. The check after the failed save therefore shows
    // that save() clears the flag only once writing has succeeded.
    ASSERT_TRUE(unwritable.getTool()->isModified());
    EXPECT_THROW(unwritable.save(), std::ios_base::failure);
    EXPECT_TRUE(unwritable.getTool()->isModified());
}

} // namespace
} // namespace kelvora
