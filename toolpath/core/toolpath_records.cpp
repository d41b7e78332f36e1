/*
 * Turns a strategy object's stored result into stream records and back. A type root is three flag
 * bytes, then the layer array, then the movement array; movements are packed into 33-byte records
 * and moved in blocks. Each write function has a reader that must consume the same fields in the
 * same order, since nothing in the stream marks where a field starts. Preambles depend on what the
 * same writer or reader has handled before, so one instance has to serve the whole stream.
 */
#include "toolpath/core/toolpath_records.h"

#include "toolpath/core/record_archive.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kelvora::toolpath {

// Reaches the private flags of TypeRoot that only the file restores.
class TypeRootRecords {
public:
    static void write(RecordWriter& out, const TypeRoot& root)
    {
        out.writePreamble(RecordClass::TypeRoot);
        out.writeU8(root.m_calculated);
        out.writeU8(root.m_rotary);
        out.writeU8(root.m_fullRotation);
        writeLayerArray(out, root.m_layers);
        writeMovementArray(out, root.m_movements);
    }

    // Everything is read into locals first and assigned at the end, so a read that throws partway
    // leaves root as it was.
    static void read(RecordReader& in, TypeRoot& root)
    {
        in.readPreamble(RecordClass::TypeRoot);
        const std::uint8_t calculated = in.readU8();
        const std::uint8_t rotary = in.readU8();
        const std::uint8_t fullRotation = in.readU8();
        TCLayerDataArray layers;
        readLayerArray(in, layers);
        TCMovementBaseDataArray movements;
        readMovementArray(in, movements);
        // Any nonzero byte becomes 1, so the flags hold only 0 or 1 after loading.
        root.m_calculated = calculated != 0 ? 1 : 0;
        root.m_rotary = rotary != 0 ? 1 : 0;
        root.m_fullRotation = fullRotation != 0 ? 1 : 0;
        root.m_layers = std::move(layers);
        // The vector itself is moved, not the array object: its class declares a destructor and so
        // has no implicit move, and moving the object would copy all the movements.
        root.m_movements.movements() = std::move(movements.movements());
    }
};

namespace {

constexpr std::size_t kRecordBytes = TCMovementBaseData::kRecordBytes;
// Movements go through the stream in blocks of this many records.
constexpr std::size_t kBlockRecords = 4096;

// Fields are copied one by one because the object in memory is 40 bytes with padding, while the
// record is packed: three doubles to offset 24, the column to 28, the extra value to 30, then
// three single bytes, 33 in all. Numbers go out in the machine's own byte order, which matches the
// stream on a little-endian machine. The offsets must stay equal to those in decodeMovement.
void encodeMovement(const TCMovementBaseData& movement, char* at)
{
    const auto r = movement.raw();
    std::memcpy(at, &r.x, 8);
    std::memcpy(at + 8, &r.y, 8);
    std::memcpy(at + 16, &r.z, 8);
    std::memcpy(at + 24, &r.gridColumn, 4);
    std::memcpy(at + 28, &r.extraValue, 2);
    at[30] = static_cast<char>(r.feedFactor);
    at[31] = static_cast<char>(r.fraction);
    at[32] = static_cast<char>(r.flags);
}

TCMovementBaseData decodeMovement(const char* at)
{
    TCMovementBaseData::Raw r{};
    std::memcpy(&r.x, at, 8);
    std::memcpy(&r.y, at + 8, 8);
    std::memcpy(&r.z, at + 16, 8);
    std::memcpy(&r.gridColumn, at + 24, 4);
    std::memcpy(&r.extraValue, at + 28, 2);
    r.feedFactor = static_cast<std::uint8_t>(at[30]);
    r.fraction = static_cast<std::uint8_t>(at[31]);
    r.flags = static_cast<std::uint8_t>(at[32]);
    TCMovementBaseData m;
    // Set raw, so the feed and fraction bytes come back exactly, without another rounding through
    // the setters.
    m.setRaw(r);
    return m;
}

} // namespace

void writeMovement(RecordWriter& out, const TCMovementBaseData& movement)
{
    char bytes[kRecordBytes];
    encodeMovement(movement, bytes);
    out.writeBytes(bytes, kRecordBytes);
}

