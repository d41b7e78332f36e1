// Sending an NC file to the machine: through a serial port played by a pseudo-terminal, every
// byte arrives as it stands in the file (zero bytes too), an empty file sends nothing, a
// cancel stops the send and says so, and a port that fails ends in its one message.

#include "app/ncoutput/nc_result_messages.h"
#include "app/ncoutput/nc_send_job.h"
#include "app/ncoutput/write_nc_control.h"

#include "ncoutput_fixture.h"

#include "app/progress_handler.h"
#include "foundation/core/progress.h"
#include "foundation/settings/settings.h"
#include "nc/devices/serial_port_device.h"
#include "nc/nc_write_result.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "nc/devices/pty_pair.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kelvora::test {
namespace {

// Records the progress a send reports; cancels once cancelAfter percentages were given.
class RecordingProgress final : public IProgress {
public:
    // A negative cancelAfter, the default, means the send is not cancelled; 0 would count as
    // cancelled before the first percentage.
    explicit RecordingProgress(int cancelAfter = -1) : m_cancelAfter(cancelAfter) {}
    void setCaption(int id) override { captions.push_back(id); }
    void setStatus(int, const std::string& text1, const std::string& text2) override
    {
        status = text1 + " -> " + text2;
    }
    // The percentage is recorded before the cancel test, so the call that reaches the limit
    // already returns false: with cancelAfter 2 the first call returns true and the second false.
    bool setPercentage(int percent) override
    {
        percentages.push_back(percent);
        return !isCancelled();
    }
    bool isCancelled() override { return m_cancelAfter >= 0 && int(percentages.size()) >= m_cancelAfter; }
    void setBusy(bool) override {}

    std::vector<int> captions;
    std::string status;
    std::vector<int> percentages;

private:
    int m_cancelAfter;
};

// An NC program of n lines with a zero byte in its first chunk and CR LF line ends.
std::string programWithNul(int lines)
{
    // Head and tail make 24 bytes when lines is 0. With CR LF at every line end, a port layer that
    // translated line ends would change the bytes received.
    std::string bytes = "%\r\nO0001 (A";
    // Appended as a single char, because a literal appended as a C string ends at its first zero
    // byte and would lose this one.
    bytes += '\0';
    bytes += "B)\r\n";
    for (int i = 0; i < lines; ++i)
        bytes += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 97) + ".500 Y-3.25\r\n";
    return bytes + "M30\r\n%\r\n";
}

class NcSendTest : public ::testing::Test {
protected:
    // Writes the bytes under the given name in the test's temporary folder, replacing an earlier
    // file of that name, and returns the full path.
    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir.path() + "/" + QString::fromStdString(name)).toStdString();
        writeBytes(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(NcSendTest, SerialPortReceivesExactlyTheFileBytes)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string oneChunk = programWithNul(0);
    // Pads or cuts the text to exactly one chunk, the length at which an end-of-file test between
    // chunks is most easily wrong.
    oneChunk.resize(ncSendChunkSize, 'x');
    const Case cases[] = {
        {"many chunks, a zero byte in the first", programWithNul(400)},
        {"exactly one chunk", oneChunk},
        {"zero bytes only", std::string(3 * ncSendChunkSize + 5, '\0')},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair pty;
        ASSERT_FALSE(pty.slave().empty());
        SerialPortDevice port(pty.slave(), "COM1", SerialPortSettings{});
        RecordingProgress progress;
        std::string received;
        // The terminal's buffer is limited, so the machine's side has to read while the send runs,
        // or a long program would block it. For the empty file one byte is requested, since a
        // request for none could not reveal a stray byte.
        std::thread machine([&] { received = pty.readAll(c.bytes.empty() ? 1 : c.bytes.size()); });
        const int result = sendNcFileToDevice(file("p.nc", c.bytes), port, &progress, "COM1");
        // The thread writes received, so it may be compared only after the join; destroying a
        // thread that was not joined would end the whole test program.
        machine.join();
        EXPECT_EQ(result, NcWriteResult::Written);
        EXPECT_EQ(received.size(), c.bytes.size());
        // Compared as a bool, so a mismatch does not print the whole program with its zero bytes;
        // the size check above gives the first hint.
        EXPECT_TRUE(received == c.bytes);
        // back() on an empty vector is undefined, hence the ASSERT. The empty file has to report
        // 100 percent as well.
        ASSERT_FALSE(progress.percentages.empty());
        EXPECT_EQ(progress.percentages.back(), 100);
        EXPECT_TRUE(std::is_sorted(progress.percentages.begin(), progress.percentages.end()));
        EXPECT_EQ(progress.status, dir.path().toStdString() + "/p.nc -> COM1");
    }
}

