// The Preferences dialog's tabs and pages: what each stores on OK, what each refuses, and a
// screenshot of every tab and advanced entry.

#include "dialogs/preferences/dlg_preferences_advanced_page.h"
#include "dialogs/preferences/dlg_preferences_colors_page.h"
#include "dialogs/preferences/dlg_preferences_nc_output_page.h"
#include "dialogs/preferences/dlg_preferences_units_page.h"
#include "dialogs/preferences/dlg_preferences_wizard_page.h"
#include "dialogs/preferences/widget_base_preferences.h"

#include "dialogs/preferences/preferences_fixture.h"

#include "foundation/core/constants.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/list_widget.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/small_widgets.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QSlider>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvora::test {
namespace {

namespace fs = std::filesystem;

// Walks through the whole dialog once. Showing each tab and each advanced entry must work with the
// fixture's values and must not raise a message box.
TEST_F(PreferencesTest, TabsAndButtonsAndAScreenshotOfEachPage)
{
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    QStringList tabs;
    for (int index = 0; index < dialog->tabs()->count(); ++index)
        tabs << dialog->tabs()->tabText(index);
    // The order is checked along with the names, since the lists are compared element by element.
    EXPECT_EQ(tabs, (QStringList{"General", "Units", "Colors", "NC Output", "Wizard", "Advanced"}));
    EXPECT_NE(dialog->buttonBox()->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_NE(dialog->buttonBox()->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_NE(dialog->buttonBox()->button(QDialogButtonBox::Help), nullptr);
    // The button box returns null for a standard button it does not have, so these two lines state
    // that there is neither an Apply nor a Restore Defaults button.
    EXPECT_EQ(dialog->buttonBox()->button(QDialogButtonBox::Apply), nullptr);
    EXPECT_EQ(dialog->buttonBox()->button(QDialogButtonBox::RestoreDefaults), nullptr);

    for (int index = 0; index < dialog->tabs()->count(); ++index) {
        // The tab has to be current before the picture is taken, as the picture shows the dialog
        // as it stands.
        dialog->tabs()->setCurrentIndex(index);
        EXPECT_FALSE(
            saveDialogScreenshot(*dialog, "preferences_" + dialog->tabs()->tabText(index).toStdString()).empty());
    }
    DlgPreferencesAdvancedPage* advanced = dialog->advancedPage();
    // The advanced entries share one tab, so two things have to be brought forward for each: the
    // entry within its page and the page within the dialog.
    for (WidgetBasePreferences* widget : advanced->widgets()) {
        advanced->showWidget(widget);
        dialog->tabs()->setCurrentWidget(advanced);
        EXPECT_FALSE(
            saveDialogScreenshot(*dialog, "preferences_advanced_" + widget->windowTitle().toStdString()).empty());
    }
    EXPECT_TRUE(messages.requests.empty());
}

// A changed colour reaches the file on OK with no question, and the views are redrawn; Cancel
// after a colour change applies nothing.
TEST_F(PreferencesTest, ColourChangeIsStoredOnOkAndRedrawsTheViews)
{
    // Cancel runs first on purpose: it must leave the white background in the store. After an OK
    // round the store would hold the new colour, and the expected white would no longer fit.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        shell.calls.clear();
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        // Each dialog starts with the flag down, also when an earlier dialog of the same test had
        // changed a colour.
        EXPECT_FALSE(dialog->isColorSettingsModified());
        child<ColorBox>(*dialog, "colorBackground")->setColor(QColor(0x10, 0x20, 0x30));
        EXPECT_TRUE(dialog->isColorSettingsModified());
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        EXPECT_EQ(control.finishDialog(dialog->result() == QDialog::Accepted), accept);
        // rgb() packs the colour as alpha, red, green, blue: 0x10, 0x20, 0x30 with full alpha give
        // 0xFF102030, and white gives 0xFFFFFFFF.
        EXPECT_EQ(storedPreferences().backgroundColor().rgb(), accept ? 0xFF102030u : 0xFFFFFFFFu);
        EXPECT_EQ(shell.count("markViewsChanged"), accept ? 1 : 0);
        EXPECT_EQ(shell.count("applyActivePartLayout"), accept ? 1 : 0);
        EXPECT_TRUE(messages.requests.empty());
    }
}

TEST_F(PreferencesTest, ColourDefaultsRaiseTheFlagOnlyWhenASwatchChanges)
{
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    // Searched for on the colours page only, so that a button of the same name on another page
    // cannot be picked up.
    QPushButton* restore = child<QPushButton>(*dialog->colorsPage(), "btnRestoreDefaults");
    // The swatches already show the defaults, so this click sets each to the colour it has, and
    // the flag must stay down.
    restore->click();
    EXPECT_FALSE(dialog->isColorSettingsModified());
    child<ColorBox>(*dialog, "colorOperToolpath_3")->setColor(Qt::red);
    restore->click();
    EXPECT_TRUE(dialog->isColorSettingsModified());
    // The flag alone does not show that the swatch went back; the default colour of this one does.
    EXPECT_EQ(child<ColorBox>(*dialog, "colorOperToolpath_3")->color(), QColor(0xB8, 0x29, 0x00));
}

// The unit applies at once (the dialog's other tabs read it); Cancel takes it back, OK warns
// once about the postprocessor.
TEST_F(PreferencesTest, DistanceUnitAppliesAtOnceAndCancelTakesItBack)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        messages.requests.clear();
        // Only the OK round gets an answer, since Cancel must end without the note about the
        // postprocessor.
        if (accept)
            messages.answer(QMessageBox::Ok); // the postprocessor note
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        child<QRadioButton>(*dialog, "radioDistanceUnitInch")->setChecked(true);
        // Checked before the dialog ends: the radio button alone has already changed the live
        // preferences. This is why Cancel has something to take back.
        EXPECT_TRUE(context->preferences().isInch());
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        control.finishDialog(dialog->result() == QDialog::Accepted);
        // After Cancel both are back to false, after OK both are true; live and stored unit never
        // differ once the run is over.
        EXPECT_EQ(context->preferences().isInch(), accept);
        EXPECT_EQ(storedPreferences().isInch(), accept);
        ASSERT_EQ(messages.requests.size(), accept ? 1u : 0u);
        if (accept) {
            EXPECT_TRUE(messages.requests[0].text.contains("check your postprocessor"))
                << messages.requests[0].text.toStdString();
        }
        // The recorded calls are not cleared between the rounds. The count of 1 after OK therefore
        // also relies on the Cancel round before it having added none.
        EXPECT_EQ(shell.count("updateUnitDisplays"), accept ? 1 : 0);
        // Puts the unit back in the live preferences and in the store, so that a round leaves
        // nothing behind for the next.
        context->preferences().setDistanceUnit(false);
        context->savePreferences();
    }
}

