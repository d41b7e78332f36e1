/*
 * Checks the project file format in both directions: projects are written to text and read back,
 * and hand-written or edited texts are read to see what the reader makes of them. Everything goes
 * through the fixture's write() and read(), which use a store in memory, so no project file is
 * created. A read yields 0, or a code such as kMachineMissing or kUnitDiffers, or it throws when
 * the store cannot supply what is needed. Full round trips start from makeProject(); the other
 * tests keep their texts to the few keys they are about. The fixture's libraries have to be loaded
 * first, because the texts name machine and cutters by name.
 */
#include "project_file_fixture.h"

#include "foundation/core/observer_no_progress.h"
#include "foundation/hostile_mutations.h"
#include "foundation/settings/ini_settings.h"
#include "model/project/cnc_program_list.h"
#include "model/project/kv_project.h"
#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "model/settings/application_context.h"
#include "support/test_env.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "vector/polyline.h"
#include "model/part/part.h"
#include "model/project/project_settings.h"
#include "projectfile/project_file_names.h"
#include "scripted_load_control.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelvora {
namespace {

using namespace ProjectLoadResult;

// Files before 5.0 move the A axis after every operation unless they say otherwise.
constexpr int kNoRotationAxis = 0x80;

// The operation sections of count parts with one geometry operation each: a part needs at
// least its first operation's cutter to be read.
std::string operationSections(int count)
{
    // For a count of 2 this gives [Part0 Operation0] and [Part1 Operation0]. No [Part0] or [Part1]
    // section is added, as the reader accepts a part by its first operation's section.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[Part" + std::to_string(i) + " Operation0]\r\nCutter = Ball 6\r\n";
    return text;
}

// The projects point to the machine in the context's library, so they must be gone before
// TearDown() resets the context. As locals of a test body they are.
class ProjectFileTest : public test::ProjectFileFixture {
protected:
    // One part with a parallel and a waterline operation (a freeform area, NC commands with
    // leading blanks, chained after the parallel one), two NC files, notes and flags.
    std::unique_ptr<KvProject> makeProject()
    {
        auto project = std::make_unique<KvProject>(false, machine);
        // The geometry goes in before the part, as the part takes its material block from it.
        addBox(*project);
        Part* part = project->part(project->addNewPart(ball));
        // The area further down copies its box from the material block, so the part's bounds are
        // marked stale and worked out again before anything reads them.
        part->invalidateBoundings();
        part->updateBoundings(true);
        auto* parallel = dynamic_cast<Operation*>(part->firstOperation());
        parallel->setStrategy(ParallelX);
        parallel->setName("Roughing");
        // The new part already came with one operation, so this one becomes the second, at index
        // 1.
        auto* waterline = dynamic_cast<Operation*>(part->addOperation(OperationBase::kGeometry, ball));
        waterline->setStrategy(WaterlineTopDown);
        waterline->setName("Finishing");
        OperationArea area(part->materialBlock());
        // The area is made freeform first, then given its polygon, and handed to the operation
        // only when complete.
        area.setCustom(OperationArea::Freeform, part->materialBlock().box(), 0, 0, 0, 360);
        Polyline triangle;
        for (const Point2D& p : {Point2D{2, 3}, Point2D{40, 5}, Point2D{20, 30}})
            triangle.addPoint(p, 0.0);
        triangle.setClosed(true);
        EXPECT_TRUE(area.addPolygon(triangle, true));
        waterline->setArea(area);
        NcCommandSet& before = waterline->startEndCommands().before();
        before.setZ(25.0, true, true);
        // The blanks at the start here, and at both ends of " M9 " below, are there on purpose: a
        // store that trims its values would lose them, and the round trip would show it.
        before.setUserDefined("  M7 (coolant on)", true);
        waterline->startEndCommands().after().setUserDefined2(" M9 ", true);
        EXPECT_TRUE(parallel->setChainedOperation(waterline));
        // Notes a line-based format could easily spoil: blanks at both ends, a tilde inside the
        // text and an empty last line.
        project->setNotes({"first line", "  indented ~ line  ", ""});
        project->setShowNotesOnOpen(true);
        project->setWizardType(6);
        project->setUseTranslationForCentre(false);
        project->setUseDimensionScalingForVector(true);
        project->setAlwaysShowFlag("PartImpossibleToRotateWarning", false);
        project->setAlwaysShowFlag("GeometryLayeringBelowTop", false);
        // Of the two programs only the first names an operation; the second passes null, so both
        // forms go through the writer and the reader.
        project->addNCProgram("/data/nc/part_roughing.nc", part, parallel, 1, 1, false);
        project->addNCProgram("/data/nc/part_finishing.nc", part, nullptr, 2, 0, false);
        // A time beyond 2106, which needs more than 32 bits.
        project->ncProgramList().entry(0)->modificationTime = 0x1234567890LL;
        return project;
    }
};

TEST_F(ProjectFileTest, ProjectIsWrittenAsTheGoldenFileAndReadBackToTheSameBytes)
{
    auto project = makeProject();
    const std::string text = write(*project);
    test::expectMatchesGolden(text, "projectfile/golden/project.kvj");
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    // Built without a machine, so the one compared below can only have come from the text.
    KvProject copy(false, nullptr);
    EXPECT_EQ(read(copy, text), 0);
    EXPECT_EQ(copy.geometryCollection().count(), 1);
    EXPECT_EQ(copy.notes(), project->notes());
    EXPECT_TRUE(copy.showNotesOnOpen());
    EXPECT_EQ(copy.wizardType(), 6);
    // Compares pointers: both projects must refer to the same library entry, not to two machines
    // of equal name.
    EXPECT_EQ(copy.millingMachine(), project->millingMachine());
    EXPECT_EQ(copy.alwaysShowFlagsTurnedOff(), project->alwaysShowFlagsTurnedOff());
    // An assertion that ends the test, because the next line reaches into the list.
    ASSERT_EQ(copy.ncProgramList().size(), 2);
    // Cut to 32 bits the time would come back as 0x34567890.
    EXPECT_EQ(copy.ncProgramList().entry(0)->modificationTime, 0x1234567890LL);
    EXPECT_EQ(copy.fileVersion(), ProductVersion::current());
    ASSERT_EQ(copy.numberOfParts(), 1);
    const Part& part = *copy.part(0);
    ASSERT_EQ(part.numberOfOperations(), 2);
    // The chain is stored in the text and has to be tied again to the copy's own operation, not to
    // one of the project that was written.
    EXPECT_EQ(part.operation(0)->chainedOperation(), part.operation(1));
    const auto* waterline = dynamic_cast<const Operation*>(part.operation(1));
    ASSERT_NE(waterline, nullptr);
    EXPECT_EQ(waterline->strategy(), WaterlineTopDown);
    EXPECT_TRUE(waterline->area().isFreeform());
    EXPECT_EQ(waterline->startEndCommands().before().userDefined(), "  M7 (coolant on)");
    EXPECT_EQ(waterline->startEndCommands().after().userDefined2(), " M9 ");
    // Without this step the second text would hold the full path of the temporary data folder and
    // could not equal the first.
    bareDataNames(copy);
    EXPECT_EQ(write(copy), text);
}

TEST_F(ProjectFileTest, VersionDecidesWhetherTheFileIsRead)
{
    struct Case {
        const char* version;
        int result;
    };
    // Both the form and the number count. "9.0" is well formed and merely newer, so its part is
    // still read, while "9" without a minor number is corrupt, as are "8.10" and "5.1". "2.0"
    // loads and returns the rotation axis flag alone.
    const Case cases[] = {{"8.1", 0},        {"8.10", kCorrupt}, {"9", kCorrupt},          {"9.0", kNewerVersion},
                          {"5.1", kCorrupt}, {"1.5", kCorrupt},  {"2.0", kNoRotationAxis}, {"x.y", kCorrupt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        KvProject project(false, nullptr);
        const std::string text = std::string("[Kelvora Project]\r\nVersion = ") + c.version + "\r\n";
        EXPECT_EQ(read(project, text + operationSections(1)), c.result);
        if (c.result != kCorrupt) { // NumberOfParts defaults to one
            EXPECT_EQ(project.numberOfParts(), 1);
        }
    }
    KvProject project(false, nullptr);
    // With no Version key the read ends in an exception and not in a result code, so a caller of
    // the reader has to be ready for both.
    EXPECT_THROW(read(project, "[Kelvora Project]\r\nWizardType = none\r\n"), std::runtime_error);
}

TEST_F(ProjectFileTest, WizardNamesAreWrittenAndReadByTheTable)
{
    // Numbers without a name of their own, such as 99, are written as "none".
    EXPECT_EQ(wizardTypeName(1), "none");
    EXPECT_EQ(wizardTypeName(99), "none");
    EXPECT_EQ(wizardTypeName(2), "Basic Geometry");
    // Two names lead to the number 2. A project read with "Basic 3D" is therefore written back as
    // "Basic Geometry".
    EXPECT_EQ(wizardTypeFromName("Basic 3D"), 2);
    EXPECT_EQ(wizardTypeFromName("basic vector"), 0);
    EXPECT_EQ(wizardTypeFromName("Inlay"), 8);
    KvProject project(false, nullptr);
    // The lower-case key is found as well, so case does not matter in key names. The text has no
    // operation section, which a part needs, so the load result is not looked at.
    read(project, "[Kelvora Project]\r\nVersion = 8.1\r\nwizardtype = Basic 3D\r\n");
    EXPECT_EQ(project.wizardType(), 2);
}

TEST_F(ProjectFileTest, ActivePartIndexOutOfRangeSelectsTheFirstPart)
{
    // With three parts the valid indices are 0 to 2. The row "2" shows that the last one is kept;
    // 7 and -1 fall back to 0.
    for (const char* index : {"7", "-1", "2"}) {
        SCOPED_TRACE(index);
        KvProject project(false, nullptr);
        read(project, std::string("[Kelvora Project]\r\nVersion = 8.1\r\nNumberOfParts = 3\r\nActivePartIndex = ")
                          + index + "\r\n" + operationSections(3));
        ASSERT_EQ(project.numberOfParts(), 3);
        EXPECT_EQ(project.activePartIndex(), std::string(index) == "2" ? 2 : 0);
    }
}

TEST_F(ProjectFileTest, FilesBefore7ReadTheOlderSavedToolpathsKey)
{
    KvProject project(false, nullptr);
    // In a 6.1 file this key has no effect. Checking that first on the same project shows that the
    // true further down comes from SaveToolpaths.
    read(project, "[Kelvora Project]\r\nVersion = 6.1\r\nSavedToolpaths = 1\r\n");
    EXPECT_FALSE(project.hasSavedToolpaths());
    read(project, "[Kelvora Project]\r\nVersion = 6.1\r\nSaveToolpaths = 1\r\n");
    EXPECT_TRUE(project.hasSavedToolpaths());
}

TEST_F(ProjectFileTest, UnitQuestionIsAskedOnlyWithALoadControl)
{
    const std::string inchFile = "[Kelvora Project]\r\nVersion = 8.1\r\nCADFileUnit = 1\r\n" + operationSections(1);
    KvProject project(false, nullptr);
    // With nobody to ask, the difference in units is passed on as a result flag.
    EXPECT_EQ(read(project, inchFile), kUnitDiffers);
    test::ScriptedLoadControl control;
    // Disabling the dialogs does not silence this question: the log below holds "unit" for this
    // read too. The control's default answer lets the load go on with 0.
    control.dialogsDisabled = true;
    EXPECT_EQ(read(project, inchFile, &control), 0);
    control.unitAnswer = ChangeUnitSettingResult::Cancel;
    EXPECT_EQ(read(project, inchFile, &control), kCancelled);
    // One control serves both reads, so its log holds one entry from each.
    EXPECT_EQ(control.asked, (std::vector<std::string>{"unit", "unit"}));
}

TEST_F(ProjectFileTest, MachineIsFoundByNameOrFallsBack)
{
    KvProject project(false, nullptr);
    EXPECT_EQ(
        read(project, "[Kelvora Project]\r\nVersion = 8.1\r\nMachine = Nowhere Router\r\n" + operationSections(1)),
        kMachineMissing);
    EXPECT_EQ(project.missingMachineName(), "Nowhere Router");
    EXPECT_EQ(project.millingMachine(), machine); // the library's first, without a default project
    // A file that names no machine at all is no error; only a name that is not found sets the
    // flag.
    EXPECT_EQ(read(project, "[Kelvora Project]\r\nVersion = 8.1\r\n" + operationSections(1)), 0);
}

TEST_F(ProjectFileTest, OlderFilesNameTheMachineInTheirPartSections)
{
    // A null-terminated empty string stands for "not named" in the machine columns, and in the
    // last column for "no missing name reported".
    struct Case {
        const char* version;
        const char* projectMachine;
        const char* partMachines[2];
        int result;
        const char* missing;
    };
    // In the second row the two parts name different machines; that is reported as
    // kSeveralMachines, and no missing name is kept even though "Other Router" is one of them.
    const Case cases[] = {
        {"6.1", "", {"Nowhere Router", ""}, kMachineMissing, "Nowhere Router"},
        {"6.1", "", {"Scenario Router", "Other Router"}, kSeveralMachines, ""},
        {"7.0", "", {"Nowhere Router", ""}, kMachineMissing, "Nowhere Router"},
        // from 7.0 on a machine named in the project section wins; from 7.1 parts name none
        {"7.0", "Scenario Router", {"Nowhere Router", ""}, 0, ""},
        {"7.1", "", {"Nowhere Router", ""}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.partMachines[0] + " " + c.partMachines[1]);
        // The project section gets its Machine key in every row, with an empty value where none is
        // named. The reader has to treat that like a missing key and go on to the parts.
        std::string text = std::string("[Kelvora Project]\r\nVersion = ") + c.version
                           + "\r\nMachine = " + c.projectMachine + "\r\nNumberOfParts = 2\r\n";
        for (int i = 0; i < 2; ++i)
            if (*c.partMachines[i])
                text += "[Part" + std::to_string(i) + "]\r\nMachine = " + c.partMachines[i] + "\r\n";
        KvProject project(false, nullptr);
        // Clears bit 0x80 from the result, so that the comparison is about the machine codes
        // alone.
        EXPECT_EQ(read(project, text + operationSections(2)) & ~kNoRotationAxis, c.result);
        EXPECT_EQ(project.missingMachineName(), c.missing);
        // A machine problem does not stop the read: both parts are there in every row.
        EXPECT_EQ(project.numberOfParts(), 2);
    }
}

TEST_F(ProjectFileTest, NcListSkipsMissingEntriesAndIgnoresShortProperties)
{
    KvProject project(false, nullptr);
    // NCFile1 is left out although the count says 3. The first properties line has all five
    // fields: part 1, operation 0, file number 2, flag 2 and time 42. The second stops after
    // three.
    read(project, "[Kelvora Project]\r\nVersion = 8.1\r\nNumberOfParts = 2\r\n"
                  "[NCFiles]\r\nNCFileCount = 3\r\nNCFile0 = /a.nc\r\nNCFile0Properties = Part1,Operation0,#2,2,42\r\n"
                  "NCFile2 = /c.nc\r\nNCFile2Properties = Part1,Operation0,#2\r\n"
                      + operationSections(2));
    const CNCProgramList& list = project.ncProgramList();
    // The entries close up over the gap, so /c.nc, number 2 in the file, is at index 1 in the
    // list.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.entry(0)->part, project.part(1));
    EXPECT_EQ(list.entry(0)->fileNumber, 2);
    EXPECT_EQ(list.entry(0)->flag, 0); // only 1 reads as set
    EXPECT_EQ(list.entry(0)->modificationTime, 42);
    EXPECT_EQ(list.entry(1)->path, "/c.nc");
    // A line with too few fields is dropped as a whole: Part1 is named in it, yet the entry has no
    // part.
    EXPECT_EQ(list.entry(1)->part, nullptr);
}

TEST_F(ProjectFileTest, AProjectWithoutNcFilesOrTurnedOffMessagesHasNeitherKey)
{
    KvProject project(false, machine);
    project.addNewPart(ball);
    const std::string text = write(project);
    // Searches the whole text, so neither the section nor a key with this name may appear.
    EXPECT_EQ(text.find("NCFiles"), std::string::npos);
    EXPECT_EQ(text.find("AlwaysShowFlagsTurnedOff"), std::string::npos);
}

// Values longer than the chunk length are stored in pieces; they used to be read back as
// the plain key and were lost.
TEST_F(ProjectFileTest, LongValuesAreReadBackThroughTheirChunks)
{
    auto project = makeProject();
    // The flag name is added to the two that makeProject() turned off, so the stored list of names
    // is longer than 7000 characters.
    std::string longKey(7000, 'k');
    project->setAlwaysShowFlag(longKey, false);
    const std::string longPath = "/data/" + std::string(7000, 'p') + ".nc";
    // A program may belong to no part and no operation. It follows the two from makeProject() and
    // so has index 2.
    project->addNCProgram(longPath, nullptr, nullptr, 0, 0, false);
    KvProject copy(false, nullptr);
    EXPECT_EQ(read(copy, write(*project)), 0);
    EXPECT_EQ(copy.alwaysShowFlagsTurnedOff(), project->alwaysShowFlagsTurnedOff());
    ASSERT_EQ(copy.ncProgramList().size(), 3);
    EXPECT_EQ(copy.ncProgramList().entry(2)->path, longPath);
}

// A read part used to wait for its first edit before its operations set up what their
// strategies calculate with: the round grid of a circular strategy stayed empty.
TEST_F(ProjectFileTest, ReadPartsArePreparedForCalculation)
{
    auto project = makeProject();
    // Changed in the project that gets written, not in the copy. The copy is never edited, so a
    // filled grid there can only be the work of the read.
    dynamic_cast<Operation*>(project->part(0)->operation(0))->setStrategy(CircularOutsideIn);
    KvProject copy(false, nullptr);
    ASSERT_EQ(read(copy, write(*project)), 0);
    const auto* circular = dynamic_cast<const Operation*>(copy.part(0)->operation(0));
    ASSERT_NE(circular, nullptr);
    EXPECT_EQ(circular->strategy(), CircularOutsideIn);
    EXPECT_GT(circular->twister().count(), 0);
}

// Every count the reader walks was once taken as it stood: an edited count near INT_MAX had
// the reader open empty sections or look up missing keys for minutes.
TEST_F(ProjectFileTest, EditedCountsEndWithTheEntriesTheFileHolds)
{
    auto project = makeProject();
    // An NC path beyond the chunk length is stored in two pieces.
    project->addNCProgram("/data/" + std::string(7000, 'p') + ".nc", nullptr, nullptr, 0, 0, false);
    const std::string good = write(*project);
    struct Case {
        const char* key;
        const char* value;
        int result;
        int ncFiles;
    };
    // 2147483647 is INT_MAX, so it still reads as a valid int and has to be stopped by what the
    // file holds. The last row's value carries a line break of its own: it sets the method to 2
    // and adds a tab count line after it.
    const Case cases[] = {
        // a part or an operation without its section is a damaged file
        {"NumberOfParts", "2147483647", kCorrupt, 0},
        {"NumberOfOperations", "2147483647", kCorrupt, 0},
        {"NumberOfGeometryFiles", "2147483647", 0, 3},
        {"NumberOfVectorFiles", "2147483647", 0, 3},
        {"SegmentNumPolygons", "2147483647", 0, 3},
        {"NCFileCount", "2147483647", 0, 3},
        {"NCFile2_NumChunks", "2147483647", 0, 3},
        {"GeoSupportTabMethod", "2\r\nNumberOfGeoSupportTabs = 2147483647", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The leading line break ties the match to the start of a line, and " = " to the end of
        // the key, so that a longer key containing the same word is not hit.
        const std::string line = std::string("\r\n") + c.key + " = ";
        const std::size_t at = good.find(line);
        ASSERT_NE(at, std::string::npos);
        const std::size_t valueAt = at + line.size();
        // Keeps everything up to the value, puts the new value in, and goes on from the line break
        // after the old one. "NCFileCount = 3" becomes "NCFileCount = 2147483647" and the rest of
        // the text stays as it was. Only the first place with the key is edited.
        const std::string edited = good.substr(0, valueAt) + c.value + good.substr(good.find("\r\n", valueAt));
        KvProject copy(false, nullptr);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(read(copy, edited), c.result);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kReadBound);
        // A corrupt file leaves nothing to compare, so the ncFiles column has no meaning in those
        // rows.
        if (c.result != 0)
            continue;
        ASSERT_EQ(copy.numberOfParts(), 1);
        EXPECT_EQ(copy.ncProgramList().size(), c.ncFiles);
        // This path is the one stored in pieces; it must come back whole even when the edited
        // count is its own number of chunks.
        EXPECT_EQ(copy.ncProgramList().entry(2)->path, project->ncProgramList().entry(2)->path);
        EXPECT_EQ(copy.geometryCollection().count(), 1);
        const auto* waterline = dynamic_cast<const Operation*>(copy.part(0)->operation(1));
        ASSERT_NE(waterline, nullptr);
        // The triangle from makeProject() and no empty polygons after it.
        EXPECT_EQ(waterline->area().polygons().size(), 1u);
    }
}

// Each damaged variant ends in time with a load result or a store error, and a project that
// was read can be written again.
TEST_F(ProjectFileTest, DamagedFilesNeverCrashTheReader)
{
    auto project = makeProject();
    const std::string good = write(*project);
    for (int round = 0; round < test::hostileRounds(); ++round)
        for (const test::Mutation& m : test::hostileMutations(good, 31 + round, 40, 300)) {
            SCOPED_TRACE(m.name);
            KvProject damaged(false, nullptr);
            const auto start = std::chrono::steady_clock::now();
            // Stays -1 when the read throws, which tells a store error apart from a returned
            // result further down.
            int result = -1;
            try {
                result = read(damaged, m.bytes);
            } catch (const std::exception&) {
                // A store error: the opening job reports the file as corrupt.
            } catch (...) {
                ADD_FAILURE() << "an exception that is no std::exception";
            }
            // Checked before the thrown cases are skipped, so the time limit holds for them too.
            EXPECT_LT(std::chrono::steady_clock::now() - start, kReadBound);
            if (result == -1)
                continue;
            // A damaged file may still be read with other flags set, so only the bits under the
            // mask have to be 0 or kCorrupt.
            const int code = result & kErrorMask;
            EXPECT_TRUE(code == 0 || code == kCorrupt) << result;
            if (code != 0)
                continue;
            for (const Part* part : damaged.parts())
                EXPECT_GE(part->numberOfOperations(), 1);
            // With no parts there is no index in range to ask for.
            if (damaged.numberOfParts() > 0) {
                EXPECT_GE(damaged.activePartIndex(), 0);
                EXPECT_LT(damaged.activePartIndex(), damaged.numberOfParts());
            }
            IniSettings store{File()};
            // Writing walks the whole project again and so brings out anything left half read.
            EXPECT_TRUE(ProjectFileWriter(damaged, store).write());
            // Ends at the first variant that fails, so the report is not buried under the same
            // failure from all later ones.
            if (HasFailure())
                return;
        }
}

TEST_F(ProjectFileTest, SectionNamesFollowTheirPatterns)
{
    // These names are what the reader looks sections up by, and the tests spell them out in their
    // texts. A changed pattern would make the sections of existing files impossible to find.
    EXPECT_EQ(geometryFileSectionName(2), "Kelvora Project GeometryFile2");
    EXPECT_EQ(bitmapFileSectionName(), "Kelvora Project BitmapFile0");
    // The arguments run from part through view to operation, and the numbers go into the name
    // unchanged.
    EXPECT_EQ(viewOperationSectionName(1, 3, 12), "Part1 View3 Operation12");
    EXPECT_EQ(defaultOperationSectionName(0, 1, false), "Part0 DefaultGeometryOperation");
    EXPECT_EQ(defaultOperationSectionName(0, 0, true), "Part0 DefaultOperation2D");
}

} // namespace
} // namespace kelvora
