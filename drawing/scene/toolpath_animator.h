#pragma once
// The clock of the toolpath animation: a 16 ms timer that advances the scene's animation by
// the real time elapsed, scaled by the speed, repaints the view and stops itself once every
// animated toolpath has finished. The clock is replaceable so tests run it by hand.

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>

class QPaintDeviceWindow;

namespace kelvora {

class SceneAnimation;

class ToolpathAnimator final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinExponent = -3;
    static constexpr int kMaxExponent = 6;

    explicit ToolpathAnimator(QObject* parent = nullptr);
    ~ToolpathAnimator() override;

    // Repaints the window after every tick.
    void setView(QPaintDeviceWindow* window, SceneAnimation* scene);
    // The same without a window: repaint is called instead.
    void setTarget(SceneAnimation* scene, std::function<void()> repaint);
    // Milliseconds of a monotonic clock; the default is a QElapsedTimer.
    void setClock(std::function<std::int64_t()> nowMs);

    void play();
    void stop();
    bool isRunning() const { return m_running; }

    // A step adds to the speed exponent (clamped to -3..6); 0 resets it. Returns the speed.
    double changeSpeed(int step);
    bool canChangeSpeed(int direction) const;
    bool isDefaultSpeed() const { return m_exponent == 0; }
    double speed() const { return m_speed; }
    // "1/8x" .. "64x", the fractions as their single Unicode characters, in UTF-8.
    std::string speedText() const;

signals:
    void moved();
    void finished();

public slots:
    void onTimer();

private:
    QTimer m_timer;
    std::function<std::int64_t()> m_now;
    std::function<void()> m_repaint;
    SceneAnimation* m_scene = nullptr;
    std::int64_t m_lastTick = 0;
    bool m_running = false;
    bool m_repainting = false;
    int m_exponent = 0;
    double m_speed = 1.0;
    int m_carriedMs = 0;
};

} // namespace kelvora
