// The 3D-mouse entry of the Advanced tab: when it is listed, how pressed device buttons find
// their rows, what "Use Kelvora Defaults" restores, and what OK stores.

#include "dialogs/preferences/dlg_preferences_advanced_page.h"
#include "dialogs/preferences/widget_base_preferences.h"
#include "dialogs/preferences/widget_preferences_advanced_space_mouse.h"

#include "dialogs/preferences/preferences_fixture.h"

#include "foundation/settings/user_settings.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCheckBox>
#include <QDialog>
#include <QSlider>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// Each test sets the developer switch, creates a preferences dialog, looks up the 3D-mouse entry
// with entryOf and works on it directly. A test ends a dialog through finishDialog, passing false
// to discard the edits or the accepted result to store them. The entry's table is turned into a
// map by rows, so that it can be compared with kDefaultButtons. The switch is written outside the
// dialog and outlasts it, which is why TearDown turns it off again.
class SpaceMousePreferences : public PreferencesTest {
protected:
    void TearDown() override
    {
        showEntry(false);
        PreferencesTest::TearDown();
    }
    static void showEntry(bool on)
    {
        // This object is gone when the function returns, while the value must still be found by a
        // dialog created later; call this before createDialog.
        DebugSettings debug;
        debug.setValue(QStringLiteral("ShowSpaceMousePreferences"), on);
    }
    static WidgetPreferencesAdvancedSpaceMouse* entryOf(DlgPreferences& dialog)
    {
        // The page hands out base pointers, so the entry is recognised by its dynamic type. Null
        // means that it is not listed.
        for (WidgetBasePreferences* widget : dialog.advancedPage()->widgets())
            if (auto* found = dynamic_cast<WidgetPreferencesAdvancedSpaceMouse*>(widget))
                return found;
        return nullptr;
    }
    static std::map<int, int> rows(const WidgetPreferencesAdvancedSpaceMouse& entry)
    {
        std::map<int, int> out;
        // Keying by button drops the row order, and emplace keeps the first of two rows with the
        // same button. A duplicate row is therefore invisible here and needs a check of rowCount.
        for (int row = 0; row < entry.rowCount(); ++row)
            out.emplace(entry.buttonOfRow(row), entry.functionOfRow(row));
        return out;
    }
};

// The table of the default buttons, as the product defines it.
const std::map<int, int> kDefaultButtons{{1, 17}, {2, 12}, {3, 5},  {4, 9},   {5, 7},   {6, 4},
                                         {7, 6},  {8, 8},  {9, 15}, {10, 16}, {11, 10}, {12, 11}};

TEST_F(SpaceMousePreferences, ListedOnlyWithADeviceOrTheDeveloperSwitch)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        showEntry(on);
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        QStringList titles;
        std::vector<int> ids;
        for (WidgetBasePreferences* widget : dialog->advancedPage()->widgets()) {
            titles << widget->windowTitle();
            ids.push_back(widget->id());
        }
        if (on) {
            EXPECT_EQ(titles, (QStringList{"Graphics", "User Interface", "Mouse", "SpaceMouse", "Settings"}));
            // Identifiers follow the list positions: the entry takes 3 and moves Settings from 3
            // to 4.
            EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));
            DlgPreferencesAdvancedPage* advanced = dialog->advancedPage();
            advanced->showWidget(entryOf(*dialog));
            dialog->tabs()->setCurrentWidget(advanced);
            EXPECT_FALSE(saveDialogScreenshot(*dialog, "preferences_advanced_SpaceMouse").empty());
        } else {
            EXPECT_EQ(titles, (QStringList{"Graphics", "User Interface", "Mouse", "Settings"}));
            EXPECT_EQ(ids.back(), 3);
        }
        control.finishDialog(false);
    }
}

TEST_F(SpaceMousePreferences, PressedButtonsFindTheirRowsAndOkStoresThem)
{
    showEntry(true);
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    WidgetPreferencesAdvancedSpaceMouse* entry = entryOf(*dialog);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(rows(*entry), kDefaultButtons);

    // Another tab is current: the press changes nothing.
    dialog->tabs()->setCurrentIndex(0);
    // Button 15 is not among the defaults, so a row for it could only come from this press.
    entry->onSpaceMouseButtonPressed(15);
    EXPECT_EQ(entry->rowOfButton(15), -1);

    dialog->tabs()->setCurrentWidget(dialog->advancedPage());
    entry->onSpaceMouseButtonPressed(15);
    // The twelve default rows fill 0 to 11, so the new button gets row 12, starting with function
    // 0.
    ASSERT_EQ(entry->rowOfButton(15), 12);
    EXPECT_EQ(entry->functionOfRow(12), 0);
    // Button 3 already has a row: the count stays at 12 + 1 = 13, the mark moves there from button
    // 15, and a second press does not switch it off.
    entry->onSpaceMouseButtonPressed(3);
    entry->onSpaceMouseButtonPressed(3);
    EXPECT_EQ(entry->rowCount(), 13);
    for (int row = 0; row < entry->rowCount(); ++row)
        EXPECT_EQ(entry->isRowMarked(row), entry->buttonOfRow(row) == 3) << row;

    dialog->accept();
    ASSERT_TRUE(control.finishDialog(dialog->result() == QDialog::Accepted));
    std::map<int, int> expected = kDefaultButtons;
    // A button without a chosen function is stored as 0 and not left out.
    expected[15] = 0;
    EXPECT_EQ(storedPreferences().spaceMouseButtons(), expected);
}

// The defaults put back buttons 1 to 12, both motions and the middle speed; an extra row keeps
// its function. The slider's ends and middle store 0.1, 10 and 1.
TEST_F(SpaceMousePreferences, DefaultsAndSpeedEnds)
{
    showEntry(true);
    Preferences& live = context->preferences();
    // Each value differs from what the defaults give: panning off, speed 4 instead of 1, button 1
    // on function 3 instead of 17. Button 15 lies outside the default table.
    live.setUsePanning(false);
    live.setSpaceMouseSpeed(4.0);
    live.setSpaceMouseButtons({{1, 3}, {15, 13}});
    context->savePreferences();
    {
        PreferencesControl control(live, shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        WidgetPreferencesAdvancedSpaceMouse* entry = entryOf(*dialog);
        ASSERT_NE(entry, nullptr);
        entry->onRestoreDefaults();
        std::map<int, int> expected = kDefaultButtons;
        // Button 1 returns from 3 to 17, buttons 2 to 12 gain their rows, and button 15 keeps 13.
        expected[15] = 13;
        EXPECT_EQ(rows(*entry), expected);
        EXPECT_TRUE(entry->findChild<QCheckBox*>("checkPan")->isChecked());
        EXPECT_EQ(entry->findChild<QSlider*>("sliderSpeed")->value(), 0);
        // Nothing reaches the preferences before OK.
        EXPECT_FALSE(live.usePanning());
        control.finishDialog(false);
    }
    // The three points fit a speed of 10^(position / 50); a linear scale would put 5.05 in the
    // middle.
    const struct {
        const char* end;
        int position;
        double speed;
    } ends[] = {{"left", -50, 0.1}, {"middle", 0, 1.0}, {"right", 50, 10.0}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.end);
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        entryOf(*dialog)->findChild<QSlider*>("sliderSpeed")->setValue(end.position);
        dialog->accept();
        ASSERT_TRUE(control.finishDialog(dialog->result() == QDialog::Accepted));
        EXPECT_DOUBLE_EQ(storedPreferences().spaceMouseSpeed(), end.speed);
    }
}

} // namespace
} // namespace kelvora::test
