// The cutter library on a drivers folder seeded with one flat cutter: a conical cutter added
// through the settings dialog with its calculator is written to its own file and read back, the
// cutter in use cannot be removed, and cancelling leaves the library as it was.

#include "dialogs/drivers/dlg_cutter_library.h"

#include "dialogs/drivers/dlg_cutter_settings.h"
#include "driver_dialog_fixture.h"

#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "ui/toolkit/fake_app_shell.h"
#include "ui/toolkit/tool_list_view.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace kelvora::test {
namespace {

using DlgCutterLibraryTest = DriverFolderFixture;

TEST_F(DlgCutterLibraryTest, AddedConicalCutterIsWrittenAndReadBack)
{
    ScriptedMessageRunner messages;
    messages.answer(QMessageBox::Ok); // the nose warning
    double calculated = 0.0;
    {
        DlgCutterLibrary dialog(nullptr, &context->cutterLibrary(), project.get(), project.get(), nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Cutter Library");
        dialog.show();
        QApplication::processEvents();
        onNextModal([&](QWidget* modal) {
            auto* settings = static_cast<DlgCutterSettings*>(modal);
            EXPECT_EQ(settings->nameEdit()->text(), "nameless-cutter");
            settings->typeGroup()->buttonGroup()->button(static_cast<int>(CutterType::ConicalVBit))->click();
            typeInto(settings->nameEdit(), "V-bit 30");
            typeInto(settings->fileNameEdit(), "vbit30");
            typeInto(settings->fluteDiameterEdit(), 6);
            typeInto(settings->cuttingAngleEdit(), 30);
            EXPECT_TRUE(settings->cuttingLengthCalculator()->isEnabled());
            settings->onButtonAutoCalcCuttingLength();
            calculated = settings->cuttingLengthEdit()->value();
            saveDialogScreenshot(*settings, "drivers_cutter_settings_vbit");
            settings->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        dialog.addButton()->click();
        EXPECT_EQ(dialog.list()->currentTool()->getName(), "V-bit 30");
        saveDialogScreenshot(dialog, "drivers_cutter_library");
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
    }
    // 3 / tan 30 degrees, rounded to the edit's decimals.
    EXPECT_NEAR(calculated, 5.196152, 5e-3);
    // A V-bit cut over its whole cone: the nose warning, which lets OK go on.
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].caption, "Kelvora - Cutter Property Warning");
    EXPECT_TRUE(
        messages.requests[0].text.startsWith("The cutting length is smaller than or equal to the nose height."));
    const std::filesystem::path file = folder / "vbit30.ctr";
    ASSERT_TRUE(std::filesystem::exists(file));

    Library_Cutter reloaded;
    reloaded.loadFiles(folder, {});
    auto* cutter = dynamic_cast<Cutter*>(reloaded.findByName("V-bit 30", true));
    ASSERT_NE(cutter, nullptr);
    EXPECT_EQ(cutter->getType(), CutterType::ConicalVBit);
    EXPECT_NEAR(cutter->getFluteDiameter(), 6.0, 1e-9);
    EXPECT_NEAR(cutter->getCuttingAngle(), 30.0, 1e-9);
    EXPECT_NEAR(cutter->getCuttingLength(), 5.196152, 1e-6); // the file keeps six decimals
    EXPECT_EQ(reloaded.count(), 2);
}

TEST_F(DlgCutterLibraryTest, CutterInUseIsProtectedAndCancelChangesNothing)
{
    ScriptedMessageRunner messages;
    Part* part = project->part(project->addNewPart(flat));
    ASSERT_EQ(part->operation(0)->cutter(), flat);
    struct Case {
        const char* name;
        ProjectItem* item;
    };
    const Case cases[] = {
        {"from the project", project.get()}, {"from the part", part}, {"from the operation", part->operation(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgCutterLibrary dialog(nullptr, &context->cutterLibrary(), project.get(), c.item, nullptr);
        EXPECT_EQ(dialog.inUseTool(), flat);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.list()->currentTool(), flat);
        messages.requests.clear();
        messages.answer(QMessageBox::Ok);
        dialog.removeButton()->click();
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].caption, "Kelvora - Cutter Property Error");
        EXPECT_EQ(context->cutterLibrary().count(), 1);
        dialog.hide();
    }
    // A project without parts has no cutter in use.
    KvProject empty(false, machine);
    DlgCutterLibrary emptyDialog(nullptr, &context->cutterLibrary(), &empty, &empty, nullptr);
    EXPECT_EQ(emptyDialog.inUseTool(), nullptr);

    // Add, then cancel the settings dialog: nothing added, no file written.
    DlgCutterLibrary dialog(nullptr, &context->cutterLibrary(), project.get(), project.get(), nullptr);
    onNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    dialog.addButton()->click();
    EXPECT_EQ(context->cutterLibrary().count(), 1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.path().extension() == ".ctr";
    EXPECT_EQ(files, 1);
}

// A new cutter whose file cannot be written is not kept, and what lies at its path is not
// written over: the library, its list and the folder stay as they were, and the message names
// the file.
TEST_F(DlgCutterLibraryTest, CutterWhoseFileCannotBeWrittenIsNotAdded)
{
    ScriptedMessageRunner messages;
    messages.answer(QMessageBox::Ok);                          // why the cutter was not added
    std::filesystem::create_directory(folder / "blocked.ctr"); // a folder where the file would go
    DlgCutterLibrary dialog(nullptr, &context->cutterLibrary(), project.get(), project.get(), nullptr);
    dialog.show();
    QApplication::processEvents();
    onNextModal([](QWidget* modal) {
        auto* settings = static_cast<DlgCutterSettings*>(modal);
        typeInto(settings->nameEdit(), "Blocked");
        typeInto(settings->fileNameEdit(), "blocked");
        settings->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    dialog.addButton()->click();
    EXPECT_EQ(context->cutterLibrary().count(), 1);
    EXPECT_EQ(context->cutterLibrary().findByName("Blocked", true), nullptr);
    EXPECT_EQ(dialog.list()->toolModel().rowCount(), 1);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.startsWith("Unable to add cutter.\n\nPossible causes are:"));
    EXPECT_TRUE(messages.requests[0].text.endsWith("File exists: \""
                                                   + QString::fromStdString((folder / "blocked.ctr").string()) + "\""));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "blocked.ctr"));
}

// What every library does with a driver its settings dialog accepted, for the cases the dialogs
// cannot bring about: a library that takes the driver but cannot write it gives it up again,
// a title that would leave the folder is refused before the library sees it, and a driver
// written shows in the list.
TEST_F(DlgCutterLibraryTest, AcceptedDriverIsKeptOnlyWhenItsFileWasWritten)
{
    struct Adding : DlgCutterLibrary {
        using DlgCutterLibrary::DlgCutterLibrary;
        using DlgToolLibrary::addAcceptedTool;
    };
    struct Case {
        const char* name;
        std::string title;
        bool writes; // what the library answers for the file
        bool taken;  // whether the library is asked at all
        int count;   // drivers in the library afterwards
        QString reason;
    };
    const Case cases[] = {
        {"not written", "unwritable", false, true, 1, "unwritable.ctr"},
        {"title leaving the folder", "../outside", true, false, 1, "Invalid file name"},
        {"written", "written", true, true, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageRunner messages;
        if (!(c.writes && c.taken))
            messages.answer(QMessageBox::Ok);
        Library_Cutter& library = context->cutterLibrary();
        Adding dialog(nullptr, &library, project.get(), project.get(), nullptr);
        std::unique_ptr<ToolBase> tool = std::make_unique<Cutter>(CutterType::Flat, 4.0);
        static_cast<Cutter*>(tool.get())->setName(c.name);
        bool asked = false;
        const bool added = dialog.addAcceptedTool(tool, c.title, QStringLiteral("Unable to add cutter."), [&] {
            asked = true;
            // A write that fails leaves the entry in the library, as the library does.
            library.addTool(std::unique_ptr<Cutter>(static_cast<Cutter*>(tool.release())), c.title);
            return c.writes;
        });
        EXPECT_EQ(added, c.writes && c.taken);
        EXPECT_EQ(asked, c.taken);
        EXPECT_EQ(library.count(), c.count);
        EXPECT_EQ(library.findByName(c.name, true) != nullptr, added);
        EXPECT_EQ(dialog.list()->toolModel().rowCount(), c.count);
        if (added) {
            EXPECT_TRUE(messages.requests.empty());
        } else {
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_TRUE(messages.requests[0].text.startsWith("Unable to add cutter.\n\nPossible causes are:"));
            EXPECT_TRUE(messages.requests[0].text.contains(c.reason)) << messages.requests[0].text.toStdString();
        }
    }
}

// Remove deletes the driver's file first: when it cannot be deleted (here a folder with a file
// in it stands at its path), the user is told which file and why, and the driver keeps its
// entry, so that what the list shows is what the next start loads. Open location hands over
// the file itself, for the file manager to show it selected.
TEST_F(DlgCutterLibraryTest, RemoveOfAFileThatStaysSaysSoAndKeepsTheDriver)
{
    ScriptedMessageRunner messages;
    KvProject empty(false, machine);
    const std::filesystem::path file = folder / "flat3.ctr";
    ASSERT_EQ(context->cutterLibrary().entryAt(0)->getPath(), file);
    DlgCutterLibrary dialog(nullptr, &context->cutterLibrary(), &empty, &empty, nullptr);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.list()->currentTool(), flat);

    struct LocationShell final : test::ScopedAppShell {
        void openFileLocation(const QString& path) override { opened = path; }
        QString opened;
    };
    QString opened;
    {
        LocationShell shell;
        dialog.locateButton()->click();
        opened = shell.opened;
    }
    EXPECT_EQ(opened.toStdString(), file.string());

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    std::ofstream(file / "inside.txt") << "kept";
    messages.answer(QMessageBox::Yes);
    messages.answer(QMessageBox::Ok);
    dialog.removeButton()->click();
    ASSERT_EQ(messages.requests.size(), 2u) << "the question, then why the file stays";
    EXPECT_EQ(messages.requests[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(messages.requests[1].text.endsWith("\"" + QString::fromStdString(file.string()) + "\""))
        << messages.requests[1].text.toStdString();
    EXPECT_EQ(context->cutterLibrary().count(), 1);
    EXPECT_EQ(dialog.list()->toolModel().rowCount(), 1);
    EXPECT_EQ(dialog.list()->currentTool(), flat);

    // Once the file can go, Remove takes the driver and its file.
    std::filesystem::remove_all(file);
    std::ofstream(file) << "[Cutter]\n";
    messages.requests.clear();
    messages.answer(QMessageBox::Yes);
    dialog.removeButton()->click();
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(context->cutterLibrary().count(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Enter edits the driver shown, or adds one when the list shows none; while the filter is being
// edited it applies the filter instead. Reset is offered only while a filter is applied, not
// while one is merely typed.
TEST_F(DlgCutterLibraryTest, EnterAndResetFollowTheListAndTheAppliedFilter)
{
    ScriptedMessageRunner messages;
    KvProject empty(false, machine);
    DlgCutterLibrary dialog(nullptr, &context->cutterLibrary(), &empty, &empty, nullptr);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto rowButtonsEnabled = [&] {
        return dialog.copyButton()->isEnabled() && dialog.editButton()->isEnabled()
               && dialog.removeButton()->isEnabled() && dialog.locateButton()->isEnabled();
    };
    dialog.list()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.editButton()->isDefault());
    EXPECT_FALSE(dialog.resetFilterButton()->isEnabled());

    dialog.filterEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.filterButton()->isDefault());
    QTest::keyClicks(dialog.filterEdit(), "lat");
    EXPECT_FALSE(dialog.resetFilterButton()->isEnabled()) << "typed, not applied";
    QTest::keyClick(dialog.filterEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.resetFilterButton()->isEnabled());
    EXPECT_EQ(dialog.list()->currentTool(), flat);

    dialog.filterEdit()->selectAll();
    QTest::keyClicks(dialog.filterEdit(), "round");
    QTest::keyClick(dialog.filterEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog.list()->hasRows());
    EXPECT_FALSE(rowButtonsEnabled());
    dialog.list()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.addButton()->isDefault()) << "no row to edit";

    dialog.resetFilterButton()->click();
    EXPECT_TRUE(dialog.filterEdit()->text().isEmpty());
    EXPECT_FALSE(dialog.resetFilterButton()->isEnabled());
    EXPECT_EQ(dialog.list()->currentTool(), flat);
    EXPECT_TRUE(rowButtonsEnabled());
    EXPECT_TRUE(dialog.editButton()->isDefault());

    // The last driver removed: Add is what Enter does.
    messages.answer(QMessageBox::Yes);
    dialog.removeButton()->click();
    ASSERT_EQ(context->cutterLibrary().count(), 0);
    EXPECT_FALSE(rowButtonsEnabled());
    EXPECT_TRUE(dialog.addButton()->isDefault());
    EXPECT_EQ(messages.requests.size(), 1u) << "the question only";
}

} // namespace
} // namespace kelvora::test
