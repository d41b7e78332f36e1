#pragma once
// The extent of a set of grid cells: an axis-aligned rectangle of (row, column) indices, both
// bounds inclusive. Chains, islands, sub-areas and traced grid curves compare boxes before they
// look at their cells. Spans and gaps are asked only of boxes that hold a cell.

#include <algorithm>
#include <cstdint>

namespace kelvora {

struct GridIndexBox {
    static constexpr std::int32_t kEmptyMin = 2147483647;
    static constexpr std::int32_t kEmptyMax = -2147483647;

    std::int32_t minRow = kEmptyMin;
    std::int32_t minColumn = kEmptyMin;
    std::int32_t maxRow = kEmptyMax;
    std::int32_t maxColumn = kEmptyMax;

    constexpr void reset() { *this = GridIndexBox(); }
    constexpr bool isEmpty() const { return minRow > maxRow || minColumn > maxColumn; }

    constexpr void includeRow(std::int32_t row)
    {
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
    constexpr void includeColumn(std::int32_t column)
    {
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
    }
    constexpr void include(std::int32_t row, std::int32_t column)
    {
        includeRow(row);
        includeColumn(column);
    }
    constexpr void include(const GridIndexBox& o)
    {
        minRow = std::min(minRow, o.minRow);
        minColumn = std::min(minColumn, o.minColumn);
        maxRow = std::max(maxRow, o.maxRow);
        maxColumn = std::max(maxColumn, o.maxColumn);
    }

    constexpr std::int32_t rowSpan() const { return maxRow >= minRow ? maxRow - minRow : minRow - maxRow; }
    constexpr std::int32_t columnSpan() const
    {
        return maxColumn >= minColumn ? maxColumn - minColumn : minColumn - maxColumn;
    }
    constexpr std::int32_t span() const { return std::max(rowSpan(), columnSpan()); }

    // 0 when the ranges overlap or share an index, 1 when adjacent.
    constexpr std::int32_t rowGap(const GridIndexBox& o) const
    {
        if (o.maxRow < minRow)
            return minRow - o.maxRow;
        return std::max(o.minRow - maxRow, 0);
    }
    constexpr std::int32_t columnGap(const GridIndexBox& o) const
    {
        if (o.maxColumn < minColumn)
            return minColumn - o.maxColumn;
        return std::max(o.minColumn - maxColumn, 0);
    }
    constexpr std::int32_t maxGap(const GridIndexBox& o) const { return std::max(rowGap(o), columnGap(o)); }

    constexpr bool contains(std::int32_t row, std::int32_t column) const
    {
        return minRow <= row && row <= maxRow && minColumn <= column && column <= maxColumn;
    }
    constexpr bool overlapsRows(const GridIndexBox& o) const { return !(o.maxRow < minRow || maxRow < o.minRow); }
    constexpr bool overlapsColumns(const GridIndexBox& o) const
    {
        return !(o.maxColumn < minColumn || maxColumn < o.minColumn);
    }
    constexpr bool overlapsRowsOrColumns(const GridIndexBox& o) const { return overlapsRows(o) || overlapsColumns(o); }
    constexpr bool overlaps(const GridIndexBox& o) const { return overlapsRows(o) && overlapsColumns(o); }
    constexpr bool containsBox(const GridIndexBox& o) const
    {
        return minRow <= o.minRow && o.maxRow <= maxRow && minColumn <= o.minColumn && o.maxColumn <= maxColumn;
    }
};

} // namespace kelvora
