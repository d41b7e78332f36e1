// The 3D mouse driver over a fake HID library: discovery and its connection report, the device
// listing, and the reader thread delivering recorded reports as signals on the GUI thread,
// closing a failed device and finding it again.

#include "fake_hid_backend.h"

#include "views/space_mouse/space_mouse_driver.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::FakeHidBackend;
using test::FakeHidState;

// Generous: a wait ends as soon as its condition holds.
constexpr int kDriverWaitMs = 5000;
// Both intervals are 20 ms, a small fraction of the 5000 ms wait limit, so the tests in which the
// reader loses a device and finds it again finish quickly.
constexpr SpaceMouseTiming kFastTiming{std::chrono::milliseconds(20), std::chrono::milliseconds(20)};

// Baseline entry that discovery accepts: usage 8 on usage page 1 is the HID code for a multi-axis
// controller. Tests change single fields to leave that group, for example usage 1 to be passed
// over. The path is also the key by which the fake opens a device, feeds it reports or makes it
// fail.
HidDeviceEntry wiredMouse(const std::string& path)
{
    HidDeviceEntry entry;
    entry.manufacturer = L"3Dconnexion";
    entry.product = L"SpaceNavigator";
    entry.serialNumber = L"";
    entry.path = path;
    entry.usage = 8;
    entry.usagePage = 1;
    entry.interfaceNumber = 0;
    entry.vendorId = 0x046D;
    entry.productId = 0xC626;
    entry.releaseNumber = 1079;
    entry.busType = 1;
    return entry;
}

// Keeps the usage and usage page of the wired entry, so it passes the same discovery filter. Only
// the product name, serial number and the two ids differ.
HidDeviceEntry wirelessMouse(const std::string& path)
{
    HidDeviceEntry entry = wiredMouse(path);
    entry.product = L"SpaceMouse Wireless";
    entry.serialNumber = L"A1B2";
    entry.vendorId = 0x256F;
    entry.productId = 0xC652;
    return entry;
}

// The descriptions, written out from the documented line format (ids in decimal:
// 0x046D = 1133, 0xC626 = 50726, 0x256F = 9583, 0xC652 = 50770).
QString wiredDescription(const QString& path)
{
    // The text ends with an empty line, so descriptions and status messages can be joined with +
    // and need no separator.
    return "\tVendor  :\t3Dconnexion (1133)\n"
           "\tProduct :\tSpaceNavigator (50726)\n"
           "\tUsage   :\t8\n"
           "\tUsgPage :\t1\n"
           "\tIntFacNr:\t0\n"
           "\tPath    :\t"
           + path
           + "\n"
             "\tRelease :\t1079\n"
             "\tSerialNr:\tunknown\n"
             "\tBusType :\t1\n"
             "\tWireless:\tno\n"
             "\n";
}

QString wirelessDescription(const QString& path)
{
    return "\tVendor  :\t3Dconnexion (9583)\n"
           "\tProduct :\tSpaceMouse Wireless (50770)\n"
           "\tUsage   :\t8\n"
           "\tUsgPage :\t1\n"
           "\tIntFacNr:\t0\n"
           "\tPath    :\t"
           + path
           + "\n"
             "\tRelease :\t1079\n"
             "\tSerialNr:\tA1B2\n"
             "\tBusType :\t1\n"
             "\tWireless:\tyes\n"
             "\n";
}

// The expected status texts are built from these blocks. The reason in kFailed is what the driver
// reports for a device whose path is not in the fake's openable set.
const QString kFound = "SpaceMouse found! Currently connected SpaceMouse:\n\n";
const QString kFailed = "Failed to open found SpaceMouse:\nPermission denied\n\n";
const QString kNoneOpened = "SpaceMouse error: Unable to open any SpaceMouse device!\n\n";
const QString kNoneFound = "SpaceMouse info: No compatible SpaceMouse device found\n\n";

// The state is shared between the test and the backend that the driver takes over, so a test can
// still read it after the driver is gone. As the later member, the driver is destroyed before the
// rig drops its own reference.
struct Rig {
    std::shared_ptr<FakeHidState> state = std::make_shared<FakeHidState>();
    std::unique_ptr<SpaceMouseDriver> driver;

