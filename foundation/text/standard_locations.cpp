// The program's standard folders as native absolute paths. The shared data folder itself is
// the platform layer's; only its text form is made here.

#include "foundation/text/path_utils_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <filesystem>

namespace kelvora {

namespace platform {
// Defined by the platform layer (foundation/platform/data_folders).
std::filesystem::path sharedDataFolder();
} // namespace platform

QString documentsLocation()
{
    // A home without a Documents folder is common on Linux; the home itself stands in.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
        return toNativeAbsolutePath(QDir::homePath());
    return toNativeAbsolutePath(documents);
}

QString dataLocation()
{
    return toNativeAbsolutePath(platform::sharedDataFolder());
}

QString applicationDirectory()
{
    return toNativeAbsolutePath(QCoreApplication::applicationDirPath());
}

} // namespace kelvora