void writeMovementArray(RecordWriter& out, const TCMovementBaseDataArray& array)
{
    const auto& moves = array.movements();
    out.writePreamble(RecordClass::MovementArray);
    out.writePreamble(RecordClass::MovementVector);
    out.writeU64(moves.size());
    out.writeU32(0); // item version
    // An empty array leaves the Movement preamble to the first array that has records. The reader
    // makes the same choice from its count; if the two differed, all later reads would be out of
    // step.
    if (moves.empty())
        return;
    // The element preamble comes once per file, before its first movement record.
    out.writePreamble(RecordClass::Movement);
    std::vector<char> block(std::min(moves.size(), kBlockRecords) * kRecordBytes);
    for (std::size_t first = 0; first < moves.size(); first += kBlockRecords) {
        // For 10000 movements the blocks hold 4096, 4096 and 1808 records, so the buffer never
        // exceeds 4096 * 33 = 135168 bytes.
        const std::size_t n = std::min(kBlockRecords, moves.size() - first);
        for (std::size_t i = 0; i < n; ++i)
            encodeMovement(moves[first + i], block.data() + i * kRecordBytes);
        out.writeBytes(block.data(), n * kRecordBytes);
    }
}

void readMovementArray(RecordReader& in, TCMovementBaseDataArray& array)
{
    in.readPreamble(RecordClass::MovementArray);
    in.readPreamble(RecordClass::MovementVector);
    // The size passed is that of the packed record, not of the object in memory, because the count
    // is checked against bytes in the stream.
    const std::uint64_t count = in.readCount(kRecordBytes);
    if (in.libraryVersion() >= 4)
        in.readU32(); // item version
    std::vector<TCMovementBaseData> moves;
    if (count > 0) {
        in.readPreamble(RecordClass::Movement);
        // Sized once; each record is constructed in place, so the memory is touched once.
        const std::size_t total = static_cast<std::size_t>(count);
        moves.reserve(total);
        std::vector<char> block(std::min(total, kBlockRecords) * kRecordBytes);
        for (std::size_t first = 0; first < total; first += kBlockRecords) {
            const std::size_t n = std::min(kBlockRecords, total - first);
            in.readBytes(block.data(), n * kRecordBytes);
            for (std::size_t i = 0; i < n; ++i)
                moves.push_back(decodeMovement(block.data() + i * kRecordBytes));
        }
    }
    // Assigned only after the last block, so a short read leaves the caller's array unchanged; a
    // count of 0 empties it.
    array.movements() = std::move(moves);
}

void writeLayerArray(RecordWriter& out, const TCLayerDataArray& array)
{
    out.writePreamble(RecordClass::LayerDataArray);
    out.writeU64(array.values().size());
    for (double v : array.values())
        out.writeDouble(v);
    out.writeDouble(array.tiltAngle());
    out.writeDouble(array.tiltPivotX());
    out.writeDouble(array.tiltPivotZ());
}

void readLayerArray(RecordReader& in, TCLayerDataArray& array)
{
    in.readPreamble(RecordClass::LayerDataArray);
    const std::uint64_t count = in.readCount(8);
    // Unlike the movement array, which has an item version from 4 on, the layer values carry one
    // only in versions 4 and 5. The writer therefore puts none after its count.
    if (in.libraryVersion() == 4 || in.libraryVersion() == 5)
        in.readU32(); // item version of the older archives
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i)
        values.push_back(in.readDouble());
    const double angle = in.readDouble();
    const double pivotX = in.readDouble();
    const double pivotZ = in.readDouble();
    array.values() = std::move(values);
    // Tangent and secant are not in the stream; setTilt derives them again from the angle, so
    // layerLimit works after loading.
    array.setTilt(angle, pivotX, pivotZ);
}

void writeTypeRoot(RecordWriter& out, const TypeRoot& root)
{
    TypeRootRecords::write(out, root);
}

void readTypeRoot(RecordReader& in, TypeRoot& root)
{
    TypeRootRecords::read(in, root);
}

} // namespace kelvora::toolpath