    // Discovery already runs in the constructor: tests read isOpen() and statusText() right after
    // this call. Devices that should be found at once must be in the state before it.
    void start()
    {
        driver = std::make_unique<SpaceMouseDriver>(std::make_unique<FakeHidBackend>(state), nullptr, kFastTiming);
    }
};

TEST(SpaceMouseDriver, DiscoveryReportsWhatItFoundAndOpened)
{
    HidDeviceEntry notAMouse = wiredMouse("/dev/hidraw0");
    notAMouse.usage = 1; // the same device's keyboard-like collection
    // A device that opened is reported first even if another failed before it: in
    // FirstFailsSecondOpens hidraw1 fails, hidraw2 opens, and the text still begins with kFound.
    // With no device opened, the failures come first and kNoneOpened closes the text.
    // foundButNotOpened is true only in that last situation, not when a later device made up for a
    // failure.
    const struct {
        const char* name;
        std::vector<HidDeviceEntry> devices;
        std::set<std::string> openable;
        bool open;
        bool foundButNotOpened;
        QString status;
    } cases[] = {
        {"Nothing", {}, {}, false, false, kNoneFound},
        {"OnlyOtherCollections", {notAMouse}, {"/dev/hidraw0"}, false, false, kNoneFound},
        {"FoundButNoRights",
         {wiredMouse("/dev/hidraw1")},
         {},
         false,
         true,
         kFailed + wiredDescription("/dev/hidraw1") + kNoneOpened},
        {"FirstFailsSecondOpens",
         {wiredMouse("/dev/hidraw1"), wiredMouse("/dev/hidraw2")},
         {"/dev/hidraw2"},
         true,
         false,
         kFound + wiredDescription("/dev/hidraw2") + kFailed + wiredDescription("/dev/hidraw1")},
        // Wired devices are tried before wireless ones whatever the enumeration order.
        {"WiredBeforeWireless",
         {wirelessMouse("/dev/hidraw3"), wiredMouse("/dev/hidraw4")},
         {"/dev/hidraw3", "/dev/hidraw4"},
         true,
         false,
         kFound + wiredDescription("/dev/hidraw4")},
        {"Wireless",
         {notAMouse, wirelessMouse("/dev/hidraw3")},
         {"/dev/hidraw3"},
         true,
         false,
         kFound + wirelessDescription("/dev/hidraw3")},
    };
    // Each case gets its own rig, so no open device or status text carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.state->devices = c.devices;
        rig.state->openable = c.openable;
        rig.start();
        EXPECT_EQ(rig.driver->isOpen(), c.open);
        EXPECT_EQ(rig.driver->foundButNotOpened(), c.foundButNotOpened);
        EXPECT_EQ(rig.driver->statusText(), c.status);
    }
}

TEST(SpaceMouseDriver, LibraryThatDidNotStartIsReportedAsAFailure)
{
    Rig rig;
    rig.state->initError = L"udev unavailable";
    rig.state->devices = {wiredMouse("/dev/hidraw1")};
    rig.state->openable = {"/dev/hidraw1"};
    rig.start();
    EXPECT_FALSE(rig.driver->isOpen());
    // A retry fails too, although a device that could be opened is present, and it leaves the same
    // error text.
    EXPECT_FALSE(rig.driver->ensureConnected());
    EXPECT_EQ(rig.driver->statusText(), "SpaceMouse error: Unable to initialise the HID library: udev unavailable\n\n");
    // Without the library the driver must not even attempt to open a device.
    EXPECT_EQ(rig.state->openCount(), 0);
}

