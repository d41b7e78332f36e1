/*
 * Drives the animation by hand, from the timer tick down to the position inside one drawing. A
 * tick moves the clock, the animator turns the elapsed time into seconds for the scene, and the
 * drawing whose turn it is takes them as a request. The repaint that follows spends the request,
 * so positions change in the draw and not in the advance. A test that advances a drawing directly
 * must therefore draw it before reading its position. The last test uses the animation alone and
 * calls both halves itself.
 */
#include "drawing/scene/scene_animation.h"
#include "drawing/scene/toolpath_animator.h"
#include "drawing/toolpath/toolpath_animation.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// An operation drawing whose movements are all one length, fed at one speed. Its draw (the
// view's repaint) spends the time the clock handed in, as the toolpath drawing does.
class FakeOperationDrawing final : public IAnimatedDrawing {
public:
    FakeOperationDrawing(std::uint64_t count, double lengthMm, double speedMmPerS, bool visible = true)
        : m_count(count), m_length(lengthMm), m_speed(speedMmPerS), m_visible(visible)
    {
    }
    void draw()
    {
        // The movement index is ignored because all movements cost the same: 1 mm at 10 mm/s takes
        // 0.1 s. Without this call a requested advance would stay unspent and the position would
        // not move.
        m_animation.consumeAdvance([this](std::uint64_t) { return movementDuration(m_length, m_speed); });
    }

    bool isAnimationCandidate() const override { return m_visible; }
    // The sequence tells the animation its place in the scene: the drawing with sequence 0 begins
    // at position 1, later ones at 0.
    void startAnimation(bool start, std::uint64_t sequence) override { m_animation.start(start, sequence, m_count); }
    bool advanceAnimation(double seconds) override
    {
        // Recorded before the request is made, so the list also shows an advance that the
        // animation refuses.
        advanced.push_back(seconds);
        return m_animation.requestAdvance(seconds);
    }
    bool stepAnimation(bool forward) override { return m_animation.step(forward); }
    bool canStepAnimation(bool forward) const override { return m_animation.canStep(forward); }
    bool resetAnimation(bool toEnd) override { return m_animation.reset(toEnd); }
    bool setAnimationPosition(std::uint64_t position) override { return m_animation.setPosition(position); }
    std::uint64_t animationPosition() const override { return m_animation.position(); }
    std::uint64_t movementCount() const override { return m_animation.movementCount(); }
    int wrapCount() const override { return 0; }
    double currentAngle() const override { return 0.0; }

    const ToolpathAnimation& animation() const { return m_animation; }
    std::vector<double> advanced;

private:
    ToolpathAnimation m_animation;
    std::uint64_t m_count;
    double m_length;
    double m_speed;
    bool m_visible;
};

// A scene of fake operation drawings run by the animator on a hand-moved clock.
struct AnimatedScene {
    // Holds plain pointers, so the drawings must be declared before the scene and outlive it. The
    // callbacks below capture this, which ties them to the object's address.
    explicit AnimatedScene(std::vector<FakeOperationDrawing*> list) : drawings(std::move(list))
    {
        std::vector<IAnimatedDrawing*> all(drawings.begin(), drawings.end());
        // Preparing already starts the drawings: their positions are valid before play() is
        // called.
        scene.prepare(all, true);
        animator.setClock([this] { return nowMs; });
        QObject::connect(&animator, &ToolpathAnimator::moved, [this] { ++moved; });
        QObject::connect(&animator, &ToolpathAnimator::finished, [this] { ++finished; });
        animator.setTarget(&scene, [this] {
            ++repaints;
            for (FakeOperationDrawing* d : drawings)
                d->draw();
        });
    }
    void tick(std::int64_t ms)
    {
        // The clock has to move before the timer fires, since the animator measures the time
        // between readings. The starting value of 1000 therefore has no influence.
        nowMs += ms;
        animator.onTimer();
    }
    // Ticks of the given length until the animator stops; the tick count, or -1 past maxTicks.
    int runToEnd(std::int64_t ms, int maxTicks)
    {
        for (int n = 1; n <= maxTicks; ++n) {
            tick(ms);
            if (!animator.isRunning())
                return n;
        }
        // Keeps an animation that does not end from hanging the test; the callers' checks then
        // fail on the -1.
        return -1;
    }

    std::vector<FakeOperationDrawing*> drawings;
    SceneAnimation scene;
    ToolpathAnimator animator;
    std::int64_t nowMs = 1000;
    int repaints = 0;
    int moved = 0;
    int finished = 0;
};