TEST_F(NcSendTest, CancelStopsBetweenChunksAndIsReported)
{
    const std::string bytes = programWithNul(400);
    PtyPair pty;
    SerialPortDevice port(pty.slave(), "COM1", SerialPortSettings{});
    // The second percentage cancels the send. As exactly two chunks are expected at the far end,
    // one percentage has to follow each chunk.
    RecordingProgress progress(2);
    std::string received;
    // The reader asks for the whole program, not just two chunks, so bytes sent after the cancel
    // would show up in received.
    std::thread machine([&] { received = pty.readAll(bytes.size()); });
    EXPECT_EQ(sendNcFileToDevice(file("p.nc", bytes), port, &progress, "COM1"), NcWriteResult::Cancelled);
    machine.join();
    // substr returns a shorter text without complaint if the program has fewer bytes than two
    // chunks, so the program must stay longer than that for this comparison to show a cancel.
    EXPECT_EQ(received, bytes.substr(0, 2 * ncSendChunkSize));
    EXPECT_LT(progress.percentages.back(), 100);
}

TEST_F(NcSendTest, UnreadableFileThrowsAndOpensNoPort)
{
    SerialPortDevice port("/dev/null", "COM1", SerialPortSettings{});
    RecordingProgress progress;
    // The file name was not created in the new temporary folder, so reading it has to fail. The
    // macro also accepts exceptions derived from std::runtime_error.
    EXPECT_THROW(sendNcFileToDevice((dir.path() + "/missing.nc").toStdString(), port, &progress, "COM1"),
                 std::runtime_error);
}

// The whole command: the preferences' port, the machine check, the progress dialog's worker.
class SendFileTest : public NcSendTest {
protected:
    // Enters the device path under the port's name in the settings. The preferences hold only the
    // name, such as "COM2", so a test needs both this entry and setNcOutputDevice with the same
    // name.
    void mapPort(const std::string& name, const std::string& path)
    {
        Settings ports;
        ports.beginGroup("Settings/Ports");
        ports.setString(name, path);
    }
    ScopedPreferences prefs;
    ScriptedMessageRunner runner;
};

TEST_F(SendFileTest, PortFromThePreferencesGetsTheFileAfterTheMachineCheck)
{
    PtyPair pty;
    mapPort("COM2", pty.slave());
    prefs.preferences.setNcOutputDevice("COM2");
    const std::string bytes = programWithNul(300);
    const std::string path = file("send me.nc", bytes);
    std::string received;
    std::thread machine([&] { received = pty.readAll(bytes.size()); });
    // Sending a file that already exists needs neither a project nor a calculation, so both
    // pointers are null.
    AnsweringWriteNcControl control(nullptr, nullptr);
    EXPECT_EQ(control.sendFile(path), NcWriteResult::Written);
    machine.join();
    EXPECT_TRUE(received == bytes);
    // The program number dialog must not come: the number already stands in the finished file.
    EXPECT_EQ(control.asked, std::vector<std::string>{"machine"});
    EXPECT_TRUE(runner.requests.empty());
    EXPECT_EQ(WriteNcControl::lastNcFile(), path);
}

