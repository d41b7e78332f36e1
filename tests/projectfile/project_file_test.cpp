#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "foundation/core/observer_no_progress.h"
#include "foundation/hostile_mutations.h"
#include "foundation/settings/ini_settings.h"
#include "model/cnc_program_list.h"
#include "model/kv_project.h"
#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "model/application_context.h"
#include "support/test_env.h"
#include "model/operation.h"
#include "model/part.h"
#include "model/project_settings.h"
#include "projectfile/project_file_names.h"
#include "scripted_load_control.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelvora {
namespace {

using namespace ProjectLoadResult;

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = std::make_unique<ApplicationContext>();
        const std::string folder = test::dataPath("model/data/drivers/");
        EXPECT_TRUE(context
                        ->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch", folder + "ball6.ctr",
                                           folder + "flat3.ctr"})
                        .empty());
        machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        ASSERT_TRUE(machine && ball);
    }
    void TearDown() override { context.reset(); }

    std::unique_ptr<ApplicationContext> context;
    MillingMachine* machine = nullptr;
    Cutter* ball = nullptr;
    Observer_NoProgress progress;

    // One part with a parallel and a waterline operation, two NC files, notes and flags.
    std::unique_ptr<KvProject> makeProject()
    {
        auto project = std::make_unique<KvProject>(false, machine);
        Part* part = project->part(project->addNewPart(ball));
        auto* parallel = dynamic_cast<Operation*>(part->firstOperation());
        parallel->setStrategy(ParallelX);
        auto* waterline = dynamic_cast<Operation*>(part->addOperation(OperationBase::kGeometry, nullptr));
        waterline->setStrategy(WaterlineTopDown);
        project->setNotes({"first line", "  indented ~ line  ", ""});
        project->setShowNotesOnOpen(true);
        project->setWizardType(6);
        project->setUseTranslationForCentre(false);
        project->setUseDimensionScalingForVector(true);
        project->setAlwaysShowFlag("PartImpossibleToRotateWarning", false);
        project->setAlwaysShowFlag("GeometryLayeringBelowTop", false);
        project->addNCProgram("/data/nc/part_roughing.nc", part, parallel, 1, 1, false);
        project->addNCProgram("/data/nc/part_finishing.nc", part, nullptr, 2, 0, false);
        // A time beyond 2106, which needs more than 32 bits.
        project->ncProgramList().entry(0)->modificationTime = 0x1234567890LL;
        return project;
    }

    static std::string write(KvProject& project)
    {
        IniSettings store{File()};
        ProjectFileWriter writer(project, store);
        EXPECT_TRUE(writer.write());
        return store.toText();
    }

    int read(KvProject& project, const std::string& text, IProjectLoadControl* control = nullptr)
    {
        IniSettings store{File()};
        store.parseText(text);
        ProjectFileReader reader(project, store, control);
        return reader.read(progress);
    }
};

TEST_F(ProjectFileTest, ProjectIsWrittenAsTheGoldenFileAndReadBackToTheSameBytes)
{
    auto project = makeProject();
    const std::string text = write(*project);
    test::expectMatchesGolden(text, "projectfile/golden/project.kvj");
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    KvProject copy(false, nullptr);
    EXPECT_EQ(read(copy, text), 0);
    EXPECT_EQ(copy.notes(), project->notes());
    EXPECT_TRUE(copy.showNotesOnOpen());
    EXPECT_EQ(copy.wizardType(), 6);
    EXPECT_EQ(copy.millingMachine(), project->millingMachine());
    EXPECT_EQ(copy.alwaysShowFlagsTurnedOff(), project->alwaysShowFlagsTurnedOff());
    ASSERT_EQ(copy.ncProgramList().size(), 2);
    EXPECT_EQ(copy.ncProgramList().entry(0)->modificationTime, 0x1234567890LL);
    EXPECT_EQ(copy.fileVersion(), ProductVersion::current());
    EXPECT_EQ(write(copy), text);
}

