#pragma once
// What the NC output commands' tests share: a write controller whose file dialogs, machine
// check and program number dialog answer from the test; the dialogs' fixture adds preferences
// made active for one test.

#include "app/ncoutput/write_nc_control.h"
#include "dialogs/ncoutput/dialog_fixture.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelvora::test {

class AnsweringWriteNcControl : public WriteNcControl {
public:
    using WriteNcControl::WriteNcControl;

    QString saveAnswer;
    QString openAnswer;
    bool machineReady = true;
    bool programNumberAccepted = true;
    // What was asked, in order: "save <title>|<default>|<filter>", "open <title>", "machine",
    // "program number".
    std::vector<std::string> asked;

protected:
    QString runSaveDialog(const QString& title, const QString& defaultName, const QString& filter) override
    {
        asked.push_back(("save " + title + "|" + defaultName + "|" + filter).toStdString());
        return saveAnswer;
    }
    QString runOpenDialog(const QString& title, const QString&) override
    {
        asked.push_back(("open " + title).toStdString());
        return openAnswer;
    }
    bool confirmMachineReady() override
    {
        asked.push_back("machine");
        return machineReady;
    }
    bool runProgramNumberDialog() override
    {
        asked.push_back("program number");
        return programNumberAccepted;
    }
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A program that writes each of its arguments on a line of its log, then the count, and
// renames the log into place when it is complete.
class FakeProgram {
public:
    explicit FakeProgram(const QString& folder)
        : program((folder + "/fake program.sh").toStdString()), log((folder + "/args.log").toStdString())
    {
        writeBytes(program, "#!/bin/sh\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                                + log
                                + ".part'; done\n"
                                  "printf 'count=%s\\n' \"$#\" >> '"
                                + log
                                + ".part'\n"
                                  "mv '"
                                + log + ".part' '" + log + "'\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // The log once the program ran (empty after a few seconds without it).
    std::string waitForLog() const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < end)
            QThread::msleep(20);
        return readBytes(log);
    }

    std::string program;
    std::string log;
};

} // namespace kelvora::test
