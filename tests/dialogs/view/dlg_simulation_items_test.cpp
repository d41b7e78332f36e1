// The simulation items window on a three-operation part: what opens checked, when "Calculate"
// is enabled, what it writes into the part and which warnings a rotary part gets, checks kept
// across edits of the part, the list following the active part, and the window keeping its
// state while a simulation is calculated or the window system hides it.

#include "dialogs/view/dlg_simulation_items.h"
#include "view_project.h"

#include "drivers/cutter.h"
#include "model/operation/operation_base.h"
#include "toolpath/core/calc_job.h"
#include "toolpath/core/calculation_pool.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHideEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <vector>

namespace kelvora {
namespace {

using test::ViewProject;
using Ops = std::vector<OperationBase*>;

// The window with its hide handler in reach: a spontaneous event cannot be sent, only handed.
class ItemsWindow : public DlgSimulationItems {
public:
    using DlgSimulationItems::DlgSimulationItems;
    using DlgSimulationItems::hideEvent;
};

// Gives each test a project whose part holds three operations, and a window already listing them.
// The vector of operations keeps their original order, so a test can still name an operation after
// the part has been reordered.
class SimulationItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.part().addGeometryOperation(p.drivers.ball);
        p.part().addGeometryOperation(p.drivers.flat);
        ops = p.part().allOperations();
        // The project brings one operation of its own and the two added here make three. The row
        // numbers and check patterns in the tests rely on that count.
        ASSERT_EQ(ops.size(), 3u);
        dialog.setProject(p.project.get());
    }
    void TearDown() override
    {
        // The window's own hide must not reach a closed project.
        dialog.setProject(nullptr);
    }

    // Reads the check marks from the list rows themselves, top to bottom, so the tests compare
    // what the user sees rather than what the window reports.
    std::vector<bool> checks() const
    {
        std::vector<bool> out;
        for (int row = 0; row < dialog.list()->count(); ++row)
            out.push_back(ListBoxCheckable::isItemChecked(dialog.list()->item(row)));
        return out;
    }
    // Sets the rows one at a time, so the window passes through intermediate patterns. Only the
    // state after the last row is meaningful to a test. Rows beyond the given pattern keep their
    // checks.
    void setChecks(const std::vector<bool>& want)
    {
        for (int row = 0; row < int(want.size()); ++row)
            dialog.list()->setItemChecked(dialog.list()->item(row), want[std::size_t(row)]);
    }
    // Turns row numbers into operations in the order given, using the order recorded in SetUp and
    // not the current order of the list.
    Ops pick(std::initializer_list<int> rows) const
    {
        Ops out;
        for (int row : rows)
            out.push_back(ops[std::size_t(row)]);
        return out;
    }

    // Declared before the window so that it is destroyed after it: members are destroyed in
    // reverse order.
    ViewProject p;
    ItemsWindow dialog{nullptr};
    Ops ops;
};

TEST_F(SimulationItems, ANeverSimulatedPartOpensWithEveryOperationCheckedAndCalculateEnabled)
{
    // An empty set of simulated operations is the precondition: checking every row is the expected
    // default for this state, not a copy of something stored.
    ASSERT_TRUE(p.part().simulatedOperations().empty());
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgSimulationItems").empty());
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Operations to Simulate"));
    EXPECT_EQ(dialog.allNoneBox()->text(), QStringLiteral("Check all / none"));
    EXPECT_EQ(dialog.calculateButton()->text(), QStringLiteral("Calculate"));
    EXPECT_EQ(dialog.hideButton()->text(), QStringLiteral("Hide"));
    EXPECT_TRUE(dialog.calculateButton()->isDefault());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(dialog.allNoneBox()->checkState(), Qt::Checked);
    EXPECT_TRUE(dialog.calculateButton()->isEnabled());
    // Nothing reaches the part before "Calculate".
    EXPECT_TRUE(p.part().simulatedOperations().empty());
}

