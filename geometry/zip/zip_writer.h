#pragma once
// Writes ZIP archives from files on disk (3MF packages, the problem report) through minizip:
// one deflated entry per file, level 9, UTF-8 names. minizip stays behind this file pair.

#include <string>

namespace kelvora {

class ZipWriter {
public:
    // UTF-8 path; no file is touched before open().
    explicit ZipWriter(std::string path);
    // Closes an archive that is still open, so the handle never leaks; callers that care
    // whether the archive is complete call close() and check it.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Creates the archive, replacing a file of that name. Check isOpen() afterwards.
    void open();
    bool isOpen() const { return m_handle != nullptr; }
    // Adds sourcePath as one deflated entry named folder + "/" + entryName (entryName empty:
    // the source's own file name; folder empty: top level; no second "/" when folder ends
    // with one). False when the source cannot be read or minizip refuses the entry; nothing
    // is added when the source is unreadable from the start.
    bool addFile(const std::string& sourcePath, const std::string& entryName, const std::string& folder);
    // Writes the central directory and closes the archive. False when it was not open or the
    // directory could not be written (the archive is then unusable).
    bool close();

    const std::string& path() const { return m_path; }

private:
    void* m_handle = nullptr; // minizip zipFile
    std::string m_path;
};

} // namespace kelvora
