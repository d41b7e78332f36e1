// The Preferences dialog of the program's window.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "dialogs/preferences/dlg_preferences.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/txt.h"
#include "foundation/core/enum_codes.h"

namespace kelvora::test {
namespace {

using PreferencesScenarios = ProgramScenario;

// With "Use from postprocessor" ticked the Units page shows the feed unit the project's
// postprocessor writes, not the first entries of its combos.
TEST_F(PreferencesScenarios, UnitsPageShowsThePostprocessorsFeedUnit)
{
    const PostProcessor* postProcessor = project().millingMachine()->getPostProcessor();
    ASSERT_NE(postProcessor, nullptr);
    ASSERT_EQ(postProcessor->timeUnit(), TimeUnit::Minute) << "a fresh install writes feeds per minute";
    ASSERT_TRUE(context().preferences().feedrateUsePostProc()) << "a fresh install follows the postprocessor";
    QString distance, time;
    bool ticked = false;
    modals.then<DlgPreferences>([&](DlgPreferences& dialog) {
        QWidget* units = showTab(dialog, QStringLiteral("Units"));
        if (units) {
            ticked = child<CheckBox>(units, QStringLiteral("checkFeedrateUnitsFromPostProc"))->isChecked();
            distance = child<ComboBoxWithIDs>(units, QStringLiteral("comboUnitsDistance"))->currentText();
            time = child<ComboBoxWithIDs>(units, QStringLiteral("comboUnitsTime"))->currentText();
        }
        pressCancel(dialog);
    });
    trigger(QStringLiteral("actionPreferences"));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(distance, ::Txt::getLengthUnitName(enumCode(postProcessor->distanceUnit())));
    EXPECT_EQ(time, ::Txt::getTimeUnitName(enumCode(TimeUnit::Minute)));
}

} // namespace
} // namespace kelvora::test
