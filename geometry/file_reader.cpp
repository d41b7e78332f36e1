/*
 * Reads a text file by character, word or line from one std::ifstream and reports trouble through
 * the stream's state. Reads at the end of the file return empty strings, so callers have to watch
 * eof. Moving the read position goes through seek, which also resets the stream state and the
 * progress position.
 */
#include "geometry/file_reader.h"

#include "foundation/core/file.h"
#include "foundation/text/string_utils.h"

namespace kelvora {

FileReader::FileReader(const File& file)
{
    m_stream.exceptions(std::ios::badbit);
    open(file);
}

void FileReader::open(const File& file)
{
    open(file.getPath());
}

void FileReader::open(const std::filesystem::path& path)
{
    // Repeated here because a default-constructed reader has not set the mask yet. A missing file
    // or the end of input sets state bits without throwing.
    m_stream.exceptions(std::ios::badbit);
    if (m_stream.is_open())
        m_stream.close();
    m_path = path;
    m_lastPosition = 0;
    m_stream.open(path, std::ios::in);
    if (m_stream.is_open())
        m_stream.clear();
    else
        m_stream.setstate(std::ios::failbit);
}

void FileReader::close()
{
    if (m_stream.is_open())
        m_stream.close();
    else
        m_stream.setstate(std::ios::failbit);
    m_path.clear();
}

bool FileReader::readChar(char& c)
{
    return static_cast<bool>(m_stream.get(c));
}

std::string FileReader::readLine()
{
    std::string line;
    std::getline(m_stream, line);
    return trimmedCopy(line);
}

void FileReader::skipLine()
{
    std::string scratch;
    std::getline(m_stream, scratch);
}

std::string FileReader::readWord()
{
    std::string word;
    m_stream >> word;
    if (!word.empty() && word.back() == '\0')
        word.pop_back();
    return word;
}

void FileReader::skipWord()
{
    std::string word;
    m_stream >> word;
}

// Looks the file up by its path, so it throws once close has emptied m_path.
std::uint64_t FileReader::fileSize() const
{
    return std::filesystem::file_size(m_path);
}

std::int64_t FileReader::progressPosition()
{
    const std::int64_t p = static_cast<std::int64_t>(m_stream.tellg());
    if (p < m_lastPosition)
        return m_lastPosition;
    m_lastPosition = p;
    return p;
}

void FileReader::rewind()
{
    seek(0);
}

void FileReader::seek(std::uint64_t position)
{
    // Reading past the end leaves failbit set, and seekg does not move a failed stream, so the
    // state is cleared first.
    m_stream.clear();
    m_stream.seekg(static_cast<std::streamoff>(position));
    m_lastPosition = static_cast<std::int64_t>(position);
}

bool FileReader::containsText(const char* text)
{
    rewind();
    const std::string needle = toUpperCopy(text);
    // With no file open the seek in rewind fails, and the search ends here.
    if (m_stream.eof() || !m_stream.good())
        return false;
    while (true) {
        const std::string line = readLine();
        if (stringContains(toUpperCopy(line), needle))
            return true;
        // Checked after the comparison, so a last line without a line feed is searched too.
        if (m_stream.eof() || m_stream.fail())
            return false;
    }
}

} // namespace kelvora