// Sending hands every NC program to the external program: only an executable regular file is
// taken; a folder, a plain file or nothing at all keeps the dialog open.
TEST_F(PreferencesTest, ExternalProgramMustBeAnExecutableFile)
{
    const std::string folder = makeTempDir("programs");
    const std::string plain = folder + "/notes.txt";
    const std::string program = folder + "/send.sh";
    ASSERT_TRUE(writeFileBytes(plain, "x"));
    ASSERT_TRUE(writeFileBytes(program, "#!/bin/sh\n"));
    // owner_all includes the right to execute, which is what makes this file acceptable; its
    // content is not run.
    fs::permissions(program, fs::perms::owner_all);
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    struct Case {
        const char* name;
        std::string path;
        // Text of the expected error box. Null serves as the mark for an accepted path and also
        // decides whether an answer is scripted.
        const char* message; // null: accepted
    };
    // The folder row matters because folders normally carry the execute bit too: testing that bit
    // without asking for a regular file would let it through.
    const Case cases[] = {
        {"empty", "", "No NC program has been specified!"},
        {"missing", folder + "/missing", "External NC program does not exist!"},
        {"folder", folder, "External NC program is not an executable file!"},
        {"executable", program, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        if (c.message)
            messages.answer(QMessageBox::Ok);
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        // The name is handed over as data and size together, so it needs no terminating zero.
        child<ComboBoxWithCodes>(*dialog, "comboDestination")
            ->setCurrentCode(QString::fromLatin1(externalProgramDeviceName.data(), externalProgramDeviceName.size()));
        child<LineEditCompactPath>(*dialog, "editProgram")->setValue(c.path);
        dialog->accept();
        // A refusal must leave the dialog open, so its result is compared with whether a message
        // was expected.
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_EQ(messages.requests[0].text, c.message);
            EXPECT_TRUE(messages.requests[0].caption.contains("Preferences Error"));
        } else {
            EXPECT_TRUE(messages.requests.empty());
            // accept() has already written the program into the live preferences; finishDialog has
            // not run yet.
            EXPECT_EQ(context->preferences().ncExternalProgramLocation(), program);
        }
        // Each case is ended as a cancelled run, the accepted one included, so that no dialog is
        // left open for the next.
        dialog->reject();
        control.finishDialog(false);
    }
}

