// The NC example of the postprocessor pages: every placeholder filled from the example
// operation in its order (so that a value holding a later placeholder is filled again, an
// earlier one not), the escapes last, fixed values without an operation, and the example
// numbers' printf formats.

#include "nc/nc_example.h"

#include "drivers/cutter.h"
#include "drivers/nc_placeholders.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/model_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <gtest/gtest.h>

#include <regex>

namespace kelvora {
namespace {

class NcExampleTest : public ::testing::Test {
protected:
    NcExampleTest() : project(false, drivers.machine)
    {
        drivers.ball->setNumberInMachine(3);
        project.setName("Demo");
        project.addNewPart(drivers.ball);
        Part& p = *project.part(0);
        p.setName("Lid");
        // No zero point: the block's coordinates are the machine's.
        p.setTranslation(0, 0, 0, 0.0, 0.0, 0.0, 0.0);
        MaterialBlock& block = p.materialBlock();
        block.setMinX(-10.0);
        block.setMaxX(110.0);
        block.setMinY(0.0);
        block.setMaxY(80.0);
        block.setMinZ(-20.0);
        block.setMaxZ(0.0);
        if (p.numberOfOperations() == 0)
            p.addOperation(OperationBase::kGeometry, drivers.ball);
        op = p.operation(0);
        op->setName("Roughing");
        op->setFreeMovementHeight(5.0);
    }

    std::string filled(std::string text) const
    {
        fillExamplePlaceholders(text, op, "1200.0", "F1200", "S18000");
        return text;
    }

