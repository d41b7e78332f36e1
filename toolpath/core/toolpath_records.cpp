#include "toolpath/core/toolpath_records.h"

#include "toolpath/core/record_archive.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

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
        root.m_calculated = calculated != 0 ? 1 : 0;
        root.m_rotary = rotary != 0 ? 1 : 0;
        root.m_fullRotation = fullRotation != 0 ? 1 : 0;
        root.m_layers = std::move(layers);
        root.m_movements.movements() = std::move(movements.movements());
    }
};

void writeMovement(RecordWriter& out, const TCMovementBaseData& movement)
{
    const auto r = movement.raw();
    out.writeDouble(r.x);
    out.writeDouble(r.y);
    out.writeDouble(r.z);
    out.writeI32(r.gridColumn);
    out.writeU16(r.extraValue);
    out.writeU8(r.feedFactor);
    out.writeU8(r.fraction);
    out.writeU8(r.flags);
}

TCMovementBaseData readMovement(RecordReader& in)
{
    TCMovementBaseData::Raw r{};
    r.x = in.readDouble();
    r.y = in.readDouble();
    r.z = in.readDouble();
    r.gridColumn = in.readI32();
    r.extraValue = in.readU16();
    r.feedFactor = in.readU8();
    r.fraction = in.readU8();
    r.flags = in.readU8();
    TCMovementBaseData m;
    m.setRaw(r);
    return m;
}

void writeMovementArray(RecordWriter& out, const TCMovementBaseDataArray& array)
{
    const auto& moves = array.movements();
    out.writePreamble(RecordClass::MovementArray);
    out.writePreamble(RecordClass::MovementVector);
    out.writeU64(moves.size());
    out.writeU32(0); // item version
    for (const auto& m : moves) {
        out.writePreamble(RecordClass::Movement);
        writeMovement(out, m);
    }
}

void readMovementArray(RecordReader& in, TCMovementBaseDataArray& array)
{
    in.readPreamble(RecordClass::MovementArray);
    in.readPreamble(RecordClass::MovementVector);
    const std::uint64_t count = in.readCount(TCMovementBaseData::kRecordBytes);
    if (in.libraryVersion() >= 4)
        in.readU32(); // item version
    std::vector<TCMovementBaseData> moves;
    moves.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        in.readPreamble(RecordClass::Movement);
        moves.push_back(readMovement(in));
    }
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
