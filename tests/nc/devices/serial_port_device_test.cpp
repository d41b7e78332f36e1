// The serial port layer on a pseudo-terminal pair: bytes arrive unchanged, the termios
// mapping of every setting, exclusive use, refused settings and cancel.

#include "foundation/platform/cancel_token.h"
#include "nc/devices/serial_custom_baud.h"
#include "nc/devices/serial_port_device.h"
#include "nc/serial_port_choices.h"

#include "nc/devices/pty_pair.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace kelvora::test {
namespace {

TEST(SerialPortDevice, BytesArriveUnchangedWithNulAndCrLf)
{
    PtyPair pty;
    ASSERT_FALSE(pty.slave().empty());
    SerialPortDevice port(pty.slave(), "COM1", SerialPortSettings{});
    ASSERT_EQ(port.open(), 0) << port.errorText();
    std::string bytes = "G01 X1\r\n";
    bytes += '\0';
    // These are XOFF, XON and 0xFF, which a terminal with flow control or parity marking switched
    // on would swallow or double. The space after \xff ends the escape, since the e of "end" is a
    // hex digit too.
    bytes += "\x13\x11\xff end\r\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "N" + std::to_string(i) + " G01 X1.000\r\n";
    std::string received;
    // Reading runs beside the write, so the roughly 35 kB need not fit into the pty's buffer. If
    // bytes go missing, readAll gives up after two seconds without data and the comparison fails
    // instead of hanging.
    std::thread reader([&] { received = pty.readAll(bytes.size()); });
    port.write(bytes);
    reader.join();
    EXPECT_EQ(port.close(), 0);
    EXPECT_EQ(received, bytes);
}

TEST(SerialPortDevice, SettingsMapOntoTermios)
{
    PtyPair pty;
    ASSERT_FALSE(pty.slave().empty());
    for (const std::uint32_t baud : serialBaudRates) {
        SCOPED_TRACE(baud);
        SerialPortSettings s;
        s.baudRate = baud;
        SerialPortDevice port(pty.slave(), "COM1", s);
        ASSERT_EQ(port.open(), 0) << port.errorText();
        // The settings belong to the terminal and not to a descriptor, so the slave descriptor
        // that the pair keeps open shows what the port has set.
        EXPECT_EQ(devices::readBaudRate(pty.keep()), baud);
        port.close();
    }
    struct Case {
        const char* name;
        // In braces the order is baud rate, flow control, data bits, parity, stop bits: {9600, 2,
        // 8, 0, 0} is Xon / Xoff with 8 data bits, no parity and one stop bit.
        SerialPortSettings settings;
        tcflag_t cflag;
        tcflag_t iflag;
    };
    const Case cases[] = {
        {"defaults 8N1, no flow control", {9600, 0, 8, 0, 0}, CS8, 0},
        {"odd", {9600, 0, 7, 1, 0}, CS7 | PARENB | PARODD, 0},
        {"even", {9600, 0, 6, 2, 0}, CS6 | PARENB, 0},
        {"mark", {9600, 0, 8, 3, 0}, CS8 | PARENB | CMSPAR | PARODD, 0},
        {"space", {9600, 0, 8, 4, 0}, CS8 | PARENB | CMSPAR, 0},
        {"two stop bits", {9600, 0, 8, 0, 2}, CS8 | CSTOPB, 0},
        {"one and a half with five data bits", {9600, 0, 5, 0, 1}, CS5 | CSTOPB, 0},
        {"Hardware is RTS/CTS", {9600, 1, 8, 0, 0}, CS8 | CRTSCTS, 0},
        {"Xon / Xoff", {9600, 2, 8, 0, 0}, CS8, IXON | IXOFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        termios t{};
        // The flags start out dirty, so that the mapping must clear what a setting does not ask
        // for: the 8N1 row has to lose both CRTSCTS and PARENB, and each row IXANY.
        t.c_cflag = CRTSCTS | PARENB;
        t.c_iflag = IXANY;
        ASSERT_EQ(mapSerialPortSettings(c.settings, t), "");
        EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), c.cflag);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), c.iflag);
        // CLOCAL makes the terminal ignore the modem control lines, so a cable without carrier
        // detect does not hold up the port.
        EXPECT_TRUE(t.c_cflag & CLOCAL);
        // A pty keeps 8 data bits without parity whatever it is told; what it keeps must
        // read back, what it drops must fail the open instead of passing for success.
        SerialPortDevice port(pty.slave(), "COM1", c.settings);
        // Two stop bits leave CS8 without PARENB, so that row must open; odd parity gives CS7 with
        // PARENB, so that one must fail with 138.
        const bool ptyKeepsIt = (c.cflag & (CSIZE | PARENB)) == CS8;
        EXPECT_EQ(port.open(), ptyKeepsIt ? 0 : 138) << port.errorText();
        if (ptyKeepsIt) {
            termios back{};
            ASSERT_EQ(tcgetattr(pty.keep(), &back), 0);
            EXPECT_EQ(back.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), c.cflag);
            EXPECT_EQ(back.c_iflag & (IXON | IXOFF), c.iflag);
        } else {
            EXPECT_NE(port.errorText().find("did not take"), std::string::npos);
        }
        port.close();
    }
}

