#pragma once
// The QString side of the path helpers: absolute and native paths, folder completion and
// file-name cleaning for names that come from or go to Qt.

#include <QString>

#include <filesystem>
#include <string>

namespace kelvora {

// "" stays ""; otherwise the cleaned absolute path (relative to the working folder) with
// "/" separators.
QString cleanAbsolutePath(const QString& path);
QString cleanAbsolutePath(const std::string& utf8Path);
// cleanAbsolutePath with native separators.
QString toNativeAbsolutePath(const QString& path);
QString toNativeAbsolutePath(const std::string& utf8Path);
QString toNativeAbsolutePath(const std::filesystem::path& path);
// The file-name part of toNativeAbsolutePath(utf8Path).
QString fileNameOf(const std::string& utf8Path);
// The path itself when it is an existing directory, else the folder that holds it; native
// and absolute.
QString directoryOf(const QString& path);
// A non-empty path that does not end in a separator gets the native one.
void appendPathSeparator(QString& path);

// A bare file name (no folder part) is placed into baseFolder, or, when that is empty,
// made absolute against the working folder. A path with a folder part stays unchanged.
void completeFileName(QString& path, const QString& baseFolder);
void completeFileName(QString& path, const std::filesystem::path& baseFolder);

// See the std::string forms in path_utils.h.
void sanitizeFileName(QString& name);
// Non-empty extension (with or without its point): cut it from the end, ignoring case, as
// often as it is there. Empty extension: cut at the first point.
void removeExtension(QString& name, const QString& extension);
void cleanBaseName(QString& name, bool removeExt, const QString& extension);

// The user's documents folder, or the home folder when there is none.
QString documentsLocation();
// The shared data folder of this release, without trailing separator.
QString dataLocation();
// The folder of the program file.
QString applicationDirectory();

} // namespace kelvora
