#pragma once
// Packed boolean rows, grids and volumes: the cell masks of the Z-grids, the used-cell marks of
// the toolpath layers and the voxels of the rotary simulation. Bit i of a row lives in byte
// i / 8 under mask 1 << (i % 8).

#include "grid/grid_points.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelvora {

// What a run of bits holds.
enum class BitRangeState : int { AllClear = 0, AllSet = 1, Mixed = 2 };

// Combination modes of combine / combineByte.
enum BitCombineMode : int { BitCopy = 1, BitOr = 2, BitAnd = 3, BitXor = 4, BitAndNot = 5 };

// A view of one packed row: the operations on bits that rows of every owner share. Bits past
// the bit count in the last byte carry no meaning and no query reads them.
class BitRow {
public:
    BitRow() = default;
    BitRow(std::uint8_t* bytes, int bitCount) : m_bytes(bytes), m_bitCount(bitCount), m_byteCount((bitCount + 7) / 8) {}

    int bitCount() const { return m_bitCount; }
    int byteCount() const { return m_byteCount; }
    const std::uint8_t* bytes() const { return m_bytes; }

    void clearAll() const;
    void setAll(bool value) const;
    // No bounds checks.
    bool get(int i) const { return (m_bytes[i >> 3] >> (i & 7)) & 1u; }
    void set(int i, bool value) const { value ? setBit(i) : clearBit(i); }
    void setBit(int i) const { m_bytes[i >> 3] |= std::uint8_t(1u << (i & 7)); }
    void clearBit(int i) const { m_bytes[i >> 3] &= std::uint8_t(~(1u << (i & 7))); }
    // Bits [start, start + count) unclipped; nothing for count <= 0.
    void setRange(int start, bool value, int count) const;
    void setBitRange(int start, int count) const { setRange(start, true, count); }
    void clearRange(int start, int count) const { setRange(start, false, count); }
    // The run clipped to [0, bitCount).
    void setRangeClipped(int start, bool value, int count) const;
    void clipRange(int& first, int& last) const;
    // The range is clipped first; an empty range is AllClear.
    BitRangeState classifyRange(int first, int last) const;
    bool any() const;
    bool anyInRange(int first, int last) const;
    int firstIndexOf(bool value) const;
    int lastIndexOf(bool value) const;
    int leadingSetCount() const;
    int trailingSetCount() const;
    // Mode BitCopy copies source bits first..last bit-exactly to position + first ..; the other
    // modes work on whole bytes from byte position / 8.
    void combine(int position, const BitRow& source, int mode, int first, int last) const;
    void combineByte(int byteIndex, std::uint8_t value, int mode) const;

protected:
    std::uint8_t* m_bytes = nullptr;
    int m_bitCount = 0;
    int m_byteCount = 0;
};

// A row that owns its bytes.
class BitBooleanArray1D : public BitRow {
public:
    BitBooleanArray1D() = default;
    BitBooleanArray1D(const BitBooleanArray1D& other);
    BitBooleanArray1D& operator=(const BitBooleanArray1D& other);
    virtual ~BitBooleanArray1D() = default;

    // Reallocates only when the byte count changes; with a fill value every byte is 0xFF or 0.
    void resize(int bits, std::optional<bool> fill = std::nullopt);
    void clear();
    void copyFrom(const BitRow& source);

private:
    std::vector<std::uint8_t> m_storage;
};

// Rows of bits in one block; (row, column), in the Z-grid masks row = X index, column = Y index.
class BitBooleanArray2D {
public:
    virtual ~BitBooleanArray2D() = default;

    void resize(int rows, int columns, std::optional<bool> fill = std::nullopt);
    void clear();
    void keepFirstRow();
    void copyFrom(const BitBooleanArray2D& source);
    void copyColumn(const BitBooleanArray2D& source, int sourceColumn, int column);
    void clearAll();
    void setAll(bool value);

