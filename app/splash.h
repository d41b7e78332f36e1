#pragma once
// The splash screen: the product picture with the version, kept up for a minimum time even
// when start-up is quick. A small timer thread marks when that time has passed; closing waits
// for it.

#include <QObject>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QLabel;
class QPixmap;

namespace kelvora {

// The frameless splash window, 550 x 360, showing the picture scaled into its label.
class SplashScreen : public QWidget {
    Q_OBJECT

public:
    SplashScreen();
    QLabel* imageLabel() const { return m_image; }
    // The product picture with "Version x.y" drawn at (88, 792) of its 2200 x 1441 pixels.
    static QPixmap picture();

private:
    QLabel* m_image = nullptr;
};

class Splash : public QObject {
    Q_OBJECT

public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // The clock that starts the minimum time and the wait until its deadline; the timer thread
    // calls the wait. Tests replace both so that nothing depends on real time.
    struct Timing {
        std::function<TimePoint()> now;
        std::function<void(TimePoint deadline)> sleepUntil;
    };
    static Timing steadyTiming();

    explicit Splash(Timing timing = steadyTiming());
    ~Splash() override;
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    // Shows the window (painted at once) and starts the minimum time; at least 1 ms. Once per
    // Splash.
    void show(int minimumMilliseconds);
    // Blocks until the minimum time has passed, ends the timer thread and hides the window.
    // On the GUI thread, once, after show.
    void close();
    // The waiting part of close: returns once the minimum time has passed.
    void waitForMinimumTime();
    SplashScreen* screen() const { return m_screen.get(); }

private:
    void markMinimumTimeElapsed();

    Timing m_timing;
    std::unique_ptr<SplashScreen> m_screen;
    bool m_minimumTimeElapsed = true; // guarded by m_mutex; false from show to the deadline
    std::thread m_timerThread;
    std::mutex m_mutex;
    std::condition_variable m_condition;
};

} // namespace kelvora
