// The dialogs of the NC output, built offscreen with a screenshot each: the machine check, the
// serial port settings (stored only on OK), the machining time figures in the user's units,
// the NC code editor and the program number with its range.

#include "dialogs/ncoutput/dlg_check_machine.h"
#include "dialogs/ncoutput/dlg_com_port_settings.h"
#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/ncoutput/dlg_nc_code.h"
#include "dialogs/ncoutput/dlg_nc_prog_number.h"

#include "dialogs/ncoutput/dialog_fixture.h"

#include "foundation/settings/settings.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/fake_app_shell.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/nc_code_text_edit.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "support/modal_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

TEST(DlgCheckMachine, AsksWithTheBuiltInPictureAndASendButton)
{
    DlgCheckMachine dialog;
    EXPECT_EQ(dialog.windowTitle(), "Machine Check");
    EXPECT_EQ(dialog.buttonBox()->button(QDialogButtonBox::Ok)->text(), "Send");
    EXPECT_FALSE(dialog.imageLabel()->pixmap().isNull());
    EXPECT_EQ(dialog.findChild<QLabel*>("textCheckReady")->text(),
              "Make sure your machine is ready to receive the toolpaths");
    EXPECT_FALSE(saveDialogScreenshot(dialog, "ncoutput_check_machine").empty());
}

