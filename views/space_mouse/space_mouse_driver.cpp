/*
 * Finds and opens a device, then runs a reader thread that turns its input reports into signals.
 * The constructor and ensureConnected make the first discovery on the calling thread; once a
 * reader runs, it alone reopens a lost device. Device, record and report text change only under
 * the mutex, while signals are emitted outside it, so a directly connected receiver may query the
 * driver. The mutex is not recursive: functions that expect it held must not call those that take
 * it.
 */
#include "views/space_mouse/space_mouse_driver.h"

#include "foundation/core/constants.h"
#include "views/space_mouse/hid_backend.h"

#include <array>

namespace kelvora {

namespace {

constexpr std::size_t kReportBufferSize = 16;

QString wide(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

} // namespace

SpaceMouseDriver::SpaceMouseDriver(std::unique_ptr<IHidBackend> backend, QObject* parent, SpaceMouseTiming timing)
    : QObject(parent), m_backend(std::move(backend)), m_timing(timing)
{
    bool opened = false;
    {
        std::lock_guard lock(m_mutex);
        opened = openDevice();
    }
    if (opened)
        startReader();
}

SpaceMouseDriver::~SpaceMouseDriver()
{
    // Must come before the lock: the reader takes the same mutex, so joining it while holding the
    // mutex could wait forever.
    stopReader();
    std::lock_guard lock(m_mutex);
    closeDevice();
}

bool SpaceMouseDriver::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_device != nullptr;
}

bool SpaceMouseDriver::ensureConnected()
{
    // A running reader looks for a missing device by itself, so a second discovery here would only
    // compete with it.
    if (m_readerRunning)
        return isOpen();
    bool opened = false;
    {
        std::lock_guard lock(m_mutex);
        opened = openDevice();
    }
    if (opened)
        startReader();
    return opened;
}

bool SpaceMouseDriver::foundButNotOpened() const
{
    std::lock_guard lock(m_mutex);
    return m_compatibleFound && !m_device;
}

QString SpaceMouseDriver::statusText() const
{
    std::lock_guard lock(m_mutex);
    return m_statusText;
}

bool SpaceMouseDriver::openDevice()
{
    // Keeps the report of the discovery that opened the device.
    if (m_device)
        return true;
    m_statusText.clear();
    m_compatibleFound = false;
    if (const std::wstring error = m_backend->initError(); !error.empty()) {
        // Without the library nothing can be found; say so instead of "none found".
        m_statusText =
            QStringLiteral("SpaceMouse error: Unable to initialise the HID library: %1\n\n").arg(wide(error));
        return false;
    }
    const std::vector<SpaceMouseDeviceInfo> found = findCompatibleDevices();
    m_compatibleFound = !found.empty();
    if (found.empty()) {
        m_statusText += QStringLiteral("SpaceMouse info: No compatible SpaceMouse device found\n\n");
        return false;
    }
    // The first device that opens wins. Each failure is added to the report, and a later success
    // puts its own text in front, so with two devices of which the first fails, the report names
    // the second and then explains the first.
    for (const SpaceMouseDeviceInfo& device : found) {
        if (std::unique_ptr<IHidDevice> opened = m_backend->open(device.path)) {
            m_device = std::move(opened);
            m_connected = device;
            m_statusText = QStringLiteral("SpaceMouse found! Currently connected SpaceMouse:\n\n")
                           + describeDevice(device) + m_statusText;
            return true;
        }
        // Read right after the failed open, before another backend call can replace the error.
        const QString error = wide(m_backend->lastError());
        m_statusText += QStringLiteral("Failed to open found SpaceMouse:\n");
        if (!error.isEmpty())
            m_statusText += error + u'\n';
        m_statusText += u'\n' + describeDevice(device);
    }
    m_statusText += QStringLiteral("SpaceMouse error: Unable to open any SpaceMouse device!\n\n");
    return false;
}

std::vector<SpaceMouseDeviceInfo> SpaceMouseDriver::findCompatibleDevices()
{
    // The wired devices first, then the wireless ones, each in enumeration order.
    const std::vector<HidDeviceEntry> entries = m_backend->enumerate();
    std::vector<SpaceMouseDeviceInfo> found;
    // The order matters because openDevice takes the first entry that opens. Enumerated as
    // wireless A, wired B, wired C, the result is B, C, A.
    for (const SpaceMouseKind kind : {SpaceMouseKind::Wired, SpaceMouseKind::Wireless}) {
        for (const HidDeviceEntry& entry : entries) {
            if (spaceMouseKind(entry.usage, entry.vendorId, entry.productId) != kind)
                continue;
            SpaceMouseDeviceInfo device;
            device.assign(entry);
            device.wireless = kind == SpaceMouseKind::Wireless;
            found.push_back(std::move(device));
        }
    }
    return found;
}

// Leaves m_compatibleFound alone, which goes on describing the last discovery.
void SpaceMouseDriver::closeDevice()
{
    m_device.reset();
    m_statusText.clear();
    m_connected = SpaceMouseDeviceInfo();
}

void SpaceMouseDriver::startReader()
{
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (m_reader.joinable())
        m_reader.join(); // a reader that was stopped before
    m_keepRunning = true;
    // Set here, not only by the thread, so that ensureConnected never sees a reader that was
    // started but has not yet run as absent.
    m_readerRunning = true;
    m_reader = std::thread([this] { readerLoop(); });
}

void SpaceMouseDriver::stopReader()
{
    {
        // Under the lock, so a reader about to wait in pause cannot miss the request.
        std::lock_guard lock(m_mutex);
        m_keepRunning = false;
    }
    m_stopRequested.notify_all();
    // A reader inside a read notices the request only when that read returns, so this can block
    // for about the read time-out, 500 ms by default.
    if (m_reader.joinable())
        m_reader.join();
}

void SpaceMouseDriver::pause()
{
    std::unique_lock lock(m_mutex);
    // The predicate returns at once when the stop came first and ignores spurious wake-ups. The
    // mutex is released during the wait, so the GUI thread can still ask for the state.
    m_stopRequested.wait_for(lock, m_timing.retryPause, [this] { return !m_keepRunning; });
}

void SpaceMouseDriver::readerLoop()
{
    std::array<std::uint8_t, kReportBufferSize> buffer{};
    while (m_keepRunning) {
        IHidDevice* device = nullptr;
        std::uint16_t productId = 0;
        bool discovered = false;
        {
            std::lock_guard lock(m_mutex);
            if (!m_device) {
                openDevice();
                discovered = true;
            }
            // The raw pointer outlives the lock because no other thread closes the device while
            // this one runs.
            device = m_device.get();
            productId = m_connected.productId;
        }
        if (discovered) {
            // One discovery per pause keeps a missing device cheap.
            pause();
            continue;
        }
        buffer.fill(0);
        const int length = device->read(buffer, static_cast<int>(m_timing.readTimeout.count()));
        // The time-out passed without a report; going round again checks for a stop request.
        if (length == 0)
            continue;
        if (length < 0) {
            // Unplugged or failed: a new discovery after the pause.
            {
                std::lock_guard lock(m_mutex);
                closeDevice();
            }
            pause();
            continue;
        }
        // The span covers only the bytes read, because the decoder tells report formats apart by
        // length.
        decodeReport(std::span<const std::uint8_t>(buffer.data(), std::min<std::size_t>(length, buffer.size())),
                     productId);
    }
    m_readerRunning = false;
}

void SpaceMouseDriver::decodeReport(std::span<const std::uint8_t> report, std::uint16_t productId)
{
    // Qualified, since the member of the same name hides the free function.
    const SpaceMouseReport decoded = kelvora::decodeReport(report, productId);
    switch (decoded.kind) {
    case SpaceMouseReport::Kind::Movement: {
        const auto& a = decoded.axes;
        emit spaceMouseMovement(a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
    }
    case SpaceMouseReport::Kind::Buttons: {
        // Called for an empty mask too, as that is what makes the tracker forget the press. A
        // fresh mask of 5 (bits 0 and 2) emits buttons 1 and 3.
        const std::uint32_t fresh = m_pressedButtons.newlyPressed(decoded.buttonMask);
        for (int bit = 0; bit < 32; ++bit) {
            if (fresh & (std::uint32_t(1) << bit))
                emit spaceMouseButton(bit + 1);
        }
        break;
    }
    case SpaceMouseReport::Kind::Ignored: break;
    }
}

} // namespace kelvora