TEST_F(ProjectFileTest, VersionDecidesWhetherTheFileIsRead)
{
    struct Case {
        const char* version;
        int result;
    };
    const Case cases[] = {{"8.1", 0}, {"8.10", kCorrupt}, {"9", kCorrupt},     {"9.0", kNewerVersion},
                          {"5.1", kCorrupt}, {"1.5", kCorrupt}, {"2.0", 0}, {"x.y", kCorrupt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        KvProject project(false, nullptr);
        EXPECT_EQ(read(project, std::string("[Kelvora Project]\r\nVersion = ") + c.version + "\r\n"), c.result);
        if (c.result != kCorrupt) // NumberOfParts defaults to one
            EXPECT_EQ(project.numberOfParts(), 1);
    }
    KvProject project(false, nullptr);
    EXPECT_THROW(read(project, "[Kelvora Project]\r\nWizardType = none\r\n"), std::runtime_error);
}

TEST_F(ProjectFileTest, WizardNamesAreWrittenAndReadByTheTable)
{
    EXPECT_EQ(wizardTypeName(1), "none");
    EXPECT_EQ(wizardTypeName(99), "none");
    EXPECT_EQ(wizardTypeName(2), "Basic Geometry");
    EXPECT_EQ(wizardTypeFromName("Basic 3D"), 2);
    EXPECT_EQ(wizardTypeFromName("basic vector"), 0);
    EXPECT_EQ(wizardTypeFromName("Inlay"), 8);
    KvProject project(false, nullptr);
    read(project, "[Kelvora Project]\r\nVersion = 8.1\r\nwizardtype = Basic 3D\r\n");
    EXPECT_EQ(project.wizardType(), 2);
}

TEST_F(ProjectFileTest, ActivePartIndexOutOfRangeSelectsTheFirstPart)
{
    for (const char* index : {"7", "-1", "2"}) {
        SCOPED_TRACE(index);
        KvProject project(false, nullptr);
        read(project, std::string("[Kelvora Project]\r\nVersion = 8.1\r\nNumberOfParts = 3\r\nActivePartIndex = ")
                          + index + "\r\n");
        ASSERT_EQ(project.numberOfParts(), 3);
        EXPECT_EQ(project.activePartIndex(), std::string(index) == "2" ? 2 : 0);
    }
}

TEST_F(ProjectFileTest, FilesBefore7ReadTheOlderSavedToolpathsKey)
{
    KvProject project(false, nullptr);
    read(project, "[Kelvora Project]\r\nVersion = 6.1\r\nSavedToolpaths = 1\r\n");
    EXPECT_FALSE(project.hasSavedToolpaths());
    read(project, "[Kelvora Project]\r\nVersion = 6.1\r\nSaveToolpaths = 1\r\n");
    EXPECT_TRUE(project.hasSavedToolpaths());
}

TEST_F(ProjectFileTest, UnitQuestionIsAskedOnlyWithALoadControl)
{
    const std::string inchFile = "[Kelvora Project]\r\nVersion = 8.1\r\nCADFileUnit = 1\r\n";
    KvProject project(false, nullptr);
    EXPECT_EQ(read(project, inchFile), kUnitDiffers);
    test::ScriptedLoadControl control;
    EXPECT_EQ(read(project, inchFile, &control), 0);
    control.unitAnswer = IProjectLoadControl::kCancel;
    EXPECT_EQ(read(project, inchFile, &control), kCancelled);
    EXPECT_EQ(control.asked, (std::vector<std::string>{"unit 1", "unit 1"}));
}

TEST_F(ProjectFileTest, MachineIsFoundByNameOrFallsBack)
{
    KvProject project(false, nullptr);
    EXPECT_EQ(read(project, "[Kelvora Project]\r\nVersion = 8.1\r\nMachine = Nowhere Router\r\n"), kMachineMissing);
    EXPECT_EQ(project.missingMachineName(), "Nowhere Router");
    EXPECT_EQ(project.millingMachine(), machine); // the library's first, without a default project
    EXPECT_EQ(read(project, "[Kelvora Project]\r\nVersion = 8.1\r\n"), 0);
}

TEST_F(ProjectFileTest, NcListSkipsMissingEntriesAndIgnoresShortProperties)
{
    KvProject project(false, nullptr);
    read(project, "[Kelvora Project]\r\nVersion = 8.1\r\nNumberOfParts = 2\r\n"
                  "[NCFiles]\r\nNCFileCount = 3\r\nNCFile0 = /a.nc\r\nNCFile0Properties = Part1,Operation0,#2,2,42\r\n"
                  "NCFile2 = /c.nc\r\nNCFile2Properties = Part1,Operation0,#2\r\n");
    const CNCProgramList& list = project.ncProgramList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.entry(0)->part, project.part(1));
    EXPECT_EQ(list.entry(0)->fileNumber, 2);
    EXPECT_EQ(list.entry(0)->flag, 0); // only 1 reads as set
    EXPECT_EQ(list.entry(0)->modificationTime, 42);
    EXPECT_EQ(list.entry(1)->path, "/c.nc");
    EXPECT_EQ(list.entry(1)->part, nullptr);
}

