#pragma once
// The path object every file class of the program derives from: a filesystem path with the
// few name, extension and existence operations the readers and writers share.

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvora {

class File {
public:
    File() = default;
    File(const File&) = default;
    File& operator=(const File&) = default;
    explicit File(std::filesystem::path path) : m_path(std::move(path)) {}
    virtual ~File() = default;

    std::filesystem::path getPath() const { return m_path; }
    void setPath(const std::string& utf8Path);
    void setPath(const char* utf8Path);
    void setPath(const std::filesystem::path& path) { m_path = path; }

    // The last element with its extension, UTF-8.
    std::string getFileName() const;
    // The last element without its last extension ("archive.tar" for archive.tar.gz).
    std::string getFileTitle() const;
    // Replaces the last element by title + the old extension, keeping the folder.
    void setFileTitle(const std::string& title);
    // The path without its last element, UTF-8.
    std::string getDirectory() const;
    // With its point (".ctr"), or "".
    std::string getExtension() const;
    // Without its point, ASCII lower case ("stl" for MODEL.STL), or "".
    std::string getExtensionLower() const;
    // False for no extension and for a name that ends in a point.
    bool hasExtension() const;
    // Replaces the extension (the point is added when missing); an empty one removes it.
    void replaceExtension(const std::string& extension);

    // Anything exists at the path. An unreadable status counts as not existing.
    bool exists() const;
    // Deletes the file; false when nothing existed or deleting failed. Never throws.
    bool remove() const;
    // Throws std::filesystem::filesystem_error when the size cannot be read.
    std::uint64_t getFileSize() const;

protected:
    std::filesystem::path m_path;
};

} // namespace kelvora