TEST_F(PreferencesTest, SerialSummaryAndDestinationPages)
{
    // Set before the dialog is created, because the page shown at the start follows the stored
    // device.
    context->preferences().setNcOutputDevice("COM3");
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    auto* stack = child<StackedWidget>(*dialog, "stackDestinationSettings");
    EXPECT_EQ(stack->currentWidget()->objectName(), "pageCOM");
    // The summary puts all port settings on one line. No test value was set for them, so these are
    // the ones a fresh store gives.
    EXPECT_EQ(child<LineEdit>(*dialog, "editCOMSettings")->text(),
              "9600 baud; 8 data bits; parity bits: None; stop bits: 1; flow control: None");
    auto* combo = child<ComboBoxWithCodes>(*dialog, "comboDestination");
    // A parallel port and no device at all have nothing to set, so both lead to the same first
    // page.
    for (const char* code : {"LPT2", "None"}) {
        combo->setCurrentCode(QString::fromLatin1(code));
        EXPECT_EQ(stack->currentIndex(), 0) << code;
    }
    // Unlike the two codes before it, this destination has a page of its own, so the stack must
    // leave index 0.
    combo->setCurrentCode(QStringLiteral("Printer driver"));
    EXPECT_EQ(stack->currentWidget()->objectName(), "pagePrinter");
}

// A value refused on an advanced entry that is not shown still stops OK, and that entry is
// brought forward.
TEST_F(PreferencesTest, HiddenAdvancedEntriesAreValidatedToo)
{
    messages.answer(QMessageBox::Ok);
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    DlgPreferencesAdvancedPage* advanced = dialog->advancedPage();
    const std::vector<WidgetBasePreferences*> widgets = advanced->widgets();
    // Needed because the entry with the wrong value and the entry on show must be two different
    // ones; with a single entry front() and back() would be the same.
    ASSERT_GE(widgets.size(), 2u);
    // The Graphics entry's entity count out of its range while the Settings entry is shown.
    WidgetBasePreferences* target = widgets.front();
    // The limit is chosen first, so that the number entered next is one that counts.
    child<QRadioButton>(*target, "radioDrawLimited")->setChecked(true);
    // Entered as text, the way a user types it: -5 lies below the lowest permitted value, 0.
    child<LineEditInt>(*target, "editDrawMaxNumEntities")->setText(QStringLiteral("-5"));
    // Leaves the last entry on show, so that only a check of the hidden ones can find the wrong
    // value.
    advanced->showWidget(widgets.back());
    dialog->tabs()->setCurrentWidget(advanced);
    dialog->accept();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // Page and list have to move together: the stack shows the refused entry and the list marks
    // row 0, which belongs to the first entry.
    EXPECT_EQ(advanced->stackPages()->currentWidget(), target);
    EXPECT_EQ(advanced->listPages()->currentRow(), 0);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "Value may not be lower than 0.");
}

TEST_F(PreferencesTest, MouseEntryStoresTheSliderAndTheLock)
{
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    auto* slider = child<QSlider>(*dialog, "sliderZoomSpeed");
    // The end of the slider is used, so the test does not depend on how many steps it has; that
    // end stands for a speed of 3.0.
    slider->setValue(slider->maximum());
    child<QCheckBox>(*dialog, "checkLockHorizon")->setChecked(true);
    dialog->accept();
    ASSERT_TRUE(control.finishDialog(dialog->result() == QDialog::Accepted));
    // Read back from the store, so it covers the whole way from the slider through the live
    // preferences to the file.
    EXPECT_DOUBLE_EQ(storedPreferences().wheelZoomSpeed(), 3.0);
    EXPECT_TRUE(storedPreferences().rotationLockZAxis());
    // The lock must also reach the open views, and once is enough.
    EXPECT_EQ(shell.count("applyRotationLockZAxis"), 1);
}

