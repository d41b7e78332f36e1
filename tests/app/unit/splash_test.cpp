/*
 * Checks the splash screen's minimum display time without real waiting, and then its window and
 * picture. Splash takes its clock and its sleep as two callables, so a test decides when the time
 * is up. HeldTiming freezes the clock and parks the timer thread until release, and its mutex
 * guards what the two threads share. The order is show, awaitDeadline, release, close, since a
 * wait begun earlier lasts until the release.
 */
#include "app/splash.h"
#include "support/test_env.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace kelvora {
namespace {

using namespace std::chrono_literals;

// A clock that stands still and a timer thread that sleeps until the test releases it.
class HeldTiming {
public:
    Splash::Timing timing()
    {
        // Both callables are used by Splash while it lives, and the second captures this, so a
        // HeldTiming is declared before its Splash.
        return {[] { return Splash::TimePoint{} + 1000s; },
                [this](Splash::TimePoint deadline) {
                    std::unique_lock lock(m_mutex);
                    m_deadline = deadline;
                    m_asleep = true;
                    m_changed.notify_all();
                    m_changed.wait(lock, [this] { return m_released; });
                }};
    }
    Splash::TimePoint awaitDeadline()
    {
        std::unique_lock lock(m_mutex);
        // The flag makes this work in either order, even if the timer thread fell asleep first.
        m_changed.wait(lock, [this] { return m_asleep; });
        return m_deadline;
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        // Never set back, so a sleep that starts after the release returns at once.
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Splash::TimePoint m_deadline{};
    bool m_asleep = false;
    bool m_released = false;
};

TEST(Splash, CloseWaitsForTheMinimumTime)
{
    HeldTiming held;
    Splash splash(held.timing());
    splash.show(2500);
    ASSERT_NE(splash.screen(), nullptr);
    EXPECT_TRUE(splash.screen()->isVisible());
    EXPECT_EQ(held.awaitDeadline(), Splash::TimePoint{} + 1000s + 2500ms);

    // The wait cannot end before the timer thread wakes; it ends once it has.
    auto waiting = std::async(std::launch::async, [&splash] { splash.waitForMinimumTime(); });
    // EXPECT, not ASSERT: leaving here would skip the release, and the destructor of the async
    // future would wait forever.
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    held.release();
    waiting.get();

    splash.close();
    EXPECT_FALSE(splash.screen()->isVisible());
}

TEST(Splash, CloseAfterTheMinimumTimeReturnsAtOnce)
{
    // This clock never reaches the deadline of one second, so it is the sleeper's return that ends
    // the wait.
    Splash splash({[] { return Splash::TimePoint{}; }, [](Splash::TimePoint) {}});
    splash.show(1000);
    splash.close(); // the sleeper returned at once: nothing to wait for
    EXPECT_FALSE(splash.screen()->isVisible());
}

TEST(Splash, WindowAndPicture)
{
    SplashScreen screen;
    EXPECT_EQ(screen.objectName(), QStringLiteral("SplashScreen"));
    EXPECT_EQ(screen.size(), QSize(550, 360));
    EXPECT_EQ(screen.minimumSize(), screen.maximumSize());
    EXPECT_TRUE(screen.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(screen.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(screen.imageLabel(), nullptr);
    EXPECT_EQ(screen.imageLabel()->size(), QSize(550, 360));
    // The picture is about four times the label's size (2200 / 550 = 4), so it has to be scaled to
    // fit.
    EXPECT_TRUE(screen.imageLabel()->hasScaledContents());

    // The version line's colour appears just above its baseline at (88, 792) of the picture,
    // and nowhere below it within the line's extent.
    const QImage picture = SplashScreen::picture().toImage();
    ASSERT_EQ(picture.size(), QSize(2200, 1441));
    const QColor pen(0x0B, 0x4E, 0xA2);
    auto penPixelsIn = [&](int top, int bottom) {
        int n = 0;
        // Only exact matches count, so blended pixels at the edges of letters are left out.
        for (int y = top; y < bottom; ++y)
            for (int x = 88; x < 900; ++x)
                if (picture.pixelColor(x, y) == pen)
                    ++n;
        return n;
    };
    EXPECT_GT(penPixelsIn(700, 792), 1000);
    EXPECT_EQ(penPixelsIn(830, 900), 0);
    QDir().mkpath(QString::fromStdString(kelvora::test::buildPath("app/artefacts")));
    picture.scaled(550, 360, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(QString::fromStdString(kelvora::test::buildPath("app/artefacts/splash.png")));
}

} // namespace
} // namespace kelvora
