// The parallel port on a FIFO, the printer queue through a fake lp first on PATH, the port
// name map, and the NC writer sending a program to a device.

#include "foundation/settings/ini_settings.h"
#include "nc/devices/parallel_port_device.h"
#include "nc/devices/port_name_map.h"
#include "nc/devices/raw_print_spooler.h"
#include "nc/devices/serial_port_device.h"
#include "nc/nc_test_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kelvora::test {
namespace {

// The read end of a FIFO standing in for a parallel port: opened before the device so the
// device's non-blocking open finds a reader, then read to the end on its own thread.
class FifoReader {
public:
    // The constructor returns with the thread already waiting for data, so a test can build the
    // reader first and open the device afterwards on its own thread.
    explicit FifoReader(const std::string& path)
    {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // A plain read-only open of a FIFO blocks until a writer opens it, which here would hang
        // the test before the device exists.
        m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_fd, 0);
        // From here reads must block again: with a writer connected but nothing in the FIFO, a
        // non-blocking read returns -1, and the loop below would end with the data cut short.
        fcntl(m_fd, F_SETFL, 0);
        m_thread = std::thread([this] {
            char buffer[4096];
            // Until the writer has come and gone: EOF only counts after some bytes.
            for (;;) {
                const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
                // With no writer connected a read returns 0 at once, so an empty m_received means
                // that the writer has yet to come, and the loop sleeps and retries. A test
                // therefore has to send at least one byte, or the thread does not end.
                if (n > 0)
                    m_received.append(buffer, static_cast<std::size_t>(n));
                else if (n == 0 && !m_received.empty())
                    break;
                else if (n == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                else
                    break;
            }
        });
    }
    ~FifoReader()
    {
        // The thread is still joinable when a test never called received(). The descriptor is
        // closed only after the join, as the thread reads from it.
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    std::string received()
    {
        // Waits for end of file, which comes when the last writer closes, so the device must be
        // closed first. Call it once: a second join would throw.
        m_thread.join();
        return m_received;
    }

private:
    int m_fd = -1;
    std::thread m_thread;
    std::string m_received;
};

TEST(ParallelPortDevice, WritesEveryByteToTheDeviceFile)
{
    const std::string fifo = makeTempDir("lpt") + "/lp0";
    FifoReader reader(fifo);
    ParallelPortDevice port(fifo, "LPT1");
    ASSERT_EQ(port.open(), 0) << port.errorText();
    // 300000 bytes are more than a FIFO holds by default (64 KiB on Linux), so the device has to
    // get through partial writes while the reader drains. The NUL at index 5 would cut the data
    // short if it were handled as a C string.
    std::string bytes(300000, 'y');
    bytes[5] = '\0';
    port.write(bytes);
    port.close();
    EXPECT_EQ(reader.received(), bytes);
}

class FakeSpooler : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = makeTempDir("spooler");
        m_log = m_folder + "/fake.log";
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The fake folder goes in front of the old PATH, so its commands are found before the
        // system's. The change holds for the whole process, hence TearDown.
        setenv("PATH", (dataPath("fakebin") + ":" + m_oldPath).c_str(), 1);
        setenv("FAKE_LOG", m_log.c_str(), 1);
        setenv("FAKE_PRINTERS", "CNC-Router Other", 1);
        unsetenv("FAKE_LP_EXIT");
    }
    void TearDown() override
    {
        setenv("PATH", m_oldPath.c_str(), 1);
        unsetenv("FAKE_LP_EXIT");
    }
    std::string m_folder;
    std::string m_log;
    std::string m_oldPath;
};

TEST_F(FakeSpooler, SendsTheRawJobWithAnArgumentList)
{
    RawPrintSpooler printer("CNC-Router");
    ASSERT_EQ(printer.open(), 0) << printer.errorText();
    std::string bytes = "G01 X1\r\n";
    // The NUL and the shell syntax must come out of the queue as plain bytes, neither cut off nor
    // expanded.
    bytes += '\0';
    bytes += "; $(touch injected) `x`\r\n";
    printer.write(bytes);
    EXPECT_EQ(printer.close(), 0) << printer.errorText();
    EXPECT_EQ(readFileBytes(m_log + ".data"), bytes);
    // Each argument is logged in its own brackets, so the title with its space shows as one
    // argument. The order also shows that the printer is looked up before the job is sent.
    EXPECT_EQ(readFileBytes(m_log),
              "lpstat [-p] [CNC-Router]\nlp [-d] [CNC-Router] [-o] [raw] [-t] [Kelvora Toolpath]\n");
}

