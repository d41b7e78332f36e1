// The operation sections: vector and bitmap projects written against golden files and read
// back to the same bytes, the forms of older releases from hand-written sections, the start
// and end commands, the tab and dog-bone settings, and damaged sections.

#include "project_file_fixture.h"
#include "projectfile/command_section.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"
#include "projectfile/vector_tab_settings_section.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/core/observer_no_progress.h"
#include "foundation/hostile_mutations.h"
#include "foundation/settings/ini_settings.h"
#include "model/settings/application_context.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/vector/dogbones.h"
#include "model/project/kv_project.h"
#include "model/operation/nc_command_set.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/profiling_tabs.h"
#include "model/vector/vector_operation.h"
#include "projectfile/section_read_state.h"
#include "support/golden.h"

#include "support/test_env.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kelvora {
namespace {

using namespace ProjectLoadResult;

// Shared helpers that wrap keys in a short project file, read it and hand back operation 0. The
// project read last lives in target, so an operation pointer is valid until target is replaced or
// TearDown() runs; tests that make several reads must finish with one operation before asking for
// the next.
class OperationSectionTest : public test::ProjectFileFixture {
protected:
    void TearDown() override
    {
        // The tab and dog-bone defaults are static and would carry over into later tests of the
        // same process. Resetting them here rather than in the test bodies also covers a test that
        // a failed ASSERT ended early.
        ProfilingTabSettings::setDefaultTabSettings(ProfilingTabSettings());
        DogboneSettings::setDefaultDogboneSettings(DogboneSettings());
        target.reset(); // it observes the context's machine
        ProjectFileFixture::TearDown();
    }

    // A file of the given version with one part whose operation 0 has the given keys.
    static std::string fileWithOperation(const std::string& version, const std::string& keys)
    {
        // The caller's keys come last, and for a key given twice the later value counts: the Ball
        // 99 test sends its Cutter after the Ball 6 written here and expects Ball 99 to be looked
        // up.
        return "[Kelvora Project]\r\nVersion = " + version
               + "\r\nMachine = Scenario Router\r\n"
                 "[Part0]\r\nNumberOfOperations = 1\r\n[Part0 Operation0]\r\nCutter = Ball 6\r\n"
               + keys;
    }

    // Reads one operation section into a fresh project; the operation, or null.
    OperationBase* readOperation(const std::string& version, const std::string& keys, int* result = nullptr)
    {
        // Replacing target destroys the project of the previous call and with it the operation
        // that call returned.
        target = std::make_unique<KvProject>(false, machine);
        addBox(*target);
        const int r = read(*target, fileWithOperation(version, keys));
        if (result)
            *result = r;
        return target->numberOfParts() > 0 ? target->part(0)->operation(0) : nullptr;
    }

    Operation* read3D(const std::string& version, const std::string& keys, int* result = nullptr)
    {
        // dynamic_cast passes null through, so a read without a part and an operation of another
        // class look the same to the caller.
        return dynamic_cast<Operation*>(readOperation(version, keys, result));
    }

