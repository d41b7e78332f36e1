#pragma once
// The NC output commands of the command controller and the file commands of the NC file list:
// the active part's program written or sent, a listed file sent, opened or shown in the file
// manager.

#include <QObject>
#include <QString>

#include <string>

namespace kelvora {

class ICommandHost;

class OutputCommands : public QObject {
    Q_OBJECT

public:
    explicit OutputCommands(ICommandHost& host);
    OutputCommands(const OutputCommands&) = delete;
    OutputCommands& operator=(const OutputCommands&) = delete;

    // The NC program of the active part for the active view (empty path: asks). True when written.
    bool writeNcFile(const std::string& path);

public slots:
    // The Machining menu's output commands: the program written to a file asked for, sent as
    // a file, or its toolpaths sent (the wizard skips the visibility and chain checks).
    void writeNcFile() { writeNcFile(std::string()); }
    void sendNcProgram();
    void sendToolpaths(bool skipVisibilityAndChainChecks = false);

public:
    // Sends an NC file of the list to the machine of the preferences.
    void sendNcFile(const std::string& path);

    bool checkFilePresent(const std::string& path);
    bool checkFolderPresent(const std::string& path);
    // The folder check, then the file check.
    bool checkFileExists(const std::string& path);
    // Asks before a program, script or launcher file is opened: the desktop would run it.
    void openFile(const std::string& path);
    void showFileLocation(const std::string& path);

    static QString fileMissingWarning(const QString& path);
    static QString folderMissingWarning(const QString& folder);
    static QString runnableFileQuestion(const QString& path);

private:
    ICommandHost& m_host;
};

} // namespace kelvora
