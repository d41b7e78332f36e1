#include "app/platform/runnable_file.h"

#include <QMimeDatabase>
#include <QMimeType>

namespace kelvora::platform {

bool isProgramOrLauncher(const QString& path)
{
    // By content and name: an NC program on a file system that marks every file executable
    // is still text.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const char* runnable :
         {"application/x-executable", "application/x-pie-executable", "application/x-sharedlib",
          "application/x-shellscript", "application/x-desktop", "application/x-ms-dos-executable",
          "application/x-msdownload", "application/x-perl", "application/x-python", "application/x-ruby",
          "application/x-java-archive", "application/vnd.appimage", "application/x-appimage"})
        if (type.inherits(QString::fromLatin1(runnable)))
            return true;
    return false;
}

} // namespace kelvora::platform