    test::ModelDrivers drivers;
    KvProject project;
    OperationBase* op = nullptr;
};

TEST_F(NcExampleTest, EveryPlaceholderTakesItsExampleValue)
{
    // The scenario postprocessor writes coordinates with 3 decimals in mm; user distances
    // (no preferences: mm) have 2.
    struct Case {
        const char* text;
        const char* example;
    };
    const Case cases[] = {
        {"O{PROGNUMBER}", "O1001"},
        {"{PROJPATH}|{PROJNAME}", "Demo|Demo"}, // never saved: the name stands for the path
        {"{MACHINENAME}/{POSTPROCNAME}", "Scenario Router/Scenario Post"},
        {"{PARTNAME}:{OPERNAME}", "Lid:Roughing"},
        {"{PARTMACHTIME} {OPERMACHTIME}", "0h:00m:00s 0h:00m:00s"},
        {"{BLOCKXSIZE} {BLOCKYSIZE} {BLOCKZSIZE}", "120.00 80.00 20.00"},
        {"{BLOCKXSIZE_IN_NCFILE_UNIT} {BLOCKYSIZE_IN_NCFILE_UNIT} {BLOCKZSIZE_IN_NCFILE_UNIT}",
         "120.000 80.000 20.000"},
        {"{BLOCKRSIZE}/{BLOCKDSIZE}/[{BLOCKRSIZE_IN_NCFILE_UNIT}{BLOCKDSIZE_IN_NCFILE_UNIT}]", "0.00/0.00/[]"},
        {"{FEEDRATE}|{FEEDRATE_IN_NCFILE_UNIT}|{F}|{SPINDLESPEED}|{S}", "1200.0|F1200|F1200|S18000|S18000"},
        {"T{TOOLNUMBER} ({TOOLNAME})", "T3 (Ball 6)"},
        {"Z{ZFREE_IN_NCFILE_UNIT}", "Z5.000"},
        {"{TOOLPATHXMIN} {TOOLPATHXMAX} {TOOLPATHYMIN} {TOOLPATHYMAX} {TOOLPATHZMIN} {TOOLPATHZMAX}",
         "-10.00 110.00 0.00 80.00 -20.00 0.00"},
        {"{TOOLPATHXMIN_IN_NCFILE_UNIT} {TOOLPATHXMAX_IN_NCFILE_UNIT} {TOOLPATHYMIN_IN_NCFILE_UNIT} "
         "{TOOLPATHYMAX_IN_NCFILE_UNIT} {TOOLPATHZMIN_IN_NCFILE_UNIT} {TOOLPATHZMAX_IN_NCFILE_UNIT}",
         "-10.000 110.000 0.000 80.000 -20.000 0.000"},
        {"({TOOLLIST})", "({TOOLLIST})"},
        {"G90{N}G21", "G90[n]G21"},
        {"{S}{S} {S}", "S18000S18000 S18000"},
        {"{{}DATE{}}", "{DATE}"}, // the escapes come last: no date appears
        {"{{}N{}}", "{N}"},
        {"no placeholder", "no placeholder"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(filled(c.text), c.example);
    }
    const std::string stamp = filled("{DATETIME}|{DATE}|{TIME}");
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d\|\d{4}-\d\d-\d\d\|\d\d:\d\d)")))
        << stamp;
}

TEST_F(NcExampleTest, LaterPlaceholdersInValuesAreFilledEarlierOnesNot)
{
    // Part name (9) before operation name (21): a part name holding "{OPERNAME}" is filled
    // again, an operation name holding "{PARTNAME}" stays as it is.
    project.part(0)->setName("{OPERNAME}");
    op->setName("{PARTNAME}");
    EXPECT_EQ(filled("{PARTNAME}|{OPERNAME}"), "{PARTNAME}|{PARTNAME}");
    // The tool name (30) is filled before the free height (28).
    drivers.ball->setName("{ZFREE_IN_NCFILE_UNIT}");
    EXPECT_EQ(filled("{TOOLNAME}"), "5.000");

    std::string text = "{S}-{S}";
    replacePlaceholder(text, ncph::spindlespeedShort, "{S}{S}");
    EXPECT_EQ(text, "{S}{S}-{S}{S}") << "an inserted value is not searched again";
    text = "{N}x{N}";
    markNewLinePlaceholder(text);
    EXPECT_EQ(text, "[n]x[n]");
}

TEST(NcExampleWithoutProject, FixedValuesStandInForMissingObjects)
{
    std::string text = "{PROJNAME}|{PARTNAME}|{OPERNAME}|T{TOOLNUMBER} {TOOLNAME}|{BLOCKXSIZE}|"
                       "{ZFREE_IN_NCFILE_UNIT}|{MACHINENAME}|{F}";
    fillExamplePlaceholders(text, nullptr, "1000.0", "F1000", "S18000");
    EXPECT_EQ(text, "Example|Part|Operation|T1 Cutter|100.00|5.000|Machine|F1000");
    EXPECT_EQ(exampleOperationOf(nullptr), nullptr);
}

TEST(NcExampleNumbers, PrintfFormatsWithSignZeroSkippingWidthAndComma)
{
    struct Case {
        const char* name;
        int positions;
        int decimals;
        double value;
        double factor;
        ExampleCoordinateStyle style;
        const char* text;
    };
    const Case cases[] = {
        {"width pads on the left", 8, 3, 12.5, 1.0, {}, "  12.500"},
        {"width is a minimum", 1, 3, 12.5, 1.0, {}, "12.500"},
        {"spindle speed in nine places", 9, 1, 18000, 1.0, {}, "  18000.0"},
        {"factor applies before printing", 1, 1, 18000, 0.001, {}, "18.0"},
        {"no decimals no point", 1, 0, 60.4, 1.0, {}, "60"},
        {"sign on positive values", 1, 3, 1.0, 1.0, {true, false, '.'}, "+1.000"},
        {"sign counts in the width", 8, 3, 1.0, 1.0, {true, false, '.'}, "  +1.000"},
        {"negative keeps its sign", 1, 1, -2.5, 1.0, {true, false, '.'}, "-2.5"},
        {"zero skipping keeps the point", 1, 3, 1.0, 1.0, {false, true, '.'}, "1."},
        {"zero skipping stops at a digit", 1, 3, 1.25, 1.0, {false, true, '.'}, "1.25"},
        {"zero skipping leaves integers", 1, 0, 10.0, 1.0, {false, true, '.'}, "10"},
        {"comma for the point", 1, 3, 1.0, 1.0, {false, false, ','}, "1,000"},
        {"comma after zero skipping", 1, 3, 2.5, 2.0, {false, true, ','}, "5,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatExampleCoordinate(c.value, c.positions, c.decimals, c.factor, c.style), c.text);
        if (!c.style.signAlways && !c.style.skipTrailingZeros && c.style.decimalCharacter == '.') {
            EXPECT_EQ(formatExampleNumber(c.positions, c.decimals, c.value, c.factor), c.text);
        }
    }
    // A width from a damaged file is bounded instead of making a text of any length.
    EXPECT_EQ(formatExampleNumber(100000, 2, 1.0, 1.0).size(), 64u);
    EXPECT_EQ(formatExampleNumber(1, 1000, 1.0, 1.0), "1." + std::string(64, '0'));
}

} // namespace
} // namespace kelvora
