#pragma once
// Shows a file or a folder in the desktop's file manager: the file selected through the
// FileManager1 service of the session bus, else its folder through xdg-open. Tests replace the
// launcher to see what would have been started.

#include <QString>
#include <QStringList>

#include <functional>

namespace kelvora::platform {

// Starts program with arguments; waitMs 0 starts it detached and only reports whether it
// started, else waits that long and reports whether it ended with status 0.
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments, int waitMs)>;

// An empty launcher restores the real one.
void setProgramLauncher(ProgramLauncher launcher);

// select: path is a file to show selected in its folder; else path is the folder to open.
// False when no file manager could be started.
bool showInFileManager(const QString& path, bool select);

} // namespace kelvora::platform
