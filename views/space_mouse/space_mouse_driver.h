#pragma once
// The 3D mouse driver: finds a 3D mouse among the HID devices, opens it and reads its input
// reports on a reader thread of its own, which emits them as movement and button signals
// (delivered queued to receivers on the GUI thread). It also keeps the connection report and
// lists the HID devices of the known vendors for the problem report.
//
// The reader thread and the GUI thread share the open device, its record, the connection report
// and the found flag under one mutex; every library call but the blocking read goes under it
// too. The read runs outside the lock on the device, which only the reader thread uses and
// closes while it runs: holding the lock through the read time-out would stall the GUI.

#include "views/space_mouse/space_mouse_device_info.h"
#include "views/space_mouse/space_mouse_report.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QWidget;

namespace kelvora {

class IHidBackend;
class IHidDevice;

struct SpaceMouseTiming {
    std::chrono::milliseconds readTimeout{500}; // bounds the reaction to a stop request
    std::chrono::milliseconds retryPause{2500}; // between discoveries while no device is open
};

class SpaceMouseDriver : public QObject {
    Q_OBJECT

public:
    // Opens the first compatible device it finds and, when one opened, starts the reader.
    explicit SpaceMouseDriver(std::unique_ptr<IHidBackend> backend, QObject* parent = nullptr,
                              SpaceMouseTiming timing = {});
    // Stops and joins the reader, closes the device, then releases the library with the backend.
    ~SpaceMouseDriver() override;
    SpaceMouseDriver(const SpaceMouseDriver&) = delete;
    SpaceMouseDriver& operator=(const SpaceMouseDriver&) = delete;

    bool isOpen() const;
    // When neither a device is open nor a reader runs: a new discovery, and the reader when it
    // opened a device. Returns isOpen. The GUI thread only.
    bool ensureConnected();
    // The last discovery found a compatible device and none is open.
    bool foundButNotOpened() const;
    // The connection report of the last discovery.
    QString statusText() const;
    // Every HID collection of the known vendors, described, for the problem report.
    QString listDevices() const;

    // One line per field, numbers in decimal; the details only for usage 8.
    static QString describeDevice(const SpaceMouseDeviceInfo& device);
    // The override file and its template with their sizes; empty where the vendor driver
    // cannot be overridden (Linux).
    static QString driverOverrideInfo();
    // Writes the vendor driver's override file and, with showMessage, tells where. False, with
    // no message, when a step failed or the platform has no such driver.
    static bool writeDriverOverride(bool showMessage, QWidget* parent);

signals:
    void spaceMouseMovement(int TX, int TY, int TZ, int RX, int RY, int RZ);
    void spaceMouseButton(int id);

private:
    // Each expects m_mutex held.
    bool openDevice();
    std::vector<SpaceMouseDeviceInfo> findCompatibleDevices();
    void closeDevice();

    void startReader();
    void stopReader();
    void readerLoop();
    // Waits for the retry pause or a stop request.
    void pause();
    void decodeReport(std::span<const std::uint8_t> report, std::uint16_t productId);

    mutable std::mutex m_mutex;
    std::condition_variable m_stopRequested;
    std::unique_ptr<IHidBackend> m_backend;
    const SpaceMouseTiming m_timing;
    std::atomic<bool> m_readerRunning{false};
    std::atomic<bool> m_keepRunning{false};
    std::thread m_reader;
    // Guarded by m_mutex.
    std::unique_ptr<IHidDevice> m_device;
    SpaceMouseDeviceInfo m_connected;
    bool m_compatibleFound = false;
    QString m_statusText;
    // The reader thread's alone.
    SpaceMouseButtonTracker m_pressedButtons;
};

} // namespace kelvora
