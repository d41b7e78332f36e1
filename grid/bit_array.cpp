/*
 * Edits and queries packed bits, a byte at a time where it can. BitRow does the work on a pointer
 * and two counts and owns no memory: the 1D array puts storage beneath it, the 2D array hands out
 * a BitRow for a row of its single block, and the 3D array is a vector of 2D slices. Views point
 * into the owner's storage, so a resize or clear of the owner can leave an earlier BitRow
 * dangling. Access to single bits is unchecked; the clipped and combining calls trim their target
 * range first.
 */
#include "grid/bit_array.h"

#include <cstring>
#include <optional>

namespace kelvora {

namespace {

// Floor division, so that a negative bit position maps to a negative byte.
int floorDiv8(int v)
{
    // -1 and -8 give -1, and -9 gives -2. Plain division would turn -1 into 0 and so hit the first
    // byte of the row.
    return v >= 0 ? v / 8 : -((-v + 7) / 8);
}

// The bits of a byte from bit a to bit b (0..7, a <= b).
std::uint8_t byteMask(int a, int b)
{
    // For a = 2 and b = 5 the two shifts give 0x3FC and 0x3F, which share 0x3C.
    return std::uint8_t((0xFFu << a) & (0xFFu >> (7 - b)));
}

} // namespace

// ---- BitRow ----

void BitRow::clearAll() const
{
    // An empty row may hold a null pointer, which memset must not be given.
    if (m_byteCount > 0)
        std::memset(m_bytes, 0, std::size_t(m_byteCount));
}

void BitRow::setAll(bool value) const
{
    if (m_byteCount > 0)
        std::memset(m_bytes, value ? 0xFF : 0x00, std::size_t(m_byteCount));
}

void BitRow::setRange(int start, bool value, int count) const
{
    if (count <= 0)
        return;
    if (count == 1) {
        set(start, value);
        return;
    }
    // Start 5 and count 14 end at bit 18: byte 0 gets mask 0xE0, byte 1 is filled whole and byte 2
    // gets mask 0x07.
    const int end = start + count - 1;
    const int b0 = start >> 3;
    const int b1 = end >> 3;
    auto apply = [&](int b, std::uint8_t mask) {
        if (value)
            m_bytes[b] |= mask;
        else
            m_bytes[b] &= std::uint8_t(~mask);
    };
    // Within a single byte both ends must limit one mask; the two-step path below would spill over
    // the neighbouring bits.
    if (b0 == b1) {
        apply(b0, byteMask(start & 7, end & 7));
        return;
    }
    apply(b0, byteMask(start & 7, 7));
    if (b1 - b0 > 1)
        std::memset(m_bytes + b0 + 1, value ? 0xFF : 0x00, std::size_t(b1 - b0 - 1));
    apply(b1, byteMask(0, end & 7));
}

void BitRow::setRangeClipped(int start, bool value, int count) const
{
    if (start + count < 0 || start >= m_bitCount)
        return;
    // Start -3 and count 5 leave bits 0 and 1. A run clipped to nothing reaches setRange with a
    // count of 0 or less and changes nothing.
    const int s = std::max(start, 0);
    const int e = std::min(start + count, m_bitCount);
    setRange(s, value, e - s);
}

void BitRow::clipRange(int& first, int& last) const
{
    // A range wholly outside the row comes out with last < first, which callers must test for
    // before using it.
    first = std::max(first, 0);
    last = std::min(last, m_bitCount - 1);
}

BitRangeState BitRow::classifyRange(int first, int last) const
{
    clipRange(first, last);
    if (last < first)
        return BitRangeState::AllClear;
    bool anySet = false;
    bool anyClear = false;
    const int b0 = first >> 3;
    const int b1 = last >> 3;
    for (int b = b0; b <= b1; ++b) {
        // Bits outside the range are masked off, so neighbours and unused tail bits do not count.
        // Range 6 to 9 uses mask 0xC0 in byte 0 and 0x03 in byte 1.
        const std::uint8_t mask = byteMask(b == b0 ? first & 7 : 0, b == b1 ? last & 7 : 7);
        const std::uint8_t v = m_bytes[b] & mask;
        anySet = anySet || v != 0;
        anyClear = anyClear || v != mask;
        // Once both values have been seen, no later byte can change the answer.
        if (anySet && anyClear)
            return BitRangeState::Mixed;
    }
    return anySet ? BitRangeState::AllSet : BitRangeState::AllClear;
}

bool BitRow::any() const
{
    return anyInRange(0, m_bitCount - 1);
}

bool BitRow::anyInRange(int first, int last) const
{
    return classifyRange(first, last) != BitRangeState::AllClear;
}

int BitRow::firstIndexOf(bool value) const
{
    // A byte of this value holds no bit of the kind sought, so it can be passed over whole.
    const std::uint8_t skip = value ? 0x00 : 0xFF;
    for (int b = 0; b < m_byteCount; ++b) {
        if (m_bytes[b] == skip)
            continue;
        // The limit keeps tail bits past the bit count from being reported, even when they differ
        // from the skip value.
        for (int i = b * 8; i < std::min(b * 8 + 8, m_bitCount); ++i)
            if (get(i) == value)
                return i;
    }
    return -1;
}

int BitRow::lastIndexOf(bool value) const
{
    for (int i = m_bitCount - 1; i >= 0; --i) {
        // Whole bytes that cannot hold the value are skipped.
        if ((i & 7) == 7 && m_bytes[i >> 3] == (value ? 0x00 : 0xFF)) {
            // Together with the loop's own decrement this moves down 8 bits, to the top of the
            // byte below. A partial last byte is tested bit by bit.
            i -= 7;
            continue;
        }
        if (get(i) == value)
            return i;
    }
    return -1;
}

int BitRow::leadingSetCount() const
{
    const int i = firstIndexOf(false);
    // No clear bit means that the whole row is set; an empty row gives 0.
    return i < 0 ? m_bitCount : i;
}

int BitRow::trailingSetCount() const
{
    const int i = lastIndexOf(false);
    // With 10 bits and the last clear one at 6, bits 7 to 9 are set: 10 - 1 - 6 = 3.
    return i < 0 ? m_bitCount : m_bitCount - 1 - i;
}

void BitRow::combine(int position, const BitRow& source, int mode, int first, int last) const
{
    // Clipping to the source keeps reads inside it; target bits with no source counterpart stay as
    // they are, even for BitAnd.
    source.clipRange(first, last);
    if (last < first)
        return;
    if (mode == BitCopy) {
        int runStart = first;
        bool runValue = source.get(first);
        // Equal bits are gathered into runs and written together, clipped to the target. The extra
        // step at last + 1 flushes the final run without reading the source there. Source bits 1,
        // 1, 0 become a run of two ones, then a run of one zero.
        for (int i = first + 1; i <= last + 1; ++i) {
            if (i <= last && source.get(i) == runValue)
                continue;
            setRangeClipped(position + runStart, runValue, i - runStart);
            if (i <= last) {
                runStart = i;
                runValue = source.get(i);
            }
        }
        return;
    }
    // The bit remainder of position is dropped and the range widens to whole source bytes: with
    // position 8 and first 3, source byte 0 is combined whole into target byte 1.
    const int offset = floorDiv8(position);
    for (int k = first >> 3; k <= (last >> 3); ++k) {
        const int d = offset + k;
        // Target bytes before the row are skipped because later ones may still fall inside; past
        // the end none can, so the loop stops there.
        if (d < 0)
            continue;
        if (d >= m_byteCount || k >= source.m_byteCount)
            break;
        combineByte(d, source.m_bytes[k], mode);
    }
}

void BitRow::combineByte(int byteIndex, std::uint8_t value, int mode) const
{
    if (byteIndex < 0 || byteIndex >= m_byteCount)
        return;
    std::uint8_t& b = m_bytes[byteIndex];
    switch (mode) {
    case BitOr: b |= value; break;
    case BitAnd: b &= value; break;
    case BitXor: b ^= value; break;
    case BitAndNot: b &= std::uint8_t(~value); break;
    // BitCopy and unknown modes leave the byte unchanged.
    default: break;
    }
}

// ---- BitBooleanArray1D ----

BitBooleanArray1D::BitBooleanArray1D(const BitBooleanArray1D& other) : BitRow(), m_storage(other.m_storage)
{
    // The view must point at this object's own storage; a memberwise copy would keep pointing into
    // the other array.
    m_bytes = m_storage.data();
    m_bitCount = other.m_bitCount;
    m_byteCount = other.m_byteCount;
}

BitBooleanArray1D& BitBooleanArray1D::operator=(const BitBooleanArray1D& other)
{
    if (this != &other) {
        m_storage = other.m_storage;
        m_bytes = m_storage.data();
        m_bitCount = other.m_bitCount;
        m_byteCount = other.m_byteCount;
    }
    return *this;
}

void BitBooleanArray1D::resize(int bits, std::optional<bool> fill)
{
    const int bytes = (bits + 7) / 8;
    // With an equal byte count the old bits stay: going from 10 to 16 bits exposes whatever bits
    // 10 to 15 held. Pass a fill value when the content matters. A changed count discards the old
    // bits and starts from zeros.
    if (bytes != m_byteCount)
        m_storage.assign(std::size_t(bytes), 0);
    m_bytes = m_storage.data();
    m_byteCount = bytes;
    m_bitCount = bits;
    if (fill)
        setAll(*fill);
}

void BitBooleanArray1D::clear()
{
    m_storage.clear();
    m_storage.shrink_to_fit();
    m_bytes = nullptr;
    m_bitCount = 0;
    m_byteCount = 0;
}

void BitBooleanArray1D::copyFrom(const BitRow& source)
{
    if (source.bitCount() != m_bitCount)
        resize(source.bitCount());
    if (m_byteCount > 0)
        std::memcpy(m_bytes, source.bytes(), std::size_t(m_byteCount));
}

// ---- BitBooleanArray2D ----

void BitBooleanArray2D::resize(int rows, int columns, std::optional<bool> fill)
{
    const int bytesPerRow = (columns + 7) / 8;
    // Only a new row count or row width in bytes resets the cells to zero; otherwise they survive,
    // including former tail bits that a larger column count now exposes.
    if (rows != m_rows || bytesPerRow != m_bytesPerRow)
        m_bytes.assign(std::size_t(rows) * std::size_t(bytesPerRow), 0);
    m_rows = rows;
    m_columns = columns;
    m_bytesPerRow = bytesPerRow;
    if (fill)
        setAll(*fill);
}

void BitBooleanArray2D::clear()
{
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_rows = m_columns = m_bytesPerRow = 0;
}

void BitBooleanArray2D::keepFirstRow()
{
    if (m_rows <= 1)
        return;
    // Rows lie one after another, so cutting the block to one row's length keeps exactly row 0.
    m_bytes.resize(std::size_t(m_bytesPerRow));
    m_rows = 1;
}

void BitBooleanArray2D::copyFrom(const BitBooleanArray2D& source)
{
    // Brings the row width in line with the source before its bytes are taken over; indexing
    // depends on the two matching.
    if (source.m_rows != m_rows || source.m_columns != m_columns)
        resize(source.m_rows, source.m_columns);
    m_bytes = source.m_bytes;
}

void BitBooleanArray2D::copyColumn(const BitBooleanArray2D& source, int sourceColumn, int column)
{
    // Walks this grid's rows without bounds checks, so the source needs at least as many, and both
    // columns must exist.
    for (int r = 0; r < m_rows; ++r)
        set(r, column, source.get(r, sourceColumn));
}

void BitBooleanArray2D::clearAll()
{
    std::fill(m_bytes.begin(), m_bytes.end(), std::uint8_t(0));
}

void BitBooleanArray2D::setAll(bool value)
{
    std::fill(m_bytes.begin(), m_bytes.end(), std::uint8_t(value ? 0xFF : 0x00));
}

void BitBooleanArray2D::setPoints(const std::vector<GridPoint>& points)
{
    // x selects the row and y the column, unchecked: each point must lie inside the grid.
    for (const GridPoint& p : points)
        setAt(p);
}

void BitBooleanArray2D::setBlock(int firstRow, int column, int rowCount, int columnCount)
{
    // Rows are clipped here and columns by setRangeClipped, so a block may hang over any edge.
    const int r0 = std::max(firstRow, 0);
    const int r1 = std::min(firstRow + rowCount, m_rows);
    for (int r = r0; r < r1; ++r)
        getRow(r).setRangeClipped(column, true, columnCount);
}

bool BitBooleanArray2D::overlaps(int firstRow, int firstColumn, int lastRow, int lastColumn) const
{
    if (lastRow < firstRow || (firstRow < 0 && lastRow < 0) || (firstRow >= m_rows && lastRow >= m_rows))
        return false;
    if (lastColumn < firstColumn || (firstColumn < 0 && lastColumn < 0))
        return false;
    return firstColumn < m_columns || lastColumn < m_columns;
}

BitRangeState BitBooleanArray2D::classifyBlock(int firstRow, int firstColumn, int lastRow, int lastColumn) const
{
    const int r0 = clampRow(firstRow);
    const int r1 = clampRow(lastRow);
    std::optional<BitRangeState> state;
    for (int r = r0; r <= r1; ++r) {
        // Columns are clipped, not clamped, so a column range wholly outside the grid reads as
        // AllClear.
        const BitRangeState s = classifyRowRange(firstColumn, lastColumn, r);
        if (s == BitRangeState::Mixed || (state && s != *state))
            return BitRangeState::Mixed;
        state = s;
    }
    return state.value_or(BitRangeState::AllClear);
}

bool BitBooleanArray2D::any() const
{
    for (int r = 0; r < m_rows; ++r)
        if (anyInRow(r))
            return true;
    return false;
}

int BitBooleanArray2D::leadingSetInColumn(int column) const
{
    int n = 0;
    while (n < m_rows && get(n, column))
        ++n;
    return n;
}

void BitBooleanArray2D::combine(int rowOffset, int position, const BitBooleanArray2D& source, int mode, int firstRow,
                                int first, int lastRow, int last)
{
    for (int r = firstRow; r <= lastRow; ++r) {
        // Target rows outside the grid are skipped, but source rows are not checked: firstRow to
        // lastRow must exist there.
        const int d = rowOffset + r;
        if (d >= 0 && d < m_rows)
            getRow(d).combine(position, source.getRow(r), mode, first, last);
    }
}

void BitBooleanArray2D::combineByte(int row, int byteIndex, std::uint8_t value, int mode)
{
    if (row >= 0 && row < m_rows)
        getRow(row).combineByte(byteIndex, value, mode);
}

bool BitBooleanArray2D::findNearestSet(int row, int column, int maxRadius, int& outRow, int& outColumn) const
{
    auto test = [&](int r, int c) {
        if (!get(r, c))
            return false;
        outRow = r;
        outColumn = c;
        return true;
    };
    // The start cell is read unclamped, so it must lie inside the grid.
    if (test(row, column))
        return true;
    // Rings are square, so distance is the larger of the row and column offsets. In a ring the
    // column sides come first, from the middle outwards, so at radius 3 a corner can win over the
    // cell straight above. Clamping only repeats border cells.
    for (int i = 1; i <= maxRadius; ++i) {
        for (int c : {clampColumn(column - i), clampColumn(column + i)}) {
            if (test(clampRow(row), c))
                return true;
            for (int k = 1; k <= i; ++k)
                if (test(clampRow(row - k), c) || test(clampRow(row + k), c))
                    return true;
        }
        for (int r : {clampRow(row - i), clampRow(row + i)}) {
            if (test(r, clampColumn(column)))
                return true;
            // Stops at i - 1 because the column sides already covered the corners.
            for (int k = 1; k <= i - 1; ++k)
                if (test(r, clampColumn(column - k)) || test(r, clampColumn(column + k)))
                    return true;
        }
    }
    outRow = -1;
    outColumn = -1;
    return false;
}

// ---- BitBooleanArray3D ----

void BitBooleanArray3D::resize(int slices, int rows, int columns, std::optional<bool> fill)
{
    // Widths are compared in bytes: 60 and 64 columns both take 8, so the slices and their bits
    // are kept. Otherwise all slices are replaced by empty ones, which the loop below sizes.
    const bool differs = slices != m_numSlices || rows != m_rows || (columns + 7) / 8 != (m_columns + 7) / 8;
    if (differs)
        m_slices.assign(std::size_t(slices), BitBooleanArray2D());
    for (auto& s : m_slices)
        s.resize(rows, columns, fill);
    m_numSlices = slices;
    m_rows = rows;
    m_columns = columns;
}

void BitBooleanArray3D::clear()
{
    m_slices.clear();
    m_numSlices = m_rows = m_columns = 0;
}

bool BitBooleanArray3D::anyInRow(int row) const
{
    // Looks at the same row index in every slice; the index is unchecked and must exist.
    for (const auto& s : m_slices)
        if (s.anyInRow(row))
            return true;
    return false;
}

} // namespace kelvora
