// The machine dialogs: the settings dialog's checks in their order with their messages, the
// sub-dialogs writing only into the working copy until the outer OK, the rotary, laser and
// hot-wire checks, and the machine library adding a machine file.

#include "dialogs/drivers/dlg_milling_machine_advanced_settings.h"
#include "dialogs/drivers/dlg_milling_machine_hot_wire_settings.h"
#include "dialogs/drivers/dlg_milling_machine_laser_settings.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "dialogs/drivers/dlg_milling_machine_rotary_settings.h"
#include "dialogs/drivers/dlg_milling_machine_settings.h"

#include "driver_dialog_fixture.h"

#include "drivers/post_processor.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "ui/toolkit/tool_list_view.h"
#include "ui/toolkit/txt.h"
#include "support/tolerances.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace kelvora::test {
namespace {

using kelvora::test::kTypedNumberTol;

// Runs the machine settings dialog, its sub-dialogs and the machine library against copies of the
// project's machine. The fixture prepares a valid machine named "Edited Router", and the tests
// copy it into a target so that changes do not carry over between rows. Sub-dialogs opened from
// the settings dialog work on its working copy, and those opened directly in a test write to the
// target. Modal dialogs are driven by a handler registered before the click that opens them, and
// messages by answers queued before OK.
void pressOk(QWidget& dialog)
{
    dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Holds a machine whose limits are round numbers, so that the rows can sit exactly on or just
// beyond them.
class DlgMillingMachineTest : public DriverFolderFixture {
protected:
    // The base class has to run first, because the machine copied here comes from it.
    void SetUp() override
    {
        DriverFolderFixture::SetUp();
        edited = std::make_unique<MillingMachine>(*machine);
        // The copy needs a name of its own; the project's machine then counts as another machine
        // in the name check.
        edited->setName("Edited Router");
        // The Z of 100 is the limit that the rotary checks compare the block radius and the
        // distance with.
        edited->setWorkingArea(300, 200, 100);
        // Minimum, default and maximum, in the order of the edit indexes, so feedrateEdit(1) in
        // the rows is the default. The spindlespeeds follow the same order.
        edited->setFeedrates(1, 10, 100);
        edited->setSpindlespeeds(1000, 10000, 20000);
        edited->setColletDiameter(20);
    }
    std::unique_ptr<MillingMachine> edited;
    std::string fileTitle = "edited";
};

// A code of 0 means accepted. For the other codes the dialog must stay open, show a single message
// and report the code through lastCheck().
TEST_F(DlgMillingMachineTest, ChecksRefuseInTheirOrder)
{
    struct Case {
        const char* name;
        bool newMachine;
        std::function<void(DlgMillingMachineSettings&)> edit;
        int code;
        QString message;
    };
    // The message quotes Z with its unit, so the expected text is built with the program's own
    // formatter instead of a fixed string.
    const QString zText = QString::fromStdString(::Txt::formatDistanceWithUnit(100));
    // The range ends belong to the allowed range: a default feedrate of 1 passes with minimum 1,
    // while 0.5 and a spindlespeed of 20001 are refused.
    const Case cases[] = {
        {"file title of another machine in other letter case", true,
         [](DlgMillingMachineSettings& d) { typeInto(d.fileNameEdit(), "SCENARIO"); }, 1,
         "The name of the machine file is already in use.\nIt's not possible to use identical names."},
        {"name of another machine in other letter case", false,
         [&](DlgMillingMachineSettings& d) {
             // The name is compared for an existing machine too, and without regard to letter
             // case.
             typeInto(d.nameEdit(), QString::fromStdString(machine->getName()).toUpper());
         },
         2, "The name of the milling machine is already in use.\nIt's not possible to use identical names."},
        {"default feedrate at the minimum", false, [](DlgMillingMachineSettings& d) { d.feedrateEdit(1)->setValue(1); },
         0, ""},
        {"default feedrate below the minimum", false,
         [](DlgMillingMachineSettings& d) { d.feedrateEdit(1)->setValue(0.5); }, 6,
         "The default feedrate should be equal to or between the minimum and maximum feedrate."},
        {"default spindlespeed above the maximum", false,
         [](DlgMillingMachineSettings& d) { d.spindlespeedEdit(1)->setValue(20001); }, 7,
         "The default spindlespeed should be equal to or between the minimum and maximum spindlespeed."},
        {"motor as narrow as the collet", false,
         [](DlgMillingMachineSettings& d) {
             // The collet diameter is 20 from the fixture, so a motor of 20 is equal and not
             // higher, which is refused.
             d.motorBox()->click();
             d.motorDiameterEdit()->setValue(20);
             d.toolholderEdit()->setValue(40);
         },
         8, "Motor diameter (M) should be higher than Collet diameter (C)."},
        {"block radius beyond a lowered Z", false,
         [](DlgMillingMachineSettings& d) {
             // The axis is set straight in the working copy, as if the rotary dialog had stored it
             // earlier. A radius of 100 must be smaller than Z, and Z is then entered as 100, so
             // the outer OK has to catch the conflict.
             d.workingCopy().setRotationAxis(true, 100);
             d.zEdit()->setValue(100);
         },
         101,
         "The 'Maximum block radius' (Rotary Settings) should be larger than 0.00 and smaller than the Z-dimension of "
         "the working area (currently "
             + zText + ")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh target for each row, because an accepted OK writes into it.
        MillingMachine target(*edited);
        std::string title = "edited";
        ScriptedMessageRunner messages;
        if (c.code != 0)
            messages.answer(QMessageBox::Ok); // the check's message
        DlgMillingMachineSettings dialog(nullptr, &target, c.newMachine, &title);
        dialog.setLibrary(&context->machineLibrary());
        dialog.show();
        c.edit(dialog);
        pressOk(dialog);
        EXPECT_EQ(dialog.lastCheck(), c.code);
        if (c.code == 0) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // The accepted dialog has closed itself and has no message to compare.
            continue;
        }
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, c.message);
        EXPECT_TRUE(dialog.isVisible());
        dialog.hide();
    }
}

// Both passes make the same edits in the sub-dialogs and differ only in the last button, so any
// difference in the target comes from the outer OK.
TEST_F(DlgMillingMachineTest, SubDialogsReachTheMachineOnlyThroughTheOuterOk)
{
    PostProcessor* post = machine->getPostProcessor();
    ASSERT_NE(post, nullptr);
    for (bool outerOk : {false, true}) {
        SCOPED_TRACE(outerOk ? "outer OK" : "outer Cancel");
        MillingMachine target(*edited);
        std::string title = "edited";
        DlgMillingMachineSettings dialog(nullptr, &target, false, &title);
        dialog.setLibrary(&context->machineLibrary());
        dialog.show();
        // Registered before the click, since the click does not return until the modal dialog is
        // closed. The cast relies on the advanced dialog being the next one to open.
        onNextModal([](QWidget* modal) {
            auto* d = static_cast<DlgMillingMachineAdvancedSettings*>(modal);
            typeInto(d->factorEdit(), 1.25);
            d->stripCurvesBox()->click();
            pressOk(*d);
        });
        dialog.findChild<QPushButton*>("buttonAdvanced")->click();
        onNextModal([](QWidget* modal) {
            auto* d = static_cast<DlgMillingMachineRotarySettings*>(modal);
            // The click toggles, so it is made only if the copied machine does not have the axis
            // yet; otherwise it would switch the axis off.
            if (!d->rotationAxisBox()->isChecked())
                d->rotationAxisBox()->click();
            // 40 lies between 0 and the Z of 100, so the rotary dialog accepts it.
            d->blockRadiusEdit()->setValue(40);
            pressOk(*d);
        });
        dialog.rotaryButton()->click();
        // The sub-dialog's OK has reached the working copy while the outer dialog is still open.
        EXPECT_NEAR(dialog.workingCopy().getMillingTimeCorrectionFactor(), 1.25, kTypedNumberTol);
        dialog.findChild<QDialogButtonBox*>("buttonBox")
            ->button(outerOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
        EXPECT_NEAR(target.getMillingTimeCorrectionFactor(), outerOk ? 1.25 : edited->getMillingTimeCorrectionFactor(),
                    kTypedNumberTol);
        // After Cancel the flag must be whatever the machine had before, which need not be false.
        EXPECT_EQ(target.getHasRotationAxis(), outerOk || edited->getHasRotationAxis());
        if (outerOk) {
            // The block radius is stored as the machine's axis centre level.
            EXPECT_NEAR(target.getAxisCentreLevel(), 40, kTypedNumberTol);
        }
    }
}

// These rows open the rotary dialog directly on the target, so its own OK writes there with no
// outer dialog in between.
TEST_F(DlgMillingMachineTest, RotaryChecksAgainstTheWorkingAreaZ)
{
    struct Case {
        const char* name;
        bool axis;
        double radius;
        bool fifth, manual;
        double distance;
        int code;
    };
    // With Z at 100 the radius must lie strictly between 0 and 100: 0 and 100 fail, 99 passes. The
    // distance may be 0 but not 100, and it is checked for a manual fifth axis only, so the
    // trunnion row passes with the same 100.
    const Case cases[] = {
        {"radius 0", true, 0, false, false, 0, 1},
        {"radius at Z", true, 100, false, false, 0, 1},
        {"radius below Z", true, 99, false, false, 0, 0},
        {"distance 0 is allowed", true, 50, true, true, 0, 0},
        {"distance at Z", true, 50, true, true, 100, 2},
        {"trunnion distance not checked", true, 50, true, false, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MillingMachine target(*edited);
        // The axis flags are set before the dialog is built, because it takes its boxes from the
        // machine. The starting radius of 10 is valid, and differs from every radius in the table.
        target.setRotationAxis(c.axis, 10);
        target.set5thAxis(c.fifth, c.manual, 0);
        ScriptedMessageRunner messages;
        if (c.code != 0)
            messages.answer(QMessageBox::Ok); // the check's message
        DlgMillingMachineRotarySettings dialog(nullptr, &target);
        dialog.show();
        dialog.blockRadiusEdit()->setValue(c.radius);
        dialog.distanceEdit()->setValue(c.distance);
        pressOk(dialog);
        EXPECT_EQ(dialog.lastCheck(), c.code);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.code == 0);
        EXPECT_EQ(messages.requests.size(), c.code == 0 ? 0u : 1u);
        if (c.code == 0) {
            EXPECT_NEAR(target.getAxisCentreLevel(), c.radius, kTypedNumberTol);
        }
        dialog.hide();
    }
    // Without the rotation axis the rest is disabled and the flags that include it read false.
    MillingMachine target(*edited);
    target.setRotationAxis(false, 10);
    // The swap flags are set although the axis is off, to show that the box reads false because of
    // the missing axis and not because the flag was clear.
    target.setRotationAxisSwap(true, true);
    DlgMillingMachineRotarySettings dialog(nullptr, &target);
    EXPECT_FALSE(dialog.blockRadiusEdit()->isEnabled());
    EXPECT_FALSE(dialog.fifthAxisBox()->isEnabled());
    EXPECT_FALSE(dialog.alongYBox()->isChecked());
    EXPECT_FALSE(saveDialogScreenshot(dialog, "drivers_machine_rotary").empty());
}

TEST_F(DlgMillingMachineTest, LaserAndHotWireNeedAConfiguredPostprocessor)
{
    PostProcessor* post = machine->getPostProcessor();
    ASSERT_NE(post, nullptr);
    // The refusals below depend on the postprocessor lacking both setups. If the fixture's
    // postprocessor ever gains one, the test stops here instead of failing at the messages.
    ASSERT_FALSE(post->isLaserConfigured());
    ASSERT_FALSE(post->isHotWireConfigured());
    ScriptedMessageRunner messages;
    MillingMachine target(*edited);
    // Ties the target to the very postprocessor whose settings were just confirmed.
    target.setPostProcessor(post);
    {
        // The braces end this dialog's life before the hot wire dialog opens on the same target.
        DlgMillingMachineLaserSettings laser(nullptr, &target);
        laser.show();
        laser.laserBox()->click();
        EXPECT_FALSE(laser.minimumEdit()->isEnabled());
        EXPECT_EQ(laser.minimumEdit()->text(), "0");
        messages.answer(QMessageBox::Ok);
        pressOk(laser);
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, "The postprocessor is not yet configured for laser usage.");
        // The box is ticked in the dialog, but the refused OK must not have set the flag on the
        // machine.
        EXPECT_FALSE(target.getHasLaser());
        EXPECT_FALSE(saveDialogScreenshot(laser, "drivers_machine_laser").empty());
        laser.laserBox()->click(); // off always passes
        pressOk(laser);
        EXPECT_EQ(laser.result(), QDialog::Accepted);
        EXPECT_EQ(target.getMinimumSpindlespeed(true), 1);
    }
    // The laser message is still recorded, and the checks below expect the hot wire message at
    // index 0.
    messages.requests.clear();
    DlgMillingMachineHotWireSettings hotWire(nullptr, &target);
    hotWire.show();
    hotWire.hotWireBox()->click();
    messages.answer(QMessageBox::Ok);
    pressOk(hotWire);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "The postprocessor is not yet configured for hot wire usage.");
    EXPECT_FALSE(target.getHasHotWire());
    EXPECT_FALSE(saveDialogScreenshot(hotWire, "drivers_machine_hot_wire").empty());