    std::unique_ptr<KvProject> target;
};

TEST_F(OperationSectionTest, VectorProjectIsWrittenAsTheGoldenFileAndReadBackToTheSameBytes)
{
    KvProject project(false, machine);
    project.addVectorData(makeVectorData(), false);
    Part* part = project.part(project.addNewPart(ball));
    part->invalidateBoundings();
    part->updateBoundings(true);
    // addNewPart() has already created operation 0, so the vector operation starts at index 1 and
    // moves to 0 when the first is removed. That is why the section checked below is named Part0
    // Operation0.
    VectorOperation* vector = part->addVectorOperation(flat);
    part->removeOperationAt(0, true, false);
    vector->setName("Outline");
    ASSERT_EQ(vector->setSelectionFromText(VectorOperation::kProfile, "17|42"), 0);
    vector->setProfilingStrategy(ProfilingSide::OutsideLeft);
    vector->setMachiningDepthZ(-2.0);
    ASSERT_EQ(vector->setCustomTabsFromText("17;1;0.500000|42;3;0.250000"), 0);
    ASSERT_EQ(vector->setCustomDogbonesFromText("42;2;0;1"), 0);
    ProfilingTabSettings tabs;
    tabs.includeXExtremes = true;
    tabs.minimumCount = 2;
    vector->setTabSettings(tabs, false);
    DogboneSettings dogbones;
    dogbones.setSlotSize(0, 3.0, 5); // the size only counts with a size method
    dogbones.setSlotAngles(80.0, 100.0);
    vector->setDogboneSettings(dogbones, false);
    ASSERT_EQ(vector->setSelectionFromText(VectorOperation::kPocket, "42"), 0);
    ExtraCurves pocketExtra;
    pocketExtra.setExtraCurveAroundSelection(true);
    pocketExtra.setExtraCurveAroundSelectionOffset(2.5);
    vector->setExtraCurveSettings(VectorOperation::kPocket, pocketExtra);
    // This selection goes by layer name, and the name begins with a space. If the space were
    // written but lost on reading, the second write would not match the first.
    vector->setSelectionOfKind(VectorOperation::kVCarve, VectorOperation::kSelectLayer, {}, " Text layer");

    const std::string text = write(project);
    test::expectMatchesGolden(text, "projectfile/golden/vector_project.kvj");
    // The golden comparison covers the whole text; these searches pin single rules and hold them
    // whatever the golden file contains.
    EXPECT_NE(text.find("ProfileSelection = 17|42\r\n"), std::string::npos);
    EXPECT_NE(text.find("MachiningDepth = -2.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Part0 Operation0 ProfileCustomTabSettings]\r\n"), std::string::npos);
    // The size 3.0 was set together with method 0, which does not use it, so the file gets 0.
    EXPECT_NE(text.find("SlotSize = 0.000000\r\n"), std::string::npos);
    // In the file a dog-bone record ends with a semicolon, while customDogbonesText() leaves it
    // off: 42;2;0;1; here and 42;2;0;1 below.
    EXPECT_NE(text.find("ProfileCustomDogbones = 42;2;0;1;\r\n"), std::string::npos);
    EXPECT_EQ(text.find("ProfileExtraCurve"), std::string::npos);
    EXPECT_NE(text.find("PocketExtraCurvesSelectionOffset = 2.500000\r\n"), std::string::npos);

    // The copy starts without a machine. Its vector data is added before the read because the
    // reader checks selections and dog-bones against the curves; unknown numbers are dropped, as
    // the tests with curve 99 show.
    KvProject copy(false, nullptr);
    copy.addVectorData(makeVectorData(), false);
    EXPECT_EQ(read(copy, text), 0);
    ASSERT_EQ(copy.numberOfParts(), 1);
    ASSERT_EQ(copy.part(0)->numberOfOperations(), 1);
    const auto* back = dynamic_cast<const VectorOperation*>(copy.part(0)->operation(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cutter(), flat);
    EXPECT_EQ(VectorOperation::customSelectionText(back->customCurves(VectorOperation::kProfile)), "17|42");
    EXPECT_EQ(back->customTabsText(), "17;1;0.500000|42;3;0.250000");
    EXPECT_EQ(back->customDogbonesText(), "42;2;0;1");
    EXPECT_TRUE(back->tabSettings().includeXExtremes);
    EXPECT_DOUBLE_EQ(back->dogboneSettings().slotMaxAngle, 100.0);
    // Writing the copy again covers settings that the single checks above leave out: a written
    // value that is lost or changed on reading makes the texts differ.
    EXPECT_EQ(write(copy), text);
}

TEST_F(OperationSectionTest, BitmapProjectIsWrittenAsTheGoldenFileAndReadBackToTheSameBytes)
{
    KvProject project(false, machine);
    addBox(project);
    addBitmap(project);
    Part* part = project.part(project.addNewPart(ball));
    BitmapSettings& placement = part->bitmapSettings();
    placement.setKeepAspectRatio(false);
    placement.setPanning(4.5, -2.25);
    placement.setZDepths(-3.0, -0.5);
    placement.setProjectOnGeometry(true);
    part->invalidateBoundings();
    part->updateBoundings(true);
    BitmapOperation* relief = part->addBitmapOperation(ball);
    relief->setName("Relief");
    relief->setStrategy(CircularInsideOut);
    relief->setCircularSpiral(true);
    relief->setRoundStrategyCentre(2, 12.5, 7.25);
    relief->setRoughingSkin(0.3);
    relief->setUseRoughingLayers(true);
    relief->setRoughingLayerMethod(1, 2.5);
    relief->setCheckForMotorCollision(false);
    BitmapOperation* burn = part->addBitmapOperation(laser);
    burn->setName("Burn");
    burn->setLaserPowers(15, 85);
    burn->setLaserOverscan(2.5);
    burn->setLaserPassCount(2);
    burn->setLaserMethod(BitmapOperation::DitherLowPower);
    burn->setCheckForColletCollision(true);

    const std::string text = write(project);
    test::expectMatchesGolden(text, "projectfile/golden/bitmap_project.kvj");
    EXPECT_NE(text.find("[Part0 Operation1]\r\nName = Relief\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Kelvora Project BitmapFile0]\r\nFilePath = relief.png\r\n"), std::string::npos);

    KvProject copy(false, nullptr);
    EXPECT_EQ(read(copy, text), 0);
    ASSERT_NE(copy.bitmapData(), nullptr);
    // Three operations: the one addNewPart() made, then Relief and Burn. This is also why Relief
    // is Operation1 in the text.
    ASSERT_EQ(copy.part(0)->numberOfOperations(), 3);
    const auto* back = dynamic_cast<const BitmapOperation*>(copy.part(0)->operation(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->strategy(), CircularInsideOut);
    EXPECT_TRUE(back->circularSpiral());
    EXPECT_DOUBLE_EQ(back->roundStrategyCentreX(), 12.5);
    const auto* burnt = dynamic_cast<const BitmapOperation*>(copy.part(0)->operation(2));
    ASSERT_NE(burnt, nullptr);
    // setLaserPowers(15, 85) takes white first and black second, and the two numbers differ, so a
    // reader that swapped them would show here.
    EXPECT_EQ(burnt->laserPowerWhite(), 15);
    EXPECT_EQ(burnt->laserPowerBlack(), 85);
    EXPECT_EQ(burnt->laserPassCount(), 2);
    EXPECT_EQ(burnt->laserMethod(), BitmapOperation::DitherLowPower);
    const BitmapSettings& readPlacement = copy.part(0)->bitmapSettings();
    EXPECT_DOUBLE_EQ(readPlacement.panningX(), 4.5);
    EXPECT_DOUBLE_EQ(readPlacement.zDepthWhite(), -3.0);
    EXPECT_TRUE(readPlacement.projectOnGeometry(true));
    bareDataNames(copy);
    EXPECT_EQ(write(copy), text);
}

// An operation type no release wrote used to leave the reader without an operation to fill.
TEST_F(OperationSectionTest, SectionsThatCannotBeAnOperationEndTheReadAsCorrupt)
{
    // Types 0, 1 and 2 are the ones the other tests read, so 3 and -1 lie just outside on either
    // side. The empty Cutter replaces the Ball 6 that the helper writes, and an operation without
    // a cutter is refused too.
    for (const char* keys : {"OperationType = 3\r\n", "OperationType = -1\r\n", "Cutter = \r\n"}) {
        SCOPED_TRACE(keys);
        int result = 0;
        readOperation("8.1", keys, &result);
        EXPECT_EQ(result, kCorrupt);
    }
    // Here the Cutter key is absent instead of empty, with the same result.
    KvProject project(false, machine);
    EXPECT_EQ(read(project, "[Kelvora Project]\r\nVersion = 8.1\r\n[Part0]\r\n[Part0 Operation0]\r\nName = x\r\n"),
              kCorrupt);
}

TEST_F(OperationSectionTest, AnUnknownCutterFallsBackAndIsRemembered)
{
    int result = 0;
    OperationBase* operation = readOperation("8.1", "Cutter = Ball 99\r\nOperationType = 0\r\n", &result);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(result & report::CutterMissing, report::CutterMissing);
    EXPECT_TRUE(operation->isVectorOperation());
    // Falling back to another cutter must neither drop the operation nor add a second one, and the
    // name from the file stays available through missingCutterName().
    EXPECT_EQ(target->part(0)->numberOfOperations(), 1);
    EXPECT_EQ(operation->missingCutterName(), "Ball 99");
}

TEST_F(OperationSectionTest, OlderReleasesAreConverted)
{
    // One section and what it must become. The strategy and skipAmbient fields hold the values
    // after conversion, not the numbers in the keys; direction is compared through enumCode().
    struct Case {
        const char* version;
        const char* keys;
        int strategy;
        bool spiral;
        int direction;
        int skipAmbient;
        bool ignoreEnclosed;
    };
    // The strategy number is cut to a byte before it is looked up: 274 is 256 + 18, and 18 is
    // outside the table, so the default ParallelX stays; 266 is 256 + 10, and 10 is
    // ParallelXReversed. Skip method 2 turns into 3 for release 5.0 and stays 2 for 6.0. Where its
    // key is absent, skipAmbientIgnoreEnclosed() is false for 4.2 and true for the later releases
    // tested.
    const Case cases[] = {
        // retired strategies 7 and 8 were circular spirals; the spiral key is not read
        {"8.1", "Strategy = 7\r\nStrategyCircularSpiral = 0\r\n", CircularOutsideIn, true, 0, 0, true},
        {"8.1", "Strategy = 8\r\nSorting = 0\r\n", CircularInsideOut, true, 1, 0, true},
        // a waterline without sorting cannot meander
        {"8.1", "Strategy = 5\r\nDirection = 0\r\nSorting = 0\r\n", WaterlineTopDown, false, 1, 0, true},
        {"8.1", "Strategy = 0\r\nDirection = 0\r\nSorting = 0\r\n", ParallelX, false, 0, 0, true},
        // a direction beyond the table is refused: the default stays
        {"8.1", "Direction = 3\r\n", ParallelX, false, 0, 0, true},
        {"8.1", "Direction = -1\r\n", ParallelX, false, 0, 0, true},
        // total skipping was 2 before 6.0
        {"6.0", "SkipAmbient = 2\r\n", ParallelX, false, 0, 2, true},
        {"5.0", "SkipAmbient = 2\r\n", ParallelX, false, 0, 3, true},
        {"6.1", "", ParallelX, false, 0, 0, true},
        {"4.2", "", ParallelX, false, 0, 0, false},
        // a byte value beyond the table is refused
        {"8.1", "Strategy = 274\r\n", ParallelX, false, 0, 0, true},
        {"8.1", "Strategy = 266\r\n", ParallelXReversed, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.keys);
        Operation* operation = read3D(c.version, c.keys);
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->strategy(), c.strategy);
        EXPECT_EQ(operation->circularSpiral(), c.spiral);
        EXPECT_EQ(enumCode(operation->operationDirection()), c.direction);
        EXPECT_EQ(operation->skipAmbientMethod(), c.skipAmbient);
        EXPECT_EQ(operation->skipAmbientIgnoreEnclosed(), c.ignoreEnclosed);
    }
}

TEST_F(OperationSectionTest, OlderKeysReplaceTheCurrentOnesOnlyInTheirReleases)
{
    // The file carries both forms at once with different numbers, so the result shows which one
    // was read. Release 3.1 uses X = 3 and Y = 4 for both sides, giving 3, 4, 3, 4; release 4.0
    // uses the four start and end keys, giving 1 four times.
    const std::string borders = "BordersizeMethod = 3\r\nBordersizeX = 3\r\nBordersizeY = 4\r\n"
                                "BordersizeStartX = 1\r\nBordersizeStartY = 1\r\nBordersizeEndX = 1\r\n"
                                "BordersizeEndY = 1\r\n";
    double sx = 0, sy = 0, ex = 0, ey = 0;
    read3D("3.1", borders)->getBorders(sx, sy, ex, ey);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{sx, sy, ex, ey}), (std::array{3.0, 4.0, 3.0, 4.0}));
    read3D("4.0", borders)->getBorders(sx, sy, ex, ey);
    EXPECT_EQ((std::array{sx, sy, ex, ey}), (std::array{1.0, 1.0, 1.0, 1.0}));

