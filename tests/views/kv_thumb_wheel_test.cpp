// The thumb wheels: a drag across a horizontal wheel reports half its angle, Shift snaps the
// rotation wheels to 15 degrees keeping the rest, a mouse-wheel run makes one start, a drag
// with another button applies at the release, and the pointer returns to the press position.

#include "views/kv_thumb_wheel.h"
#include "support/tolerances.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

using kelvora::test::kExactAngleTol;

std::vector<double> emitted(const QSignalSpy& spy)
{
    std::vector<double> values;
    for (const QList<QVariant>& args : spy)
        values.push_back(args.at(0).toDouble());
    return values;
}

void expectAngles(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kExactAngleTol) << "step " << i;
}

// Moves of dx pixels on a 50-pixel wheel: dx x 90 / 50 degrees of drag, half on the view.
TEST(ThumbWheel, DragsReportHalfTheDragAngleAndShiftSnapsRotationWheels)
{
    struct Step {
        int dx;
        bool shift;
    };
    struct Case {
        const char* name;
        bool rotation; // the rotate-Y wheel snaps, the pan-X wheel never
        std::vector<Step> steps;
        std::vector<double> angles;
    };
    const Case cases[] = {
        {"plain drag of 10 pixels", true, {{10, false}}, {9.0}},
        {"Shift holds back until more than 15 degrees gathered, then keeps the rest",
         true,
         {{10, true}, {10, true}, {10, true}, {10, true}},
         {15.0, 15.0}},
        {"a large Shift movement gives a multiple of 15", true, {{40, true}}, {30.0}},
        {"releasing Shift drops the remainder", true, {{10, true}, {10, false}, {10, true}}, {9.0}},
        {"leftwards turns negatively", true, {{-10, false}}, {-9.0}},
        {"the pan wheel never snaps", false, {{10, true}, {10, true}}, {9.0, 9.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KvThumbWheelRotY rotate;
        KvThumbWheelPanX pan;
        KvThumbWheel& wheel = c.rotation ? static_cast<KvThumbWheel&>(rotate) : pan;
        wheel.show();
        ASSERT_EQ(wheel.width(), 50);
        QSignalSpy rotated(&wheel, &KvThumbWheel::rotated);
        QPoint at(2, 8);
        QTest::mousePress(&wheel, Qt::LeftButton, {}, at);
        for (const Step& step : c.steps) {
            at += QPoint(step.dx, 0);
            // The move's modifiers become the application's keyboard state, which the wheel reads.
            QTest::mouseEvent(QTest::MouseMove, &wheel, Qt::NoButton, step.shift ? Qt::ShiftModifier : Qt::NoModifier,
                              at);
        }
        QTest::mouseRelease(&wheel, Qt::LeftButton, {}, at);
        expectAngles(emitted(rotated), c.angles);
    }
}

TEST(ThumbWheel, AMouseWheelRunStartsOnceAndTurnsOneAndAHalfDegreesPerNotch)
{
    KvThumbWheelZoom wheel;
    wheel.show();
    QSignalSpy started(&wheel, &KvThumbWheel::rotationStarted);
    QSignalSpy rotated(&wheel, &KvThumbWheel::rotated);
    int ended = 0;
    wheel.setInteractionEnded([&](bool wheelRun) { ended += wheelRun ? 1 : 0; });
    for (int i = 0; i < 3; ++i) {
        QWheelEvent e(QPointF(10, 8), wheel.mapToGlobal(QPointF(10, 8)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&wheel, &e);
    }
    EXPECT_EQ(started.count(), 1);
    expectAngles(emitted(rotated), {-1.5, -1.5, -1.5});
    EXPECT_EQ(ended, 0);
    // The run ends half a second after its last notch (later on a busy machine), and only once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended > 0; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(ended, 1);
}

TEST(ThumbWheel, ADragWithTheRightButtonAppliesAtTheReleaseAndThePointerReturns)
{
    KvThumbWheelRotY wheel;
    wheel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wheel));
    QSignalSpy rotated(&wheel, &KvThumbWheel::rotated);
    const QPoint pressAt(5, 8);
    QTest::mousePress(&wheel, Qt::RightButton, {}, pressAt);
    QTest::mouseMove(&wheel, QPoint(25, 8));
    EXPECT_EQ(rotated.count(), 0) << "only the left button turns while moving";
    QTest::mouseRelease(&wheel, Qt::RightButton, {}, QPoint(25, 8));
    expectAngles(emitted(rotated), {18.0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == wheel.mapToGlobal(pressAt); }, 1000))
        << "the pointer is back where the drag started";
}

} // namespace
} // namespace kelvora
