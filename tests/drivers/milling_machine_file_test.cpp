/*
 * Passes milling machine files as text through MillingMachine::read, checks the values that
 * result, and looks at what MillingMachine::write makes of them. The helpers readMachine and
 * writeMachine cover one direction each and work on strings. Postprocessors do come from files:
 * PostProcessorFolder writes two into a temporary directory and loads them, because a machine
 * names its postprocessor and feeds in older files depend on that postprocessor's units. The last
 * test joins both directions and compares the text with a golden file.
 */
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/file.h"
#include "foundation/settings/ini_settings.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kelvora {
namespace {

// A postprocessor library with "Feed mm-min" (feeds in mm/min) and "Alpha" (mm/s), so that
// "Alpha" is the first by name.
struct PostProcessorFolder {
    // Machines get linked to postprocessors found in here, so the tests declare the folder before
    // their machines, which makes it the last to be destroyed.
    Library_PostProcessor library;
    explicit PostProcessorFolder(const std::string& name)
    {
        const std::string dir = test::makeTempDir(name);
        test::writeFileBytes(dir + "/mmmin.ppr",
                             "[Kelvora PostProcessor]\r\nVersion = 8.1\r\n[General]\r\nName = Feed mm-min\r\n"
                             "[Feedrate]\r\nDistanceUnit = 0\r\nTimeUnit = 1\r\n");
        // With no [Feedrate] section the units stay at their defaults, mm/s. This file is written
        // second, so its first place in the library does not come from the order of writing.
        test::writeFileBytes(dir + "/alpha.ppr",
                             "[Kelvora PostProcessor]\r\nVersion = 8.1\r\n[General]\r\nName = Alpha\r\n");
        library.loadFiles(dir, {});
    }
};

MillingMachine readMachine(const std::string& text, const Library_PostProcessor* library)
{
    // The path only gives the store a name; the content comes from parseText.
    IniSettings store{File(std::filesystem::path("machine.mch"))};
    store.parseText(text);
    MillingMachine machine;
    machine.read(store, library);
    return machine;
}

// Lines in the result end with \r\n although the inputs here use \n, so a search that includes the
// line end needs \r\n.
std::string writeMachine(MillingMachine& machine)
{
    IniSettings store{File(std::filesystem::path("machine.mch"))};
    machine.write(store);
    return store.toText();
}

// The keys land in the machine's own section and each must bring its own \n. The postprocessor
// named here is the one in mm/min, so a converted feed differs from the stored one by a factor of
// 60.
std::string machineText(const std::string& version, const std::string& keys)
{
    return "[Kelvora Machine]\nVersion = " + version + "\nName = M\nPostProcessor = Feed mm-min\n" + keys;
}

TEST(MillingMachineFile, ReadsOlderFormsAndMissingKeys)
{
    PostProcessorFolder post("machine_file_forms");
    // If a postprocessor failed to load, the feed cases would go wrong for a reason unrelated to
    // the machine reader, so the test stops here.
    ASSERT_EQ(post.library.count(), 2);
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const MillingMachine&)> check;
    };
    // Several cases put the same key on both sides of a format change. NumberOfTools = 6 implies a
    // tool changer in 7.1 but not in 7.2, and HasAutomatic5thAxis = 1 counts in 7.2 but not in
    // 8.0. For the collet, a radius of 4 gives a diameter of 8, while a stored diameter of 12
    // beats that 8.
    const Case cases[] = {
        {"7.1 feeds are in the postprocessor's unit",
         machineText("7.1", "MinimumFeedrate = 60\nDefaultFeedrate = 600\nMaximumFeedrate = 6000\n"),
         [](const MillingMachine& m) {
             // mm/min is divided by 60 to get mm/s: 60 becomes 1, 600 becomes 10 and 6000 becomes
             // 100. The comparison allows for rounding in that conversion; the 7.2 case needs no
             // conversion and compares exactly.
             EXPECT_DOUBLE_EQ(m.getMinimumFeedrate(), 1);
             EXPECT_DOUBLE_EQ(m.getDefaultFeedrate(), 10);
             EXPECT_DOUBLE_EQ(m.getMaximumFeedrate(), 100);
         }},
        {"7.2 feeds are in mm/s", machineText("7.2", "DefaultFeedrate = 600\n"),
         [](const MillingMachine& m) { EXPECT_EQ(m.getDefaultFeedrate(), 600); }},
        {"7.1 with several tools has a tool changer", machineText("7.1", "NumberOfTools = 6\n"),
         [](const MillingMachine& m) { EXPECT_TRUE(m.getHasAutoToolChanger()); }},
        {"7.2 with several tools has none unless stored", machineText("7.2", "NumberOfTools = 6\n"),
         [](const MillingMachine& m) { EXPECT_FALSE(m.getHasAutoToolChanger()); }},
        {"7.2 Has5thAxis meant a manual axis", machineText("7.2", "Has5thAxis = 1\nHasAutomatic5thAxis = 0\n"),
         [](const MillingMachine& m) { EXPECT_TRUE(m.hasManual5thAxis()); }},
        {"7.2 automatic 5th axis", machineText("7.2", "Has5thAxis = 0\nHasAutomatic5thAxis = 1\n"),
         [](const MillingMachine& m) { EXPECT_TRUE(m.hasAutomatic5thAxis()); }},
        {"8.0 ignores HasAutomatic5thAxis", machineText("8.0", "HasAutomatic5thAxis = 1\n"),
         [](const MillingMachine& m) { EXPECT_FALSE(m.getHas5thAxis()); }},
        {"collet radius is the older form", machineText("8.1", "ColletRadius = 4\n"),
         [](const MillingMachine& m) { EXPECT_EQ(m.getColletDiameter(), 8); }},
        {"collet diameter wins", machineText("8.1", "ColletRadius = 4\nColletDiameter = 12\n"),
         [](const MillingMachine& m) { EXPECT_EQ(m.getColletDiameter(), 12); }},
        {"missing curve option reads false, unlike a new machine", machineText("8.1", ""),
         [](const MillingMachine& m) {
             EXPECT_FALSE(m.getOptimizeCurvesAtConstantZ());
             // Reading fills in the values without marking the machine as changed, even where keys
             // are missing.
             EXPECT_FALSE(m.isModified());
             EXPECT_TRUE(m.isPostProcessorFound());
             EXPECT_EQ(m.getPostProcessor()->getName(), "Feed mm-min");
         }},
        {"BA swap needs YX swap", machineText("8.1", "RotationAxisSwapBA = 1\n"),
         [](const MillingMachine& m) { EXPECT_FALSE(m.getRotationAxisSwapBA()); }},
        {"StartsFileWithA0 is kept as stored", machineText("8.1", "StartsFileWithA0 = 1\n"),
         [](const MillingMachine& m) { EXPECT_TRUE(m.getStartsFileWithA0()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(readMachine(c.text, &post.library));
    }
}

TEST(MillingMachineFile, WritesCombinedFlagsOnlyWithTheirOption)
{
    PostProcessorFolder post("machine_file_flags");
    MillingMachine machine = readMachine(
        machineText("8.1", "LaserCombined = 1\nHasLaser = 0\nHotWireCombiYOffset = 5\nHotWireCombined = 1\n"),
        &post.library);
    // Reading keeps both values as stored, although HasLaser is 0 and no hot wire option is given.
    // It is write that drops them.
    EXPECT_TRUE(machine.getLaserCombined());
    EXPECT_EQ(machine.getHotWireCombiOffset().y, 5);
    const std::string text = writeMachine(machine);
    EXPECT_NE(text.find("LaserCombined = 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("HotWireCombined = 0\r\n"), std::string::npos);
    // The y offset of 5 was read, but its key is not written again. ColletRadius is likewise a
    // form that is read and not written.
    EXPECT_EQ(text.find("HotWireCombiYOffset"), std::string::npos);
    EXPECT_EQ(text.find("ColletRadius"), std::string::npos);
    EXPECT_NE(text.find("[Kelvora Machine]\r\nVersion = 8.1\r\nName = M\r\nPostProcessor = Feed mm-min\r\n"),
              std::string::npos);
}

TEST(MillingMachineFile, MissingPostProcessorTakesTheFirstAndIsRecorded)
{
    PostProcessorFolder post("machine_file_missing");
    // Version 7.1 makes the feed depend on the postprocessor that read ends up with: 6 stays 6
    // with Alpha, but would become 0.1 with Feed mm-min.
    MillingMachine machine =
        readMachine("[Kelvora Machine]\nVersion = 7.1\nPostProcessor = Gone\nDefaultFeedrate = 6\n", &post.library);
    EXPECT_FALSE(machine.isPostProcessorFound());
    EXPECT_EQ(machine.getMissingPostProcessorName(), "Gone");
    ASSERT_NE(machine.getPostProcessor(), nullptr);
    EXPECT_EQ(machine.getPostProcessor()->getName(), "Alpha");
    EXPECT_EQ(machine.getDefaultFeedrate(), 6); // Alpha's feed unit is mm/s
    // Once a substitute is linked, its name replaces "Gone" in the written text.
    EXPECT_NE(writeMachine(machine).find("PostProcessor = Alpha\r\n"), std::string::npos);
}

// A machine read while the postprocessor library was empty has no postprocessor at all. It
// must read, answer and write without one, and keep the name it was given.
TEST(MillingMachineFile, MissingPostProcessorWithEmptyLibraryDoesNotCrash)
{
    const Library_PostProcessor empty;
    // An empty library and a null one must behave alike. The cast gives both list elements the
    // same type, without which the loop's list type could not be deduced.
    for (const Library_PostProcessor* library : {&empty, static_cast<const Library_PostProcessor*>(nullptr)}) {
        MillingMachine machine = readMachine(
            "[Kelvora Machine]\nVersion = 7.1\nPostProcessor = Gone\nDefaultFeedrate = 600\nHasRotationAxis = 1\n",
            library);
        EXPECT_EQ(machine.getPostProcessor(), nullptr);
        EXPECT_FALSE(machine.isPostProcessorFound());
        // With no postprocessor there is no unit to convert from, so even a 7.1 feed stays as
        // stored.
        EXPECT_EQ(machine.getDefaultFeedrate(), 600);
        EXPECT_FALSE(machine.hasRotaryMethod());
        // Unlike the case with a substitute, the original name is written, so the link can be
        // found again once the library has that postprocessor.
        EXPECT_NE(writeMachine(machine).find("PostProcessor = Gone\r\n"), std::string::npos);
    }
}

TEST(MillingMachineFile, FailsWithoutVersionOrWithUnparsableValue)
{
    EXPECT_THROW(readMachine("[Kelvora Machine]\nName = M\n", nullptr), std::runtime_error);
    // A version under another section's heading does not count as the machine's version.
    EXPECT_THROW(readMachine("[Kelvora Cutter]\nVersion = 8.1\n", nullptr), std::runtime_error);
    // The type of the exception is left open for a value that is not a number.
    EXPECT_ANY_THROW(readMachine("[Kelvora Machine]\nVersion = 8.1\nWorkingAreaXSize = wide\n", nullptr));
}

TEST(MillingMachineFile, WriteThenReadKeepsEveryValue)
{
    PostProcessorFolder post("machine_file_roundtrip");
    MillingMachine machine;
    machine.setName("Round trip");
    machine.setCommentLines({" one", " two"});
    // findByName returns a more general pointer type, so the cast relies on this library holding
    // PostProcessor objects.
    machine.setPostProcessor(static_cast<PostProcessor*>(post.library.findByName("Feed mm-min", false)));
    machine.setWorkingArea(1.5, 2.5, 3.5);
    machine.setMotor(true, 40, 60);
    machine.setFeedrates(2, 3, 4);
    machine.setSpindlespeeds(5, 6, 7);
    machine.setRotationAxis(true, 70);
    machine.setRotationAxisExceeds360(true, true);
    machine.setRotationAxisSwap(true, true);
    // The second argument selects a manual axis, so this one is automatic.
    machine.set5thAxis(true, false, 8);
    machine.setLaserSpindlespeeds(1, 300, 400);
    machine.setColletDiameter(12.5);
    machine.setHasAutoToolChanger(true);
    machine.setNumberOfTools(6);
    machine.setMaxDegreesPerMinute(7200);
    machine.setSubdivideLargeAngles(false);
    machine.setNeedsWriteYZeroAtStart(true);
    machine.setMillingTimeCorrectionFactor(1.25);
    machine.setOptimizeCurvesAtConstantZ(false);
    machine.setAllowRapidPeckDrillUp(true);
    // The laser and hot wire options must be on here, since write stores the combined flags as 0
    // without them.
    machine.setHasLaser(true);
    machine.setLaserCombined(true, 11.5, -2.25);
    machine.setHasHotWire(true);
    machine.setHotWireCombined(true, 9.75);
    const std::string first = writeMachine(machine);
    test::expectMatchesGolden(first, "drivers/golden/round_trip.mch");
    MillingMachine back = readMachine(first, &post.library);
    // Equal text after a second write shows that read restored what the first write stored. A
    // value that write left out altogether would pass this check, which is why the golden
    // comparison comes first.
    EXPECT_EQ(writeMachine(back), first);
    EXPECT_EQ(back.getCommentLines(), machine.getCommentLines());
    EXPECT_TRUE(back.isRotationAxisB());
}

} // namespace
} // namespace kelvora
