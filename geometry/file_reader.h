#pragma once
// The input text file under the text-based CAD readers (DXF, STL ASCII, VRML, SVG, EPS): trimmed
// line and word reads, a progress position that never moves backwards, and a content test.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace kelvora {

class File;

class FileReader {
public:
    FileReader() = default;
    // Opens the file for reading; a failed open leaves the stream failed and throws nothing.
    explicit FileReader(const File& file);

    // On success the stream state is cleared; otherwise failbit is set. The path is kept.
    void open(const File& file);
    void open(const std::filesystem::path& path);
    void close();
    bool isOpen() const { return m_stream.is_open(); }

    bool readChar(char& c);
    // One line (up to a line feed), white space trimmed at both ends, so CR LF files read
    // like LF files.
    std::string readLine();
    void skipLine();
    // One white-space-delimited word; a trailing NUL is dropped.
    std::string readWord();
    void skipWord();

    // Size on disk; a filesystem error throws std::filesystem::filesystem_error.
    std::uint64_t fileSize() const;
    // The furthest read position seen so far: a stream at its end reports -1, which is never
    // handed out.
    std::int64_t progressPosition();
    void rewind();
    void seek(std::uint64_t position);
    bool eof() const { return m_stream.eof(); }
    // Whether some line contains text, both compared in upper case. Rewinds first and leaves
    // the stream behind the matching line or at the end.
    bool containsText(const char* text);

private:
    std::ifstream m_stream;
    std::filesystem::path m_path;
    std::int64_t m_lastPosition = 0;
};

} // namespace kelvora