    // The two switches contradict each other. Release 4.0 follows UseRoughing = 1 and turns the
    // layers on; 4.1 follows UseRoughingLayers = 0 and leaves them off.
    const std::string roughing = "UseRoughing = 1\r\nUseRoughingLayers = 0\r\nRoughingSkin = 0.5\r\n";
    EXPECT_TRUE(read3D("4.0", roughing)->useRoughingLayers());
    EXPECT_DOUBLE_EQ(read3D("4.0", roughing)->roughingSkin(), 0.5);
    EXPECT_FALSE(read3D("4.1", roughing)->useRoughingLayers());
    // before 4.1 a skin only came with roughing layers
    EXPECT_DOUBLE_EQ(read3D("4.0", "UseRoughing = 0\r\nRoughingSkin = 0.5\r\n")->roughingSkin(), 0.0);

    // A collet diameter of 1 turns the check on and 12 does not, but an explicit
    // UseColletCollisionCheck = 0 wins over what the diameter says.
    EXPECT_TRUE(read3D("8.1", "ColletDiameter = 1\r\n")->checkForColletCollision());
    EXPECT_FALSE(read3D("8.1", "ColletDiameter = 12\r\n")->checkForColletCollision());
    EXPECT_FALSE(read3D("8.1", "ColletDiameter = 1\r\nUseColletCollisionCheck = 0\r\n")->checkForColletCollision());
}

