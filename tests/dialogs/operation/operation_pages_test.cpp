// The General and Strategy pages and their strategy widgets on the fixture project: the
// refinement defaults per family, the angle range, the StrategyType a page stores, Restore
// Defaults, the cutter library round trip and the laser surface question.

#include "operation_dialog_fixture.h"

#include "dialogs/operation/widget_strategy_offset.h"
#include "dialogs/operation/widget_strategy_parallel.h"
#include "dialogs/operation/widget_strategy_round.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/fake_app_shell.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/post_processor.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace kelvora::test {
namespace {

// The tests change a strategy, a cutter or single edits on the pages of a DlgOperation, then check
// what the widgets show or what a store writes to the operation or the part. showStrategy()
// switches the family from code, while a click on a family's radio button acts as a user's switch,
// and the two treat the refinement factor differently. The laser tests add a bitmap operation of
// their own instead of using a1.
class OperationPagesTest : public OperationDialogFixture {
protected:
    // The cast is unchecked, so family must be one whose widget derives from the square base. The
    // tests pass Parallel, Crosswise, Block, Offset, Waterline or Contour.
    static WidgetBaseOperationStrategySquare* square(DlgOperationStrategyPage& page, int family)
    {
        return static_cast<WidgetBaseOperationStrategySquare*>(page.widget(family));
    }

