// The user's documents folder and the program folder as native absolute paths.

#include "foundation/text/path_utils_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kelvora {

QString documentsLocation()
{
    // A home without a Documents folder is common on Linux; the home itself stands in.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
        return toNativeAbsolutePath(QDir::homePath());
    return toNativeAbsolutePath(documents);
}

QString applicationDirectory()
{
    return toNativeAbsolutePath(QCoreApplication::applicationDirPath());
}

} // namespace kelvora
