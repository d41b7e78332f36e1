#pragma once
// The number containers under every grid: a 2D array of doubles (base of the Z-grids), flat
// int and double tables, a byte grid and the fraction grid built on it. Storage is one
// contiguous row-major block; row(i) hands out a row as a plain pointer.

#include "grid/grid_points.h"
#include "foundation/platform/unset_allocator.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvora {

class BitBooleanArray2D;

// A grid cell without a value. Every maximum treats it as lower than anything; tests are exact.
inline constexpr double NO_VALUE = -DBL_MAX;
// An unset IntArray entry (INT_MIN + 1, so that INT_MIN stays free for arithmetic).
inline constexpr int UNSET_INT = INT_MIN + 1;

// Indexed [row][column]; in the Z-grids the row runs along X and the column along Y.
class DoubleArray2D {
public:
    DoubleArray2D() = default;
    virtual ~DoubleArray2D() = default;
    DoubleArray2D(const DoubleArray2D&) = default;
    DoubleArray2D& operator=(const DoubleArray2D&) = default;

    // Keeps the values when the size is unchanged, else all values become 0. The storage is
    // kept when it is large enough; large arrays are written on the worker threads.
    void resize(int rows, int columns);
    void resizeAndFill(int rows, int columns, double value);
    void clear();
    bool isEmpty() const { return m_rows == 0 || m_columns == 0; }
    std::uint64_t memorySize() const { return std::uint64_t(m_rows) * std::uint64_t(m_columns) * 8u; }
    void keepFirstRow();

    void fill(double value);
    // x = 0 does nothing; otherwise NO_VALUE cells are shifted too.
    void add(double x);
    void addExceptValue(double x, double skip);
    void multiply(double x);
    // Values below limit that are not skip become value (or limit in the two-argument form).
    void replaceBelow(double limit, double value, double skip);
    void replaceBelow(double limit, double skip) { replaceBelow(limit, limit, skip); }
    // NO_VALUE cells take part. The block forms cover rows 0..lastRow, columns 0..lastColumn
    // and answer DBL_MAX / -DBL_MAX for an empty block.
    double getMinimum() const { return getMinimum(m_rows - 1, m_columns - 1); }
    double getMaximum() const { return getMaximum(m_rows - 1, m_columns - 1); }
    double getMinimum(int lastRow, int lastColumn) const;
    double getMaximum(int lastRow, int lastColumn) const;

    // No bounds checks: callers keep indices in range.
    double get(int row, int column) const { return m_values[index(row, column)]; }
    void set(int row, int column, double value) { m_values[index(row, column)] = value; }
    double getClamped(int row, int column) const;
    double* row(int r) { return m_values.data() + std::size_t(r) * std::size_t(m_columns); }
    const double* row(int r) const { return m_values.data() + std::size_t(r) * std::size_t(m_columns); }
    std::span<double> rowSpan(int r) { return {row(r), std::size_t(m_columns)}; }
    std::span<const double> rowSpan(int r) const { return {row(r), std::size_t(m_columns)}; }

    int getNumRows() const { return m_rows; }
    int getNumColumns() const { return m_columns; }
    int getLastRow() const { return m_rows - 1; }
    int getLastColumn() const { return m_columns - 1; }
    int getCentreRow() const { return m_rows / 2; }

    // Cell-wise over the common size; the mask has this array's size.
    void combineGrid(const DoubleArray2D& other, double skip, const BitBooleanArray2D& mask);
    void copyColumn(const DoubleArray2D& source, int sourceColumn, int column);
    // Column 0 of source merged into column by maximum, NO_VALUE never winning.
    void mergeColumnMax(const DoubleArray2D& source, int column);
    void mergeColumnMaxUnmasked(const DoubleArray2D& source, int sourceColumn, int column,
                                const BitBooleanArray2D& mask);

    // Maximum over the cells of a Bresenham line, the end cell included, the start cell only
    // with includeStart. allEqual (optional) tells whether every visited cell had the first
    // visited cell's value.
    double maxAlongLine(int row0, int col0, int row1, int col1, bool includeStart, bool* allEqual = nullptr) const;
    // Whether the straight line between the two cells' heights, raised by clearance, passes
    // over every cell it crosses (1e-4 slack).
    bool isLineClear(int row0, int col0, int row1, int col1, double clearance) const;

