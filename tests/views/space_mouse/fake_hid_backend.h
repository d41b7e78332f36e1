#pragma once
// A HID library without hardware: a device list, paths that open or fail, and per path a queue of
// recorded input reports that the opened device hands out one per read. A negative entry in the
// queue makes that read fail, as an unplugged device does. The test keeps the shared state after
// handing the backend to the driver; its lock makes it safe to feed from the test thread.

#include "views/space_mouse/hid_backend.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace kelvora::test {

struct FakeHidState {
    std::mutex mutex;
    std::condition_variable fed;
    std::vector<HidDeviceEntry> devices;
    std::set<std::string> openable;
    std::wstring openError = L"Permission denied";
    std::wstring initError;
    // Per path: reports in read order; an empty report is a read failure.
    std::map<std::string, std::deque<std::vector<std::uint8_t>>> reports;
    int opens = 0;
    int closes = 0;
    // Set when the backend (the library) is released: on which thread, how many times, and
    // how many devices were still open then.
    std::thread::id releasedOn;
    int releases = 0;
    int openAtRelease = 0;

    void feed(const std::string& path, std::vector<std::uint8_t> report)
    {
        {
            std::lock_guard lock(mutex);
            reports[path].push_back(std::move(report));
        }
        fed.notify_all();
    }
    void failNextRead(const std::string& path) { feed(path, {}); }
    bool drained(const std::string& path)
    {
        std::lock_guard lock(mutex);
        return reports[path].empty();
    }
    int openCount()
    {
        std::lock_guard lock(mutex);
        return opens;
    }
};

class FakeHidDevice : public IHidDevice {
public:
    FakeHidDevice(std::shared_ptr<FakeHidState> state, std::string path)
        : m_state(std::move(state)), m_path(std::move(path))
    {
    }
    ~FakeHidDevice() override
    {
        std::lock_guard lock(m_state->mutex);
        ++m_state->closes;
    }

    int read(std::span<std::uint8_t> buffer, int timeoutMs) override
    {
        std::unique_lock lock(m_state->mutex);
        auto& queue = m_state->reports[m_path];
        if (!m_state->fed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !queue.empty(); }))
            return 0;
        std::vector<std::uint8_t> report = std::move(queue.front());
        queue.pop_front();
        if (report.empty())
            return -1;
        const std::size_t length = std::min(report.size(), buffer.size());
        std::copy_n(report.begin(), length, buffer.begin());
        return static_cast<int>(length);
    }

private:
    std::shared_ptr<FakeHidState> m_state;
    std::string m_path;
};

class FakeHidBackend : public IHidBackend {
public:
    explicit FakeHidBackend(std::shared_ptr<FakeHidState> state) : m_state(std::move(state)) {}
    ~FakeHidBackend() override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->releasedOn = std::this_thread::get_id();
        ++m_state->releases;
        m_state->openAtRelease = m_state->opens - m_state->closes;
    }

    std::wstring initError() const override
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->initError;
    }
    std::vector<HidDeviceEntry> enumerate() override
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->devices;
    }
    std::unique_ptr<IHidDevice> open(const std::string& path) override
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->openable.count(path)) {
            m_lastError = m_state->openError;
            return nullptr;
        }
        ++m_state->opens;
        m_lastError = L"Success";
        return std::make_unique<FakeHidDevice>(m_state, path);
    }
    std::wstring lastError() override { return m_lastError; }

private:
    std::shared_ptr<FakeHidState> m_state;
    std::wstring m_lastError = L"Success";
};

} // namespace kelvora::test
