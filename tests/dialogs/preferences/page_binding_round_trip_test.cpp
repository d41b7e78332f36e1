// Every widget of the Preferences dialog's pages and advanced entries that holds a value is
// bound, and what a user changes in them reaches the stored preferences with OK and shows
// again in a dialog opened next; a dialog confirmed unchanged stores back what it loaded.

#include "dialogs/preferences/dlg_preferences_advanced_page.h"
#include "dialogs/preferences/dlg_preferences_colors_page.h"
#include "dialogs/preferences/dlg_preferences_general_page.h"
#include "dialogs/preferences/dlg_preferences_nc_output_page.h"
#include "dialogs/preferences/dlg_preferences_units_page.h"
#include "dialogs/preferences/dlg_preferences_wizard_page.h"
#include "dialogs/preferences/widget_base_preferences.h"

#include "dialogs/preferences/preferences_fixture.h"
#include "support/bound_widgets.h"
#include "support/page_round_trip.h"

#include "foundation/core/constants.h"
#include "foundation/core/enum_codes.h"
#include "foundation/preferences/preferences.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/sliders.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

// One part of the dialog a user edits at a time: a tab, or one entry of the Advanced tab.
struct Section {
    QString name;
    DlgPreferencesPropertyPage* page;
    QWidget* root; // the page, or the advanced entry
    std::function<void()> show;
};

std::vector<Section> sections(DlgPreferences& dialog)
{
    std::vector<Section> list;
    for (DlgPreferencesPropertyPage* page : std::initializer_list<DlgPreferencesPropertyPage*>{
             dialog.generalPage(), dialog.unitsPage(), dialog.colorsPage(), dialog.ncOutputPage(), dialog.wizardPage()})
        list.push_back({page->objectName(), page, page, [&dialog, page] { dialog.setCurrentPage(page); }});
    DlgPreferencesAdvancedPage* advanced = dialog.advancedPage();
    for (WidgetBasePreferences* widget : advanced->widgets())
        list.push_back({widget->objectName(), advanced, widget, [&dialog, advanced, widget] {
                            dialog.setCurrentPage(advanced);
                            advanced->showWidget(widget);
                        }});
    return list;
}

// What a widget holds: a number edit's number, whatever digits it shows, else its text.
QString valueOf(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const LineEditDouble*>(w))
        return QString::number(edit->value(), 'g', 12);
    return shownValue(w);
}

// One changed widget: its section, its place among the section's editable widgets and what
// it held after the edits.
struct Changed {
    QString section;
    std::size_t index;
    QString name;
    QString value;
};

using F = FieldOf<Preferences>;

// A factor slider's position: halfRange steps for each power of base.
QString sliderPosition(double factor, double base, int halfRange)
{
    return QString::number(std::lround(halfRange * std::log(factor) / std::log(base)));
}

// The stored preference each changed widget must reach, written as the widget shows it.
FieldsReached<Preferences> preferenceFields()
{
    const std::map<int, QString> lengths = {{0, "mm"}, {1, "cm"}, {2, "m"}, {3, "inch"}, {4, "feet"}};
    const std::map<int, QString> times = {{0, "sec"}, {1, "min"}, {2, "hr"}, {3, "ms"}};
    return {
        {"checkUseLastDataFolder", F::check(&Preferences::rememberLastDirectory)},
        {"checkUpdatesOnExit", F::check(&Preferences::checkForUpdatesOnExit)},
        {"radioDistanceUnitMM", F::choice(&Preferences::distanceUnitIndex, 0)},
        {"radioDistanceUnitInch", F::choice(&Preferences::distanceUnitIndex, 1)},
        {"checkFeedrateUnitsFromPostProc", F::check(&Preferences::feedrateUsePostProc)},
        {"comboUnitsDistance", [lengths](const Preferences& p) { return lengths.at(enumCode(p.feedrateDistUnit())); }},
        {"comboUnitsTime", [times](const Preferences& p) { return times.at(enumCode(p.feedrateTimeUnit())); }},
        {"checkUseDataPathForOutput", F::check(&Preferences::useDataDirForNc)},
        {"comboDestination", [](const Preferences& p) { return QString::fromStdString(p.ncOutputDevice()); }},
        {"radioBlockSizeFloating", F::choice(&Preferences::wizardBlockSizeMethod, 0)},
        {"radioBlockSizeFixed", F::choice(&Preferences::wizardBlockSizeMethod, 1)},
        {"editFixedXSize", F::number(&Preferences::wizardFixedSizeX)},
        {"editFixedYSize", F::number(&Preferences::wizardFixedSizeY)},
        {"editFloatingXSize", F::number(&Preferences::wizardFloatingSizeX)},
        {"editFloatingYSize", F::number(&Preferences::wizardFloatingSizeY)},
        {"radioDrawUnlimited", [](const Preferences& p) { return fieldCheck(!p.quickDynamicDrawing()); }},
        {"radioDrawLimited", F::check(&Preferences::quickDynamicDrawing)},
        {"editDrawMaxNumEntities", F::number(&Preferences::dynamicDrawingValue)},
        {"checkUseBuffering", F::check(&Preferences::simulationDrawMode)},
        {"sliderExtraScaling", [](const Preferences& p) { return sliderPosition(p.extraScaleFactor(), 2.0, 200); }},
        {"sliderZoomSpeed", [](const Preferences& p) { return sliderPosition(p.wheelZoomSpeed(), 3.0, 50); }},
        {"checkReverseZoomDirection", F::check(&Preferences::isZoomingDirectionReversed)},
        {"checkLockHorizon", F::check(&Preferences::rotationLockZAxis)},
    };
}