TEST(ToolpathAnimator, RunsFromStartToFinishAndPausesTheScene)
{
    // 1 mm moves at 10 mm/s: 0.1 s each. The first drawing starts on its first movement.
    FakeOperationDrawing first(4, 1.0, 10.0), hidden(9, 1.0, 10.0, false), second(3, 1.0, 10.0);
    AnimatedScene a({&first, &hidden, &second});
    // The hidden drawing is left out, so the total is 4 + 3 = 7 and not 16.
    ASSERT_EQ(a.scene.animated().size(), 2u);
    EXPECT_EQ(a.scene.movementTotal(), 7u);
    EXPECT_EQ(first.animationPosition(), 1u);
    EXPECT_EQ(second.animationPosition(), 0u);

    // The scene's mode and the animator's ticking are started separately; the end of the run must
    // bring both to rest.
    EXPECT_TRUE(a.scene.play());
    EXPECT_EQ(a.scene.mode(), SceneAnimation::Running);
    a.animator.play();

    const int ticks = a.runToEnd(20, 1000);
    ASSERT_GT(ticks, 0) << "the animation ends";
    EXPECT_EQ(first.animationPosition(), 4u);
    EXPECT_EQ(second.animationPosition(), 3u);
    EXPECT_EQ(a.finished, 1);
    // The last tick reports finished instead of moved, hence one less.
    EXPECT_EQ(a.moved, ticks - 1);
    EXPECT_EQ(a.repaints, ticks) << "the finishing tick repaints too";
    EXPECT_EQ(a.scene.mode(), SceneAnimation::Paused);
    EXPECT_TRUE(hidden.advanced.empty());

    a.tick(20);
    EXPECT_EQ(a.finished, 1) << "a stopped animator does not tick";
}

TEST(ToolpathAnimator, ZeroSpeedCompletesAtOnce)
{
    // Feed rate 0 (or machine maximum 0): the movements take no time instead of forever.
    for (double speed : {0.0, -5.0}) {
        SCOPED_TRACE(speed);
        FakeOperationDrawing drawing(5, 1.0, speed);
        AnimatedScene a({&drawing});
        a.scene.play();
        a.animator.play();
        // The request comes before the draw that spends it. The first tick asks and its draw runs
        // from 1 to 5; only the second finds nothing left to advance.
        EXPECT_EQ(a.runToEnd(20, 10), 2) << "one tick to run through, one to find it finished";
        EXPECT_EQ(drawing.animationPosition(), 5u);
        EXPECT_EQ(a.finished, 1);
    }
}

TEST(ToolpathAnimator, ShortTicksAreMergedAndScaledBySpeed)
{
    // A hundred movements of 1 s each, so the few hundredths of a second spent here cannot finish
    // the run.
    FakeOperationDrawing drawing(100, 1.0, 1.0);
    AnimatedScene a({&drawing});
    a.animator.changeSpeed(2); // 4x
    a.animator.play();
    a.tick(5);
    EXPECT_TRUE(drawing.advanced.empty()) << "5 ms is carried";
    // The carried 5 ms joins the 12: one advance of 17 ms, times 4, is 0.068 s.
    a.tick(12);
    ASSERT_EQ(drawing.advanced.size(), 1u);
    EXPECT_DOUBLE_EQ(drawing.advanced[0], 0.017 * 4);
    a.tick(3);
    // Together just 6 ms, yet passed on, because a tick already carried is not held back a second
    // time.
    a.tick(3);
    EXPECT_EQ(drawing.advanced.size(), 2u) << "only one tick is carried";
    EXPECT_DOUBLE_EQ(drawing.advanced[1], 0.006 * 4);
}