TEST_F(FakeSpooler, UnknownPrinterAndRefusedJobAreErrors)
{
    RawPrintSpooler missing("Nowhere");
    EXPECT_EQ(missing.open(), 138);
    EXPECT_NE(missing.errorText().find("not found"), std::string::npos);
    // A printer name starting with a dash could be taken for an option by the commands, and fails
    // like an unknown one.
    RawPrintSpooler option("-h");
    EXPECT_EQ(option.open(), 138);

    setenv("FAKE_LP_EXIT", "3", 1);
    RawPrintSpooler refused("Other");
    // Other is among the fake printers, so open() succeeds and the refusal shows only when close()
    // ends the job.
    ASSERT_EQ(refused.open(), 0);
    refused.write("G0 X0\r\n");
    EXPECT_NE(refused.close(), 0);
    EXPECT_NE(refused.errorText().find("could not write to printer driver"), std::string::npos);
}

TEST_F(FakeSpooler, WriterReportsAJobTheQueueRefused)
{
    setenv("FAKE_LP_EXIT", "1", 1);
    NcFixture f("gcode_numbered");
    f.operation("Op", f.cutter("a", 1), {rapid(0, 0, 5), move(1, 0, 0)});
    RawPrintSpooler printer("CNC-Router");
    NcProgramWriter writer(&printer, &f.numbers);
    // The refusal comes after the whole program was handed over, so the writer has to carry the
    // result of closing the device into its own.
    EXPECT_EQ(writer.write(f.input, nullptr), NcWriteResult::DeviceFailed);
    EXPECT_NE(writer.errorText().find("could not write to printer driver"), std::string::npos);
}

TEST(PortNameMap, OnlyOfferedNamesAreMapped)
{
    // The numbers shift by one: COM ports count from 1 and ttyS from 0, so COM4 gives ttyS3, and
    // LPT2 gives lp1 likewise.
    EXPECT_EQ(PortNameMap::devicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(PortNameMap::devicePath("COM4"), "/dev/ttyS3");
    EXPECT_EQ(PortNameMap::devicePath("LPT2"), "/dev/lp1");
    for (const char* name : {"None", "COM5", "../etc/passwd", "/dev/sda", "Printer driver", ""})
        EXPECT_EQ(PortNameMap::devicePath(name), "") << name;
    IniSettings ports{File()};
    ports.beginGroup("Ports");
    ports.setString("COM2", "/dev/ttyUSB0");
    // An entry that is not an absolute path is passed over, and COM3 falls back to its built-in
    // ttyS2.
    ports.setString("COM3", "relative/path");
    EXPECT_EQ(PortNameMap::devicePath("COM2", &ports), "/dev/ttyUSB0");
    EXPECT_EQ(PortNameMap::devicePath("COM3", &ports), "/dev/ttyS2");
}

TEST(NcProgramWriterDevice, SendsTheSameBytesAsTheFile)
{
    NcFixture f("gcode_numbered");
    f.operation("Op", f.cutter("a", 1), {rapid(0, 0, 5), move(1, 0, 0), move(2, 3, -1)});
    const std::string folder = makeTempDir("device_vs_file");
    ASSERT_EQ(f.writeTo(folder), 0);
    const std::string fileBytes = readFileBytes(folder + "/part.nc");

    const std::string fifo = folder + "/lp0";
    FifoReader reader(fifo);
    // Writing the file used up a program number, so the counter goes back to 7 for the device run
    // to start from the same one.
    f.numbers.setInt("NCNextProgNumber", 7);
    ParallelPortDevice port(fifo, "LPT1");
    NcProgramWriter writer(&port, &f.numbers);
    writer.setDateTime("2026-01-02 03:04");
    EXPECT_EQ(writer.write(f.input, nullptr), 0) << writer.errorText();
    // The test neither opens nor closes the port: received() returns only because the writer has
    // closed it.
    EXPECT_EQ(reader.received(), fileBytes);
}

} // namespace
} // namespace kelvora::test

namespace kelvora::test {
namespace {

TEST(NcProgramWriterDevice, DeviceThatDoesNotOpenEndsBeforeAnyOutput)
{
    NcFixture f("gcode_numbered");
    f.operation("Op", f.cutter("a", 1), {rapid(0, 0, 5), move(1, 0, 0)});
    // None maps to an empty path, so open() fails inside the writer.
    SerialPortDevice port(PortNameMap::devicePath("None"), "None", SerialPortSettings{});
    NcProgramWriter writer(&port, &f.numbers);
    EXPECT_EQ(writer.write(f.input, nullptr), NcWriteResult::DeviceFailed);
    EXPECT_NE(writer.errorText().find("None"), std::string::npos);
    // The fallback of 0 differs from 7, so a lost entry would fail here as well as a counter that
    // moved on.
    EXPECT_EQ(f.numbers.getInt("NCNextProgNumber", 0), 7) << "no program number is used up";
}

} // namespace
} // namespace kelvora::test
