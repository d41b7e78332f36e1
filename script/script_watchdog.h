#pragma once
// Keeps a script that never returns from hanging the program: the GUI thread beats while it
// runs its event loop, and a thread of the watchdog interrupts the engine when the beats stop
// for longer than the limit. The program's own long work (loads, calculations) runs its event
// loop under a progress dialog, so only a script holds the thread that long.

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

namespace kvscript {

class ScriptWatchdog : public QObject {
    Q_OBJECT

public:
    ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit, QObject* parent = nullptr);
    ~ScriptWatchdog() override;
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    std::chrono::milliseconds limit() const { return std::chrono::milliseconds(m_limitMs.load()); }
    void setLimit(std::chrono::milliseconds limit) { m_limitMs = limit.count(); }
    // The engine was interrupted.
    bool hasFired() const { return m_fired; }

signals:
    // On the GUI thread, at its first beat after the watchdog interrupted the engine.
    void fired();

private:
    void beat();
    void watch();
    static std::int64_t nowMs();

    QJSEngine& m_engine;
    QTimer m_beatTimer;
    std::atomic<std::int64_t> m_limitMs;
    std::atomic<std::int64_t> m_lastBeatMs;
    std::atomic<bool> m_fired{false};
    bool m_announced = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace kvscript
