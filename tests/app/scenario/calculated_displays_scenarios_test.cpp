// What the views keep of calculated results when a calculation of the part fails or is given up:
// only the pictures of operations that became invalid go, a still-valid toolpath stays shown; and
// what the window reports after a calculation the user cancelled: nothing.

#include "program_scenario.h"

#include "app/dlg_calc_progress.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "tree_click.h"
#include "dialogs/ncoutput/dlg_milling_time.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sched.h>

namespace kelvora::test {
namespace {

class CalculatedDisplaysScenarios : public ProgramScenario {};

// Clicks Cancel in the calculation's progress dialog once it says how many threads it runs, and
// keeps what it said.
struct CancelOnceRunning {
    CancelOnceRunning()
    {
        QObject::connect(&watch, &QTimer::timeout, [this] {
            auto* progress = qobject_cast<DlgCalcProgress*>(QApplication::activeModalWidget());
            if (!progress || cancelled || progress->threadsLabel()->text().isEmpty())
                return;
            threads = progress->threadsLabel()->text();
            QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
            cancelled = true;
        });
        watch.start(5);
    }
    QTimer watch;
    QString threads;
    bool cancelled = false;
};

// Show Simulation on a simulation grid too fine for the memory, the memory question declined:
// the part's simulation job is given up, the operation's toolpath, still valid, stays drawn.
TEST_F(CalculatedDisplaysScenarios, ADeclinedSimulationLeavesTheValidToolpathShown)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    modals.then<DlgMillingTime>([](DlgMillingTime& d) { d.accept(); });
    trigger(QStringLiteral("actionCalculateToolpaths"));
    ASSERT_TRUE(waitUntil([&] { return calculatedMoves(part) > 0; }, 20000));
    auto* scene = dynamic_cast<Drawing_ViewScene*>(part.scene(control().activeViewIndex()));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->operationState(0)->isToolpathVisible());

    part.setSimulationResolution(4'000'000); // terabytes of cells
    // Declined, the simulation ends there: no out-of-memory error follows the user's own No.
    messages.expect(QStringLiteral("not sufficient memory available"), QMessageBox::No);
    trigger(QStringLiteral("actionShowSimulation"));
    ASSERT_FALSE(messageTexts().isEmpty());
    EXPECT_TRUE(messageTexts().front().contains(QStringLiteral("memory"), Qt::CaseInsensitive))
        << messageTexts().front().toStdString();
    EXPECT_TRUE(part.operation(0)->isToolpathCalculated());
    EXPECT_TRUE(scene->operationState(0)->isToolpathVisible()) << "the valid operation's toolpath stays shown";
}

// The program's thread kept to one core while it lives: the calculation then runs in one thread.
class OneCore {
public:
    OneCore()
    {
        m_saved = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (m_saved && CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &one);
                break;
            }
        m_pinned = m_saved && sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCore()
    {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;
    bool pinned() const { return m_pinned; }

private:
    cpu_set_t m_before;
    bool m_saved = false;
    bool m_pinned = false;
};

// A toolpath command, and Cancel in its progress dialog while the calculation runs in one
// thread: the dialog said so in the singular, and once it is gone no machining time box follows
// (any modal dialog would fail the test) and the operation has no toolpath.
TEST_F(CalculatedDisplaysScenarios, ACancelledCalculationShowsNoResult)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    auto* operation = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(operation, nullptr);
    // Fine enough to be running still when Cancel is pressed.
    ASSERT_TRUE(operation->setToolpathStepsizeDistance(0.02, 0.05));
    // A second one, still waiting for its turn when the first is cancelled.
    ASSERT_NE(part.copyOperation(operation), nullptr);
    const OneCore oneCore;
    ASSERT_TRUE(oneCore.pinned());
    // The commands, and the views' own calculation of what they are asked to show.
    for (const char* command :
         {"actionCalculateToolpaths", "actionCalculateMillingTime", "actionCalculateAllToolpaths"}) {
        SCOPED_TRACE(command);
        CancelOnceRunning cancel;
        const int seen = modals.dialogsSeen();
        trigger(QString::fromLatin1(command));
        settleFor(500); // a result box would come now
        cancel.watch.stop();
        ASSERT_TRUE(cancel.cancelled) << "no progress dialog";
        EXPECT_EQ(cancel.threads.toStdString(), "Calculating in 1 thread...");
        EXPECT_EQ(calculatedMoves(part), 0) << "the calculation ended before the cancel: the case proves nothing";
        EXPECT_EQ(modals.dialogsSeen(), seen) << "a dialog followed the cancelled calculation";
    }
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QStringLiteral(" | ")).toStdString();
}

