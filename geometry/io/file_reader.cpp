/*
 * Wraps one input stream for the text formats: open takes the path and resets the counters, the
 * line and word calls move the stream on, and seek puts it back with the counters reset. Reading
 * past the end gives empty strings rather than an error, so callers detect the end by an empty
 * word or by eof.
 */
#include "geometry/io/file_reader.h"

#include "foundation/core/file.h"
#include "foundation/text/string_utils.h"

#include <locale>

namespace kelvora {

FileReader::FileReader()
{
    m_stream.imbue(std::locale::classic());
    // Only badbit throws. The fail and end flags stay silent, which lets readWord and readLine
    // return an empty string at the end.
    m_stream.exceptions(std::ios_base::badbit);
}

FileReader::FileReader(const File& file) : FileReader()
{
    open(file);
}

void FileReader::open(const File& file)
{
    m_path = file.getPath();
    if (m_stream.is_open())
        m_stream.close();
    m_stream.open(m_path, std::ios_base::in);
    if (m_stream.is_open())
        m_stream.clear();
    else
        m_stream.setstate(std::ios_base::failbit);
    m_lastPosition = 0;
    m_linesRead = 0;
}

void FileReader::close()
{
    if (m_stream.is_open())
        m_stream.close();
    m_path.clear();
}

void FileReader::readChar(char& c)
{
    m_stream.get(c);
}

std::string FileReader::readLine()
{
    std::string line;
    std::getline(m_stream, line);
    ++m_linesRead;
    return trimmedCopy(line);
}

void FileReader::skipLine()
{
    std::string scratch;
    std::getline(m_stream, scratch);
    ++m_linesRead;
}

std::string FileReader::readWord()
{
    std::string word;
    m_stream >> word;
    // A NUL is not white space, so >> leaves it on the word, and a keyword carrying one would not
    // compare equal.
    if (!word.empty() && word.back() == '\0')
        word.pop_back();
    return word;
}

void FileReader::skipWord()
{
    std::string word;
    m_stream >> word;
}

std::uint64_t FileReader::fileSize() const
{
    return std::filesystem::file_size(m_path);
}

std::int64_t FileReader::progressPosition()
{
    const std::int64_t p = std::int64_t(m_stream.tellg());
    // After 5000 was reported, a tellg of -1 returns 5000 again, so a percentage made from it does
    // not fall.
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
    // The flags must go first: seekg does not move a stream whose fail flag is set.
    m_stream.clear();
    m_stream.seekg(std::streamoff(position));
    m_lastPosition = std::int64_t(position);
    m_linesRead = 0;
}

bool FileReader::containsText(const char* text)
{
    rewind();
    const std::string wanted = toUpperCopy(text);
    if (m_stream.eof())
        return false;
    while (m_stream) {
        const std::string line = readLine();
        if (toUpperCopy(line).find(wanted) != std::string::npos)
            return true;
        // A last line without a line feed sets eof as well, but it has been searched by now.
        if (m_stream.eof())
            break;
    }
    return false;
}

} // namespace kelvora