TEST_F(ProjectFileTest, AProjectWithoutNcFilesOrTurnedOffMessagesHasNeitherKey)
{
    KvProject project(false, machine);
    project.addNewPart(ball);
    const std::string text = write(project);
    EXPECT_EQ(text.find("NCFiles"), std::string::npos);
    EXPECT_EQ(text.find("AlwaysShowFlagsTurnedOff"), std::string::npos);
}

// Values longer than the chunk length are stored in pieces; they used to be read back as
// the plain key and were lost.
TEST_F(ProjectFileTest, LongValuesAreReadBackThroughTheirChunks)
{
    auto project = makeProject();
    std::string longKey(7000, 'k');
    project->setAlwaysShowFlag(longKey, false);
    const std::string longPath = "/data/" + std::string(7000, 'p') + ".nc";
    project->addNCProgram(longPath, nullptr, nullptr, 0, 0, false);
    KvProject copy(false, nullptr);
    EXPECT_EQ(read(copy, write(*project)), 0);
    EXPECT_EQ(copy.alwaysShowFlagsTurnedOff(), project->alwaysShowFlagsTurnedOff());
    ASSERT_EQ(copy.ncProgramList().size(), 3);
    EXPECT_EQ(copy.ncProgramList().entry(2)->path, longPath);
}

TEST_F(ProjectFileTest, DamagedFilesNeverCrashTheReader)
{
    auto project = makeProject();
    const std::string good = write(*project);
    for (int round = 0; round < test::hostileRounds(); ++round)
        for (const test::Mutation& m : test::hostileMutations(good, 31 + round, 40, 300)) {
            SCOPED_TRACE(m.name);
            KvProject damaged(false, nullptr);
            try {
                read(damaged, m.bytes);
            } catch (const std::exception&) {
                // A store error: the opening job reports the file as corrupt.
            }
        }
}

TEST_F(ProjectFileTest, SectionNamesFollowTheirPatterns)
{
    EXPECT_EQ(geometryFileSectionName(2), "Kelvora Project GeometryFile2");
    EXPECT_EQ(bitmapFileSectionName(), "Kelvora Project BitmapFile0");
    EXPECT_EQ(viewOperationSectionName(1, 3, 12), "Part1 View3 Operation12");
    EXPECT_EQ(defaultOperationSectionName(0, 1, false), "Part0 DefaultGeometryOperation");
    EXPECT_EQ(defaultOperationSectionName(0, 0, true), "Part0 DefaultOperation2D");
}

} // namespace
} // namespace kelvora