TEST(SpaceMouseDriver, ListsTheKnownVendorsDevicesWithDuplicates)
{
    // Unlike discovery, the listing does not filter by usage. An entry with usage 1 is still
    // listed, but its description stops after the usage line, while an unknown vendor is left out.
    HidDeviceEntry other = wiredMouse("/dev/hidraw0");
    other.usage = 1;
    HidDeviceEntry foreign = wiredMouse("/dev/hidraw9");
    foreign.vendorId = 0x1234;
    const QString otherDescription = "\tVendor  :\t3Dconnexion (1133)\n"
                                     "\tProduct :\tSpaceNavigator (50726)\n"
                                     "\tUsage   :\t1\n"
                                     "\n";
    // In the second case the items are hidraw1 (1), its duplicate (2), other (3) and its duplicate
    // (4). The foreign device between them takes no number, otherwise the last line would name
    // item 4.
    const struct {
        const char* name;
        std::vector<HidDeviceEntry> devices;
        QString listing;
    } cases[] = {
        {"None", {foreign}, "No HID Devices by known Spacemouse vendors found\n"},
        // Duplicates count as items: the second pair's duplicate names item 3.
        {"Duplicates",
         {wiredMouse("/dev/hidraw1"), wiredMouse("/dev/hidraw1"), foreign, other, other},
         "HID Devices by known Spacemouse vendors:\n\n" + wiredDescription("/dev/hidraw1")
             + "\t(Duplicate found of item 1)\n\n" + otherDescription + "\t(Duplicate found of item 3)\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.start();
        // Set after the start, so the listing must enumerate the devices itself and cannot reuse
        // what discovery saw.
        rig.state->devices = c.devices;
        EXPECT_EQ(rig.driver->listDevices(), c.listing);
    }
}

// What reached the GUI thread from the reader, in order: "M tx ty tz rx ry rz" or "B id".
struct Received {
    // Belongs to the thread that creates it. Qt therefore queues a signal emitted on the reader
    // thread and runs the lambda here from the event loop, which is why events needs no lock.
    QObject context;
    QStringList events;

    // Call this before feeding reports: a signal emitted while nothing is connected is lost.
    void listen(SpaceMouseDriver& driver)
    {
        QObject::connect(&driver, &SpaceMouseDriver::spaceMouseMovement, &context,
                         [this](int tx, int ty, int tz, int rx, int ry, int rz) {
                             events << QString("M %1 %2 %3 %4 %5 %6").arg(tx).arg(ty).arg(tz).arg(rx).arg(ry).arg(rz);
                         });
        QObject::connect(&driver, &SpaceMouseDriver::spaceMouseButton, &context,
                         [this](int id) { events << QString("B %1").arg(id); });
    }
    // Runs the event loop while waiting, without which queued signals would not arrive. It also
    // succeeds with more than count events, so callers compare the whole list afterwards.
    bool waitFor(qsizetype count)
    {
        return QTest::qWaitFor([&] { return events.size() >= count; }, kDriverWaitMs);
    }
};

TEST(SpaceMouseDriver, ReaderDeliversRecordedReportsOnTheGuiThread)
{
    Rig rig;
    const std::string path = "/dev/hidraw1";
    rig.state->devices = {wiredMouse(path)};
    rig.state->openable = {path};
    rig.start();
    ASSERT_TRUE(rig.driver->isOpen());
    Received received;
    received.listen(*rig.driver);
    // Eight reports give five events. F6 FF is -10 in little-endian order. Mask 3 gives buttons 1
    // and 2, the next two masks give nothing because a button stays held, and after mask 0 button
    // 1 counts as pressed again.
    for (const std::vector<std::uint8_t>& report : std::vector<std::vector<std::uint8_t>>{
             {0x01, 0x0A, 0x00, 0xF6, 0xFF, 0x00, 0x00},
             {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // no motion: nothing
             {0x03, 0x03, 0x00},
             {0x03, 0x01, 0x00},
             {0x03, 0x03, 0x00}, // 2 again while 1 is held: not reported
             {0x03, 0x00, 0x00},
             {0x03, 0x01, 0x00},
             {0x02, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00},
         })
        rig.state->feed(path, report);
    ASSERT_TRUE(received.waitFor(5));
    // Delivers whatever is queued beyond the five events, so a surplus signal shows up in the
    // comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(received.events, QStringList({"M 10 -10 0 0 0 0", "B 1", "B 2", "B 1", "M 0 0 0 1 2 3"}));
}

TEST(SpaceMouseDriver, ReaderClosesAFailedDeviceAndFindsItAgain)
{
    Rig rig;
    const std::string path = "/dev/hidraw1";
    rig.state->devices = {wiredMouse(path)};
    rig.state->openable = {path};
    rig.start();
    Received received;
    received.listen(*rig.driver);

    {
        // Unplugged: the read fails and the device is gone from the system for a while.
        std::lock_guard lock(rig.state->mutex);
        // Must happen before the read fails. Otherwise the reader could reopen the device at once
        // and the wait for a closed driver might miss the gap.
        rig.state->devices.clear();
    }
    rig.state->failNextRead(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.driver->isOpen(); }, kDriverWaitMs));
    // Closing alone does not prove a new search. This text appears only once the reader has looked
    // again and found nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.driver->statusText() == kNoneFound; }, kDriverWaitMs));
    EXPECT_FALSE(rig.driver->ensureConnected()) << "the running reader does the rediscovery";

    {
        std::lock_guard lock(rig.state->mutex);
        // The path is still in openable, so listing the device again is enough for it to be
        // opened.
        rig.state->devices = {wiredMouse(path)};
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.driver->isOpen(); }, kDriverWaitMs));
    EXPECT_EQ(rig.driver->statusText(), kFound + wiredDescription(QString::fromStdString(path)));
    // The listener was connected before the failure, so this also shows that connections survive
    // the reopening.
    rig.state->feed(path, {0x03, 0x02, 0x00});
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(received.events, QStringList({"B 2"}));
    // One open at the start and one by the reader; the ensureConnected() call in between added
    // none.
    EXPECT_EQ(rig.state->openCount(), 2);
}