// The application hands the user's machine picture down through its shell; without a shell, or
// without a picture, the dialog keeps its built-in one.
TEST(DlgCheckMachine, ShowsTheUsersMachinePictureFromTheShell)
{
    // Overrides just the picture; everything else the dialog may ask of the shell is left to
    // FakeAppShell.
    class PictureShell final : public test::FakeAppShell {
    public:
        QPixmap picture;
        QPixmap machinePicture() const override { return picture; }
    };
    QPixmap wide(200, 100);
    wide.fill(Qt::red);
    struct Case {
        const char* name;
        bool installed;
        QPixmap picture;
        // A default QSize is -1 by -1, so isEmpty() is true for it and can mark the built-in
        // cases. The 200 x 100 picture has to come out as 54 x 27, both sides scaled by 0.27,
        // which keeps the 2:1 proportion.
        QSize shown; // empty: the built-in picture, scaled by the label
    };
    const Case cases[] = {
        {"no shell", false, QPixmap(), QSize()},
        {"shell without a picture", true, QPixmap(), QSize()},
        {"wide picture kept in proportion", true, wide, QSize(54, 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureShell shell;
        shell.picture = c.picture;
        // The shell is installed only while the dialog is constructed, so the picture has to be
        // fetched in the constructor. Putting the previous shell back straight away also keeps the
        // global pointer from outliving the loop's local shell.
        IAppShell* previous = setAppShell(c.installed ? &shell : nullptr);
        DlgCheckMachine dialog;
        setAppShell(previous);
        // The built-in picture relies on the label to stretch it, while a user's picture arrives
        // already sized. Scaled contents on the latter would distort it to the label's shape.
        EXPECT_EQ(dialog.imageLabel()->hasScaledContents(), c.shown.isEmpty());
        EXPECT_FALSE(dialog.imageLabel()->pixmap().isNull());
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(dialog.imageLabel()->pixmap().size(), c.shown);
            // The pixel at the middle of the 54 x 27 result is red only if the shell's picture is
            // shown; the size alone would not tell whose picture it is.
            EXPECT_EQ(dialog.imageLabel()->pixmap().toImage().pixelColor(27, 13), QColor(Qt::red));
        }
    }
}

TEST(DlgComPortSettings, RecordChangesOnlyOnOk)
{
    const SerialPortSettings edited{115200, 2, 7, 2, 2};
    // A value-initialized record is the reference for the Restore Defaults button, so the dialog's
    // defaults and the struct's own have to agree.
    const SerialPortSettings defaults{};
    SerialPortSettings unlisted = edited;
    unlisted.baudRate = 12345;
    struct Case {
        const char* name;
        SerialPortSettings record;
        bool restoreDefaults;
        bool ok;
        SerialPortSettings expected;
    };
    const Case cases[] = {
        {"OK keeps what is shown", edited, false, true, edited},
        {"defaults then Cancel", edited, true, false, edited},
        {"defaults then OK", edited, true, true, defaults},
        // A box without an entry must not write a value the port cannot take.
        {"unlisted baud rate kept", unlisted, false, true, unlisted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, because the dialog writes through the pointer it is
        // given. The copy is declared before the dialog and therefore outlives it.
        SerialPortSettings record = c.record;
        DlgComPortSettings dialog(nullptr, &record);
        EXPECT_EQ(dialog.comboBitsPerSec()->count(), 15);
        // A combo box without a selection reports index -1. That must happen for 12345, which is
        // not among the 15 entries, and for no other rate used here.
        EXPECT_EQ(dialog.comboBitsPerSec()->currentIndex() < 0, record.baudRate == 12345);
        // Restore Defaults changes only what the boxes show. With Cancel after it the record must
        // still equal the edited values; only OK carries the defaults into it.
        if (c.restoreDefaults)
            dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->click();
        if (c.ok)
            dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
        else
            dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(record, c.expected);
    }
    SerialPortSettings record = edited;
    DlgComPortSettings dialog(nullptr, &record);
    EXPECT_EQ(dialog.comboParity()->currentText(), "Even");
    EXPECT_EQ(dialog.comboFlowControl()->currentText(), "Xon / Xoff");
    EXPECT_FALSE(saveDialogScreenshot(dialog, "ncoutput_com_port_settings").empty());
}

TEST(DlgMillingTime, FiguresInTheUsersUnitsAndTheFlagKeptAtOnce)
{
    struct Case {
        bool inch;
        std::int64_t length;
        std::int64_t theoretical;
        std::int64_t estimated;
        const char* lengthText;
        const char* theoreticalText;
        const char* estimatedText;
    };
    // Times are cut down to whole minutes once they reach an hour: 4325 s is 1 h 12 min 5 s and
    // shows 12 minutes, 7199 s shows 59. Below an hour the seconds appear. Lengths come in
    // millimetres and are rounded to whole inches, so 100 / 25.4 = 3.94 gives 4. In the last row
    // 3080000000 s is 855555 h with 2000 s left, which is 33 minutes.
    const Case cases[] = {
        {true, 100, 3600, 4325, "4 inch", "1 hours and 0 minutes", "1 hours and 12 minutes"},
        {true, 254, 59, 61, "10 inch", "59 seconds", "1 minutes and 1 seconds"},
        {false, 1234, 0, 7199, "1234 mm", "0 seconds", "1 hours and 59 minutes"},
        // Past 32 bits: still hours, never negative.
        {false, 30'800'000'000LL, 3'080'000'000LL, 4'620'000'000LL, "30800000000 mm", "855555 hours and 33 minutes",
         "1283333 hours and 20 minutes"},
    };
    DialogProject fixture;
    // The factor is only quoted in the label, with two decimals, and not applied to the figures:
    // 59 s with an estimate of 61 s must show 1 minute and 1 second, where 59 x 1.2 would give
    // about 71 s.
    fixture.drivers.setTimeCorrection(1.2);
    ScopedPreferences prefs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengthText);
        // The unit is set before the dialog is built, since the labels are read right after
        // construction.
        prefs.preferences.setDistanceUnit(c.inch);
        DlgMillingTime dialog(fixture.project->part(0), 3, c.length, c.theoretical, c.estimated);
        EXPECT_EQ(dialog.valueLabel("numberOfOperations")->text(), "3");
        EXPECT_EQ(dialog.valueLabel("totalLengthToolpath")->text(), c.lengthText);
        EXPECT_EQ(dialog.valueLabel("theoreticalTime")->text(), c.theoreticalText);
        EXPECT_EQ(dialog.valueLabel("estimatedTime")->text(), c.estimatedText);
        EXPECT_TRUE(dialog.valueLabel("labelEstimatedTime")->text().contains("correction factor is 1.20,"));
    }
    Messenger::writeAlwaysShowFlag("ShowMachiningTimeOnCalculate", true);
    DlgMillingTime dialog(fixture.project->part(0), 2, 100, 60, 72);
    EXPECT_TRUE(dialog.alwaysShowCheckBox()->isChecked());
    EXPECT_FALSE(saveDialogScreenshot(dialog, "ncoutput_milling_time").empty());
    // The click alone has to store the flag. Rejecting afterwards shows that closing without OK
    // does not take the change back.
    dialog.alwaysShowCheckBox()->click();
    dialog.reject();
    EXPECT_FALSE(Messenger::readAlwaysShowFlag("ShowMachiningTimeOnCalculate"));
    // The flag lives outside the dialog, so it is left switched on for whatever runs next.
    Messenger::writeAlwaysShowFlag("ShowMachiningTimeOnCalculate", true);
}