TEST(ToolpathAnimator, SpeedSteps)
{
    struct Case {
        const char* name;
        std::vector<int> steps;
        double speed;
        const char* text;
    };
    const Case cases[] = {
        {"seven up stops at 64", {1, 1, 1, 1, 1, 1, 1}, 64.0, "64x"},
        {"four down stops at one eighth", {-1, -1, -1, -1}, 0.125, "\u215Bx"},
        {"a quarter", {-2}, 0.25, "\u00BCx"},
        {"a half", {-1}, 0.5, "\u00BDx"},
        {"zero resets", {3, 0}, 1.0, "1x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolpathAnimator animator;
        for (int step : c.steps)
            animator.changeSpeed(step);
        // Each step doubles or halves the speed within 1/8 to 64, so seven up would be 128 and
        // stop at 64. Powers of two are exact in a double, which is why plain equality works.
        EXPECT_EQ(animator.speed(), c.speed);
        EXPECT_EQ(animator.speedText(), c.text);
    }
    ToolpathAnimator animator;
    // Zero means a reset, which has nothing to do at the default speed.
    EXPECT_FALSE(animator.canChangeSpeed(0));
    EXPECT_TRUE(animator.isDefaultSpeed());
    // A step beyond the range is cut to the limit rather than refused, leaving only the way down.
    animator.changeSpeed(9);
    EXPECT_FALSE(animator.canChangeSpeed(1));
    EXPECT_TRUE(animator.canChangeSpeed(-1));
}

TEST(SceneAnimation, StepRewindSliderAndPause)
{
    FakeOperationDrawing first(4, 1.0, 10.0), second(3, 1.0, 10.0);
    AnimatedScene a({&first, &second});
    a.scene.play();
    EXPECT_FALSE(a.scene.play()) << "already running";
    EXPECT_TRUE(a.scene.pause());
    EXPECT_FALSE(a.scene.pause());

    EXPECT_TRUE(a.scene.step(true));
    EXPECT_EQ(first.animationPosition(), 2u);

    // Half-way through the next movement a backward step only returns to its start.
    first.advanceAnimation(0.05);
    // Spends the 0.05 s, half of a 0.1 s movement; until then the fraction is still 0.
    first.draw();
    EXPECT_NEAR(first.animation().fraction(), 0.5, 1e-9);
    EXPECT_TRUE(a.scene.step(false));
    EXPECT_EQ(first.animationPosition(), 2u);
    EXPECT_EQ(first.animation().fraction(), 0.0);

    // A refused index must leave the positions untouched, so a caller can ignore the call.
    EXPECT_FALSE(a.scene.setSliderPosition(2, 1)) << "no third drawing";
    EXPECT_EQ(first.animationPosition(), 2u);
    EXPECT_TRUE(a.scene.setSliderPosition(1, 2));
    EXPECT_EQ(first.animationPosition(), 4u) << "drawings before the slider's are at their end";
    EXPECT_EQ(a.scene.currentIndex(), 1u);

    a.scene.play();
    // Rewinding a running scene also pauses it and restores the positions it had after preparing:
    // 1 for the first drawing, 0 for the second.
    EXPECT_TRUE(a.scene.rewind());
    EXPECT_EQ(a.scene.mode(), SceneAnimation::Paused);
    EXPECT_EQ(first.animationPosition(), 1u);
    EXPECT_EQ(second.animationPosition(), 0u);
    EXPECT_FALSE(a.scene.canStep(false));
}

TEST(SceneAnimation, NothingVisibleNothingToAnimate)
{
    FakeOperationDrawing hidden(5, 1.0, 1.0, false);
    AnimatedScene a({&hidden});
    EXPECT_TRUE(a.scene.animated().empty());
    EXPECT_FALSE(a.scene.advance(1.0));
    // Callers have to expect null when no drawing is visible.
    EXPECT_EQ(a.scene.currentDrawing(), nullptr);
}

TEST(ToolpathAnimation, SpendsTimeAcrossMovementsAndCompletesWithinAMillisecond)
{
    struct Case {
        const char* name;
        double seconds;
        std::uint64_t position;
        double fraction;
    };
    // Movements of 0.2 s from position 1 of 10.
    const Case cases[] = {
        {"exactly one movement", 0.2, 2, 0.0},
        {"within a millisecond of it", 0.1995, 2, 0.0},
        {"part of one", 0.05, 1, 0.25},
        {"two and a half", 0.5, 3, 0.5},
        {"beyond the end stops at the count", 100.0, 10, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolpathAnimation animation;
        animation.start(true, 0, 10);
        // The request has to be accepted first, since the next call spends what was asked for. For
        // 0.5 s, two movements take 0.4 s and the remaining 0.1 s is half of the third: position
        // 3, fraction 0.5.
        ASSERT_TRUE(animation.requestAdvance(c.seconds));
        animation.consumeAdvance([](std::uint64_t) { return 0.2; });
        EXPECT_EQ(animation.position(), c.position);
        EXPECT_NEAR(animation.fraction(), c.fraction, 1e-9);
    }
}

} // namespace
} // namespace kelvora
