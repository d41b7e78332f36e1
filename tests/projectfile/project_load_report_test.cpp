// Hand-written projects in the layouts of older releases: what reading them converts, and the
// exact report the opening side shows for them; the adjustments that follow every read.

#include "project_file_fixture.h"
#include "projectfile/project_load_report.h"

#include "drivers/cutter.h"
#include "geometry/bitmap_data.h"
#include "model/operation/bitmap_operation.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Closes both the A-axis and the B-axis message. Those texts are compared whole, so the wording
// here and the space the tests put before it both count.
const std::string kNotSupported =
    "Currently the machine does not support this. Therefore this functionality will be ignored.";

// Keeps the project as a member so that a test can first check the result bits of a read, then the
// messages built from them, then the converted model itself.
class LoadReportTest : public test::ProjectFileFixture {
protected:
    void TearDown() override
    {
        project.reset(); // it observes the context's machine
        ProjectFileFixture::TearDown();
    }

    // Reads a fixture of tests/projectfile/data/older as if it lay beside the data files.
    int readOlder(const std::string& name)
    {
        std::ifstream file(test::dataPath("projectfile/data/older/" + name), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A stream that fails to open yields an empty string here, not an exception, so this check
        // is what names a fixture that could not be found.
        EXPECT_FALSE(text.empty()) << name;
        // The project starts with a null machine, so a machine found in it afterwards was attached
        // while loading.
        project = std::make_unique<KvProject>(false, nullptr);
        // The bits are kept from the read alone. The two adjustments below change the project but
        // not the value that is returned.
        const int result = read(*project, text);
        adjustFeedratesAfterLoad(*project, nullptr);
        clearVCarveSelectionsOfNonConicalCutters(*project);
        return result;
    }

    // Passes an empty item list, so it suits results that need no vector details. The order of the
    // messages is kept because the tests compare the whole list, which also catches an extra
    // message.
    std::vector<std::string> reportTexts(int result) const
    {
        std::vector<std::string> texts;
        for (const LoadReportMessage& m : loadReportMessages(result, *project, MissingVectorItems()))
            texts.push_back(m.text);
        return texts;
    }

    // The cast gives null for an operation of another type, and callers use the pointer directly,
    // so the indexes must name an Operation. In the release 6 fixture that means 0 and 1, since
    // operation 2 is the bitmap one.
    Operation* operation3D(int part, int index) const
    {
        return dynamic_cast<Operation*>(project->part(part)->operation(index));
    }

    std::unique_ptr<KvProject> project;
};

TEST_F(LoadReportTest, Release6ProjectIsConvertedAndReportsTheAxisAndTheSecondBitmap)
{
    const int result = readOlder("v6_0.kvj");
    // Each bit accounts for one message below: 0x80 for the rotation axis, which the release 4.2
    // project also reports, and 0x2000000 for the second bitmap.
    EXPECT_EQ(result, 0x80 | 0x2000000);
    EXPECT_EQ(reportTexts(result),
              (std::vector<std::string>{
                  "This project needs a machine with a rotation axis (A-axis). " + kNotSupported,
                  "Could not convert all Bitmap Operations. Kelvora 8.1 only supports one bitmap file.",
              }));
    EXPECT_TRUE(project->hasSavedToolpaths());
    ASSERT_EQ(project->geometryCollection().count(), 1);
    ASSERT_NE(project->bitmapData(), nullptr);
    // Only the file name is compared, so the check does not depend on the directory the bitmap was
    // resolved to.
    EXPECT_EQ(toPath(project->bitmapData()->fileName()).filename(), "relief.png");
    const Part& part = *project->part(0);
    // The part ends up without the axis, in line with the reported message that the functionality
    // is ignored.
    EXPECT_FALSE(part.useRotationAxis());
    // Stops the test here if the count is wrong, because the lines below index operations up to 2.
    ASSERT_EQ(part.numberOfOperations(), 3);
    EXPECT_EQ(operation3D(0, 0)->skipAmbientMethod(), 2); // renumbered before 6.0 only
    // 600 mm/min in the postprocessor's unit.
    EXPECT_DOUBLE_EQ(operation3D(0, 0)->feedrate(), 10.0);
    // By the same factor of 60, 5.0 stands for 300 mm/min.
    EXPECT_DOUBLE_EQ(operation3D(0, 1)->feedrate(), 5.0);
    EXPECT_TRUE(part.operation(2)->isBitmapOperation());
}

TEST_F(LoadReportTest, Release42ProjectKeepsTheFirstOfTwoMachinesAndItsChainedAxisMove)
{
    // Without "ChainMethod" a release before 5.0 moved the A axis after every operation.
    const int result = readOlder("v4_2.kvj");
    // 0x1000000 stands for the dropped second machine. 0x80 is the same axis bit as in the release
    // 6 project.
    EXPECT_EQ(result, 0x80 | 0x1000000);
    EXPECT_EQ(reportTexts(result),
              (std::vector<std::string>{
                  "This project needs a machine with a rotation axis (A-axis). " + kNotSupported,
                  "As a result of a conversion from older Kelvora versions to Kelvora 8.1 using multiple machines is "
                  "not possible anymore.",
              }));
    // Compares pointers: the project must refer to the fixture's own machine object, not to an
    // equal copy.
    EXPECT_EQ(project->millingMachine(), machine);
    EXPECT_EQ(project->geometryCollection().count(), 0);
    ASSERT_EQ(project->numberOfParts(), 2);
    const Operation& spiral = *operation3D(0, 0);
    EXPECT_EQ(spiral.strategy(), CircularOutsideIn);
    EXPECT_TRUE(spiral.circularSpiral());
    // This file is older than 6.0, so its value goes through the renumbering that the release 6
    // project skips; 3 is the number after that step.
    EXPECT_EQ(spiral.skipAmbientMethod(), 3);
    EXPECT_DOUBLE_EQ(spiral.feedrate(), 20.0);
    EXPECT_DOUBLE_EQ(operation3D(1, 0)->feedrate(), 10.0);
}

TEST_F(LoadReportTest, Release71ProjectListsThreeMissingCuttersAndMore)
{
    const int result = readOlder("v7_1_missing_cutters.kvj");
    EXPECT_EQ(result, 0x2000);
    // Three cutters are spelled out, each with the part and operation where it is first missing.
    // The line of dots stands for the rest, here the fourth one, "Drill 5".
    EXPECT_EQ(reportTexts(result),
              (std::vector<std::string>{
                  "At least one of the cutters in this project was not found.\n\n"
                  "Below you will find a list of missing cutters and corresponding parts / operations (only first "
                  "missing occurence displayed):\n"
                  "\n- Ball 12 (Sign -> Rough)\n- Taper 1 (Sign -> Detail)\n- Flat 10 (Sign -> Edge)\n...\n\n"
                  "For each of these missing cutters Kelvora now will ask you to select a replacement, unless you "
                  "have configured automatic replacement and the replacements are already known. You can disable "
                  "this automatic replacement in the Preferences.",
              }));
    // One replacement question per distinct name.
    const std::vector<OperationBase*> missing = operationsWithMissingCutters(*project);
    // Counts all four distinct names, including the one the message cuts off, and guards the
    // access to index 3 below.
    ASSERT_EQ(missing.size(), 4u);
    EXPECT_EQ(missing[3]->missingCutterName(), "Drill 5");
    EXPECT_DOUBLE_EQ(project->part(0)->operation(0)->feedrate(), 10.0);
    // Saved again as the current release, the feedrate is not converted a second time, and
    // the cutters are still missing rather than the file damaged.
    KvProject again(false, nullptr);
    EXPECT_EQ(read(again, write(*project)), 0x2000);
    // The second project gets the same adjustment as the first, otherwise the two feedrates would
    // not be comparable.
    adjustFeedratesAfterLoad(again, nullptr);
    EXPECT_DOUBLE_EQ(again.part(0)->operation(0)->feedrate(), 10.0);
    EXPECT_EQ(missingCuttersText(again), missingCuttersText(*project));
}

// An operation left without a cutter used to be saved with an empty cutter name, which made
// the whole file unreadable.
TEST_F(LoadReportTest, OperationWithoutAnyCutterIsSavedUnderTheMissingCuttersName)
{
    readOlder("v7_1_missing_cutters.kvj");
    // The precondition of the test: the operation has no cutter object, so the name written below
    // can only come from the stored missing name.
    ASSERT_EQ(project->part(0)->operation(2)->cutter(), nullptr);
    const std::string text = write(*project);
    // Section header, name and cutter are matched as one run, so the cutter line must follow the
    // name directly, with CRLF line ends. Operation2 is the third operation, as numbering starts
    // at 0.
    EXPECT_NE(text.find("[Part0 Operation2]\r\nName = Detail\r\nCutter = Taper 1\r\n"), std::string::npos);
}

TEST_F(LoadReportTest, WarningsFollowTheirFixedOrderAfterTheNewerVersionNote)
{
    project = std::make_unique<KvProject>(false, machine);
    project->setMissingMachineName("Old Mill");
    // No file is read here; the bits are combined by hand, and their order in this expression has
    // no effect.
    const int result = 0x100000 | 0x10000000 | 0x100 | 0x40 | 0x20;
    const std::vector<LoadReportMessage> messages = loadReportMessages(result, *project, MissingVectorItems());
    std::vector<int> flags;
    for (const LoadReportMessage& m : messages)
        flags.push_back(m.flag);
    // The order is neither that of the expression above nor numeric: 0x40 comes before 0x20, and
    // 0x100 after both. Code that walked the bits from low to high would fail here.
    EXPECT_EQ(flags, (std::vector<int>{0x100000, 0x40, 0x20, 0x100, 0x10000000}));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The name set on the project above must appear in the text.
    EXPECT_EQ(messages[1].text.rfind("The machine 'Old Mill' in this project was not found.\n\n", 0), 0u);
    EXPECT_EQ(messages[3].text,
              "This project needs a machine with a second rotation axis (B-axis), CNC-controlled. " + kNotSupported);
    // A plain low code such as 6 carries no report bit and gives no message.
    EXPECT_TRUE(loadReportMessages(6, *project, MissingVectorItems()).empty());
    // The warning bit 0x20 must be set aside before the code is looked up, so 5 | 0x20 gives the
    // text of 5.
    EXPECT_EQ(loadErrorText(5 | 0x20), "Project file is corrupt.");
    EXPECT_EQ(loadErrorText(3), "");
}

TEST_F(LoadReportTest, VectorItemsAreListedPerOperation)
{
    project = std::make_unique<KvProject>(false, machine);
    MissingVectorItems items;
    // The four numbers count different kinds of curve. Kinds with 0 are left out of the message,
    // so 3, 0, 0, 2 becomes "3 curves for profiling, 2 drillholes".
    items.curves.push_back({"Outline", "Sign", 3, 0, 0, 2});
    items.tabs.push_back({"Outline", "Sign", 4});
    // Differs in both operation and part, so it must get a block of its own after the first,
    // separated by a blank line.
    items.tabs.push_back({"Cutout", "Base", 1});
    // 0x8000 selects the curve message and 0x20000 the tab message. The items only supply the
    // details listed in them.
    const std::vector<LoadReportMessage> messages = loadReportMessages(0x8000 | 0x20000, *project, items);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Not all selected curves of the Vector Operations can be found in the Vector Data "
                                "files. This is probably caused by changes made in the Vector Data files.\n\n"
                                "Not found for Vector Operation 'Outline' of Part 'Sign'\n- 3 curves for profiling, "
                                "2 drillholes");
    EXPECT_EQ(messages[1].text, "Not all custom tabs of the Vector Operations can be added. This is probably caused "
                                "by changes made in the Vector Data files.\n\n"
                                "Not possible for Vector Operation 'Outline' of Part 'Sign'\n- 4 tabs\n\n"
                                "Not possible for Vector Operation 'Cutout' of Part 'Base'\n- 1 tabs");
}

TEST_F(LoadReportTest, OnlyConicalCuttersKeepTheirVCarvingSelection)
{
    project = std::make_unique<KvProject>(false, machine);
    Part* part = project->part(project->addNewPart(ball));
    VectorOperation* vector = part->addVectorOperation(flat);
    // Gives the operation a V-carving layer first, so that the call below has something to clear.
    // Its cutter is the flat one, while the part was added with the ball cutter.
    vector->setSelectionOfKind(VectorOperation::kVCarve, VectorOperation::kSelectLayer, {}, "Text");
    clearVCarveSelectionsOfNonConicalCutters(*project);
    EXPECT_EQ(vector->selectedLayer(VectorOperation::kVCarve), "");
}

} // namespace
} // namespace kelvora