TEST(DlgNCCode, LinesSplitAtTheLineMarkerAndTheExampleToggles)
{
    struct Case {
        std::string commands;
        std::vector<std::string> lines;
    };
    // Empty text gives no lines at all, not one empty line. A marker at the very end gives a last
    // empty line, which keeps the trailing {N} when the lines are joined again. Other placeholders
    // such as {ZFREE} pass through the split untouched.
    const Case cases[] = {
        {"", {}},
        {"M08", {"M08"}},
        {"G0 Z{ZFREE}{N}M03 S{SPINDLESPEED}{N}", {"G0 Z{ZFREE}", "M03 S{SPINDLESPEED}", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        EXPECT_EQ(splitNcCommandLines(c.commands), c.lines);
        // The dialog also has to open without an operation, and to give back the exact text it was
        // opened with.
        DlgNCCode dialog(c.commands, nullptr, 20.0, 12000);
        EXPECT_EQ(dialog.commands(), c.commands);
    }
    DialogProject fixture;
    const std::string commands = "G0 Z5{N}M03 S{SPINDLESPEED}";
    DlgNCCode dialog(commands, fixture.op(0, 0), 20.0, 12000);
    // The button's own caption is kept to check that hiding the example restores it.
    const QString own = dialog.exampleButton()->text();
    dialog.exampleButton()->click();
    EXPECT_TRUE(dialog.editor()->isExampleShown());
    EXPECT_TRUE(dialog.editor()->toPlainText().contains("S12000")) << dialog.editor()->toPlainText().toStdString();
    EXPECT_EQ(dialog.exampleButton()->text(), "Hide example");
    EXPECT_FALSE(saveDialogScreenshot(dialog, "ncoutput_nc_code_example").empty());
    dialog.exampleButton()->click();
    EXPECT_FALSE(dialog.editor()->isExampleShown());
    EXPECT_EQ(dialog.exampleButton()->text(), own);
    // The example replaces {SPINDLESPEED} with 12000 in the editor. The commands must still hold
    // the placeholder afterwards, or the resolved number would be stored in its place.
    EXPECT_EQ(dialog.commands(), commands);
}

TEST(DlgNCCode, EditCommandTextTakesOnlyAChangedAcceptedText)
{
    struct Case {
        const char* name;
        std::vector<std::string> typed; // empty: left as it is
        bool accept;
        bool changed;
        std::string value;
    };
    const Case cases[] = {
        {"accepted unchanged", {}, true, false, "M08{N}M09"},
        {"cancelled edit", {"M07"}, false, false, "M08{N}M09"},
        {"accepted edit", {"M07", "G4 P1"}, true, true, "M07{N}G4 P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineEditStdString edit;
        edit.setValue("M08{N}M09");
        // Qt emits textEdited for typing, not for text set by code. The count stays 0 even for an
        // accepted edit, so a caller learns of the change from the return value and not from this
        // signal.
        QSignalSpy edited(&edit, &QLineEdit::textEdited);
        // The answer is prepared before the call, because editCommandText returns only after its
        // dialog has closed.
        test::ModalWait<DlgNCCode> wait([&](DlgNCCode& modal) {
            DlgNCCode* dialog = &modal;
            if (!c.typed.empty())
                dialog->editor()->setLines(c.typed);
            if (c.accept)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(DlgNCCode::editCommandText(edit, nullptr, 20.0, 12000, nullptr), c.changed);
        EXPECT_EQ(edit.value(), c.value);
        EXPECT_EQ(edited.count(), 0);
    }
}

class DlgNcProgNumberTest : public ::testing::Test {
protected:
    DlgNcProgNumberTest()
    {
        // The group stays open for the whole test, so the keys below and in the tests are relative
        // to it. Both keys are removed first because stored values would otherwise replace the
        // defaults the dialog is expected to show.
        store.beginGroup("Settings");
        store.remove("NCNextProgNumber");
        store.remove("NCProgNrNumDigits");
    }
    Settings store;
    ScriptedMessageRunner runner;
};

TEST_F(DlgNcProgNumberTest, NumberMustFitItsPositionsAndOnlyOkStores)
{
    struct Case {
        const char* name;
        const char* number;
        int digits;
        bool ok;
        bool refused;     // OK fails with the range message
        int storedNumber; // -1: nothing stored
        int storedDigits;
    };
    // The number has to lie between 1 and the largest one with the given count of digits: two
    // positions allow up to 99 and refuse 150, three allow up to 999. Nine positions end at
    // 999999999, which still fits a 32-bit int. Empty text is refused like zero.
    const Case cases[] = {
        {"defaults accepted", "1", 4, true, false, 1, 4},
        {"150 in two positions", "150", 2, true, true, -1, 0},
        {"150 in three positions", "150", 3, true, false, 150, 3},
        {"largest of nine positions", "999999999", 9, true, false, 999999999, 9},
        {"zero", "0", 4, true, true, -1, 0},
        {"empty", "", 4, true, true, -1, 0},
        {"cancel after edits", "42", 5, false, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.remove("NCNextProgNumber");
        store.remove("NCProgNrNumDigits");
        // The runner is shared by all cases, so requests of an earlier one must not count here.
        runner.requests.clear();
        if (c.refused)
            runner.answer(QMessageBox::Ok);
        DlgNcProgNumber dialog(nullptr, &store);
        EXPECT_EQ(dialog.numberEdit()->text(), "1");
        EXPECT_EQ(dialog.digitsSpin()->value(), 4);
        dialog.digitsSpin()->setValue(c.digits);
        dialog.numberEdit()->setText(c.number);
        if (c.ok)
            dialog.accept();
        else
            dialog.reject();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.ok && !c.refused);
        if (c.refused) {
            // An assertion that ends the test, since the next line reads the first request.
            ASSERT_EQ(runner.requests.size(), 1u);
            EXPECT_TRUE(runner.requests[0].text.contains("New file number")) << runner.requests[0].text.toStdString();
        } else {
            EXPECT_TRUE(runner.requests.empty());
        }
        // The fallback of -1 lies outside the valid range and so can only mean that the key is
        // absent.
        EXPECT_EQ(store.getInt("NCNextProgNumber", -1), c.storedNumber);
        if (c.storedNumber >= 0) {
            EXPECT_EQ(store.getInt("NCProgNrNumDigits", 0), c.storedDigits);
        }
    }
}

TEST_F(DlgNcProgNumberTest, ShowsTheStoredNumberAndRaisingThePositionsLetsItPass)
{
    // A stored pair that does not fit together is loaded as it is; the range is checked on accept,
    // not on opening.
    store.setInt("NCNextProgNumber", 150);
    store.setInt("NCProgNrNumDigits", 2);
    DlgNcProgNumber dialog(nullptr, &store);
    EXPECT_EQ(dialog.numberEdit()->text(), "150");
    EXPECT_EQ(dialog.digitsSpin()->value(), 2);
    EXPECT_FALSE(saveDialogScreenshot(dialog, "ncoutput_prog_number").empty());
    runner.answer(QMessageBox::Ok);
    dialog.accept();
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "New file number should be between 1 and 99.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The refused dialog stays usable: with three positions the limit rises from 99 to 999, and
    // the same 150 passes without a second message.
    dialog.digitsSpin()->setValue(3);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(store.getInt("NCProgNrNumDigits", 0), 3);
}

} // namespace
} // namespace kelvora::test
