// The project-wide settings: defaults, which setters mark the project modified and what else
// they do, the turned-off messages, copying from the default project, and writing and reading
// them under their keys.

#include "model/project/project_settings.h"

#include "foundation/settings/ini_settings.h"
#include "grid/operation_zgrid.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/model_fixture.h"
#include "support/golden.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelvora {
namespace {

// Every project setting with its key, "SavedToolpaths" and the turned-off message keys, in one
// group: the project file writes and reads the same pieces between its other keys.
void writeProjectSettings(const KvProject& project, ISettings& store)
{
    writeGeometryDataFlags(project, store);
    writeVectorDataFlags(project, store);
    writeWizardType(project, store);
    writePlacementFlags(project, store);
    writeSavedToolpaths(project, store);
    writeShowNotesOnOpen(project, store);
    writeAlwaysShowFlags(project, store);
}

// The caller opens the group first. A setting added to writeProjectSettings needs its reader here
// too, or the round trip loses it.
void readProjectSettings(KvProject& project, ISettings& store)
{
    readGeometryDataFlags(project, store);
    readVectorDataFlags(project, store);
    readWizardType(project, store);
    readPlacementFlags(project, store);
    readSavedToolpaths(project, store, false);
    readShowNotesOnOpen(project, store);
    readAlwaysShowFlags(project, store);
}

using Getter = bool (KvProject::*)() const;
using Setter = void (KvProject::*)(bool);

// Member pointers let one loop drive all plain flags. The name labels the trace and also selects
// the expected value, by full name or by prefix, so its spelling matters. The prewrapped setting
// stays out of the table because its getter also depends on the Z value setting: set to true
// alone, it still reads false and would break the set-and-read loops.
struct Flag {
    const char* name;
    Getter get;
    Setter set;
};

// Every plain flag, in the order of the project file.
const Flag kFlags[] = {
    {"FlipNormals", &KvProject::flipNormals, &KvProject::setFlipNormals},
    {"SkipBackfaces", &KvProject::skipBackfaces, &KvProject::setSkipBackfaces},
    {"UseVectorDataZValues", &KvProject::useVectorDataZValues, &KvProject::setUseVectorDataZValues},
    {"IsUseVectorDataZValuesSet", &KvProject::isUseVectorDataZValuesSet, &KvProject::setIsUseVectorDataZValuesSet},
    {"PreserveCurveDirection", &KvProject::preserveCurveDirection, &KvProject::setPreserveCurveDirection},
    {"ShowNotesOnOpen", &KvProject::showNotesOnOpen, &KvProject::setShowNotesOnOpen},
    {"UseTranslationForOperationSegment", &KvProject::useTranslationForOperationSegment,
     &KvProject::setUseTranslationForOperationSegment},
    {"UseTranslationForPartSegment", &KvProject::useTranslationForPartSegment,
     &KvProject::setUseTranslationForPartSegment},
    {"UseTranslationForGeometrySupports", &KvProject::useTranslationForGeometrySupports,
     &KvProject::setUseTranslationForGeometrySupports},
    {"UseTranslationForCentre", &KvProject::useTranslationForCentre, &KvProject::setUseTranslationForCentre},
    {"UseTranslationForAmbient", &KvProject::useTranslationForAmbient, &KvProject::setUseTranslationForAmbient},
    {"UseTranslationForVectorSelection", &KvProject::useTranslationForVectorSelection,
     &KvProject::setUseTranslationForVectorSelection},
    {"UseTranslationForVectorSupports", &KvProject::useTranslationForVectorSupports,
     &KvProject::setUseTranslationForVectorSupports},
    {"UseDimensionScalingForGeometry", &KvProject::useDimensionScalingForGeometry,
     &KvProject::setUseDimensionScalingForGeometry},
    {"UseDimensionScalingForVector", &KvProject::useDimensionScalingForVector,
     &KvProject::setUseDimensionScalingForVector},
    {"UseDimensionScalingForBitmap", &KvProject::useDimensionScalingForBitmap,
     &KvProject::setUseDimensionScalingForBitmap},
};

class ProjectSettingsTest : public ::testing::Test {
protected:
    ProjectSettingsTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        // Adding the part counts as a change, so the flag is cleared to let the tests start from
        // an unmodified project.
        project->setUnmodified();
    }

