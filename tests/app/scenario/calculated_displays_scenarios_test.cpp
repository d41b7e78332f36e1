// What the views keep of calculated results when a calculation of the part fails or is given up:
// only the pictures of operations that became invalid go, a still-valid toolpath stays shown; and
// what the window reports after a calculation the user cancelled: nothing.

#include "program_scenario.h"

#include "app/dlg_calc_progress.h"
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

// A toolpath command or a view's calculation, and Cancel in its progress dialog while the calculation runs in one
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
    for (const char* command : {"actionCalculateToolpaths", "actionCalculateMillingTime", "actionCalculateAllToolpaths",
                                "actionShowSimulation"}) {
        SCOPED_TRACE(command);
        QString threads;
        bool cancelled = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<DlgCalcProgress*>(QApplication::activeModalWidget());
            if (!progress || cancelled || progress->threadsLabel()->text().isEmpty())
                return;
            threads = progress->threadsLabel()->text();
            click(progress->cancelButton());
            cancelled = true;
        });
        watch.start(5);
        const int seen = modals.dialogsSeen();
        trigger(QString::fromLatin1(command));
        settleFor(500); // a result box would come now
        watch.stop();
        ASSERT_TRUE(cancelled) << "no progress dialog";
        EXPECT_EQ(threads.toStdString(), "Calculating in 1 thread...");
        EXPECT_EQ(calculatedMoves(part), 0) << "the calculation ended before the cancel: the case proves nothing";
        EXPECT_EQ(modals.dialogsSeen(), seen) << "a dialog followed the cancelled calculation";
    }
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QStringLiteral(" | ")).toStdString();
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
    ASSERT_TRUE(operation->setToolpathStepsizeDistance(0.02, 0.05)); // running still when the line comes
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