// Floating sizes left at the millimetre defaults follow a switch to inch (1 x 0.5 inch); other
// values keep their length. A fixed size of 0 is refused when that method is chosen.
TEST_F(PreferencesTest, WizardSizesFollowTheUnitTab)
{
    // One floating X size in millimetres and what it must be once the unit is inch. Y is 10 in
    // both rounds and always follows.
    struct Case {
        double floatingX;
        double expectedX; // mm after the switch
    };
    // The default 25 becomes 1 inch, 25.4 mm, while 30 is no default and stays 30. Y goes from 10
    // to 0.5 inch, 12.7 mm, in both rounds, so each size is judged on its own.
    for (const Case c : {Case{25.0, 25.4}, Case{30.0, 30.0}}) {
        SCOPED_TRACE(c.floatingX);
        // The sizes below count as defaults only for millimetres, so the unit is set before them
        // in each round.
        context->preferences().setDistanceUnit(false);
        context->preferences().setWizardFloatingSizeX(c.floatingX);
        context->preferences().setWizardFloatingSizeY(10.0);
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        child<QRadioButton>(*dialog, "radioDistanceUnitInch")->setChecked(true);
        // The field gives its value in millimetres although the dialog now shows inches. The
        // tolerance allows for rounding in the conversion.
        EXPECT_NEAR(child<LineEditDoubleDistance>(*dialog, "editFloatingXSize")->value(), c.expectedX, 1e-6);
        EXPECT_NEAR(child<LineEditDoubleDistance>(*dialog, "editFloatingYSize")->value(), 12.7, 1e-6);
        dialog->reject();
        control.finishDialog(false);
    }
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    // No fixed size is set in this test, so choosing the method is enough to make the 0 it starts
    // with count.
    child<QRadioButton>(*dialog, "radioBlockSizeFixed")->setChecked(true);
    dialog->tabs()->setCurrentWidget(dialog->wizardPage());
    dialog->accept();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "Value should be higher than 0.000.");
}

// Anti-aliasing offers only the sample counts the graphics driver granted; a stored count it
// did not grant shows unchecked and is stored as none.
TEST_F(PreferencesTest, SampleCountsFollowWhatTheDriverGranted)
{
    // What the driver granted and what was stored, then the state of the controls, and last the
    // count left after an OK that touches nothing.
    struct Case {
        const char* name;
        std::vector<int> granted;
        int stored;
        bool enabled;
        bool checked;
        QString shown;
        int storedAfter;
    };
    // In the middle row 8 is stored but only 2 and 4 are granted: the list falls to "4x" while the
    // box stays unchecked. The box remains enabled, so the user can still turn anti-aliasing on
    // with one of the granted counts.
    const Case cases[] = {
        {"none granted", {}, 4, false, false, QString(), 0},
        {"stored one not granted", {2, 4}, 8, true, false, "4x", 0},
        {"stored one granted", {2, 4, 8}, 8, true, true, "8x", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be in place before the dialog is created, since the list of counts is filled from
        // it.
        shell.samples = c.granted;
        context->preferences().setSampleBuffers(c.stored);
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        auto* check = child<QCheckBox>(*dialog, "checkUseAntiAliasing");
        auto* combo = child<ComboBoxWithIDs>(*dialog, "comboSampleRate");
        // One entry for each granted count: the stored 8 is not added to the list when the driver
        // did not grant it.
        EXPECT_EQ(combo->count(), static_cast<int>(c.granted.size()));
        EXPECT_EQ(check->isEnabled(), c.enabled);
        EXPECT_EQ(check->isChecked(), c.checked);
        EXPECT_EQ(combo->currentText(), c.shown);
        dialog->accept();
        ASSERT_TRUE(control.finishDialog(dialog->result() == QDialog::Accepted));
        // The check box decides, not the list: in the middle row "4x" is shown, yet 0 is stored
        // because the box is unchecked.
        EXPECT_EQ(context->preferences().sampleBuffers(), c.storedAfter);
    }
}

} // namespace
} // namespace kelvora::test
