#pragma once
// The problem report: one ZIP archive with a system-information text ("BugReport.txt", with the
// user's description), the project as it is now with its data files, and the project's driver
// files under "Drivers". It is staged in a temporary folder; no settings, environment or
// passwords go into it, only what the text below lists.

#include "foundation/platform/memory_info.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kelvora {

class KvProject;

// What the shell knows beyond the machine's own figures.
struct ProblemReportInput {
    KvProject* project = nullptr; // written as it is now; null: no project
    QString description;          // the user's words about the problem
    QString screenAtStart;        // the primary screen before the interface scale applied
    QString mainWindowScreen;     // the screen the main window is on
    QStringList screens;          // every screen
    QString openGL;               // the driver's vendor, renderer and version lines
    QString spaceMouse;           // the 3D mouse driver's status and device list
    QString language;             // the user interface's language code
};

// One file of the archive: source on disk, name in the archive and folder ("" top level).
struct ReportFile {
    QString source;
    QString entry;
    QString folder;
};

// The six memory figures in whole MB (bytes / 2^20, 64-bit), one "Name:\t<n> MB" line each
// under "Memory:".
QString memorySectionText(const MemoryStatus& status);

// The project's data files at the top level and the files of its machine, postprocessor and
// cutters under "Drivers", each once. Entry names are made unique by a " (2)" before the
// suffix; a file that does not exist is still listed (the writer reports it as missing).
std::vector<ReportFile> projectReportFiles(const KvProject& project);

// The whole text of "BugReport.txt"; files: what the archive holds besides it.
QString systemInformationText(const ProblemReportInput& input, const MemoryStatus& memory,
                              const std::vector<ReportFile>& files);

// Writes the archive at archivePath (replacing a file there only once the new one is complete).
// Empty on success, else why it failed.
QString writeProblemReport(const ProblemReportInput& input, const MemoryStatus& memory, const QString& archivePath);

} // namespace kelvora