    // A bitmap operation on a machine with a laser, with the ball cutter until a test picks the
    // laser ("Laser 0.2").
    BitmapOperation* addLaserBitmapOperation()
    {
        machine->setHasLaser(true);
        machine->getPostProcessor()->setLaser(true, "M3", "M5", false, 0, "", "", 3, 0, 1.0);
        addBitmap(*project);
        return part->addBitmapOperation(ball);
    }
};

TEST_F(OperationPagesTest, RefinementDefaultsFollowTheFamilyAndTheStoredFactorSetsTheBox)
{
    // The fixture stores factor 3 on a waterline operation.
    DlgOperation dialog(a1, false, nullptr);
    DlgOperationStrategyPage& page = *dialog.strategyPage();
    struct Case {
        int family;
        int defaultFactor;
    } cases[] = {
        {Operation::Parallel, 1}, {Operation::Crosswise, 1}, {Operation::Block, 1},
        {Operation::Offset, 3},   {Operation::Waterline, 3}, {Operation::Contour, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // Each widget keeps the stored 3 whatever its own default is. Parallel has default 1, so
        // its box is ticked and the factor is 3; Offset has default 3, so its box is off and the
        // factor is still 3.
        WidgetBaseOperationStrategySquare* w = square(page, c.family);
        EXPECT_EQ(w->defaultSubsampling(), c.defaultFactor);
        EXPECT_EQ(w->keptSubsampling(), 3);
        // Checked exactly when the kept factor is not the family's default.
        EXPECT_EQ(w->subsamplingBox()->isChecked(), c.defaultFactor != 3);
        EXPECT_EQ(w->subsampling(), 3);
    }
    // Round families have no refinement.
    page.showStrategy(Operation::Circular);
    EXPECT_EQ(page.currentSubsampling(), 1);
    // A user's switch to a square family resets its factor to the default.
    page.strategyGroup()->buttonGroup()->button(Operation::Parallel)->click();
    EXPECT_EQ(page.checkedMainStrategy(), Operation::Parallel);
    // In the loop above the same widget kept 3. The click on the radio button replaced it with the
    // default 1, which also unticks the box.
    EXPECT_EQ(square(page, Operation::Parallel)->keptSubsampling(), 1);
    EXPECT_FALSE(square(page, Operation::Parallel)->subsamplingBox()->isChecked());
    EXPECT_EQ(page.currentSubsampling(), 1);
}

TEST_F(OperationPagesTest, AngleFrom0ToBelow90PassesAndOtherwiseTheFamilysMessageIsShown)
{
    DlgOperation dialog(a1, false, nullptr);
    DlgOperationStrategyPage& page = *dialog.strategyPage();
    struct Case {
        int family;
        const char* tail; // how the family's message ends
    } families[] = {
        {Operation::Parallel, "set the angle to 0 degrees."},
        {Operation::Crosswise, "(=90-30)."},
        {Operation::Block, "(=90-30)."},
    };
    // The valid range includes 0 and excludes 90: 89.99 passes, while 90 and -0.01 fail.
    const struct {
        double angle;
        bool valid;
    } angles[] = {{0.0, true}, {89.99, true}, {45.0, true}, {90.0, false}, {-0.01, false}, {120.0, false}};
    for (const Case& f : families) {
        auto* w = static_cast<WidgetBaseOperationStrategySquareParallel*>(page.widget(f.family));
        for (const auto& a : angles) {
            SCOPED_TRACE(testing::Message() << "family " << f.family << " angle " << a.angle);
            messages.requests.clear();
            // An answer is queued only where a message is due, so none is left over for a later
            // angle to take.
            if (!a.valid)
                messages.answer(QMessageBox::Ok);
            w->angleEdit()->setValue(a.angle);
            EXPECT_EQ(w->checkValues(true), a.valid);
            ASSERT_EQ(messages.requests.size(), a.valid ? 0u : 1u);
            if (!a.valid) {
                EXPECT_TRUE(messages.requests[0].text.endsWith(f.tail)) << messages.requests[0].text.toStdString();
                EXPECT_TRUE(messages.requests[0].caption.contains("Operation Parameter Error"));
            }
        }
    }
}

TEST_F(OperationPagesTest, StoredStrategyTypeIsTheShownWidgetsOrItsFamilyDefaultNeverMinusOne)
{
    // stored is the expected StrategyType, and prepare, where given, changes the widget after its
    // family is shown. Block switched to id 3 gives BlockInsideOut; Radial without prepare gives
    // RadialClockwise.
    struct Case {
        int family;
        StrategyType stored;
        std::function<void(DlgOperationStrategyPage&)> prepare;
    } cases[] = {
        {Operation::Crosswise, CrosswiseXY, nullptr},
        {Operation::Contour, ContourOnly, nullptr},
        {Operation::Block, BlockInsideOut,
         [](DlgOperationStrategyPage& p) { p.widget(Operation::Block)->strategyGroup()->setCheckedId(3); }},
        // No variant checked (a group a script emptied): the family default, not -1.
        {Operation::Parallel, ParallelX,
         [](DlgOperationStrategyPage& p) {
             // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity goes
             // off first. With no button left checked, the group's checkedId() is -1.
             QButtonGroup* g = p.widget(Operation::Parallel)->strategyGroup()->buttonGroup();
             g->setExclusive(false);
             for (QAbstractButton* b : g->buttons())
                 b->setChecked(false);
         }},
        {Operation::Radial, RadialClockwise, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // No case expects WaterlineBottomUp, so each result must come from store() and not from
        // the value a1 had.
        a1->setStrategy(WaterlineBottomUp);
        DlgOperation dialog(a1, false, nullptr);
        DlgOperationStrategyPage& page = *dialog.strategyPage();
        page.showStrategy(c.family);
        if (c.prepare)
            c.prepare(page);
        page.store(true);
        EXPECT_EQ(a1->strategy(), c.stored);
    }
}

TEST_F(OperationPagesTest, RestoreDefaultsResetsEveryWidgetNotOnlyTheShownOne)
{
    // Bottom up is not the waterline default, so the check for WaterlineTopDown below tells a
    // reset to the default from a reload of a1's own value.
    a1->setStrategy(WaterlineBottomUp);
    DlgOperation dialog(a1, true, nullptr);
    DlgOperationStrategyPage& page = *dialog.strategyPage();
    auto* parallel = static_cast<WidgetOperationStrategyParallel*>(page.widget(Operation::Parallel));
    // Parallel, Block, Waterline and Circular are all moved off their defaults, though just one
    // family is shown at a time. A setDefaults() limited to the shown widget would fail the checks
    // below.
    parallel->strategyGroup()->setCheckedId(11);
    parallel->angleEdit()->setValue(20.0);
    page.widget(Operation::Block)->strategyGroup()->setCheckedId(3);
    auto* waterline = static_cast<WidgetOperationStrategyWaterline*>(page.widget(Operation::Waterline));
    waterline->editWaterlineDistance->setValue(0.3);
    auto* circular = static_cast<WidgetOperationStrategyCircular*>(page.widget(Operation::Circular));
    circular->checkSpiral->setValue(true);
    page.setDefaults();
    EXPECT_EQ(page.checkedMainStrategy(), Operation::Parallel);
    EXPECT_EQ(parallel->strategyType(), ParallelX);
    EXPECT_EQ(parallel->parallelAngle(), 0.0);
    EXPECT_EQ(page.widget(Operation::Block)->strategyType(), BlockOutsideIn);
    EXPECT_EQ(page.widget(Operation::Waterline)->strategyType(), WaterlineTopDown);
    EXPECT_DOUBLE_EQ(waterline->editWaterlineDistance->value(), 1.0);
    EXPECT_FALSE(circular->checkSpiral->isChecked());
    EXPECT_EQ(circular->centreGroup()->checkedId(), 1);
    EXPECT_EQ(page.widget(Operation::Crosswise)->strategyType(), CrosswiseXY);
    EXPECT_TRUE(
        static_cast<WidgetOperationStrategyCrosswise*>(page.widget(Operation::Crosswise))->orderGroup()->isChecked());
}

// A cutter library that replaces the chosen cutter: it deletes it and loads a new one under
// the same name, as a library reload does.
class ReplacingLibraryShell : public test::FakeAppShell {
public:
    explicit ReplacingLibraryShell(ApplicationContext& context) : m_context(context) {}
    QPixmap machinePicture() const override { return {}; }
    // Runs inside the click on the library button and swaps the cutter under the open page. The
    // edit has to come before the removal, as preselect must not be used once removeTool() has
    // deleted it.
    bool showCutterLibrary(Cutter* preselect, bool, QWidget*) override
    {
        seen = preselect;
        preselect->setMaximumSpindlespeed(preselect->getMaximumSpindlespeed() - 1); // an edit the page observes
        m_context.cutterLibrary().removeTool(preselect);
        // With the name gone from the library, a later lookup of Disc 20 can find nothing but the
        // reloaded cutter.
        EXPECT_EQ(m_context.cutterLibrary().findByName("Disc 20", true), nullptr);
        // discFile() copies the driver file afresh, which is needed because removing the disc
        // deletes the earlier copy.
        EXPECT_TRUE(m_context.loadDriverFiles({OperationDialogFixture::discFile()}).empty());
        return true;
    }
    // Points at a deleted cutter after the call: compare it with null, but do not dereference it.
    Cutter* seen = nullptr;

private:
    ApplicationContext& m_context;
};

TEST_F(OperationPagesTest, CutterLibraryThatReplacesTheCutterLeavesThePageOnTheNewOneByName)
{
    DlgOperation dialog(a1, false, nullptr);
    dialog.show();
    DlgOperationGeneralPage& general = *dialog.generalPage();
    // The special cutter's warning, when chosen and again when the library replaces it.
    messages.answer(QMessageBox::Ok);
    messages.answer(QMessageBox::Ok);
    general.comboCutter->setCurrentIndex(general.comboCutter->findText("Disc 20"));
    ReplacingLibraryShell shell(*context);
    // The shell is a local object, so the previous one is put back right after the click, before
    // shell goes out of scope.
    IAppShell* previous = setAppShell(&shell);
    // Choosing the disc is an edit too. With the mark cleared here, isModified() below reports
    // what the library call did.
    dialog.clearModified();
    general.btnLibrary->click();
    setAppShell(previous);
    ASSERT_NE(shell.seen, nullptr);
    // Looked up again because the reload made a new object; the fixture's disc still points at the
    // deleted one.
    Cutter* replaced = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Disc 20", true));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(general.currentCutter(), replaced);
    EXPECT_EQ(general.comboCutter->currentText(), "Disc 20");
    // The edit made while the library was open marked the dialog modified.
    EXPECT_TRUE(dialog.isModified());
    ASSERT_EQ(messages.requests.size(), 2u);
    for (const MessageBoxRequest& request : messages.requests)
        EXPECT_TRUE(request.text.contains("Special cutter")) << request.text.toStdString();
}

TEST_F(OperationPagesTest, LaserFlatSurfaceAnswerReachesThePartOnlyWithTheStore)
{
    BitmapOperation* bitmap = addLaserBitmapOperation();
    ASSERT_NE(bitmap, nullptr);
    part->bitmapSettings().setZDepths(0.0, -3.0);
    // Cancel runs first because OK changes the part: after OK the black depth is 0, and the -3
    // expected before the dialog closes would no longer hold.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        DlgOperation dialog(bitmap, false, nullptr);
        dialog.show();
        DlgOperationGeneralPage& general = *dialog.generalPage();
        messages.requests.clear();
        messages.answer(QMessageBox::Yes); // Flat
        const int laserIndex = general.comboCutter->findText("Laser 0.2");
        ASSERT_GE(laserIndex, 0);
        // The cancelled pass leaves the bitmap operation on the ball cutter, so picking the laser
        // in the second pass is a change again and asks again.
        general.comboCutter->setCurrentIndex(laserIndex);
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, "Flat surface or Relief surface?");
        ASSERT_EQ(messages.requests[0].choices.size(), 2u);
        EXPECT_EQ(messages.requests[0].choices[0].text, "Flat");
        EXPECT_DOUBLE_EQ(part->bitmapSettings().zDepthBlack(), -3.0); // not yet
        if (ok)
            dialog.accept();
        else
            dialog.reject();
        EXPECT_DOUBLE_EQ(part->bitmapSettings().zDepthWhite(), 0.0);
        // Flat brings black to the white depth: with OK the pair goes from 0 and -3 to 0 and 0,
        // with Cancel black stays at -3.
        EXPECT_DOUBLE_EQ(part->bitmapSettings().zDepthBlack(), ok ? 0.0 : -3.0);
    }
}

// The laser settings a bitmap operation alone has reach it with OK, show again in a dialog
// opened on it, and take their defaults with Restore Defaults.
TEST_F(OperationPagesTest, BitmapLaserSettingsRoundTripAndTakeTheirDefaults)
{
    BitmapOperation* bitmap = addLaserBitmapOperation();
    ASSERT_NE(bitmap, nullptr);
    {
        DlgOperation dialog(bitmap, false, nullptr);
        dialog.show();
        DlgOperationGeneralPage& general = *dialog.generalPage();
        messages.answer(QMessageBox::Yes); // Flat
        const int laserIndex = general.comboCutter->findText("Laser 0.2");
        ASSERT_GE(laserIndex, 0);
        general.comboCutter->setCurrentIndex(laserIndex);
        // The five values differ from the defaults checked at the end (0, 100, 0.0, 1 and 0), so a
        // setting that was not stored shows up.
        general.editLaserPowerWhite->setValue(20);
        general.editLaserPowerBlack->setValue(80);
        general.editLaserOverscan->setValue(2.5);
        general.editLaserPassCount->setValue(3);
        general.comboLaserMethod->setCurrentIndex(2);
        dialog.accept();
    }
    EXPECT_EQ(bitmap->laserPowerWhite(), 20);
    EXPECT_EQ(bitmap->laserPowerBlack(), 80);
    EXPECT_DOUBLE_EQ(bitmap->laserOverscan(), 2.5);
    EXPECT_EQ(bitmap->laserPassCount(), 3);
    EXPECT_EQ(bitmap->laserMethod(), 2);

    // This second dialog fills its edits from what OK stored in the operation; the first dialog
    // and its widgets are gone by now.
    DlgOperation dialog(bitmap, false, nullptr);
    dialog.show();
    DlgOperationGeneralPage& general = *dialog.generalPage();
    EXPECT_EQ(general.editLaserPowerWhite->value(), 20);
    EXPECT_EQ(general.editLaserPowerBlack->value(), 80);
    EXPECT_DOUBLE_EQ(general.editLaserOverscan->value(), 2.5);
    EXPECT_EQ(general.editLaserPassCount->value(), 3);
    EXPECT_EQ(general.comboLaserMethod->currentIndex(), 2);
    // No OK follows, so the checks below read the page's edits and not the operation.
    general.setDefaults();
    EXPECT_EQ(general.editLaserPowerWhite->value(), 0);
    EXPECT_EQ(general.editLaserPowerBlack->value(), 100);
    EXPECT_DOUBLE_EQ(general.editLaserOverscan->value(), 0.0);
    EXPECT_EQ(general.editLaserPassCount->value(), 1);
    EXPECT_EQ(general.comboLaserMethod->currentIndex(), 0);
}

} // namespace
} // namespace kelvora::test