TEST_F(SendFileTest, RefusedCheckAndFailingDevicesEndAsTheyShould)
{
    struct Case {
        const char* name;
        std::string device;
        bool machineReady;
        // This text also decides the expected result: empty stands for Written without a message,
        // anything else for DeviceFailed with one warning. A refused machine check therefore
        // counts as Written, not as an error.
        std::string message; // the start of the one warning; empty: none
    };
    const Case cases[] = {
        {"machine not ready", "COM3", false, ""},
        {"port without device file", "COM3", true,
         "Unable to write to COM3 as specified in 'Options-Preferences'.\n\nYou can check the following possible "
         "causes:\n- Does this port exist on your PC ?"},
        {"no device chosen", "None", true, "Unable to write to None as specified"},
        {"printer that does not exist", "Printer driver", true,
         "Unable to write to Printer driver as specified in 'Options-Preferences'.\n\nYou can check the following "
         "possible causes:\n- Is the printer driver configured to use the correct port ?"},
    };
    // Set once for all cases: the printer name matters only to the printer case, and the COM3
    // entry points to a path where nothing exists.
    prefs.preferences.setNcOutputMachineName("no-such-printer-here");
    mapPort("COM3", (dir.path() + "/no-such-port").toStdString());
    const std::string path = file("p.nc", programWithNul(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner is shared by the cases, so the requests of the one before must go, or the
        // count of one below would be wrong.
        runner.requests.clear();
        if (!c.message.empty())
            runner.answer(QMessageBox::Ok);
        prefs.preferences.setNcOutputDevice(c.device);
        AnsweringWriteNcControl control(nullptr, nullptr);
        control.machineReady = c.machineReady;
        const int result = control.sendFile(path);
        EXPECT_EQ(result, c.message.empty() ? NcWriteResult::Written : NcWriteResult::DeviceFailed);
        if (c.message.empty()) {
            EXPECT_TRUE(runner.requests.empty());
            continue;
        }
        ASSERT_EQ(runner.requests.size(), 1u);
        // Only the start is compared. The expected texts are plain ASCII, so their byte count is
        // also the number of characters to take from the QString.
        EXPECT_EQ(runner.requests[0].text.left(int(c.message.size())).toStdString(), c.message);
        EXPECT_EQ(runner.requests[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(runner.requests[0].caption.endsWith("NC-Program Error"));
    }
}

TEST_F(SendFileTest, CancelDuringABlockedPortWriteEndsTheJobSilently)
{
    // Nobody reads the port: the terminal's buffer fills and the write blocks until the cancel.
    PtyPair pty;
    mapPort("COM4", pty.slave());
    prefs.preferences.setNcOutputDevice("COM4");
    // Each line has at least 22 bytes, so the file exceeds 2 million bytes, far more than a
    // terminal buffers.
    const std::string path = file("big.nc", programWithNul(100000));
    ProgressHandler handler(nullptr);
    handler.setShowDelay(std::chrono::milliseconds(0));
    // The timer needs a running event loop, so the cancel arrives only if sendFile keeps
    // processing events while the port write is blocked. With the dialog as context the call is
    // dropped should the dialog be gone first.
    QTimer::singleShot(300, &handler.dialog(), [&handler] { emit handler.dialog().cancelled(); });
    AnsweringWriteNcControl control(nullptr, nullptr);
    control.setProgressHandler(&handler);
    EXPECT_EQ(control.sendFile(path), NcWriteResult::Cancelled);
    EXPECT_TRUE(runner.requests.empty());
    // The file counts as the last one even though its send was cancelled.
    EXPECT_EQ(WriteNcControl::lastNcFile(), path);
}

TEST(NcResultMessages, EachCodeHasItsText)
{
    NcResultDetails none;
    NcResultDetails both;
    // Both cutters carry tool number 3, which serves two codes: 129 reports the shared number, and
    // 130 reports 3 as too high for a machine with 2 tools.
    both.haveFirst = both.haveSecond = true;
    both.first = {"Ball 6", "Roughing", 3};
    both.second = {"Flat 3", "Finishing", 3};
    both.machineName = "Router";
    both.numberOfTools = 2;
    NcResultDetails printer;
    printer.deviceName = "Printer driver";
    printer.printerDriver = true;
    struct Case {
        int code;
        const NcResultDetails* details;
        std::string text; // the start of the message
    };
    // Codes 129 and 130 appear with and without details: 129 falls back to a text without names,
    // while 130 has no message at all without them. Code 77 stands for the codes without a text of
    // their own.
    const Case cases[] = {
        {0, &none, ""},
        {1, &none, ""},
        {5, &none, "Unable to write the NC-program.\n\nPossible causes are:"},
        {129, &both,
         "You're using a tool change command and some of your cutters have the same number:\n'Ball 6' in operation "
         "'Roughing'\nand\n'Flat 3' in operation 'Finishing'\nPlease correct the tool numbers in the cutter "
         "library."},
        {129, &none,
         "You're using a tool change command and some of your cutters have the same number.\nPlease correct"},
        {130, &both,
         "The cutter 'Ball 6' used in operation 'Roughing' has Tool number 3 (see cutter library).\nHowever, the "
         "tool changer of your machine 'Router' supports only 2 tools (see machine library)."},
        {130, &none, ""},
        {137, &none, "You have selected a part that contains multiple chains of operations."},
        {138, &printer,
         "Unable to write to Printer driver as specified in 'Options-Preferences'.\n\nYou can check "
         "the following possible causes:\n- Is the printer driver"},
        {141, &none, "The milling machine and the postprocessor both need to be configured for using a hot wire"},
        {77, &none, "An unknown error occured."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString message = ncResultMessage(c.code, *c.details);
        EXPECT_EQ(message.left(int(c.text.size())).toStdString(), c.text);
        // The comparison above proves nothing for an empty expectation, since left(0) of any
        // message is empty; this check makes sure that such a code really gives no text.
        EXPECT_EQ(message.isEmpty(), c.text.empty());
    }
    EXPECT_EQ(ncResultCaption(), "NC-Program Error");
}

} // namespace
} // namespace kelvora::test