    OperationBase* operation() const { return project->part(0)->firstOperation(); }
    // Clears the dirty flag without calculating a grid, so a test can tell whether a setter marks
    // it dirty again.
    void markGridCalculated() { operation()->operationZGrid()->setDirty(false); }

    // Declared before project so that it is destroyed after it: the project is built with a plain
    // pointer to the machine held here.
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
};

TEST_F(ProjectSettingsTest, NewProjectHasTheDefaults)
{
    for (const Flag& flag : kFlags) {
        SCOPED_TRACE(flag.name);
        const std::string name = flag.name;
        // Backface skipping and the translation flags start on; the rest, dimension scaling
        // included, start off.
        const bool expected = name == "SkipBackfaces" || name.starts_with("UseTranslationFor");
        EXPECT_EQ((project.get()->*flag.get)(), expected);
    }
    EXPECT_FALSE(project->usesPrewrappedVectorDataForRotational());
    EXPECT_EQ(project->wizardType(), 0);
    EXPECT_FALSE(project->hasSavedToolpaths());
    EXPECT_TRUE(project->alwaysShowFlagsTurnedOff().empty());
    EXPECT_TRUE(project->missingMachineName().empty());
    EXPECT_EQ(project->fileVersion(), ProductVersion::current());
}

TEST_F(ProjectSettingsTest, EverySetterMarksModifiedOnlyWhenTheValueChanges)
{
    for (const Flag& flag : kFlags) {
        SCOPED_TRACE(flag.name);
        // Read from the project instead of assumed, since some flags start on. Writing the same
        // value back must change nothing; writing its opposite must.
        const bool current = (project.get()->*flag.get)();
        (project.get()->*flag.set)(current);
        EXPECT_FALSE(project->isModified());
        (project.get()->*flag.set)(!current);
        EXPECT_EQ((project.get()->*flag.get)(), !current);
        EXPECT_TRUE(project->isModified());
        // The flag just tested stays flipped, but the next one must again start from an unmodified
        // project.
        project->setUnmodified();
    }
    project->setWizardType(0);
    EXPECT_FALSE(project->isModified());
    project->setWizardType(8);
    EXPECT_TRUE(project->isModified());
}

TEST_F(ProjectSettingsTest, BookkeepingSettersNeverMarkModified)
{
    // True differs from the initial false, so the project staying unmodified is not due to an
    // unchanged value. One check at the end covers all four calls.
    project->setSavedToolpaths(true);
    project->setFileVersion(ProductVersion{7, 0});
    project->setMissingMachineName("Gone Router");
    EXPECT_TRUE(project->hasSavedToolpaths());
    EXPECT_EQ(project->missingMachineName(), "Gone Router");
    project->clearMissingMachineName();
    EXPECT_TRUE(project->missingMachineName().empty());
    EXPECT_FALSE(project->isModified());
}