    bool get(int row, int column) const { return getRow(row).get(column); }
    void set(int row, int column, bool value) { getRow(row).set(column, value); }
    void setBit(int row, int column) { getRow(row).setBit(column); }
    void clearBit(int row, int column) { getRow(row).clearBit(column); }
    void setAt(GridPoint p) { setBit(p.x, p.y); }
    void setPoints(const std::vector<GridPoint>& points);
    BitRow getRow(int row) const
    {
        return BitRow(const_cast<std::uint8_t*>(m_bytes.data()) + std::size_t(row) * std::size_t(m_bytesPerRow),
                      m_columns);
    }

    void setBlock(int firstRow, int column, int rowCount, int columnCount);
    void setBitRange(int row, int start, int count) { getRow(row).setBitRange(start, count); }
    void clearRange(int row, int start, int count) { getRow(row).clearRange(start, count); }

    int getNumRows() const { return m_rows; }
    int getNumColumns() const { return m_columns; }
    int getLastRow() const { return m_rows - 1; }
    int getLastColumn() const { return m_columns - 1; }
    // The lower middle for an even count.
    int getCentreRow() const { return (m_rows - 1) / 2; }
    int clampRow(int i) const { return std::clamp(i, 0, m_rows - 1); }
    int clampColumn(int j) const { return std::clamp(j, 0, m_columns - 1); }
    bool contains(int row, int column) const { return 0 <= row && row < m_rows && 0 <= column && column < m_columns; }
    bool overlaps(int firstRow, int firstColumn, int lastRow, int lastColumn) const;

    BitRangeState classifyRowRange(int first, int last, int row) const
    {
        return getRow(row).classifyRange(first, last);
    }
    // Rows clamped to the grid; Mixed also when whole rows differ.
    BitRangeState classifyBlock(int firstRow, int firstColumn, int lastRow, int lastColumn) const;
    bool any() const;
    bool anyInRow(int row) const { return getRow(row).any(); }
    int leadingSetInColumn(int column) const;

    void combine(int rowOffset, int position, const BitBooleanArray2D& source, int mode, int firstRow, int first,
                 int lastRow, int last);
    void combine(const BitBooleanArray2D& source, int mode)
    {
        combine(0, 0, source, mode, 0, 0, source.m_rows - 1, source.m_columns - 1);
    }
    void andWith(const BitBooleanArray2D& source) { combine(source, BitAnd); }
    void combineByte(int row, int byteIndex, std::uint8_t value, int mode);

    // The nearest set cell in rings of growing radius; false with (-1, -1) when none lies
    // within maxRadius.
    bool findNearestSet(int row, int column, int maxRadius, int& outRow, int& outColumn) const;

private:
    std::vector<std::uint8_t> m_bytes;
    int m_rows = 0;
    int m_columns = 0;
    int m_bytesPerRow = 0;
};

class BitBooleanArray3D {
public:
    virtual ~BitBooleanArray3D() = default;

    void resize(int slices, int rows, int columns, std::optional<bool> fill = std::nullopt);
    void clear();
    bool get(int slice, int row, int column) const { return m_slices[std::size_t(slice)].get(row, column); }
    void setBit(int slice, int row, int column) { m_slices[std::size_t(slice)].setBit(row, column); }
    void setBitRange(int slice, int row, int start, int count)
    {
        m_slices[std::size_t(slice)].setBitRange(row, start, count);
    }
    BitRow getRow(int slice, int row) const { return m_slices[std::size_t(slice)].getRow(row); }
    int getNumSlices() const { return m_numSlices; }
    int getNumRows() const { return m_rows; }
    int getNumColumns() const { return m_columns; }
    int getLastColumn() const { return m_columns - 1; }
    int clampRow(int r) const { return std::clamp(r, 0, m_rows - 1); }
    int clampColumn(int c) const { return std::clamp(c, 0, m_columns - 1); }
    bool isEmpty() const { return m_numSlices == 0 || m_rows == 0 || m_columns == 0; }
    bool anyInRow(int row) const;

private:
    std::vector<BitBooleanArray2D> m_slices;
    int m_numSlices = 0;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace kelvora
