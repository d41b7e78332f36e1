// The Movement page: which cutting directions the strategy and the Sort box allow, the page's
// own replacement of Meander and its undoing, and which percentage edit the strategy family
// shows.

#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_movement_page.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"

#include <QStackedWidget>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

using Page = DlgOperationMovementPage;
constexpr CuttingDirection Meander = CuttingDirection::Meander;
constexpr CuttingDirection Conventional = CuttingDirection::Conventional;
constexpr CuttingDirection Climb = CuttingDirection::Climb;

// Sorted waterline and sorted contour get this caption, while sorted crosswise keeps the plain
// "Meander".
const QString kMeanderSorted = QStringLiteral("Meander (only optimizes sorting)");

// Each test opens a DlgOperation on a1. Where a test calls showStrategy(), it follows with the
// Movement page's own update call, updateDirectionOptions() or updateFeedrateControls(), before it
// reads the controls, so that the page works from the new family.
class MovementPageTest : public OperationDialogFixture {};

TEST_F(MovementPageTest, MeanderIsOfferedWhereTheStrategyOrSortingAllowsIt)
{
    // stored goes onto a1 before the dialog opens, and checked is the direction the page then
    // shows. Unsorted waterline with Meander stored gives Conventional and a disabled Meander
    // radio; unsorted offset with Climb stored keeps Climb, since only a refused Meander is
    // replaced.
    struct Case {
        const char* name;
        int family;
        bool sort;
        CuttingDirection stored;
        bool meanderEnabled;
        CuttingDirection checked;
        QString caption;
    } cases[] = {
        {"waterline unsorted", Operation::Waterline, false, Meander, false, Conventional, QStringLiteral("Meander")},
        {"waterline sorted", Operation::Waterline, true, Meander, true, Meander, kMeanderSorted},
        {"offset unsorted keeps climb", Operation::Offset, false, Climb, false, Climb, QStringLiteral("Meander")},
        {"block unsorted", Operation::Block, false, Meander, false, Conventional, QStringLiteral("Meander")},
        {"contour sorted", Operation::Contour, true, Meander, true, Meander, kMeanderSorted},
        {"parallel along X", Operation::Parallel, false, Meander, true, Meander, QStringLiteral("Meander")},
        {"radial", Operation::Radial, false, Meander, true, Meander, QStringLiteral("Meander")},
        {"crosswise", Operation::Crosswise, true, Climb, true, Climb, QStringLiteral("Meander")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a1->setOperationDirection(c.stored);
        a1->setUseSort(c.sort);
        DlgOperation dialog(a1, false, nullptr);
        // a1 itself stays a waterline operation; the family is switched on the Strategy page
        // alone, and updateDirectionOptions() makes the Movement page act on it.
        dialog.strategyPage()->showStrategy(c.family);
        Page& page = *dialog.movementPage();
        page.updateDirectionOptions();
        EXPECT_EQ(page.directionRadio(Meander)->isEnabled(), c.meanderEnabled);
        EXPECT_EQ(page.currentDirection(), c.checked);
        EXPECT_EQ(page.labelDirectionMeander->text(), c.caption);
    }
}

TEST_F(MovementPageTest, SortingBringsBackOnlyTheMeanderThePageReplaced)
{
    a1->setOperationDirection(Meander);
    a1->setUseSort(false);
    DlgOperation dialog(a1, false, nullptr);
    dialog.show();
    Page& page = *dialog.movementPage();
    // The rest of the test builds on this replacement: unsorted waterline refuses the stored
    // Meander and falls back to Conventional.
    ASSERT_EQ(page.currentDirection(), Conventional);
    EXPECT_TRUE(page.isMeanderReplaced());
    page.checkSort->click();
    EXPECT_EQ(page.currentDirection(), Meander);
    EXPECT_EQ(page.labelDirectionMeander->text(), kMeanderSorted);
    page.checkSort->click();
    EXPECT_EQ(page.currentDirection(), Conventional);
    // A direction the user picks while Meander is refused stays picked.
    page.directionRadio(Climb)->click();
    EXPECT_FALSE(page.isMeanderReplaced());
    page.checkSort->click();
    // Sorting makes Meander available again, but the click on Climb ended the replacement, so
    // there is nothing to bring back.
    EXPECT_TRUE(page.directionRadio(Meander)->isEnabled());
    EXPECT_EQ(page.currentDirection(), Climb);
    dialog.close();
}

TEST_F(MovementPageTest, TheFamilyChoosesThePercentageEditAndTheShownValueIsStored)
{
    // stackPage 0 shows the high chip load edit and 1 the first movements edit. Contour shows page
    // 1 with both edits disabled.
    struct Case {
        const char* name;
        int family;
        int stackPage;
        bool percentEnabled;
    } cases[] = {
        {"parallel: high chip loads", Operation::Parallel, 0, true},
        {"offset: high chip loads", Operation::Offset, 0, true},
        {"waterline: first movements", Operation::Waterline, 1, true},
        {"contour: both disabled", Operation::Contour, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgOperation dialog(a1, false, nullptr);
        Page& page = *dialog.movementPage();
        // Parallel uses the high chip load edit, so 42 is entered there first. The switch to
        // c.family must then carry it over, even to waterline, where the other edit is shown.
        dialog.strategyPage()->showStrategy(Operation::Parallel);
        page.updateFeedrateControls();
        page.editFeedrateHighLoad->setValue(42);
        dialog.strategyPage()->showStrategy(c.family);
        page.updateFeedrateControls();
        EXPECT_EQ(page.stackFeedrateLoad->currentIndex(), c.stackPage);
        EXPECT_EQ(page.editFeedrateHighLoad->isEnabled(), c.percentEnabled);
        EXPECT_EQ(page.editFeedrateFirstMovements->isEnabled(), c.percentEnabled);
        EXPECT_EQ(page.currentHighChipLoadRate(), 42);
        // Contour disables both edits, yet its 42 is still stored rather than dropped.
        page.store(false);
        EXPECT_EQ(a1->storedHighChipLoadRate(), 42);
    }
}

TEST_F(MovementPageTest, PercentagesOutsideOneToHundredAreRefusedByTheirCaption)
{
    DlgOperation dialog(a1, false, nullptr);
    dialog.show();
    dialog.tabs()->setCurrentIndex(dialog.tabs()->indexOf(dialog.movementPage()));
    Page& page = *dialog.movementPage();
    page.editFeedratePlunge->setValue(0);
    // Cleared so that the count below covers validate() alone; the Ok queued next answers its
    // message.
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    EXPECT_FALSE(page.validate(true, false));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.contains(QStringLiteral("Feedrate for plunge movements")))
        << messages.requests[0].text.toStdString();
    // 0 was refused as below the range; 100 is its upper end and passes, and so does a free
    // movement height of 0.
    page.editFeedratePlunge->setValue(100);
    page.editFreeMovementHeight->setValue(0.0);
    EXPECT_TRUE(page.validate(false, false));
    dialog.close();
}

} // namespace
} // namespace kelvora::test