TEST_F(ProjectSettingsTest, DataSettingsInvalidateTheGridsOnlyWhenChanged)
{
    // The rows run in order on one project, and each starts from what the earlier ones left.
    // SkipBackfaces starts on, so setting true changes nothing and the following false does.
    // Moving a row can alter what it tests.
    struct Case {
        const char* name;
        Setter set;
        bool value;
        bool gridsInvalidated;
    };
    const Case cases[] = {
        {"SkipBackfaces unchanged", &KvProject::setSkipBackfaces, true, false},
        {"SkipBackfaces changed", &KvProject::setSkipBackfaces, false, true},
        {"UseVectorDataZValues changed", &KvProject::setUseVectorDataZValues, true, true},
        {"prewrapped changed", &KvProject::setUsesPrewrappedVectorDataForRotational, true, true},
        {"FlipNormals changed", &KvProject::setFlipNormals, true, true},
        {"PreserveCurveDirection changed", &KvProject::setPreserveCurveDirection, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each row, because a row that invalidates the grid leaves it dirty and a
        // following row that expects no invalidation would fail.
        markGridCalculated();
        project->setUnmodified();
        (project.get()->*c.set)(c.value);
        EXPECT_EQ(!operation()->isZGridCalculated(), c.gridsInvalidated);
    }
}

TEST_F(ProjectSettingsTest, PrewrappedDataCountOnlyWithZValuesInUse)
{
    project->setUsesPrewrappedVectorDataForRotational(true);
    // The getter joins the stored value with the Z value setting. The stored true is kept, so
    // turning Z values on is enough to make the answer true.
    EXPECT_FALSE(project->usesPrewrappedVectorDataForRotational());
    project->setUseVectorDataZValues(true);
    EXPECT_TRUE(project->usesPrewrappedVectorDataForRotational());
}

TEST_F(ProjectSettingsTest, AlwaysShowFlagsChangeOnlyWhenTheAnswerDiffers)
{
    project->setAlwaysShowFlag("PartBallNoseCorrection", true); // on already
    project->restoreAlwaysShowFlags();                          // nothing to restore
    EXPECT_FALSE(project->isModified());

    project->setAlwaysShowFlag("PartBallNoseCorrection", false);
    EXPECT_FALSE(project->isAlwaysShowFlagOn("PartBallNoseCorrection"));
    EXPECT_TRUE(project->isModified());
    project->setUnmodified();
    // Already off, and the modified flag was cleared just before, so a repeated turn-off must
    // leave the project unmodified.
    project->setAlwaysShowFlag("PartBallNoseCorrection", false);
    EXPECT_FALSE(project->isModified());

    // Here a message is off, so restoring is a real change, unlike the first call above.
    project->restoreAlwaysShowFlags();
    EXPECT_TRUE(project->isAlwaysShowFlagOn("PartBallNoseCorrection"));
    EXPECT_TRUE(project->isModified());
}

TEST_F(ProjectSettingsTest, ZValuesAreFlattenedOnlyWhileUnused)
{
    auto data = std::make_unique<VectorData>();
    Polyline* curve = data->addCurve();
    // Gives the points (0, 0), (10, 5) and (10, 5) again, with z raised to 4 so there is a height
    // to lose.
    for (double x : {0.0, 10.0, 10.0})
        data->addPointToCurve(curve, x, x / 2)->z = 4.0;
    // Taken before the project receives ownership, to look at the same object afterwards.
    VectorData* held = data.get();
    project->addVectorData(std::move(data), false);

    project->setUseVectorDataZValues(true);
    project->flattenVectorDataIfZValuesUnused();
    EXPECT_TRUE(held->hasNonZeroZ());
    // With the setting off, the same flatten call now removes the heights from the project's own
    // data, which held still points to.
    project->setUseVectorDataZValues(false);
    project->flattenVectorDataIfZValuesUnused();
    EXPECT_FALSE(held->hasNonZeroZ());
}

TEST_F(ProjectSettingsTest, CopySettingsTakesTheDataFlagsButNotTheProjectsOwnChoices)
{
    KvProject defaults(true, drivers.machine);
    // Flipping makes the two projects differ in each flag. After the copy, an equal pair means the
    // flag was taken over and an unequal pair means the project kept its own; without the flip,
    // equality would prove nothing.
    for (const Flag& flag : kFlags)
        (defaults.*flag.set)(!(defaults.*flag.get)());
    defaults.setWizardType(3);
    defaults.setUsesPrewrappedVectorDataForRotational(true);
    defaults.setAlwaysShowFlag("PartBallNoseCorrection", false);
    defaults.setSavedToolpaths(true);

    project->copySettings(defaults);
    for (const Flag& flag : kFlags) {
        SCOPED_TRACE(flag.name);
        const std::string name = flag.name;
        // This leaves out three flags: UseVectorDataZValues, IsUseVectorDataZValuesSet and
        // ShowNotesOnOpen. They must still differ after the copy, so a new flag in the table has
        // to be placed on one side or the other.
        const bool copied = name == "FlipNormals" || name == "SkipBackfaces" || name == "PreserveCurveDirection"
                            || name.starts_with("UseTranslationFor") || name.starts_with("UseDimensionScalingFor");
        EXPECT_EQ((project.get()->*flag.get)() == (defaults.*flag.get)(), copied);
    }
    EXPECT_EQ(project->wizardType(), 0);
    // Reads the stored value directly. The project's Z values are off, so the combined getter
    // would answer false even if the setting had been copied.
    EXPECT_FALSE(project->settings().usesPrewrappedVectorDataForRotational);
    EXPECT_TRUE(project->isAlwaysShowFlagOn("PartBallNoseCorrection"));
    EXPECT_FALSE(project->hasSavedToolpaths());
}

TEST_F(ProjectSettingsTest, SettingsAreWrittenUnderTheirKeysAndReadBack)
{
    // With all flags away from their defaults, one that is not written or not read back shows up
    // as a difference in the copy. This also turns Z values on, which the prewrapped setting needs
    // to be stored as true.
    for (const Flag& flag : kFlags)
        (project.get()->*flag.set)(!(project.get()->*flag.get)());
    project->setUsesPrewrappedVectorDataForRotational(true);
    project->setWizardType(8);
    project->setSavedToolpaths(true);
    project->setAlwaysShowFlag("PartImpossibleToRotateWarning", false);
    project->setAlwaysShowFlag("GeometryLayeringBelowTop", false);

    IniSettings out{File()};
    out.beginGroup("Kelvora Project");
    writeProjectSettings(*project, out);
    out.endGroup();
    // Pins the key names and the text form. The round trip below would not notice a key renamed in
    // both the writer and the reader.
    test::expectMatchesGolden(out.toText(), "model/golden/project_settings.ini");

    IniSettings in{File()};
    // Parses the written text into a second store, so the values pass through the text form and
    // not just through memory.
    in.parseText(out.toText());
    KvProject copy(false, drivers.machine);
    in.beginGroup("Kelvora Project");
    readProjectSettings(copy, in);
    in.endGroup();
    for (const Flag& flag : kFlags) {
        SCOPED_TRACE(flag.name);
        EXPECT_EQ((copy.*flag.get)(), (project.get()->*flag.get)());
    }
    EXPECT_TRUE(copy.usesPrewrappedVectorDataForRotational());
    EXPECT_EQ(copy.wizardType(), 8);
    EXPECT_TRUE(copy.hasSavedToolpaths());
    EXPECT_EQ(copy.alwaysShowFlagsTurnedOff(), project->alwaysShowFlagsTurnedOff());
}

TEST_F(ProjectSettingsTest, MissingKeysReadAsDefaultsAndPrewrappedIsStoredCombined)
{
    project->setUsesPrewrappedVectorDataForRotational(true); // without Z values: stored as 0
    IniSettings out{File()};
    out.beginGroup("Kelvora Project");
    writeProjectSettings(*project, out);
    // The fallback is an empty string, so a missing key fails here instead of passing as 0.
    EXPECT_EQ(out.getString("UsesPrewrappedVectorDataForRotational", ""), "0");
    EXPECT_FALSE(out.contains("AlwaysShowFlagsTurnedOff")); // nothing turned off

    IniSettings empty{File()};
    empty.beginGroup("Kelvora Project");
    KvProject read(false, drivers.machine);
    // Moves the flags off their defaults first: reading a group without keys must set them back,
    // not merely leave them as they were.
    for (const Flag& flag : kFlags)
        (read.*flag.set)(!(read.*flag.get)());
    readProjectSettings(read, empty);
    // Takes the expected values from a new project, so a changed default needs no second list
    // here.
    const KvProject fresh(true, nullptr);
    for (const Flag& flag : kFlags) {
        SCOPED_TRACE(flag.name);
        EXPECT_EQ((read.*flag.get)(), (fresh.*flag.get)());
    }
    EXPECT_EQ(read.wizardType(), 0);
    EXPECT_FALSE(read.hasSavedToolpaths());
}

} // namespace
} // namespace kelvora