    DlgMillingMachineAdvancedSettings advanced(nullptr, &target);
    advanced.show();
    // A correction factor of 0.99 is refused, whereas the 1.25 in the sub-dialog test is accepted.
    typeInto(advanced.factorEdit(), 0.99);
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    pressOk(advanced);
    EXPECT_NE(advanced.result(), QDialog::Accepted);
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_FALSE(saveDialogScreenshot(advanced, "drivers_machine_advanced").empty());
}

// Adds a machine through the library's own settings dialog, then tries to remove the machine that
// the project uses.
TEST_F(DlgMillingMachineTest, LibraryAddsAMachineFileAndProtectsTheProjectsMachine)
{
    ScriptedMessageRunner messages;
    DlgMillingMachineLibrary dialog(nullptr, &context->machineLibrary(), project.get(), project.get(), nullptr);
    EXPECT_EQ(dialog.inUseTool(), machine);
    dialog.show();
    // Lets the pending show events run before the modal dialog is opened on top.
    QApplication::processEvents();
    // Fills in the settings dialog that the add button opens. It must be in place before that
    // click, and the name and file name have to be unused ones for OK to pass.
    onNextModal([](QWidget* modal) {
        auto* d = static_cast<DlgMillingMachineSettings*>(modal);
        EXPECT_NE(d->postProcessorCombo()->currentTool(), nullptr); // the first postprocessor
        typeInto(d->nameEdit(), "Second Router");
        typeInto(d->fileNameEdit(), "second");
        saveDialogScreenshot(*d, "drivers_machine_settings");
        pressOk(*d);
    });
    dialog.addButton()->click();
    // The library started with the project's machine alone, so the new one makes two. The file
    // title "second" becomes second.mch in the fixture's folder.
    EXPECT_EQ(context->machineLibrary().count(), 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "second.mch"));
    EXPECT_FALSE(saveDialogScreenshot(dialog, "drivers_machine_library").empty());

    // Removal works on the selected row, so the machine in use has to be selected first.
    EXPECT_TRUE(dialog.list()->selectTool(machine));
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    dialog.removeButton()->click();
    ASSERT_EQ(messages.requests.size(), 1u);
    // Only the start of the text is compared, which leaves the wording after it free to change.
    EXPECT_TRUE(messages.requests[0].text.startsWith("It's not possible to remove this item because it is in use"))
        << messages.requests[0].text.toStdString();
    // Still two: the refused removal took nothing out of the library.
    EXPECT_EQ(context->machineLibrary().count(), 2);
}

} // namespace
} // namespace kelvora::test