TEST(SpaceMouseDriver, ReleasesTheLibraryOnceAtTheEndOnTheOwningThread)
{
    // A device that fails is closed by the reader thread; the library stays until the driver
    // goes, and is then released on the thread that destroys it, after the device is closed.
    Rig rig;
    const std::string path = "/dev/hidraw1";
    rig.state->devices = {wiredMouse(path)};
    rig.state->openable = {path};
    rig.start();
    rig.state->failNextRead(path);
    // isOpen() alone would also be true before the failure is noticed. The second open proves that
    // the reader has closed and reopened the device.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.state->openCount() == 2 && rig.driver->isOpen(); }, kDriverWaitMs));
    {
        // The block gives the mutex up before the driver is destroyed, because the reader and the
        // backend work on the same state while they shut down.
        std::lock_guard lock(rig.state->mutex);
        EXPECT_EQ(rig.state->releases, 0);
    }
    rig.driver.reset();
    std::lock_guard lock(rig.state->mutex);
    EXPECT_EQ(rig.state->releases, 1);
    EXPECT_EQ(rig.state->releasedOn, std::this_thread::get_id());
    // No device was still open when the library was released, so the driver closes first and
    // releases afterwards.
    EXPECT_EQ(rig.state->openAtRelease, 0);
}

TEST(SpaceMouseDriver, EnsureConnectedStartsTheReaderForADeviceFoundLater)
{
    Rig rig;
    const std::string path = "/dev/hidraw5";
    rig.start();
    EXPECT_FALSE(rig.driver->isOpen());
    {
        std::lock_guard lock(rig.state->mutex);
        rig.state->devices = {wirelessMouse(path)};
        rig.state->openable = {path};
    }
    // No wait is needed here: with no device found at the start, the call itself searches and
    // opens, and the status is current when it returns.
    ASSERT_TRUE(rig.driver->ensureConnected());
    EXPECT_EQ(rig.driver->statusText(), kFound + wirelessDescription(QString::fromStdString(path)));
    Received received;
    received.listen(*rig.driver);
    // Bytes 5 and 6 hold the third axis, so 05 00 arrives as TZ 5. The arrival proves that a
    // reader is now running.
    rig.state->feed(path, {0x01, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00});
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(received.events, QStringList({"M 0 0 5 0 0 0"}));
}

} // namespace
} // namespace kelvora
