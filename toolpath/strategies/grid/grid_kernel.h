#pragma once
// A small bit pattern (rectangle, ellipse or cross) that grows or shrinks a cell region by
// being stamped at its boundary cells. The kernel keeps eight copies of itself shifted by 0..7
// columns so that a stamp at any column is whole-byte work; GridStamper applies it.

#include <array>
#include <cstdint>
#include <vector>

namespace kelvora::toolpath {

class GridKernel {
public:
    // Types of setUp: the kernel size for a request of a rows by b columns and its centre.
    //   0: a x b, centre (a / 2, b / 2)
    //   1: (a + 1) x (b + 1), centre (a / 2 + 1, b / 2 + 1)
    //   2: (a + 1) x (b + 1), centre (a / 2, b / 2)
    static constexpr int kShiftedCopies = 8;

    // Sizes and centre by type; every cell holds the opposite of setValue. Not finished.
    void setUp(int a, int b, bool setValue, int type);
    // Type 0, every cell set.
    void makeRectangle(int a, int b, bool setValue);
    // An ellipse of a rows by b columns; mode 0 scales the larger side of kernels of type 1
    // and 2 back to the requested half size.
    void makeEllipse(int a, int b, bool setValue, int type, int mode);
    void makeCircle(int diameter, bool setValue, int type) { makeEllipse(diameter, diameter, setValue, type, 0); }
    // 3 x 3, set value 1: the centre and its four neighbours.
    void makeCross();
    // Builds the shifted copies and the byte extents from the kernel cells.
    void finish();
    // Frees the cells, copies and tables; the kernel is empty afterwards.
    void reset();

    bool isEmpty() const { return m_rows <= 0 || m_columns <= 0; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int centreRow() const { return m_centreRow; }
    int centreColumn() const { return m_centreColumn; }
    int halfRows() const { return m_rows / 2; }
    int halfColumns() const { return m_columns / 2; }
    bool setValue() const { return m_setValue; }
    int type() const { return m_type; }
    // A kernel cell (copy 0).
    bool get(int row, int column) const;
    void set(int row, int column, bool value);
    // Cells holding the set value.
    int setCount() const;

    std::uint8_t copyByte(int s, int row, int byteIndex) const
    {
        return m_copies[std::size_t(s)]
                       [std::size_t(row) * std::size_t(m_copyBytes[std::size_t(s)]) + std::size_t(byteIndex)];
    }
    // First and last byte of a copy's row that holds a set-value bit; first > last when none.
    int firstByte(int s, int row) const { return m_firstByte[std::size_t(s)][std::size_t(row)]; }
    int lastByte(int s, int row) const { return m_lastByte[std::size_t(s)][std::size_t(row)]; }

private:
    int m_rows = 0;
    int m_columns = 0;
    int m_centreRow = 0;
    int m_centreColumn = 0;
    bool m_setValue = true;
    int m_type = 0;
    std::vector<std::uint8_t> m_cells; // rows x columns, one byte per cell
    std::array<std::vector<std::uint8_t>, kShiftedCopies> m_copies;
    std::array<int, kShiftedCopies> m_copyBytes{};
    std::array<std::vector<int>, kShiftedCopies> m_firstByte;
    std::array<std::vector<int>, kShiftedCopies> m_lastByte;
};

} // namespace kelvora::toolpath