TEST(SerialPortDevice, RefusedSettingsFailToOpen)
{
    PtyPair pty;
    ASSERT_FALSE(pty.slave().empty());
    struct Case {
        const char* name;
        SerialPortSettings settings;
        const char* text;
    };
    // Each row is valid but for one value: termios has sizes from 5 to 8 bits, one and a half stop
    // bits are accepted above only with five data bits, and the parities there run from 0 to 4.
    const Case cases[] = {
        {"four data bits", {9600, 0, 4, 0, 0}, "4 data bits"},
        {"one and a half stop bits with eight data bits", {9600, 0, 8, 0, 1}, "1.5 stop bits"},
        {"unknown parity", {9600, 0, 8, 9, 0}, "parity 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialPortDevice port(pty.slave(), "COM1", c.settings);
        EXPECT_EQ(port.open(), 138);
        EXPECT_NE(port.errorText().find(c.text), std::string::npos) << port.errorText();
    }
}

TEST(SerialPortDevice, SecondOpenAndMissingPortsFail)
{
    PtyPair pty;
    ASSERT_FALSE(pty.slave().empty());
    SerialPortDevice first(pty.slave(), "COM1", SerialPortSettings{});
    ASSERT_EQ(first.open(), 0);
    SerialPortDevice second(pty.slave(), "COM1", SerialPortSettings{});
    // The first port must still be open here, as its hold on the terminal is what refuses the
    // second.
    EXPECT_EQ(second.open(), 138);
    EXPECT_NE(second.errorText().find("in use"), std::string::npos);
    first.close();

    SerialPortDevice missing("/dev/kelvora-no-such-port", "COM3", SerialPortSettings{});
    EXPECT_EQ(missing.open(), 138);
    // An empty path is what PortNameMap gives for a name it does not map, so it has to fail like a
    // missing device.
    SerialPortDevice unmapped("", "None", SerialPortSettings{});
    EXPECT_EQ(unmapped.open(), 138);
}

TEST(SerialPortDevice, CancelEndsABlockedWrite)
{
    PtyPair pty;
    ASSERT_FALSE(pty.slave().empty());
    platform::CancelToken token;
    SerialPortDevice port(pty.slave(), "COM1", SerialPortSettings{}, &token);
    ASSERT_EQ(port.open(), 0);
    // Nobody reads the master: the pty buffer fills and the write waits.
    const std::string lots(4 * 1024 * 1024, 'x');
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The 200 ms give the write time to fill the buffer and block, so that the cancel meets a
        // waiting write.
        platform::cancelThreadSynchronousIo(token);
    });
    const auto start = std::chrono::steady_clock::now();
    try {
        port.write(lots);
        ADD_FAILURE() << "the write returned although nobody read";
    } catch (const std::runtime_error& e) {
        // A cancelled write ends in the exception that callers see for a failed one.
        EXPECT_NE(std::string(e.what()).find("could not write to output port"), std::string::npos);
    }
    // Joined on both ways out of the try block, since the thread uses the token and destroying a
    // joinable thread ends the process.
    canceller.join();
    // The cancel comes after 0.2 s, so five seconds leave room for a slow machine and still catch
    // a write that ends by some long timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(SerialPortChoices, SummaryNamesTheValues)
{
    EXPECT_EQ(serialSettingsSummary(SerialPortSettings{}),
              "9600 baud; 8 data bits; parity bits: None; stop bits: 1; flow control: None");
    // Flow control is second in the braces but last in the text, so the differing values 2, 7, 1,
    // 2 would show most mix-ups of the fields.
    EXPECT_EQ(serialSettingsSummary({19200, 2, 7, 1, 2}),
              "19200 baud; 7 data bits; parity bits: Odd; stop bits: 2; flow control: Xon / Xoff");
}

} // namespace
} // namespace kelvora::test
