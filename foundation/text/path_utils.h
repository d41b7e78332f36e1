#pragma once
// Path, folder and file-name helpers on UTF-8 text and std::filesystem::path. Paths are
// narrow UTF-8 on this platform, so the conversions are byte-exact. QString forms are in
// path_utils_qt.h.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

std::filesystem::path toPath(std::string_view utf8);
std::string toUtf8String(const std::filesystem::path& path);
// UTF-8 text with every backslash replaced by "/".
std::string genericPathString(const std::filesystem::path& path);
// The last element without its last extension; "." and ".." stay as they are.
std::string stemString(const std::filesystem::path& path);

// True when path is a directory, or it and its missing parents could be created.
// Never throws.
bool ensureDirectoryExists(const std::filesystem::path& path);
// Deletes the file, or the directory when it is empty. True when something was removed;
// false when nothing existed or removal failed. Never throws.
bool removeFile(const std::filesystem::path& path);
bool removeFile(const std::string& utf8Path);

// Error codes of renameFile.
enum RenameError : int {
    RenameOk = 0,
    RenameSameName = 1,     // the new path is the old one
    RenameTargetExists = 2, // something exists under the new path
    RenameFailed = 3,       // the file system refused
};
// Renames the file at utf8Path to newName in the same folder. On success utf8Path becomes
// the new path. error (RenameError) and newPath are optional outputs; newPath is set
// before any check. Never throws.
bool renameFile(std::string& utf8Path, const std::string& newName, int* error = nullptr,
                std::filesystem::path* newPath = nullptr);

// Appends to out (not cleared) the files of folder named "*.<extension>", oldest first by
// creation time (modification time where the file system has none); equal times in name
// order.
void filesByCreationTime(const std::filesystem::path& folder, const std::string& extension,
                         std::vector<std::filesystem::path>& out);

// Makes a file or base name safe: \ / : * ? " < > | and control characters become "_",
// ends trimmed, blanks become "_", runs of "_" collapse to one.
void sanitizeFileName(std::string& utf8Name);
// Trims blanks and points from both ends and the extension (empty: everything from the
// first point) until nothing changes, then sanitizes.
void cleanBaseName(std::string& utf8Name, const std::string& extension);

} // namespace kelvora