TEST_F(SimulationItems, CalculateIsEnabledExactlyWhileTheChecksDifferFromTheSimulatedOperations)
{
    // Operations 0 and 2 are stored in the part behind the window's back, which is why the part
    // has to be listed again on the next line.
    p.part().setSimulatedOperations(pick({0, 2}));
    dialog.setProject(p.project.get()); // listing a part checks its simulated operations
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(checks(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(dialog.calculateButton()->isEnabled());

    struct Case {
        const char* name;
        std::vector<bool> checks;
        bool enabled;
    };
    // Each row is compared with the stored set {0, 2}. The third row checks {0, 1}, which has the
    // same size, so comparing only the number of checks would wrongly leave the button disabled.
    // The last row returns to the stored set and must disable the button again.
    const Case cases[] = {
        {"one more", {true, true, true}, true},
        {"one less", {true, false, false}, true},
        {"same length, other operation", {true, true, false}, true},
        {"none", {false, false, false}, true},
        {"back to the simulated ones", {true, false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setChecks(c.checks);
        EXPECT_EQ(dialog.calculateButton()->isEnabled(), c.enabled);
    }
    // The all/none box goes through the same rule.
    dialog.allNoneBox()->click();
    // From a mixed pattern the box may go to all or to none. Either one differs from {0, 2}, so
    // the test leaves open which it is.
    EXPECT_NE(checks(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(dialog.calculateButton()->isEnabled());
}

TEST_F(SimulationItems, CalculateWritesTheCheckedOperationsInListOrderAndAsksForTheViews)
{
    // The spy is set up before the click so that it counts how often the views are asked for; one
    // click must ask once.
    QSignalSpy chosen(&dialog, &DlgSimulationItems::simulationOperationsChosen);
    dialog.show();
    QApplication::processEvents();
    setChecks({true, false, true});
    ASSERT_TRUE(dialog.calculateButton()->isEnabled());

    dialog.calculateButton()->click();

    EXPECT_EQ(p.part().simulatedOperations(), pick({0, 2}));
    EXPECT_EQ(chosen.count(), 1);
    // Writing the checks makes them equal to the simulated operations, so the button goes off
    // without any further action.
    EXPECT_FALSE(dialog.calculateButton()->isEnabled());
    EXPECT_TRUE(dialog.isVisible());

    // simulateAllOperations (the wizards' road) checks and writes every operation at once.
    dialog.simulateAllOperations();
    // The second row was unchecked by hand above, so this shows that the call overrides the user's
    // checks and needs no click on the button.
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(p.part().simulatedOperations(), ops);
    EXPECT_FALSE(dialog.calculateButton()->isEnabled());
}

// Tests the rule without a window: the checked operations skip nothing exactly when they form an
// unbroken run from the first operation of the part.
TEST(SimulationItemsRule, SkippingMeansNotTheFirstOperationsInTheirOrder)
{
    ViewProject p;
    p.part().addGeometryOperation(p.drivers.ball);
    p.part().addGeometryOperation(p.drivers.ball);
    const Ops all = p.part().allOperations();
    struct Case {
        std::vector<int> rows;
        bool skips;
    };
    // For {0, 2} the second place holds operation 2 where the part has operation 1, so something
    // is skipped. {1, 0} misses nothing but starts with the wrong operation and counts as skipping
    // too. An empty choice and a shorter run such as {0, 1} do not.
    const Case cases[] = {
        {{}, false},    {{0}, false}, {{0, 1}, false}, {{0, 1, 2}, false},
        {{0, 2}, true}, {{1}, true},  {{1, 2}, true},  {{1, 0}, true},
    };
    for (const Case& c : cases) {
        Ops checked;
        for (int row : c.rows)
            checked.push_back(all[std::size_t(row)]);
        EXPECT_EQ(DlgSimulationItems::skipsOperations(p.part(), checked), c.skips) << ::testing::PrintToString(c.rows);
    }
}

// Only a part on the rotation axis is warned; the simulation is calculated either way.
TEST_F(SimulationItems, ARotaryPartIsWarnedAboutSkippedOperationsAndLongCuttingLengths)
{
    // This is the cutter of the third operation, so the cutter warning depends on row 2 being
    // checked. With a flute of 5 and a cutting length of 20 the cutting length reaches beyond the
    // flute.
    Cutter& stepped = *p.drivers.flat;
    stepped.setMultipleDiameter(true);
    stepped.setFluteLength(5.0);
    stepped.setCuttingLength(20.0);
    ASSERT_TRUE(stepped.isCuttingLengthBeyondFlute());
    const QString cutterName = QString::fromStdString(stepped.getDisplayName());
    const QString operationName = QString::fromStdString(ops[2]->name());

    struct Case {
        const char* name;
        bool rotary;
        std::vector<bool> checks;
        std::vector<QString> keys;
    };
    // Checking only the first operation gives no skip warning, because what is left out comes
    // after it. With the first and third checked both warnings come, the cutter one first. With
    // only the second checked the stepped cutter is not involved, and just the skip is reported.
    const Case cases[] = {
        {"flat, skipping", false, {true, false, true}, {}},
        {"rotary, first two", true, {true, true, false}, {}},
        {"rotary, skipping the second", true, {true, false, false}, {}},
        {"rotary, first and third",
         true,
         {true, false, true},
         {"SimulationConcaveCutterWarning", "SimulationOperationsSkippedWarning"}},
        {"rotary, only the second", true, {false, true, false}, {"SimulationOperationsSkippedWarning"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The machine is switched before the part in each case, and the assertion stops the test
        // if the part did not follow; the expected warnings would mean nothing then.
        p.drivers.machine->setRotationAxis(c.rotary, 0.0);
        p.part().setUseRotationAxis(c.rotary, false);
        ASSERT_EQ(p.part().useRotationAxis(), c.rotary);
        // The cases share one part. Emptying the stored set makes every pattern below differ from
        // it, so the button is enabled; a click on a disabled button would do nothing and show no
        // warning.
        p.part().setSimulatedOperations({});
        dialog.show();
        QApplication::processEvents();
        setChecks(c.checks);
        // A new runner for each case, so its requests hold only the messages of this click.
        test::ScriptedMessageRunner messages;
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            messages.answer(QMessageBox::Ok); // each a warning

        dialog.calculateButton()->click();

        std::vector<QString> keys;
        // Maps each message back to a key by the start of its text, so the comparison below covers
        // the number and the order of the warnings. A text that matches neither start fails the
        // test at once.
        for (const MessageBoxRequest& request : messages.requests) {
            EXPECT_EQ(request.caption.contains(QStringLiteral("Simulation Warning")), true)
                << request.caption.toStdString();
            if (request.text.startsWith(QStringLiteral("The multiple diameter cutter"))) {
                keys.push_back(QStringLiteral("SimulationConcaveCutterWarning"));
                EXPECT_TRUE(request.text.contains("'" + cutterName + "'"));
                EXPECT_TRUE(request.text.contains("'" + operationName + "'"));
            } else if (request.text.startsWith(QStringLiteral("When skipping one or more previous operations"))) {
                keys.push_back(QStringLiteral("SimulationOperationsSkippedWarning"));
            } else {
                ADD_FAILURE() << request.text.toStdString();
            }
        }
        EXPECT_EQ(keys, c.keys);
        // The number of stored operations equals the number of checks in the warned cases as well:
        // answering the warning does not stop the calculation or drop an operation.
        EXPECT_EQ(p.part().simulatedOperations().size(),
                  std::size_t(std::count(c.checks.begin(), c.checks.end(), true)));
        dialog.hide();
    }
}

TEST_F(SimulationItems, RefreshKeepsTheUsersChecksOnTheirOperationsThroughMovesAndRemovals)
{
    // All three operations are stored as simulated, while the user's checks below leave one out. A
    // refresh that read the checks from the part again would check all three and be caught.
    p.part().setSimulatedOperations(ops);
    dialog.show();
    QApplication::processEvents();
    setChecks({true, false, true});

    // The third operation moves to the top: its check goes with it.
    ASSERT_TRUE(p.part().moveChild(2, 0));
    dialog.refresh();
    // The order is now 2, 0, 1. The checks travel with operations 2 and 0, so the pattern by rows
    // changes from on, off, on to on, on, off.
    EXPECT_EQ(dialog.checkedOperations(), (Ops{ops[2], ops[0]}));
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(dialog.calculateButton()->isEnabled());

    // A removed operation leaves the list; the rows still listed keep their checks.
    p.part().removeOperation(ops[0], true);
    dialog.refresh();
    // Operations 2 and 1 remain, and only 2 was checked. Keeping the checks by row number instead
    // would leave the second row checked as well.
    EXPECT_EQ(dialog.list()->count(), 2);
    EXPECT_EQ(dialog.checkedOperations(), (Ops{ops[2]}));

    // Hiding and showing again keeps them too.
    dialog.hide();
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.checkedOperations(), (Ops{ops[2]}));
}

TEST_F(SimulationItems, TheListFollowsTheActivePartAndThePartsSimulatedOperations)
{
    Part* second = p.project->part(p.project->addNewPart(p.drivers.ball));
    ASSERT_NE(second, nullptr);
    // Sets the starting point explicitly, so the test does not depend on which part is active
    // after adding one.
    p.project->setActivePart(&p.part());
    ASSERT_EQ(dialog.part(), &p.part());
    // Stored before the part becomes active, so its checks must come from the part when the window
    // switches to it.
    second->setSimulatedOperations(second->allOperations());
    p.project->setActivePart(second);
    // No refresh or setProject is called here: the window has to react to the change of the active
    // part by itself.
    EXPECT_EQ(dialog.part(), second);
    EXPECT_EQ(dialog.list()->count(), int(second->allOperations().size()));
    EXPECT_EQ(dialog.checkedOperations(), second->allOperations());

    // The active part is removed: the list goes back to the part that becomes active.
    p.project->removePartByPointer(second);
    EXPECT_EQ(dialog.part(), &p.part());
    EXPECT_EQ(dialog.list()->count(), 3);

    // Taking the project away must also clear the list and the button, leaving no part for a later
    // click to write to.
    dialog.setProject(nullptr);
    EXPECT_EQ(dialog.part(), nullptr);
    EXPECT_EQ(dialog.list()->count(), 0);
    EXPECT_FALSE(dialog.calculateButton()->isEnabled());
}

TEST_F(SimulationItems, TheWindowKeepsItsStateWhileASimulationIsCalculated)
{
    QSignalSpy hidden(&dialog, &DlgSimulationItems::hidden);
    CalculationPool& pool = *p.project->calculationPool();
    // The scheduled job makes the pool report a running simulation. The assertion matters because
    // with an idle pool the window would simply open.
    ASSERT_TRUE(pool.scheduleJob(CalcJob::forPart(&p.part(), 0, 255)));
    ASSERT_TRUE(pool.isSimulationBusy());

    dialog.show();
    EXPECT_FALSE(dialog.isVisible()) << "shown while busy";

    // Shown before the calculation: a hide is refused, and no one is told to end the simulation.
    p.project->resetCalculationPool({});
    dialog.show();
    ASSERT_TRUE(dialog.isVisible());
    // The pool is fetched from the project again, since the reference above was taken before the
    // reset.
    ASSERT_TRUE(p.project->calculationPool()->scheduleJob(CalcJob::forPart(&p.part(), 0, 255)));
    dialog.hide();
    EXPECT_TRUE(dialog.isVisible());
    // The signal must stay silent along with the refused hide, as its receivers would otherwise
    // end a simulation that is still being calculated.
    EXPECT_EQ(hidden.count(), 0);

    // With the pool idle again the same call hides the window and signals once, which shows that
    // the earlier refusal came from the calculation and nothing else.
    p.project->resetCalculationPool({});
    dialog.hide();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(hidden.count(), 1);
}

// A minimised main window hides its tool windows: that hide leaves the simulation on.
TEST_F(SimulationItems, AHideByTheWindowSystemDoesNotEndTheSimulation)
{
    QSignalSpy hidden(&dialog, &DlgSimulationItems::hidden);
    dialog.show();
    QHideEvent bySystem;
    // Marks the event as coming from the window system. This flag is what tells the handler apart
    // from a hide the user asked for.
    QSpontaneKeyEvent::setSpontaneous(&bySystem);
    dialog.hideEvent(&bySystem);
    EXPECT_EQ(hidden.count(), 0);

    // The Hide button's handler and closing the window both count as the user's wish, and each
    // adds exactly one signal: the count goes from 0 to 1 and then to 2.
    dialog.onButtonClose();
    EXPECT_EQ(hidden.count(), 1);
    dialog.show();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(hidden.count(), 2);
}

} // namespace
} // namespace kelvora
