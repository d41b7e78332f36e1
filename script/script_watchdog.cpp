/*
 * A timer stamps the time on the thread that runs the event loop, while a second thread compares
 * that stamp with the limit. Once m_fired is set it stays set, so one watchdog interrupts its
 * engine at most once. The engine must outlive this object.
 */
#include "script/script_watchdog.h"

#include <QJSEngine>

namespace kvscript {

namespace {

constexpr int kBeatMs = 50;

} // namespace

ScriptWatchdog::ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), m_engine(engine), m_limitMs(limit.count()), m_lastBeatMs(nowMs())
{
    m_beatTimer.setInterval(kBeatMs);
    connect(&m_beatTimer, &QTimer::timeout, this, &ScriptWatchdog::beat);
    m_beatTimer.start();
    m_thread = std::thread([this] { watch(); });
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        // Set under the mutex so that watch() cannot miss it between testing the condition and
        // falling asleep.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ScriptWatchdog::beat()
{
    m_lastBeatMs = nowMs();
    if (m_fired && !m_announced) {
        m_announced = true;
        emit fired();
    }
}

void ScriptWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(kBeatMs), [this] { return m_stopping; })) {
        // With a limit of 2000 ms, a gap of exactly 2000 passes and 2001 fires.
        if (!m_fired && nowMs() - m_lastBeatMs > m_limitMs) {
            m_fired = true;
            // Thread-safe: the engine checks the flag between the script's steps.
            m_engine.setInterrupted(true);
        }
    }
}

std::int64_t ScriptWatchdog::nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace kvscript
