// The extra NC commands around an operation: edited in the Advanced page's start/end dialog on
// the page's working copy, stored by the operation dialog's Apply, and written by the NC
// program writer through a G-code postprocessor file that LinuxCNC's rs274 reads back. Also
// which axes the dialog may show and change, and what an empty or unchecked row stores.

#include "edit_typing.h"
#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_start_end_commands.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "drivers/library_post_processor.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"

#include "support/fake_progress.h"
#include "support/modal_wait.h"
#include "support/rs274_reader.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace kelvora::test {
namespace {

using Dlg = DlgOperationStartEndCommands;

// Runs edit on the start/end dialog that the Advanced page's "Settings..." opens, then presses
// OK (or Cancel).
void editInSettingsDialog(DlgOperationAdvancedPage& page, const std::function<void(Dlg&)>& edit, bool ok = true)
{
    bool seen = false;
    test::ModalWait<Dlg> wait([&](Dlg& modal) {
        Dlg* dialog = &modal;
        seen = true;
        edit(*dialog);
        auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    page.btnExtraCommandSettings->click();
    EXPECT_TRUE(seen);
}

std::vector<std::string> lines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

class StartEndCommandsTest : public OperationDialogFixture {};

TEST_F(StartEndCommandsTest, BeforeCommandAndRapidZReachTheProgramAheadOfTheFirstCut)
{
    if (!rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    // The G-code postprocessor a first start generates, written to its file and read back.
    const std::filesystem::path folder = toPath(makeTempDir("generated_post"));
    {
        Library_PostProcessor generated;
        generated.loadFiles(folder, {});
        generated.createDefault();
        ASSERT_TRUE(generated.saveModified().empty());
    }
    Library_PostProcessor posts;
    posts.loadFiles(folder, {});
    auto* gcode = dynamic_cast<PostProcessor*>(posts.first());
    ASSERT_NE(gcode, nullptr);
    PostProcessor* previous = machine->getPostProcessor();
    machine->setPostProcessor(gcode);

    DlgOperation dialog(a1, false, nullptr);
    dialog.show();
    DlgOperationAdvancedPage& page = *dialog.advancedPage();
    editInSettingsDialog(page, [](Dlg& d) {
        Dlg::Group& g = d.startGroup();
        g.checkUserDefinedPre->click();
        type(g.editUserDefinedPre, QStringLiteral("M8"));
        g.checkMove[Dlg::Z]->click();
        type(g.editMove[Dlg::Z], QStringLiteral("25"));
        g.checkRapid[Dlg::Z]->click();
    });
    // Only the page's working copy holds the commands until Apply.
    EXPECT_FALSE(a1->startEndCommands().before().hasCommands());
    EXPECT_TRUE(page.isModified());
    ASSERT_TRUE(dialog.applyChanges(false));
    const NcCommandSet& before = a1->startEndCommands().before();
    EXPECT_EQ(before.userDefined(), "M8");
    EXPECT_TRUE(before.usesZ());
    EXPECT_TRUE(before.isZRapid());
    EXPECT_DOUBLE_EQ(before.z(), 25.0);
    dialog.close();

    FakeProgress progress;
    ASSERT_EQ(a1->calculate(&progress, false), 0);
    ASSERT_EQ(a2->calculate(&progress, false), 0);
    const std::string path = dataFolder() + "/start_end.nc";
    {
        // The part's whole chain, A1 first.
        NcProgramInput input = collectNcProgram(*part, 0, false);
        input.chained = true;
        NcProgramWriter writer(path, false);
        ASSERT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
    }
    machine->setPostProcessor(previous);

    const std::vector<std::string> text = lines(path);
    auto firstLine = [&](const std::function<bool(const std::string&)>& match) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (match(text[i]))
                return static_cast<int>(i);
        return -1;
    };
    const int m8 = firstLine([](const std::string& l) { return l == "M8"; });
    const int rapidZ =
        firstLine([](const std::string& l) { return l.rfind("G00", 0) == 0 && l.find("Z25") != std::string::npos; });
    const int firstCut = firstLine([](const std::string& l) { return l.rfind("G01", 0) == 0; });
    std::string joined;
    for (const std::string& l : text)
        joined += l + "\n";
    ASSERT_GE(m8, 0) << joined;
    ASSERT_GE(rapidZ, 0);
    ASSERT_GE(firstCut, 0);
    EXPECT_LT(m8, rapidZ);
    EXPECT_LT(rapidZ, firstCut);

    const Rs274Program program = readWithRs274(path);
    ASSERT_TRUE(program.errors.empty()) << joinedErrors(program);
    EXPECT_TRUE(program.programEnd);
    // rs274's first move is the traverse to Z 25, before any feed.
    ASSERT_FALSE(program.moves.empty());
    EXPECT_FALSE(program.moves.front().feed);
    EXPECT_NEAR(program.moves.front().z, 25.0, 1e-9);
}

TEST_F(StartEndCommandsTest, OkWithoutChangesAndCancelLeaveThePageUnmodified)
{
    DlgOperation dialog(a1, false, nullptr);
    dialog.show();
    DlgOperationAdvancedPage& page = *dialog.advancedPage();
    editInSettingsDialog(page, [](Dlg&) {});
    EXPECT_FALSE(page.isModified());
    editInSettingsDialog(
        page,
        [](Dlg& d) {
            d.endGroup().checkUserDefinedPost->click();
            type(d.endGroup().editUserDefinedPost, "M9");
        },
        false);
    EXPECT_FALSE(page.isModified());
    EXPECT_FALSE(page.startEndCommands().after().hasCommands());
    dialog.close();
}

TEST_F(StartEndCommandsTest, AxesThatCannotBeWrittenKeepTheirStoredMoves)
{
    // The scenario machine has no rotation axis: A and B can be neither shown nor changed.
    OperationStartEndCommands record;
    record.before().setA(90.0, true, true);
    record.before().setX(10.0, false, true);
    struct Case {
        const char* name;
        bool defaultsMode;
    } cases[] = {{"project", false}, {"defaults", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dlg dialog(a1, c.defaultsMode, &record, 20.0, 10000, nullptr);
        ASSERT_TRUE(dialog.singleAxisMovesPossible());
        EXPECT_FALSE(dialog.isAMovePossible());
        EXPECT_FALSE(dialog.isBMovePossible());
        Dlg::Group& g = dialog.startGroup();
        EXPECT_FALSE(g.checkMove[Dlg::A]->isEnabled());
        EXPECT_FALSE(g.checkMove[Dlg::A]->isChecked());
        EXPECT_TRUE(g.checkMove[Dlg::X]->isChecked());
        EXPECT_TRUE(g.checkMove[Dlg::X]->isEnabled());
        EXPECT_DOUBLE_EQ(g.editMove[Dlg::X]->value(), 10.0);
        dialog.show();
        dialog.accept();
        EXPECT_TRUE(record.before().usesA());
        EXPECT_DOUBLE_EQ(record.before().a(), 90.0);
        EXPECT_TRUE(record.before().usesX());
    }
}

TEST_F(StartEndCommandsTest, StoreTakesOnlyCheckedRowsWithTextAndKeepsBlanks)
{
    OperationStartEndCommands record;
    record.after().setUserDefined("M9", true);
    record.after().setY(5.0, false, true);
    record.before().setUserDefined2("G4 P1", true);
    Dlg dialog(a1, false, &record, 20.0, 10000, nullptr);
    dialog.show();
    Dlg::Group& end = dialog.endGroup();
    Dlg::Group& start = dialog.startGroup();
    // Blanks show as middle dots while the edit lacks the focus.
    EXPECT_EQ(start.editUserDefinedPost->text(), QStringLiteral("G4\u00b7P1"));
    // An unchecked command empties; a checked move over an empty edit is not used.
    end.checkUserDefinedPre->click();
    type(end.editMove[Dlg::Y], QString());
    start.checkUserDefinedPre->click();
    type(start.editUserDefinedPre, QStringLiteral("M7"));
    start.checkMove[Dlg::X]->click();
    ASSERT_TRUE(start.editMove[Dlg::X]->isEmpty()) << start.editMove[Dlg::X]->text().toStdString();
    dialog.accept();
    EXPECT_FALSE(record.after().hasUserDefined());
    EXPECT_FALSE(record.after().usesY());
    EXPECT_EQ(record.before().userDefined(), "M7");
    EXPECT_EQ(record.before().userDefined2(), "G4 P1");
    EXPECT_FALSE(record.before().usesX());
}

} // namespace
} // namespace kelvora::test
