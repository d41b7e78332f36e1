// Pictures of the operation dialog as a user sees it, one per page and one per strategy
// widget, and of the refinement and start/end commands dialogs, kept under <build>/tests/dialogs/artefacts/ for a look
// by eye.

#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_start_end_commands.h"
#include "dialogs/operation/dlg_operation_strategy_subsampling.h"

#include "drivers/milling_machine.h"

#include "ui/toolkit/stacked_widget.h"

#include "support/test_env.h"
#include "support/screenshot_checks.h"

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// Shows the widget and lets pending events run, so that layout and painting are done before the
// grab. Returns the picture's path, or an empty string if it could not be written. A picture of
// the same name from an earlier run is replaced.
std::string save(QWidget& widget, const std::string& name)
{
    const QString folder = QString::fromStdString(kelvora::test::buildPath("dialogs/artefacts"));
    QDir().mkpath(folder);
    widget.show();
    QApplication::processEvents();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    return widget.grab().save(path) ? path.toStdString() : std::string();
}

TEST_F(OperationDialogFixture, ScreenshotsOfEveryPageAndStrategyWidget)
{
    DlgOperation dialog(a1, false, nullptr);
    dialog.resize(560, 640);
    EXPECT_TRUE(showsItsContent(dialog, save(dialog, "operation_general"), {"General"}));
    dialog.tabs()->setCurrentIndex(1);
    // The order has to match the family numbers showStrategy() takes, as the index picks both the
    // widget and the file name.
    const char* names[8] = {"parallel", "crosswise", "block", "circular", "radial", "offset", "waterline", "contour"};
    for (int family = 0; family < 8; ++family) {
        dialog.strategyPage()->showStrategy(family);
        EXPECT_TRUE(showsItsContent(dialog, save(dialog, std::string("operation_strategy_") + names[family])))
            << names[family];
    }
    // The refinement dialog gets a pointer to this variable, so it is declared first and outlives
    // the dialog.
    int factor = 3;
    DlgOperationStrategySubsampling refinement(&factor, 3, dialog.strategyPage());
    EXPECT_TRUE(showsItsContent(refinement, save(refinement, "operation_refinement")));
    refinement.hide();
    const char* pages[] = {"roughing", "area", "borders", "movement", "advanced"};
    for (int i = 0; i < 5; ++i) {
        // General is tab 0 and the strategies are tab 1, so roughing (i = 0) is tab 2 and advanced
        // (i = 4) is tab 6.
        dialog.tabs()->setCurrentIndex(i + 2);
        EXPECT_TRUE(showsItsContent(dialog, save(dialog, std::string("operation_") + pages[i]))) << pages[i];
    }
    // Given the page's own commands by pointer, with the page as parent. Being declared after the
    // operation dialog, it is destroyed first; a parent that went first would try to delete this
    // stack object.
    DlgOperationStartEndCommands commands(a1, false, &dialog.advancedPage()->startEndCommands(), 20.0, 10000,
                                          dialog.advancedPage());
    EXPECT_TRUE(showsItsContent(commands, save(commands, "operation_start_end_commands")));
    commands.hide();
    dialog.hide();
}

TEST_F(OperationDialogFixture, ScreenshotOfTheTiltOptionPage)
{
    // Both settings are made before the dialog is built, since its tabs are counted right after
    // construction.
    machine->set5thAxis(true, true, 100.0);
    part->setUseTiltOption(true);
    DlgOperation dialog(a1, false, nullptr);
    dialog.resize(560, 640);
    // Counting from the end finds the tilt page without relying on how many tabs come before it.
    dialog.tabs()->setCurrentIndex(dialog.tabs()->count() - 1);
    EXPECT_TRUE(showsItsContent(dialog, save(dialog, "operation_tilt_option")));
    dialog.hide();
}

} // namespace
} // namespace kelvora::test
