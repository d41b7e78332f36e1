#pragma once
// The user-interface controller of the NC commands, made for one command on the GUI thread:
// write the NC program of the active part (calculating what is missing, asking for the file
// and the program number), send an existing NC file to the machine, send the toolpaths
// straight to the machine or to an external program, and the command-line output to a preset
// path. Writing and sending run on the task worker behind a progress dialog; every result
// code ends in one message here, a cancel in none.

#include "app/calc_control.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class IOutputDevice;
class KvProject;
class NcProgramWriter;
class ProgressHandler;
struct NcResultDetails;

class WriteNcControl : public QObject, public INcOutputFileQuestion {
    Q_OBJECT

public:
    // calc (may be null for sending a file) is not owned and outlives the controller. A null
    // parent becomes the calculation controller's parent widget, else the main window.
    WriteNcControl(KvProject* project, CalcControl* calc, QWidget* parent = nullptr);
    ~WriteNcControl() override;
    WriteNcControl(const WriteNcControl&) = delete;
    WriteNcControl& operator=(const WriteNcControl&) = delete;

    // The command's one job runs on this handler (not owned) instead of a new one with the
    // parent widget: a caller that shows its own progress passes it here.
    void setProgressHandler(ProgressHandler* handler) { m_progressHandler = handler; }

    // ---- commands ----
    // Writes the active part's program for view; fileName may be empty (then the preset path
    // or the file dialog gives it). The start-up switches may answer the chain question. flag
    // is the command's (every caller passes 0) and changes nothing here. True when the
    // program was written.
    bool writeNcProgram(int view, const std::string& fileName, int flag = 0);
    // The next output file is path without a dialog; a path without extension gets the
    // postprocessor's (none when it has none).
    void setPresetFileName(const std::string& path);
    void clearPresetFileName();
    // The file the preset path names once the postprocessor's extension is added.
    std::string presetOutputPath() const;
    // Lets the user choose an NC file and sends it.
    void sendNcProgram();
    // Sends an existing NC file to the device of the preferences; the result code (0 also
    // when the machine check was refused).
    int sendFile(const std::string& path);
    // Writes the active part's toolpaths straight to the device, or to a temporary file
    // handed to the external program. skipChainQuestion writes the visible operations.
    void sendToolpaths(int view, bool skipChainQuestion);

    // INcOutputFileQuestion: the calculation controller asks before it calculates.
    bool askFileName() override;

    // The file of the running command, empty until known.
    const std::string& outputFileName() const { return m_outputFileName; }

    // Shows the message of an NC result code as a warning; nothing for 0 and 1.
    void reportError(int result, const NcResultDetails* details = nullptr);

    // The last NC file written or sent in this process.
    static std::string lastNcFile();
    static void rememberLastNcFile(const std::string& path);
    // "Printer driver", "External program", "None" translated; a port name as it is.
    static QString deviceDisplayName(const std::string& device);

protected:
    // The user's answers, one function each so tests can give them.
    virtual QString runSaveDialog(const QString& title, const QString& defaultName, const QString& filter);
    virtual QString runOpenDialog(const QString& title, const QString& filter);
    // DlgCheckMachine; true when the user lets the send go on.
    virtual bool confirmMachineReady();
    // DlgNcProgNumber; true when accepted.
    virtual bool runProgramNumberDialog();
    // Starts the external program of the preferences with path as its only argument.
    virtual bool startExternalProgram(const std::string& path);

private:
    bool askProgramNumber();
    std::string chooseOutputFile();
    std::string outputExtension() const;
    QString outputFilter() const;
    // The command's progress handler: the one given, or own made with the parent widget.
    ProgressHandler& jobHandler(std::unique_ptr<ProgressHandler>& own);
    // The writer job for the active part; a standard exception out of it gives 5.
    int runWriter(ProgressHandler& handler, NcProgramWriter& writer, bool chained, int view, NcResultDetails& details);
    // The device of the preferences for one job: job runs with it on the command's handler,
    // whose cancel breaks off a blocked write; then the result's message.
    using DeviceJob = std::function<int(IOutputDevice& device, ProgressHandler& handler, const std::string& destination,
                                        NcResultDetails& details)>;
    int runDeviceJob(const DeviceJob& job);
    int sendThroughDevice(int view, bool chained);
    int sendThroughExternalProgram(int view, bool chained);
    bool checkChainForSending(OperationBase* first);
    bool checkPartForSending(int view);

    KvProject* m_project;
    CalcControl* m_calc;
    QWidget* m_parent;
    ProgressHandler* m_progressHandler = nullptr;
    std::string m_presetPath;
    bool m_preset = false;
    std::string m_outputFileName;
};

} // namespace kelvora