// Show Simulation after a cancelled calculation: the simulation shows what is calculated and
// starts nothing; "Calculate" in "Operations to Simulate" asks before calculating, names the
// shown operation only, and the operation the user unticked in the tree (whose memory question
// would come first) is neither calculated nor asked about.
TEST_F(CalculatedDisplaysScenarios, ShowSimulationAfterACancelAsksBeforeCalculatingTheShownOperationsOnly)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    auto* shown = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(shown, nullptr);
    shown->setName("Finish");
    ASSERT_TRUE(shown->setToolpathStepsizeDistance(0.02, 0.05)); // running still when Cancel comes
    auto* hidden = dynamic_cast<Operation*>(part.copyOperation(shown));
    ASSERT_NE(hidden, nullptr);
    hidden->setName("Far too fine");
    ASSERT_TRUE(hidden->setToolpathStepsizeDistance(0.001, 0.001)); // beyond any memory
    control().refreshProjectTree();
    // Unticked in the tree as the user does: its row picked, then Space on it.
    clickTreeItem(window(), hidden);
    QTest::keyClick(window().naviViewSet()->projectTreeView().viewport(), Qt::Key_Space);
    QApplication::processEvents();
    const int view = control().activeViewIndex();
    const std::vector<OperationBase*> visible = part.operationsShownInView(view);
    ASSERT_EQ(visible, std::vector<OperationBase*>{shown}) << "the row's tick went";

    // Calculate Toolpaths for the visible one, cancelled while it runs.
    CancelOnceRunning cancel;
    messages.expect(QStringLiteral("Do you want to calculate the visible operations only?"), QMessageBox::Yes);
    trigger(QStringLiteral("actionCalculateToolpaths"));
    settleFor(200);
    cancel.watch.stop();
    ASSERT_TRUE(cancel.cancelled) << "no progress dialog";
    ASSERT_FALSE(shown->isToolpathCalculated());

    // Show Simulation: the uncut block, nothing calculated, nothing asked.
    trigger(QStringLiteral("actionShowSimulation"));
    settleFor(100);
    EXPECT_EQ(messageTexts().size(), 1) << messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(shown->isToolpathCalculated()) << "Show Simulation calculated unasked";
    EXPECT_FALSE(hidden->isToolpathCalculated());
    auto* items = window().findChild<DlgSimulationItems*>();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->isVisible());
    EXPECT_EQ(items->checkedOperations(), (std::vector<OperationBase*>{shown, hidden}));

    // Calculate there, the operation made quick meanwhile: asked first, for the shown one only.
    ASSERT_TRUE(shown->setToolpathStepsizeDistance(1.0, 1.0));
    messages.expect(QStringLiteral("Do you want to calculate them now?"), QMessageBox::Yes);
    click(items->calculateButton());
    ASSERT_TRUE(waitUntil([&] { return shown->isToolpathCalculated(); }, 20000));
    settleFor(100);
    ASSERT_EQ(messageTexts().size(), 2) << messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messageTexts()[1].contains(QStringLiteral("Finish"))) << messageTexts()[1].toStdString();
    EXPECT_FALSE(messageTexts()[1].contains(QStringLiteral("Far too fine"))) << messageTexts()[1].toStdString();
    EXPECT_FALSE(hidden->isToolpathCalculated());
    EXPECT_EQ(part.gridSimulatedOperations(), std::vector<OperationBase*>{shown});
    // The one left out shows unchecked: checking it is the way to ask for it.
    EXPECT_EQ(items->checkedOperations(), std::vector<OperationBase*>{shown});
}

// The progress dialog's Cancel button stays where it is while the calculation runs: the line
// "About m:ss left" that comes once the rate is known, and the memory warning, do not move it, so
// a click aimed at it before they came still lands on it and cancels.
TEST_F(CalculatedDisplaysScenarios, TheCancelButtonStaysWhereItIsWhenTheTimeLeftAppears)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    auto* operation = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(operation, nullptr);
    ASSERT_TRUE(operation->setToolpathStepsizeDistance(0.1, 0.1)); // running still when the line comes
    QRect first;
    QRect withTimeLeft;
    QRect withWarning;
    bool cancelled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<DlgCalcProgress*>(QApplication::activeModalWidget());
        if (!progress || cancelled || !progress->isVisible())
            return;
        const QRect at(progress->cancelButton()->mapToGlobal(QPoint(0, 0)), progress->cancelButton()->size());
        if (first.isNull()) {
            first = at;
            // A minute gone: the estimate comes with the next percentage of 2 or more.
            progress->setElapsedClock([] { return 60'000LL; });
            return;
        }
        if (!progress->timeLeftLabel()->isVisible())
            return;
        if (withTimeLeft.isNull()) {
            withTimeLeft = at;
            progress->showMemoryWarning(true);
            return;
        }
        withWarning = at;
        // Where the button was first seen, as a user aims at it.
        QTest::mouseClick(progress->cancelButton(), Qt::LeftButton, {},
                          progress->cancelButton()->mapFromGlobal(first.center()));
        cancelled = true;
    });
    watch.start(5);
    trigger(QStringLiteral("actionCalculateToolpaths"));
    settleFor(300);
    watch.stop();
    ASSERT_TRUE(cancelled) << "the time left never showed";
    EXPECT_EQ(withTimeLeft, first) << "the time left moved the Cancel button";
    EXPECT_EQ(withWarning, first) << "the memory warning moved the Cancel button";
    EXPECT_EQ(calculatedMoves(part), 0) << "the click beside where the button went did not cancel";
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace kelvora::test
