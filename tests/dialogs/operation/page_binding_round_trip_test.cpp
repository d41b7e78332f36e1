// Every widget of the operation dialog's pages that holds a value is bound, and what a user
// changes in them reaches the operation with OK and shows again in a dialog opened on it; a
// dialog confirmed unchanged stores back exactly what it loaded.

#include "operation_dialog_fixture.h"
#include "support/page_round_trip.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_borders_page.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_movement_page.h"
#include "dialogs/operation/dlg_operation_roughing_page.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/dlg_operation_tilt_option_page.h"

#include "drivers/milling_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvora::test {
namespace {

using Pages = std::vector<RoundTripPage<DlgOperation, DlgOperationPropertyPage>>;

const Pages kPages = {
    {"General", [](const DlgOperation& d) { return d.generalPage(); }, {}},
    {"Strategy", [](const DlgOperation& d) { return d.strategyPage(); }, {}},
    {"Roughing", [](const DlgOperation& d) { return d.roughingPage(); }, {}},
    {"Operation Area", [](const DlgOperation& d) { return d.segmentPage(); }, {}},
    {"Borders", [](const DlgOperation& d) { return d.bordersPage(); }, {}},
    {"Movement", [](const DlgOperation& d) { return d.movementPage(); }, {}},
    {"Advanced", [](const DlgOperation& d) { return d.advancedPage(); }, {}},
};
// Shown for a part with the tilt option only.
const Pages kTiltPages = {
    {"Tilt Option", [](const DlgOperation& d) { return d.tiltOptionPage(); }, {}},
};

class PageBindingRoundTripTest : public OperationDialogFixture {
protected:
    void useTiltOption()
    {
        machine->set5thAxis(true, false, 100.0);
        part->setUseTiltOption(true);
        ASSERT_TRUE(part->useTiltOption());
    }

    std::unique_ptr<DlgOperation> open() const { return std::make_unique<DlgOperation>(a2, false, nullptr); }

    void expectChangesShowAgain(const Pages& pages)
    {
        test::expectChangesShowAgain<DlgOperation, DlgOperationPropertyPage>(
            [this] { return open(); }, [this] { return write(*project); }, pages);
    }
};

TEST_F(PageBindingRoundTripTest, EveryEditableWidgetIsBound)
{
    expectEveryWidgetBound(DlgOperation(a2, false, nullptr), kPages);
    useTiltOption();
    expectEveryWidgetBound(DlgOperation(a2, false, nullptr), kTiltPages);
}

TEST_F(PageBindingRoundTripTest, ChangedWidgetsReachTheOperationAndShowAgain)
{
    expectChangesShowAgain(kPages);
}

TEST_F(PageBindingRoundTripTest, ChangedTiltAngleReachesTheOperationAndShowsAgain)
{
    useTiltOption();
    expectChangesShowAgain(kTiltPages);
}

TEST_F(PageBindingRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    expectChangesShowAgain(kPages);
    const std::string edited = write(*project);
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    pressOkUnchanged(dialog, kPages);
    EXPECT_TRUE(write(*project) == edited);
}

} // namespace
} // namespace kelvora::test
