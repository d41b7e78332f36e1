#pragma once
// The cutter sampled on the operation grid's node spacing: at an offset from the axis, how far
// the cutter's lower surface lies above the tip (as a negative value). The drop-cutter step adds
// it to the CAD heights; the extents, slopes and span tables here serve that step and the
// simulation.

#include "grid/bit_array.h"
#include "grid/cutter_row_range_tree.h"
#include "grid/grid_result.h"
#include "grid/number_arrays.h"

#include <cstdint>
#include <vector>

namespace kelvora {

class Cutter;

// What the cutter grid reads of the milling machine when the collet or motor is included.
struct HolderDimensions {
    double colletDiameter = 0.0;
    double motorDiameter = 0.0;
    double toolholderHeight = 0.0;
};

struct CutterGridOptions {
    bool specialAlongX = false; // a special cutter's plane runs along X
    double skin = 0.0;          // offset of the cutter surface (roughing allowance)
    double contourOffset = 0.0; // the contour strategy's extra radius
    bool includeShaft = false;
    bool includeCollet = false;
    bool includeMotor = false;
    const HolderDimensions* machine = nullptr; // collet and motor need it
    bool halfCellInward = false;               // cells sampled at their inner edge
    double holderClearance = 0.0;
    bool laserAsFlat = true; // a laser beam covers its whole width
};

// Value of a cell: -h + skin, h the height of the (offset) cutter surface above the tip at that
// offset; NO_VALUE outside the cutter. A cell stands for the offsets within half a step of its
// centre, as a CAD cell does: it takes the lowest point of the profile over the cell where the
// profile falls there by more than 0.004 below its sample, and holds a value wherever the
// cutter reaches into it. Rows run along X, columns along Y; the centre lies at
// (rows / 2, columns / 2) and the sizes are odd in practice.
class CutterZGrid : public DoubleArray2D {
public:
    static constexpr double noSlope = DBL_MAX;

    CutterZGrid() = default;
    ~CutterZGrid() override = default;
    // The span tables point into the grid.
    CutterZGrid(const CutterZGrid&) = delete;
    CutterZGrid& operator=(const CutterZGrid&) = delete;

    // Done or OutOfMemory (the grid then stays dirty).
    GridResult calculate(const Cutter& cutter, int rows, int columns, double stepX, double stepY,
                         const CutterGridOptions& options);
    // No skin, offset or holder parts, laser as flat.
    GridResult calculate(const Cutter& cutter, int rows, int columns, double stepX, double stepY, bool specialAlongX);

    bool isDirty() const { return m_dirty; }
    void setDirty() { m_dirty = true; }
    bool isHolderCell(int row, int column) const
    {
        return !m_holderMask.isEmptyMask() && m_holderMask.get(row, column);
    }
    bool hasHolderCells() const { return !m_holderMask.isEmptyMask(); }

    double footprintRadius(double stepX, double stepY) const;
    bool isFlatAtCentre() const;
    double centreDrop() const;
    // Per column (row) the row (column) nearest the centre, in the given direction, whose slope
    // reaches slope (1e-4 slack); the centre when none does.
    const IntArray& leadingRowsForSlope(double slope, bool forward);
    const IntArray& leadingColumnsForSlope(double slope, bool forward);

    int lowestColumnOfRow(int r) const { return m_lowestColumn.get(r); }
    int highestColumnOfRow(int r) const { return m_highestColumn.get(r); }
    const CutterSpanTables& spanTables() const { return m_spans; }
    // Per cell, the highest the cutter stands over each closed quarter of the cell (never above
    // the cell's value), indexed as the CAD grid's quarter cells; -infinity where the cutter
    // does not reach into the quarter. nullptr for special cutters and lasers.
    const float* quarterCells(int row, int column) const;
    // The cell took the profile's lowest point over it instead of its sample.
    bool isLoweredCell(int row, int column) const { return !m_lowered.empty() && m_lowered[index(row, column)] != 0; }

private:
    struct CellSample {
        double value;
        bool holder;
    };
    // Whether the cell takes the profile's lowest point over it instead of its sample.
    static bool lowerAcrossCell(const CellSample& sampled, const CellSample& lowest);

    struct ShapeProfile;
    void sampleShape(const Cutter& cutter, int rows, int columns, double stepX, double stepY,
                     const CutterGridOptions& options);
    void sampleSpecialShape(const Cutter& cutter, int rows, int columns, double stepX, double stepY, double skin,
                            bool specialAlongX);
    // Writes the value at the (up to) four cells mirrored about the centre.
    void setMirrored(int rowOffset, int columnOffset, double value, bool holder);
    // q[inner or outer half along X][along Y] of the cell at the offsets, into the (up to) four
    // mirrored cells.
    void setMirroredQuarters(int rowOffset, int columnOffset, const float (&q)[2][2], bool lowered);
    // Raises a cell (never lowers it) where an outer cell of its row stands higher, so that
    // every row keeps its highest value in the centre column, as the drop-cutter step needs.
    void peakRowsAtCentre();
    void computeExtents();
    void computeSlopeTables();

    struct HolderMask : BitBooleanArray2D {
        bool isEmptyMask() const { return getNumRows() == 0; }
    };

    CutterSpanTables m_spans;
    DoubleArray2D m_slopeAlongX;
    DoubleArray2D m_slopeAlongY;
    IntArray m_leadingRow;
    IntArray m_leadingColumn;
    IntArray m_lowestRow, m_highestRow;
    IntArray m_lowestColumn, m_highestColumn;
    HolderMask m_holderMask;
    std::vector<float> m_quarters; // 4 per cell
    std::vector<std::uint8_t> m_lowered;
    bool m_dirty = true;
};

} // namespace kelvora
