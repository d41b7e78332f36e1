#pragma once
// The binary record stream of the toolpath file: little-endian integers and IEEE doubles, an
// archive header that names the library version the reader follows, and the one-time class
// preamble (tracking byte 0, class version 0) before the first object of each class. The
// toolpath file writes the header and walks parts and operations; the records below an
// operation are toolpath_records.h.
//
// Reading never trusts a count: a count larger than the bytes left ends the read with
// RecordStreamError before anything is reserved.

#include <cstdint>
#include <iosfwd>
#include <set>
#include <stdexcept>
#include <string>

namespace kelvora::toolpath {

// A short read or write, a count that cannot fit in the bytes left, or a header that is not
// ours.
class RecordStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The classes that carry a preamble the first time one of them is written or read.
enum class RecordClass {
    Operation,
    TypeRoot,
    LayerDataArray,
    MovementArray,
    MovementVector,
    Movement,
};

class RecordWriter {
public:
    // The archive library version this writer declares.
    static constexpr std::uint16_t kLibraryVersion = 19;

    explicit RecordWriter(std::ostream& out);

    // Signature, library version, the native type sizes and an endianness probe (40 bytes).
    void writeHeader();

    void writeU8(std::uint8_t v);
    void writeU16(std::uint16_t v);
    void writeU32(std::uint32_t v);
    void writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }
    void writeU64(std::uint64_t v);
    void writeDouble(double v);
    // The preamble of cls, when no object of cls was written before.
    void writePreamble(RecordClass cls);
    // Bytes already in stream order (a block of records).
    void writeBytes(const void* data, std::size_t n);

private:
    std::ostream& m_out;
    std::set<RecordClass> m_seen;
};

class RecordReader {
public:
    // The stream's remaining size is taken once when it can seek; otherwise counts are checked
    // as the data arrive.
    explicit RecordReader(std::istream& in);

    // Reads and checks the header; returns the library version, which sets the rules below.
    std::uint16_t readHeader();
    std::uint16_t libraryVersion() const { return m_version; }
    void setLibraryVersion(std::uint16_t version) { m_version = version; }

    std::uint8_t readU8();
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::int32_t readI32() { return static_cast<std::int32_t>(readU32()); }
    std::uint64_t readU64();
    double readDouble();
    // The preamble of cls, when no object of cls was read before; a class version other than 0
    // is refused.
    void readPreamble(RecordClass cls);
    // A collection count: uint32 before version 6, uint64 from 6 on. Throws when count items
    // of itemBytes each cannot fit in the bytes left.
    std::uint64_t readCount(std::uint64_t itemBytes);
    // Bytes left in the stream, or UINT64_MAX when unknown.
    std::uint64_t bytesLeft() const { return m_left; }
    // n bytes in stream order (a block of records); throws when fewer are left.
    void readBytes(void* data, std::size_t n);

private:
    std::istream& m_in;
    std::uint64_t m_left;
    std::uint16_t m_version = RecordWriter::kLibraryVersion;
    std::set<RecordClass> m_seen;
};

} // namespace kelvora::toolpath