    // Fractional positions (row, column in cell units).
    void getCorners(double row, double column, double& c00, double& c01, double& c10, double& c11) const;
    double interpolateInRow(int row, double column, bool ignoreLow, bool ignoreHigh) const;
    double interpolateInColumn(double row, int column, bool ignoreLow, bool ignoreHigh) const;
    double interpolate(double row, double column, bool ignore00 = false, bool ignore10 = false, bool ignore01 = false,
                       bool ignore11 = false) const;

protected:
    std::size_t index(int row, int column) const
    {
        return std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
    }

    std::vector<double, UnsetAllocator<double>> m_values;
    int m_rows = 0;
    int m_columns = 0;

private:
    // The new size with every value unset.
    void setSizeUnset(int rows, int columns);
};

class IntArray {
public:
    virtual ~IntArray() = default;
    // Keeps the values; new entries are 0.
    void resize(int n) { m_values.resize(std::size_t(n), 0); }
    void resizeAndFill(int n, int value) { m_values.assign(std::size_t(n), value); }
    void clear() { m_values.clear(); }
    void fill(int value) { std::fill(m_values.begin(), m_values.end(), value); }
    int get(int i) const { return m_values[std::size_t(i)]; }
    void set(int i, int value) { m_values[std::size_t(i)] = value; }
    void add(int d);
    int size() const { return int(m_values.size()); }
    // UNSET_INT entries between the first and the last set entry become value.
    void fillGaps(int value);
    // Into [0, limit].
    void clampTo(int limit);

private:
    std::vector<int> m_values;
};

class DoubleArray {
public:
    virtual ~DoubleArray() = default;
    void resize(int n) { m_values.resize(std::size_t(n), 0.0); }
    void resizeAndFill(int n, double value) { m_values.assign(std::size_t(n), value); }
    void clear() { m_values.clear(); }
    double get(int i) const { return m_values[std::size_t(i)]; }
    void set(int i, double value) { m_values[std::size_t(i)] = value; }
    double first() const { return m_values.front(); }
    double last() const { return m_values.back(); }
    void fill(double value) { std::fill(m_values.begin(), m_values.end(), value); }
    int size() const { return int(m_values.size()); }
    const double* data() const { return m_values.data(); }

private:
    std::vector<double> m_values;
};

class ByteArray2D {
public:
    virtual ~ByteArray2D() = default;
    // Every byte 0 afterwards, whether or not the size changed.
    void resize(int rows, int columns);
    void clear();
    void zero();
    std::uint8_t get(int row, int column) const { return m_bytes[index(row, column)]; }
    void set(int row, int column, std::uint8_t b) { m_bytes[index(row, column)] = b; }
    // Bilinear between the neighbouring bytes, rounded; near-whole (0.05) coordinates snap.
    int interpolate(double row, double column) const;
    int getNumRows() const { return m_rows; }
    int getNumColumns() const { return m_columns; }

private:
    std::size_t index(int row, int column) const
    {
        return std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
    }

    std::vector<std::uint8_t> m_bytes;
    int m_rows = 0;
    int m_columns = 0;
};

// A byte b stands for the fraction b / 255.
class CompactFractionGrid {
public:
    virtual ~CompactFractionGrid() = default;
    void resize(int rows, int columns) { m_bytes.resize(rows, columns); }
    void clear() { m_bytes.clear(); }
    int getNumRows() const { return m_bytes.getNumRows(); }
    int getNumColumns() const { return m_bytes.getNumColumns(); }
    // f in [0, 1] (the caller's duty).
    void setFraction(int r, int c, double f);
    double getFraction(int r, int c) const { return m_bytes.get(r, c) / 255.0; }
    bool isZero(int r, int c) const { return m_bytes.get(r, c) == 0; }
    double interpolate(double row, double column) const { return m_bytes.interpolate(row, column); }
    // Adds f and answers the part that did not fit into [0, 1] (0 when all fitted).
    double addFraction(int r, int c, double f);

private:
    ByteArray2D m_bytes;
};

} // namespace kelvora