TEST_F(OperationSectionTest, SmoothContourOfTheOldestFilesAddsAContourCompanion)
{
    Operation* source = read3D("3.1", "Name = Finish\r\nSmoothContour = 1\r\nToolpathStepsize = 0.5\r\n");
    ASSERT_NE(source, nullptr);
    const Part& part = *target->part(0);
    // The file announces one operation and the part ends up with two: the reader adds the second
    // because of SmoothContour.
    ASSERT_EQ(part.numberOfOperations(), 2);
    const auto* companion = dynamic_cast<const Operation*>(part.operation(1));
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->strategy(), ContourOnly);
    // The companion needs a name of its own. Chains find operations by part and operation name, so
    // two equal names in one part would be ambiguous.
    EXPECT_NE(companion->name(), "Finish");
    EXPECT_EQ(companion->operationDirection(), CuttingDirection::Conventional);
}

TEST_F(OperationSectionTest, CommandSetsWriteOnlyWhatIsUsed)
{
    NcCommandSet set;
    // Z is axis bit 1, hence Flags = 1 in the text below. The user text adds no bit to Flags; it
    // shows through its own key, where the tildes enclose its leading space.
    set.setZ(12.5, true, true);
    set.setUserDefined(" G4 P1", true);
    IniSettings out{File()};
    out.beginGroup("S");
    writeNcCommandSet(out, set, "PreStep", false);
    writeNcCommandSet(out, NcCommandSet(), "PostStep", false);
    out.endGroup();
    EXPECT_EQ(out.toText(), "[S]\r\nPreStep Flags = 1\r\nPreStep ZMovement = 12.500000\r\nPreStep ZRapid = 1\r\n"
                            "PreStep UserDefined = ~ G4 P1~\r\n");

    IniSettings all{File()};
    all.beginGroup("S");
    // With true as the last argument an unused set writes its keys even when they are zero or
    // empty, and an empty text appears as two tildes. With false, as above, the same set writes
    // nothing.
    writeNcCommandSet(all, NcCommandSet(), "PostStep", true);
    all.endGroup();
    EXPECT_NE(all.toText().find("PostStep BRapid = 0\r\n"), std::string::npos);
    EXPECT_NE(all.toText().find("PostStep UserDefined2 = ~~\r\n"), std::string::npos);
}

