/*
 * Writes and reads the primitive values of a binary record stream as raw bytes without field tags
 * or padding, so the reader must make the same calls in the same order as the writer. The header
 * comes first, because the version found there decides how wide readCount's counts are. Each side
 * remembers the classes it has met, and a preamble takes up bytes only at the first meeting.
 * Failures surface as RecordStreamError.
 */
#include "toolpath/core/record_archive.h"

#include <bit>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <string_view>

namespace kelvora::toolpath {

namespace {

constexpr std::string_view kSignature = "serialization::archive";

static_assert(std::endian::native == std::endian::little, "the record stream is written little-endian");

} // namespace

RecordWriter::RecordWriter(std::ostream& out) : m_out(out) {}

void RecordWriter::writeBytes(const void* data, std::size_t n)
{
    m_out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
    // A buffered stream may notice a failed write only at a later write or flush, so passing here
    // does not prove the bytes arrived.
    if (!m_out)
        throw RecordStreamError("cannot write the toolpath records");
}

void RecordWriter::writeU8(std::uint8_t v)
{
    writeBytes(&v, 1);
}
void RecordWriter::writeU16(std::uint16_t v)
{
    writeBytes(&v, 2);
}
void RecordWriter::writeU32(std::uint32_t v)
{
    writeBytes(&v, 4);
}
void RecordWriter::writeU64(std::uint64_t v)
{
    writeBytes(&v, 8);
}
void RecordWriter::writeDouble(double v)
{
    writeBytes(&v, 8);
}

void RecordWriter::writeHeader()
{
    writeU64(kSignature.size());
    writeBytes(kSignature.data(), kSignature.size());
    writeU16(kLibraryVersion);
    // The sizes of int, long, float and double and an int 1, as the file format fixes them
    // (long is 4 bytes there, although it is 8 here: no field of the records is a long).
    writeU8(4);
    writeU8(4);
    writeU8(4);
    writeU8(8);
    writeI32(1);
}

void RecordWriter::writePreamble(RecordClass cls)
{
    if (!m_seen.insert(cls).second)
        return;
    writeU8(0);  // tracking
    writeU32(0); // class version
}

// Measures the bytes left by seeking to the end and back. Where that fails, m_left keeps its
// maximum, which stands for "unknown" and switches the length checks off.
RecordReader::RecordReader(std::istream& in) : m_in(in), m_left(std::numeric_limits<std::uint64_t>::max())
{
    const auto here = m_in.tellg();
    if (here == std::istream::pos_type(-1))
        return;
    m_in.seekg(0, std::ios::end);
    const auto end = m_in.tellg();
    m_in.seekg(here);
    // A failed seek leaves the stream's error state set, which would make the next read fail,
    // hence the clear below.
    if (end != std::istream::pos_type(-1) && end >= here && m_in)
        m_left = static_cast<std::uint64_t>(end - here);
    else
        m_in.clear();
}

void RecordReader::readBytes(void* data, std::size_t n)
{
    if (m_left != std::numeric_limits<std::uint64_t>::max()) {
        if (n > m_left)
            throw RecordStreamError("the toolpath records end too early");
        m_left -= n;
    }
    m_in.read(static_cast<char*>(data), static_cast<std::streamsize>(n));
    // Catches a short read when the length is unknown.
    if (m_in.gcount() != static_cast<std::streamsize>(n))
        throw RecordStreamError("the toolpath records end too early");
}

std::uint8_t RecordReader::readU8()
{
    std::uint8_t v;
    readBytes(&v, 1);
    return v;
}

std::uint16_t RecordReader::readU16()
{
    std::uint16_t v;
    readBytes(&v, 2);
    return v;
}

std::uint32_t RecordReader::readU32()
{
    std::uint32_t v;
    readBytes(&v, 4);
    return v;
}

std::uint64_t RecordReader::readU64()
{
    std::uint64_t v;
    readBytes(&v, 8);
    return v;
}

double RecordReader::readDouble()
{
    double v;
    readBytes(&v, 8);
    return v;
}

std::uint16_t RecordReader::readHeader()
{
    const std::uint64_t length = readU64();
    // Checked before the text is read, since the buffer holds exactly the signature's length.
    if (length != kSignature.size())
        throw RecordStreamError("not a toolpath record stream");
    char text[kSignature.size()];
    readBytes(text, sizeof text);
    if (std::string_view(text, sizeof text) != kSignature)
        throw RecordStreamError("not a toolpath record stream");
    m_version = readU16();
    if (m_version == 0 || m_version > RecordWriter::kLibraryVersion)
        throw RecordStreamError("toolpath records of an unknown version");
    // Braced initializers are evaluated left to right, so the four bytes are taken in stream
    // order.
    const std::uint8_t sizes[4] = {readU8(), readU8(), readU8(), readU8()};
    if (sizes[0] != 4 || sizes[1] != 4 || sizes[2] != 4 || sizes[3] != 8 || readI32() != 1)
        throw RecordStreamError("toolpath records of another machine layout");
    return m_version;
}

void RecordReader::readPreamble(RecordClass cls)
{
    if (!m_seen.insert(cls).second)
        return;
    readU8(); // tracking: no object identities are kept
    if (readU32() != 0)
        throw RecordStreamError("toolpath records of an unknown class version");
}

std::uint64_t RecordReader::readCount(std::uint64_t itemBytes)
{
    const std::uint64_t count = m_version < 6 ? readU32() : readU64();
    // Dividing avoids the overflow that count * itemBytes could have: with 100 bytes left and 24
    // per item, 100 / 24 gives 4, so a count of 5 throws before the caller can use it.
    if (m_left != std::numeric_limits<std::uint64_t>::max() && itemBytes > 0 && count > m_left / itemBytes)
        throw RecordStreamError("a toolpath record count exceeds the data");
    return count;
}

} // namespace kelvora::toolpath