class PreferencesRoundTripTest : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        const std::string programs = makeTempDir("round_trip_programs");
        const std::string program = programs + "/send.sh";
        ASSERT_TRUE(writeFileBytes(program, "#!/bin/sh\n"));
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // The path edits are read-only, chosen by their browse buttons: the program an external
        // destination needs is there already.
        context->preferences().setNcExternalProgramLocation(program);
        // A destination that needs no printer, which the machine may not have.
        // The scale slider rounds a one-tick move away.
        typed = {{"comboDestination", std::string(externalProgramDeviceName)}, {"sliderExtraScaling", "1.5"}};
        // Sizes apart, so that edits bound the wrong way round show.
        context->preferences().setWizardFixedSizeX(30.0);
        context->preferences().setWizardFixedSizeY(20.0);
    }

    // Changes every section's widgets in a dialog and presses OK.
    std::vector<Changed> changeEverySection()
    {
        PreferencesControl control(context->preferences(), shell);
        DlgPreferences* dialog = control.createDialog(nullptr);
        dialog->show();
        std::vector<Changed> changed;
        for (const Section& s : sections(*dialog)) {
            s.show();
            const std::vector<QWidget*> widgets = editableWidgets(s.root);
            std::vector<QWidget*> walked;
            std::vector<QWidget*> typedHere;
            for (QWidget* w : widgets) {
                const auto found = typed.find(w->objectName().toStdString());
                if (found == typed.end()) {
                    walked.push_back(w);
                } else if (w->isEnabled()) {
                    const QString text = QString::fromStdString(found->second);
                    if (auto* combo = qobject_cast<ComboBoxWithCodes*>(w))
                        combo->setCurrentCode(text);
                    else if (auto* slider = qobject_cast<PowerSlider*>(w))
                        slider->setValue(text.toDouble());
                    typedHere.push_back(w);
                }
            }
            const std::map<QWidget*, QString> shown = PageEditor(walked).changeAll();
            EXPECT_EQ(dialog->currentPage(), s.page) << s.name.toStdString();
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (shown.count(widgets[i])
                    || std::find(typedHere.begin(), typedHere.end(), widgets[i]) != typedHere.end())
                    changed.push_back({s.name, i, widgets[i]->objectName(), valueOf(widgets[i])});
        }
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted)
            << (messages.requests.empty() ? QString() : messages.requests.back().text).toStdString();
        EXPECT_TRUE(control.finishDialog(dialog->result() == QDialog::Accepted));
        return changed;
    }

    std::map<std::string, std::string> typed;
};

TEST_F(PreferencesRoundTripTest, EveryEditableWidgetIsBound)
{
    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    for (const Section& s : sections(*dialog)) {
        SCOPED_TRACE(s.name.toStdString());
        const auto bound = [&s](const QObject* o) { return s.page->bindsWidget(o); };
        for (QWidget* w : editableWidgets(s.root))
            EXPECT_TRUE(isBoundWidget(s.root, w, bound))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    dialog->reject();
    control.finishDialog(false);
}

// The boxes seen, one for each text part given, in any order.
void expectBoxesSaying(const std::vector<MessageBoxRequest>& requests, const std::vector<QString>& parts)
{
    EXPECT_EQ(requests.size(), parts.size());
    for (const QString& part : parts)
        EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                                [&](const MessageBoxRequest& r) { return r.text.contains(part); }),
                  1)
            << part.toStdString();
}
// A walk over every section switches the unit, which asks to check the postprocessor, and
// changes settings that take effect at the next start, which says so.
const std::vector<QString> walkNotes{QStringLiteral("check your postprocessor"),
                                     QStringLiteral("restart the application")};

TEST_F(PreferencesRoundTripTest, ChangedWidgetsReachThePreferencesAndShowAgain)
{
    const std::string before = settingsFileBytes();
    messages.answer(QMessageBox::Ok);
    messages.answer(QMessageBox::Ok);
    const std::vector<Changed> changed = changeEverySection();
    expectBoxesSaying(messages.requests, walkNotes);
    EXPECT_GT(changed.size(), 15U);
    EXPECT_NE(settingsFileBytes(), before);
    const FieldsReached<Preferences> fields = preferenceFields();
    for (const Changed& c : changed) {
        SCOPED_TRACE(c.section.toStdString());
        expectWidgetReachedItsField(c.name, c.value, fields, context->preferences());
    }

    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* again = control.createDialog(nullptr);
    const std::vector<Section> list = sections(*again);
    for (const Changed& c : changed) {
        const auto s = std::find_if(list.begin(), list.end(), [&](const Section& x) { return x.name == c.section; });
        ASSERT_NE(s, list.end());
        const std::vector<QWidget*> widgets = editableWidgets(s->root);
        ASSERT_LT(c.index, widgets.size());
        EXPECT_EQ(valueOf(widgets[c.index]).toStdString(), c.value.toStdString())
            << c.section.toStdString() << " " << c.name.toStdString();
    }
    again->reject();
    control.finishDialog(false);
}

// In inches too (the edited preferences show them): an unedited distance stores the very
// millimetres it loaded.
TEST_F(PreferencesRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    messages.answer(QMessageBox::Ok);
    messages.answer(QMessageBox::Ok);
    changeEverySection();
    expectBoxesSaying(messages.requests, walkNotes);
    ASSERT_TRUE(context->preferences().isInch());
    context->savePreferences();
    const std::string edited = settingsFileBytes();

    PreferencesControl control(context->preferences(), shell);
    DlgPreferences* dialog = control.createDialog(nullptr);
    dialog->show();
    for (const Section& s : sections(*dialog))
        s.page->setModified();
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    expectBoxesSaying(messages.requests, {QStringLiteral("restart the application")});
    EXPECT_TRUE(control.finishDialog(true));
    EXPECT_EQ(settingsFileBytes(), edited);
}

} // namespace
} // namespace kelvora::test