TEST_F(OperationSectionTest, CommandSetsAreReadWithTheirConversions)
{
    struct Case {
        ProductVersion version;
        const char* keys;
        int flags;
        // The expected text after unpacking. Enclosing tildes are removed and the blanks between
        // them kept; a text without tildes is taken as it stands, and one without the closing
        // tilde still reads, so ~x gives x. A 7.0 file has ^\N turned into {N}, while a 7.1 file
        // keeps it as plain text.
        const char* text;
        const char* text2;
        int bits;
    };
    // Flags is a sum of axis bits: 1 for Z, 2 and 4 for X and Y, 8 for Angle and 16 for BAngle. So
    // 9 means Z and Angle; the machine has no rotation axis, bit 8 is dropped, 1 is left and
    // NoRotationAxis is reported.
    const Case cases[] = {
        {{8, 1}, "P Flags = 6\r\nP XMovement = 1\r\nP YMovement = 2\r\nP UserDefined = ~  a ~\r\n", 6, "  a ", "", 0},
        {{8, 1}, "P UserDefined = by hand\r\nP UserDefined2 = ~x\r\n", 0, "by hand", "x", 0},
        // rotary movements the machine cannot make are dropped and reported
        {{8, 1}, "P Flags = 9\r\nP Angle = 90\r\nP ZMovement = 3\r\n", 1, "", "", report::NoRotationAxis},
        {{8, 1}, "P Flags = 16\r\nP BAngle = 90\r\n", 0, "", "", report::NoSecondRotationAxis},
        {{7, 0}, "P UserDefined = N^\\N G0^\\N\r\n", 0, "N{N} G0{N}", "", 0},
        {{7, 1}, "P UserDefined = N^\\N\r\n", 0, "N^\\N", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        IniSettings in{File()};
        in.parseText(std::string("[S]\r\n") + c.keys);
        in.beginGroup("S");
        NcCommandSet set;
        set.setX(5.0, false, true); // replaced, not added to
        EXPECT_EQ(readNcCommandSet(in, SectionReadState(c.version), machine, set, "P"), c.bits);
        EXPECT_EQ(set.axisFlags(), c.flags);
        EXPECT_EQ(set.userDefined(), c.text);
        EXPECT_EQ(set.userDefined2(), c.text2);
    }
}

TEST_F(OperationSectionTest, OlderChainKeysFillTheSetAfterTheOperation)
{
    int result = 0;
    // Release 4.2 does not read the PostStep key, so its text must not arrive. With ChainMethod
    // absent the set starts from all bits, and the A axis among them brings the report although
    // the file asks for no rotation.
    Operation* operation = read3D("4.2", "PostStep UserDefined = ignored\r\n", &result);
    EXPECT_EQ(result & report::NoRotationAxis, report::NoRotationAxis); // all bits: the A axis too
    EXPECT_FALSE(operation->startEndCommands().after().hasCommands());

    // ChainMethod = 1 names no rotation axis, so nothing is dropped and the result is exactly 0.
    // The second text is not taken from a 4.2 file, and the commands before the operation stay
    // empty.
    operation = read3D("4.2", "ChainMethod = 1\r\nChainUserDefined = M0\r\nChainUserDefined2 = M1\r\n", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(operation->startEndCommands().after().userDefined(), "M0");
    EXPECT_EQ(operation->startEndCommands().after().userDefined2(), "");
    EXPECT_FALSE(operation->startEndCommands().before().hasCommands());
}

TEST_F(OperationSectionTest, ChainsAreLinkedByNameAfterAllPartsAreRead)
{
    KvProject project(false, machine);
    // First, in part A, names an operation of part B, whose section comes later, so the link
    // cannot be made while First itself is read. Second names an operation that does not exist;
    // that leaves a null link and sets no report bit.
    const std::string text = "[Kelvora Project]\r\nVersion = 8.1\r\nNumberOfParts = 2\r\n"
                             "[Part0]\r\nName = A\r\nNumberOfOperations = 1\r\n"
                             "[Part0 Operation0]\r\nCutter = Ball 6\r\nName = First\r\nChainPart = B\r\n"
                             "ChainOperation = Second\r\n"
                             "[Part1]\r\nName = B\r\nNumberOfOperations = 1\r\n"
                             "[Part1 Operation0]\r\nCutter = Ball 6\r\nName = Second\r\nChainPart = A\r\n"
                             "ChainOperation = Nowhere\r\n";
    EXPECT_EQ(read(project, text), 0);
    ASSERT_EQ(project.numberOfParts(), 2);
    EXPECT_EQ(project.part(0)->operation(0)->chainedOperation(), project.part(1)->operation(0));
    EXPECT_EQ(project.part(1)->operation(0)->chainedOperation(), nullptr);
    const std::string written = write(project);
    EXPECT_NE(written.find("ChainPart = B\r\nChainOperation = Second\r\n"), std::string::npos);
}

TEST_F(OperationSectionTest, VectorKeysOfOlderFormsAndDefaults)
{
    struct Case {
        const char* keys;
        int pocketOrder;
        double pocketOffset;
        bool useMaxDepth;
        int dogboneMethod;
    };
    // PocketReversed is the older form of the order: 1 gives order 1, unless a usable PocketOrder
    // is present, as in the third row, where 2 wins. The offset of 2 arrives because PocketSelect
    // = 1 goes with it.
    const Case cases[] = {
        {"", 0, 0.0, true, 0},
        // extra curves only come with a list of curves
        {"PocketSelect = 1\r\nPocketReversed = 1\r\nPocketExtraCurvesOffset = 2\r\n", 1, 2.0, true, 0},
        {"PocketReversed = 1\r\nPocketOrder = 2\r\nVCarveUseMaxDepth = 0\r\n", 2, 0.0, false, 0},
        // dog-bones only count for profiles beside the curve
        {"ProfileStrategy = 0\r\nProfileDogboneMethod = 1\r\n", 0, 0.0, true, 0},
        {"ProfileStrategy = 1\r\nProfileDogboneMethod = 1\r\n", 0, 0.0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto* vector = dynamic_cast<VectorOperation*>(
            readOperation("8.1", std::string("OperationType = 0\r\nCutter = Flat 3\r\n") + c.keys));
        ASSERT_NE(vector, nullptr);
        EXPECT_EQ(enumCode(vector->pocketingOrder()), c.pocketOrder);
        // The one older offset key feeds two values, the offset around the selection and the one
        // at the block edge.
        EXPECT_DOUBLE_EQ(vector->extraCurveSelection(VectorOperation::kPocket)->extraCurveAroundSelectionOffset(),
                         c.pocketOffset);
        EXPECT_DOUBLE_EQ(vector->extraCurveSelection(VectorOperation::kPocket)->extraCurveAtBlockEdgeOffset(),
                         c.pocketOffset);
        EXPECT_EQ(vector->vCarveUseMaxDepth(), c.useMaxDepth);
        EXPECT_EQ(vector->profilingDogbonesMethod(), c.dogboneMethod);
    }
}

// The file ends every field of a dog-bone record with ';': such records used to be dropped as
// unreadable. Records without the last ';' (earlier files) read as well.
// A stored number outside a choice's table reads as if the key were absent; the numbers inside it
// are taken.
TEST_F(OperationSectionTest, VectorChoicesOutsideTheirTablesKeepTheDefaults)
{
    struct Case {
        const char* keys;
        ProfilingSide side;
        ProfilingDirection profile;
        PocketingStrategy strategy;
        CuttingDirection pocket;
        PocketOrder order;
        CuttingDirection vCarve;
        ProfilingDirection finishing;
    };
    // the file's defaults for absent keys
    const Case defaults = {"",
                           ProfilingSide::OnCurve,
                           ProfilingDirection::ShortestRoute,
                           PocketingStrategy::Offset,
                           CuttingDirection::Meander,
                           PocketOrder::Forward,
                           CuttingDirection::Conventional,
                           ProfilingDirection::Conventional};
    // The parameter c is a copy, so defaults stays as declared and a row states just its keys.
    auto withKeys = [](Case c, const char* keys) {
        c.keys = keys;
        return c;
    };
    // The first three rows must give the same result: keys absent, numbers above the tables, and
    // -1 with one 99. In the fourth PocketOrder = 3 is refused as well, but the default it falls
    // back to is already Backward. In the last row each of the seven values differs from its
    // default, so a key that is ignored cannot go unnoticed.
    const Case cases[] = {
        defaults,
        withKeys(defaults,
                 "ProfileStrategy = 3\r\nProfileDirection = 3\r\nPocketStrategy = 2\r\nPocketDirection = 3\r\n"
                 "PocketOrder = 3\r\nVCarveDirection = 3\r\nFinishingProfileDirection = 3\r\n"),
        withKeys(defaults, "ProfileStrategy = -1\r\nProfileDirection = -1\r\nPocketStrategy = -1\r\n"
                           "PocketDirection = -1\r\nPocketOrder = -1\r\nVCarveDirection = -1\r\n"
                           "FinishingProfileDirection = 99\r\n"),
        // the older key gives the absent order its default
        withKeys({defaults.keys, defaults.side, defaults.profile, defaults.strategy, defaults.pocket,
                  PocketOrder::Backward, defaults.vCarve, defaults.finishing},
                 "PocketReversed = 1\r\nPocketOrder = 3\r\n"),
        {"ProfileStrategy = 2\r\nProfileDirection = 2\r\nPocketStrategy = 0\r\nPocketDirection = 2\r\n"
         "PocketOrder = 2\r\nVCarveDirection = 0\r\nFinishingProfileDirection = 0\r\n",
         ProfilingSide::InsideRight, ProfilingDirection::Climb, PocketingStrategy::Parallel, CuttingDirection::Climb,
         PocketOrder::AlternatingPerLayer, CuttingDirection::Meander, ProfilingDirection::ShortestRoute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto* vector = dynamic_cast<VectorOperation*>(
            readOperation("8.1", std::string("OperationType = 0\r\nCutter = Flat 3\r\n") + c.keys));
        ASSERT_NE(vector, nullptr);
        EXPECT_EQ(vector->storedProfilingStrategy(), c.side);
        EXPECT_EQ(vector->profilingDirection(), c.profile);
        EXPECT_EQ(vector->pocketingStrategy(), c.strategy);
        EXPECT_EQ(vector->pocketingDirection(), c.pocket);
        EXPECT_EQ(vector->pocketingOrder(), c.order);
        EXPECT_EQ(vector->vCarveDirection(), c.vCarve);
        EXPECT_EQ(vector->finishingProfileDirection(), c.finishing);
    }
}

TEST_F(OperationSectionTest, DogboneRecordsAreReadInTheFileForm)
{
    struct Case {
        const char* text;
        const char* records;
        int result;
    };
    // A bad record is dropped alone and the others are kept: curve 99 is not in the vector data,
    // so 42;2;0;1 is what remains. In the last row the fourth field is empty, which makes the
    // record unreadable. Both rows report DogbonesNotAdded.
    const Case cases[] = {
        {"42;2;0;1;|17;0;1;2;", "42;2;0;1|17;0;1;2", 0},
        {"42;2;0;1|17;0;1;2", "42;2;0;1|17;0;1;2", 0},
        {"42;2;0;1;|99;0;1;2;", "42;2;0;1", report::DogbonesNotAdded},
        {"42;2;0;;", "", report::DogbonesNotAdded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        target = std::make_unique<KvProject>(false, machine);
        target->addVectorData(makeVectorData(), false);
        // Method 2 goes with the custom records. ProfileStrategy = 1 is needed beside it, since
        // dog-bones do not count for a profile with strategy 0.
        const int result = read(*target, fileWithOperation("8.1", std::string("OperationType = 0\r\nCutter = Flat 3\r\n"
                                                                              "ProfileSelect = 1\r\n"
                                                                              "ProfileSelection = 17|42\r\n"
                                                                              "ProfileStrategy = 1\r\n"
                                                                              "ProfileDogboneMethod = 2\r\n"
                                                                              "ProfileCustomDogbones = ")
                                                                      + c.text + "\r\n"));
        EXPECT_EQ(result, c.result);
        const auto* vector = dynamic_cast<const VectorOperation*>(target->part(0)->operation(0));
        ASSERT_NE(vector, nullptr);
        EXPECT_EQ(vector->profilingDogbonesMethod(), 2);
        EXPECT_EQ(vector->customDogbonesText(), c.records);
    }
}

// Bitmap operations before 7.0 kept a custom area in translated coordinates with its top at
// the relief's highest depth; other operations and later files keep the area as stored.
TEST_F(OperationSectionTest, OlderBitmapAreasLeaveTheTranslatedCoordinates)
{
    const std::string area = "SegmentMethod = 1\r\nSegmentMinimumX = 20\r\nSegmentMaximumX = 40\r\n"
                             "SegmentMinimumY = 10\r\nSegmentMaximumY = 30\r\nSegmentMinimumZ = -10\r\n"
                             "SegmentMaximumZ = 0\r\n";
    struct Case {
        const char* version;
        int type;
        const char* depth; // part keys
        Box3D box;
    };
    // In the first row x runs from 20 - 10 = 10 to 40 - 10 = 30, y from 5 to 25 and z from -10 - 2
    // = -12 to 0 - 2 = -2. The depth of 1.5 in the second row lowers the top to -3.5 and leaves
    // the bottom alone. The last two rows, a type 1 operation and a 7.0 file, keep the stored box.
    const Case cases[] = {
        // moved by minus the translation (10, 5, 2)
        {"6.1", 2, "", Box3D::fromValues(10, 5, -12, 30, 25, -2)},
        // and the top lowered by a depth above the block top
        {"6.1", 2, "BitmapZLevelBlack = 1.5\r\n", Box3D::fromValues(10, 5, -12, 30, 25, -3.5)},
        {"6.1", 1, "BitmapZLevelBlack = 1.5\r\n", Box3D::fromValues(20, 10, -10, 40, 30, 0)},
        {"7.0", 2, "BitmapZLevelBlack = 1.5\r\n", Box3D::fromValues(20, 10, -10, 40, 30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " type " + std::to_string(c.type) + " " + c.depth);
        target = std::make_unique<KvProject>(false, machine);
        addBox(*target);
        // The translation and depth keys belong to the part, so they must come before the
        // operation's header; after it they would be keys of the operation.
        const std::string text = std::string("[Kelvora Project]\r\nVersion = ") + c.version
                                 + "\r\nMachine = Scenario Router\r\n[Part0]\r\nNumberOfOperations = 1\r\n"
                                   "TranslationMethodX = 4\r\nTranslationMethodY = 4\r\nTranslationMethodZ = 4\r\n"
                                   "TranslationCustomX = 10\r\nTranslationCustomY = 5\r\nTranslationCustomZ = 2\r\n"
                                 + c.depth + "[Part0 Operation0]\r\nCutter = Ball 6\r\nOperationType = "
                                 + std::to_string(c.type) + "\r\n" + area;
        read(*target, text);
        const auto* operation = dynamic_cast<const Operation*>(target->part(0)->operation(0));
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->isBitmapOperation(), c.type == 2);
        const Box3D& box = operation->area().box();
        EXPECT_EQ((std::array{box.minX, box.minY, box.minZ, box.maxX, box.maxY, box.maxZ}),
                  (std::array{c.box.minX, c.box.minY, c.box.minZ, c.box.maxX, c.box.maxY, c.box.maxZ}));
    }
}

// A tilted part's 3D and bitmap operations machine without borders, whatever method they held
// before the tilt: the file says so (method 0, no border) and reads back to the same bytes.
TEST_F(OperationSectionTest, TiltedPartsOperationsKeepNoBordersOverSaveAndRead)
{
    machine->set5thAxis(true, false, 0.0);
    KvProject project(false, machine);
    addBox(project);
    addBitmap(project);
    Part* part = project.part(project.addNewPart(ball));
    ASSERT_NE(part->addBitmapOperation(ball), nullptr);
    // Both operations start with border method 1, which makes the change to 0 after the tilt
    // visible.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(dynamic_cast<Operation*>(part->operation(i))->borderMethod(), 1);
    part->setUseTiltOption(true);
    ASSERT_TRUE(part->useTiltOption());
    // the tilted part's own translation form, which the reader gives it
    part->setTranslation(5, 1, 1, 0.0, 0.0, 0.0, 0.0);
    const std::string text = write(project);

    KvProject copy(false, machine);
    ASSERT_EQ(read(copy, text), 0);
    bareDataNames(copy);
    ASSERT_EQ(copy.numberOfParts(), 1);
    const Part* readPart = copy.part(0);
    EXPECT_TRUE(readPart->useTiltOption());
    ASSERT_EQ(readPart->numberOfOperations(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* op = dynamic_cast<const Operation*>(readPart->operation(i));
        ASSERT_NE(op, nullptr);
        SCOPED_TRACE(op->name());
        int method = -1;
        // The start values are -1, so a getter that leaves one of them untouched fails the checks.
        double sx = -1, sy = -1, ex = -1, ey = -1;
        op->getBorderValues(method, sx, sy, ex, ey);
        EXPECT_EQ(method, 0);
        EXPECT_EQ((std::array<double, 4>{sx, sy, ex, ey}), (std::array<double, 4>{0, 0, 0, 0}));
    }
    EXPECT_EQ(write(copy), text);
}

TEST_F(OperationSectionTest, VectorSelectionsReportCurvesThatAreGone)
{
    target = std::make_unique<KvProject>(false, machine);
    target->addVectorData(makeVectorData(), false);
    // Curve 99 is not in the vector data. It is dropped and reported, the curve after it is still
    // taken, and the result holds no other bit.
    const int result = read(*target, fileWithOperation("8.1", "OperationType = 0\r\nProfileSelect = 1\r\n"
                                                              "ProfileSelection = 17|99|42\r\n"));
    EXPECT_EQ(result, report::CurvesNotFound);
    const auto* vector = dynamic_cast<const VectorOperation*>(target->part(0)->operation(0));
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(VectorOperation::customSelectionText(vector->customCurves(VectorOperation::kProfile)), "17|42");
}

TEST_F(OperationSectionTest, TabAndDogboneSettingsTakeMissingKeysFromTheProgramDefaults)
{
    ProfilingTabSettings changed;
    changed.lengthPercent = 150.0;
    ProfilingTabSettings::setDefaultTabSettings(changed);
    IniSettings in{File()};
    // The section has a single key. lengthPercent must come from the changed program default, 150,
    // and heightPercent from the unchanged 50, not from the 10 in the object passed in.
    in.parseText("[T]\r\nMinimumNr = 4\r\n");
    in.beginGroup("T");
    ProfilingTabSettings tabs;
    tabs.heightPercent = 10.0; // replaced by the program default, not kept
    readTabSettings(in, tabs);
    EXPECT_EQ(tabs.minimumCount, 4);
    EXPECT_DOUBLE_EQ(tabs.lengthPercent, 150.0);
    EXPECT_DOUBLE_EQ(tabs.heightPercent, 50.0);

    IniSettings fresh{File()};
    // The writer takes the program's defaults, so the changed length of 150 has to be undone
    // before the text is made.
    ProfilingTabSettings::setDefaultTabSettings(ProfilingTabSettings());
    writeDefaultTabAndDogboneSettings(fresh);
    const std::string text = fresh.toText();
    EXPECT_NE(text.find("[VectorTabSettings]\r\nLengthMethod = 0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DistanceCutterDiaPerc = 2000.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("[VectorDogboneSettings]\r\nBoneType = 1\r\n"), std::string::npos);

    // Reading the stored defaults makes them the program's defaults again.
    ProfilingTabSettings::setDefaultTabSettings(changed);
    DogboneSettings otherBones;
    otherBones.setSlotAngles(30.0, 60.0);
    DogboneSettings::setDefaultDogboneSettings(otherBones);
    IniSettings back{File()};
    back.parseText(text);
    readDefaultTabAndDogboneSettings(back);
    EXPECT_EQ(ProfilingTabSettings::defaultTabSettings(), ProfilingTabSettings());
    EXPECT_EQ(DogboneSettings::defaultDogboneSettings(), DogboneSettings());
    // This value gets a check of its own, so the test does not rest on operator== comparing it.
    EXPECT_DOUBLE_EQ(DogboneSettings::defaultDogboneSettings().slotMinAngleRad, DogboneSettings().slotMinAngleRad);
}

TEST_F(OperationSectionTest, DefaultProjectVectorOperationHasNoSettingsSections)
{
    KvProject defaults(true, machine);
    Part* part = defaults.part(defaults.addNewPart(ball));
    auto* vector = dynamic_cast<VectorOperation*>(part->defaultOperation(OperationBase::kVector));
    ASSERT_NE(vector, nullptr);
    // The method is set to 2, yet no list of tabs is given. The default project must still write
    // the method and an empty list, but not the settings section that the vector project above
    // gets.
    vector->setProfilingTabsMethod(2, nullptr);
    IniSettings store{File()};
    ProjectFileWriter(defaults, store).writeDefaults();
    const std::string text = store.toText();
    EXPECT_EQ(text.find("ProfileCustomTabSettings"), std::string::npos);
    EXPECT_NE(text.find("DefaultVectorOperation]"), std::string::npos) << text;
    EXPECT_NE(text.find("ProfileTabMethod = 2\r\nProfileCustomTabs = \r\n"), std::string::npos);
    // The command keys are written in full, unused axes included, as writeNcCommandSet() does when
    // its last argument is true.
    EXPECT_NE(text.find("PreStep BAngle = 0.000000"), std::string::npos);
}

// The first operation of the default project may come without a cutter (a first start);
// further ones may not, or a damaged count would create operations without end.
TEST_F(OperationSectionTest, ADamagedDefaultProjectCannotCreateOperationsWithoutEnd)
{
    KvProject defaults(true, machine);
    IniSettings store{File()};
    // No operation section follows, so the file names no cutter at all. The first operation gets
    // the library's default; the second ends the read as corrupt, which leaves one operation
    // although two billion were announced.
    store.parseText("[Part0]\r\nNumberOfOperations = 2000000000\r\n");
    ProjectFileReader reader(defaults, store, nullptr);
    EXPECT_EQ(reader.readDefaults(progress, std::string(), nullptr), kCorrupt);
    ASSERT_EQ(defaults.numberOfParts(), 1);
    EXPECT_EQ(defaults.part(0)->numberOfOperations(), 1);
    EXPECT_EQ(defaults.part(0)->operation(0)->cutter(), ball); // the library's default
}

TEST_F(OperationSectionTest, DamagedVectorFilesNeverCrashTheReader)
{
    const std::string good = goldenBytes("vector_project.kvj");
    // With an empty golden file there would be nothing to damage, and the loop would prove
    // nothing.
    ASSERT_FALSE(good.empty());
    for (int round = 0; round < test::hostileRounds(); ++round)
        for (const test::Mutation& m : test::hostileMutations(good, 57 + round, 40, 300)) {
            SCOPED_TRACE(m.name);
            KvProject damaged(false, nullptr);
            damaged.addVectorData(makeVectorData(), false);
            // The return value is ignored because a damaged file may still read. A std::exception
            // is accepted; one of another kind would fail the test.
            try {
                read(damaged, m.bytes);
            } catch (const std::exception&) {
                // A store error: the opening job reports the file as corrupt.
            }
        }
}

} // namespace
} // namespace kelvora
