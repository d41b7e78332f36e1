/*
 * Turns timer ticks into animation time. play notes the starting time and starts the timer; each
 * tick then measures the milliseconds since the last one, scales them by the speed, hands them to
 * the scene as seconds, repaints and emits a signal. When the scene reports that nothing moves any
 * more, the tick stops the timer itself. The scene is held as a plain pointer and has to outlive
 * its use here.
 */
#include "drawing/scene/toolpath_animator.h"

#include "drawing/scene/scene_animation.h"

#include <QElapsedTimer>
#include <QPaintDeviceWindow>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kelvora {

namespace {
constexpr int kIntervalMs = 16;
constexpr int kMergeMs = 7; // ticks closer than 8 ms are merged into the next
} // namespace

ToolpathAnimator::ToolpathAnimator(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ToolpathAnimator::onTimer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    m_now = [clock] { return std::int64_t(clock->elapsed()); };
}

ToolpathAnimator::~ToolpathAnimator() = default;

void ToolpathAnimator::setView(QPaintDeviceWindow* window, SceneAnimation* scene)
{
    setTarget(scene, [window] {
        if (window)
            window->update();
    });
}

void ToolpathAnimator::setTarget(SceneAnimation* scene, std::function<void()> repaint)
{
    m_scene = scene;
    m_repaint = std::move(repaint);
}

void ToolpathAnimator::setClock(std::function<std::int64_t()> nowMs)
{
    m_now = std::move(nowMs);
}

void ToolpathAnimator::play()
{
    if (m_running)
        return;
    m_running = true;
    m_carriedMs = 0;
    // Time spent stopped must not count, so measuring starts afresh here.
    m_lastTick = m_now();
    m_timer.start();
}

void ToolpathAnimator::stop()
{
    if (!m_running)
        return;
    m_timer.stop();
    m_running = false;
    m_carriedMs = 0;
}

double ToolpathAnimator::changeSpeed(int step)
{
    m_exponent = step == 0 ? 0 : std::clamp(m_exponent + step, kMinExponent, kMaxExponent);
    // The speed is a power of two: exponent -3 gives 0.125 and 6 gives 64.
    m_speed = std::ldexp(1.0, m_exponent);
    return m_speed;
}

bool ToolpathAnimator::canChangeSpeed(int direction) const
{
    if (direction < 0)
        return m_exponent > kMinExponent;
    if (direction == 0)
        return m_exponent != 0;
    return m_exponent < kMaxExponent;
}

std::string ToolpathAnimator::speedText() const
{
    switch (m_exponent) {
    case -3: return "\u215Bx";
    case -2: return "\u00BCx";
    case -1: return "\u00BDx";
    default: return std::to_string(1LL << std::max(0, m_exponent)) + "x";
    }
}

void ToolpathAnimator::onTimer()
{
    if (!m_running || m_repainting || !m_scene)
        return;
    const std::int64_t now = m_now();
    const std::int64_t elapsed = now - m_lastTick;
    // Moved on before the early returns, so no stretch of time is counted twice and a clock that
    // jumps back only costs one tick.
    m_lastTick = now;
    if (elapsed <= 0)
        return;
    // A short tick is held back once: 5 ms is carried, and a following 16 ms tick advances by 21
    // ms. A second short tick is not held, so 5 ms and then 4 ms advance by 9 ms.
    if (m_carriedMs == 0 && elapsed <= kMergeMs) {
        m_carriedMs = int(elapsed);
        return;
    }
    const double seconds = double(elapsed + m_carriedMs) * m_speed * 0.001;
    m_carriedMs = 0;
    const bool moving = m_scene->advance(seconds);
    // Stopping comes before the repaint, so the last picture is drawn with the scene already
    // paused.
    if (!moving) {
        stop();
        m_scene->pause();
    }
    // Blocks a nested tick if the repaint runs the event loop. It is cleared before the signals go
    // out.
    m_repainting = true;
    if (m_repaint)
        m_repaint();
    m_repainting = false;
    if (moving)
        emit moved();
    else
        emit finished();
}

} // namespace kelvora
