// The step bar: its steps per wizard type, the states it shows while the dialog moves, which
// clicks ask the dialog to move, and that an edit makes the steps beyond it unreachable.

#include "wizard_fixture.h"

#include "wizard/flow_widget.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

namespace kelvora::test {
namespace {

TEST(StepBar, ShowsTheStepsOfEachWizardType)
{
    struct Case {
        int type;
        int steps;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 7}, {3, 7}, {4, 6}, {5, 6}, {6, 5}, {7, 5}, {8, 7}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        FlowWidget bar(nullptr);
        bar.setWizardType(c.type);
        EXPECT_EQ(bar.stepCount(), c.steps);
        EXPECT_EQ(bar.step(c.steps + 1), nullptr);
        if (c.steps == 0)
            continue;
        // A new bar: step 1 current (large, red), the rest ahead (grey).
        EXPECT_EQ(bar.step(1)->state(), FlowStepWidget::Current);
        EXPECT_TRUE(bar.step(1)->isLarge());
        EXPECT_EQ(bar.step(1)->barColour(), QColor(192, 0, 0));
        for (int i = 2; i <= c.steps; ++i) {
            EXPECT_EQ(bar.step(i)->state(), FlowStepWidget::Ahead);
            EXPECT_FALSE(bar.step(i)->isLarge());
            EXPECT_EQ(bar.step(i)->barColour(), QColor(204, 204, 204));
        }
    }
}

std::vector<int> states(const FlowWidget& bar)
{
    std::vector<int> s;
    for (int i = 1; i <= bar.stepCount(); ++i)
        s.push_back(bar.step(i)->state());
    return s;
}

TEST(StepBar, RequestsMovesOnlyToReachedSteps)
{
    FlowWidget bar(nullptr);
    bar.setWizardType(2);
    QSignalSpy back(&bar, &FlowWidget::prevRequested);
    QSignalSpy forward(&bar, &FlowWidget::nextRequested);
    // Page 3 of a fresh run.
    bar.setCurrentStep(3);
    bar.updateSteps();
    EXPECT_EQ(states(bar), (std::vector<int>{3, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(bar.step(2)->barColour(), QColor(0, 162, 232));

    QTest::mouseClick(bar.step(5), Qt::LeftButton);
    EXPECT_EQ(back.count() + forward.count(), 0) << "a step beyond the furthest one";
    QTest::mouseClick(bar.step(1), Qt::LeftButton);
    EXPECT_EQ(back.count() + forward.count(), 0) << "the first step never asks";
    QTest::mouseClick(bar.step(3), Qt::LeftButton);
    EXPECT_EQ(back.count() + forward.count(), 0) << "the current step";
    QTest::mouseClick(bar.step(2), Qt::LeftButton);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.at(0).at(0).toInt(), 1);
    EXPECT_EQ(back.at(0).at(1).toInt(), 1);

    // Reached step 5, back on step 2 without an edit: 3 to 5 stay reached, 5 is three ahead.
    bar.setCurrentStep(5);
    bar.updateSteps();
    bar.setCurrentStep(2);
    bar.updateSteps();
    EXPECT_EQ(states(bar), (std::vector<int>{3, 1, 2, 2, 2, 0, 0}));
    QTest::mouseClick(bar.step(5), Qt::LeftButton);
    ASSERT_EQ(forward.count(), 1);
    EXPECT_EQ(forward.at(0).at(0).toInt(), 3);
    EXPECT_EQ(forward.at(0).at(1).toInt(), 4);
}

using StepBarInDialog = WizardSuite;

TEST_F(StepBarInDialog, AfterAnEditOnStepTwoClickingStepFiveDoesNothing)
{
    beginRun(WizardBasic3D);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    dialog.show();
    FlowWidget& bar = dialog.flowWidget();
    // Forward to step 5 (the finishing page) with the step bar's own requests.
    for (int i = 0; i < 3; ++i)
        dialog.button(QWizard::NextButton)->click();
    ASSERT_EQ(bar.currentStep(), 5);
    ASSERT_EQ(dialog.currentId(), 4);

    QTest::mouseClick(bar.step(2), Qt::LeftButton);
    ASSERT_EQ(dialog.currentId(), 1);
    EXPECT_EQ(bar.currentStep(), 2);
    EXPECT_EQ(bar.furthestStep(), 5);

    // Without an edit step 5 is still reachable: go there and come back.
    QTest::mouseClick(bar.step(5), Qt::LeftButton);
    ASSERT_EQ(dialog.currentId(), 4);
    QTest::mouseClick(bar.step(2), Qt::LeftButton);
    ASSERT_EQ(dialog.currentId(), 1);

    // A user's edit on step 2: the later steps turn grey and step 5 no longer answers.
    QTest::keyClicks(dialog.geometryPage->edit, QStringLiteral("5"));
    EXPECT_EQ(bar.furthestStep(), 2);
    EXPECT_EQ(states(bar), (std::vector<int>{3, 1, 0, 0, 0, 0, 0}));
    QTest::mouseClick(bar.step(5), Qt::LeftButton);
    EXPECT_EQ(dialog.currentId(), 1);
    EXPECT_EQ(bar.currentStep(), 2);
    saveScreenshot(bar, "wizard_step_bar_after_edit");
}

} // namespace
} // namespace kelvora::test
