#pragma once
// The reading layer of the text CAD formats (STL ASCII, DXF, VRML, SVG, EPS): line and word
// reading with trimming, a progress position that never moves back, seeking, and a
// case-insensitive content test. Word splitting uses the C white space, whatever the locale.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace kelvora {

class File;

class FileReader {
public:
    FileReader();
    explicit FileReader(const File& file);

    // On success the stream state is cleared, otherwise failbit is set; the path is kept.
    // Opening never throws: a missing file reads as empty. A device error (badbit) throws
    // std::ios_base::failure from the reads.
    void open(const File& file);
    void close();
    bool isOpen() const { return m_stream.is_open(); }

    void readChar(char& c);
    // Up to the next line feed, trimmed at both ends (so a CR before LF goes too).
    std::string readLine();
    void skipLine();
    // One white-space-delimited word; a trailing NUL is dropped.
    std::string readWord();
    void skipWord();

    // Size on disk; throws std::filesystem::filesystem_error.
    std::uint64_t fileSize() const;
    // The current offset, never less than the largest one reported before (a stream at its
    // end reports -1, which is replaced by the last valid position).
    std::int64_t progressPosition();
    void rewind();
    void seek(std::uint64_t position);
    bool eof() const { return m_stream.eof(); }
    // Lines read or skipped since the file was opened or sought; formats that read line pairs
    // use it to tell where they stand.
    std::uint64_t linesRead() const { return m_linesRead; }
    // Rewinds and searches the lines for text, ignoring ASCII case. Leaves the stream past the
    // matching line or at the end: rewind before reading on.
    bool containsText(const char* text);

private:
    std::ifstream m_stream;
    std::filesystem::path m_path;
    std::int64_t m_lastPosition = 0;
    std::uint64_t m_linesRead = 0;
};

} // namespace kelvora
