#pragma once
// The CAD model's heights on a regular grid of nodes: each node keeps the highest point the
// mesh reaches over the node's closed cell, so tool positions taken from the grid never cut
// the model between nodes. Also records cells without model and flips for bottom machining.

#include "grid/bit_array.h"
#include "grid/float_buffer.h"
#include "grid/grid_result.h"
#include "grid/number_arrays.h"

#include <cstddef>
#include <span>
#include <vector>

namespace kelvora {

class IProgress;
struct Facet;

// Grey values in [0, 1], row-major: the grey of pixel (x, y) is grey[x + y * width].
struct GreyImage {
    int width = 0;
    int height = 0;
    const double* grey = nullptr;
};

// Where a CAD grid lies and how its heights are bounded. Steps and heights in model units.
struct CadGridFrame {
    int nominalRows = 0;       // nodes along X
    int nominalColumns = 0;    // nodes along Y
    double stepX = 1.0;        // node distance along X
    double stepY = 1.0;        // node distance along Y
    double blockBottomZ = 0.0; // the material block (snapped to 1e-4)
    double blockTopZ = 0.0;
    double floorValue = NO_VALUE; // what cells below bottomLimit become
    double bottomLimit = NO_VALUE;
    bool invertZ = false;    // machined from the bottom side: flipped after the fill
    bool wantBorder = false; // one more cell on each side of an axis with more than two nodes
};

// A grey image laid over the grid's window. Sizes in model units; offsets in cells.
struct BitmapPlacement {
    GreyImage image;
    double width = 0.0;    // the image's extent along X
    double height = 0.0;   // along Y
    double zAtGrey0 = 0.0; // the height a grey of 0 stands for
    double zAtGrey1 = 0.0; // and a grey of 1
    int rowOffset = 0;     // the image's first cell from the window's first
    int columnOffset = 0;
    double widthFactor = 1.0; // cosine of the tool tilt when the tilt is in effect
    bool wrap = false;        // the image wraps round the rotation axis
    int wrapExtra = 0;        // angle steps outside the area's angle range
    // Every node takes the highest pixel reaching into its cell (a relief a cutter rests on);
    // otherwise the pixel it counts in alone (a laser burns each cell at its own pixel's power).
    bool cellMaxima = false;
    // Cell maxima: where (in cells) the image's first edge lies from the node of the cell that
    // rowOffset and columnOffset name.
    double rowShift = 0.0;
    double columnShift = 0.0;
};

// Rows run along X, columns along Y. Node (i, j) lies at (i * stepX, j * stepY) in the grid's
// frame and stands for the cell [(i - 0.5) stepX, (i + 0.5) stepX] x [(j - 0.5) stepY,
// (j + 0.5) stepY]. With a border the array has one more cell on each side of an axis with
// more than two nodes, and nominal cell (i, j) is array cell (i + borderRows, j + borderColumns)
// until erodeAndDropBorder moves it to (i, j).
class CadZGrid : public DoubleArray2D {
public:
    // clearBeforeFill: the values go back to NO_VALUE before every fill (the strip grids).
    explicit CadZGrid(bool clearBeforeFill = false);
    ~CadZGrid() override = default;

    // Frees values and mask; nominal sizes -1; window and border 0; dirty.
    virtual void reset();
    // Frees the values, the mask and the quarter cells and marks the grid dirty, keeping its
    // frame: what a calculation that will not use the grid again gives back.
    void releaseValues();
    void setup(const CadGridFrame& frame);
    // The writable window in nominal indices; border cells belong to it.
    virtual void computeWindow();
    // Every value NO_VALUE; the no-model mask sized and clear when masksEnabled, else freed.
    void allocate(bool masksEnabled);
    void allocate(int rows, int columns, bool masksEnabled);
    // At the array's current size, with the border layout of setup (also after the border was
    // dropped by a bottom-side finish).
    void reallocate();
    void allocateWithFloor(int rows, int columns, double floorValue, bool masksEnabled);

    // The nominal size when set, else the array's.
    int getNumRows() const { return m_nominalRows >= 0 ? m_nominalRows : m_rows; }
    int getNumColumns() const { return m_nominalColumns >= 0 ? m_nominalColumns : m_columns; }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool value) { m_dirty = value; }
    bool isConfigured() const { return m_configured; }
    // Threads of the parallel fills; max(1, hardware concurrency) until set.
    void setThreadCount(int threads) { m_threads = threads < 1 ? 1 : threads; }
    int threadCount() const { return m_threads; }

    // Raises every node whose closed cell the triangle touches to the triangle's highest point
    // over that cell. The vertices are in the grid's frame; the normal is not read.
    void rasterizeTriangle(const Facet& facet);
    // The same for many facets, rows split over the grid's threads; the result does not depend
    // on the thread count. Throws ProcessException when progress refuses a report.
    void rasterizeFacets(std::span<const Facet> facets, IProgress* progress = nullptr, int progressStart = 0,
                         int progressEnd = 0);
    // Raises the cells each pixel covers to its grey's height. Cancelled resets the grid.
    GridResult fillFromBitmap(IProgress* progress, int progressStart, int progressEnd,
                              const BitmapPlacement& placement);
    // Array indices; marks the cell as without model when masks are enabled. A cell raised
    // above its quarters has them unbounded (see quarterCells).
    void setFloorCell(int row, int column, double value);

    // Array row: NO_VALUE cells are marked (and become emptyValue with fillEmpty), values above
    // top become top, values strictly below bottom are marked and become floor. Cells raised
    // above their quarters have them unbounded (see quarterCells).
    void clampRow(int row, double top, double bottom, double floor, bool fillEmpty, double emptyValue);
    // Cancelled resets the grid.
    GridResult clampAllRows(IProgress* progress, int progressStart, int progressEnd);
    // 3 x 3 minimum filter over the nominal cells, then the border is dropped.
    void erodeAndDropBorder(bool firstRowIsOwnNeighbour, bool onlyWhereEqual, double value);
    // z -> blockTopZ - z + blockBottomZ on every cell with a value. Cancelled resets the grid.
    GridResult invertZ(IProgress* progress, int progressStart, int progressEnd);
    void mirrorColumns();
    GridResult finishBottomSide(IProgress* progress, int progressStart, int progressEnd, bool invert, bool mirror,
                                bool firstRowIsOwnNeighbour);

    void copyColumnWithMask(const CadZGrid& source, int sourceColumn, int column);
    void mergeColumnWhereModel(const CadZGrid& source, int sourceColumn, int column);
    bool isNoModelCell(int row, int column) const { return m_noModelMask.get(row, column); }
    // Rotary-wrapped column index.
    int wrapColumn(int column, int extra) const;

    int firstRow() const { return m_firstRow; }
    int firstColumn() const { return m_firstColumn; }
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    bool hasBorder() const { return m_hasBorder; }
    int borderRows() const { return m_borderRows; }
    int borderColumns() const { return m_borderColumns; }
    double stepX() const { return m_stepX; }
    double stepY() const { return m_stepY; }
    double blockBottomZ() const { return m_blockBottomZ; }
    double blockTopZ() const { return m_blockTopZ; }
    double floorValue() const { return m_floorValue; }
    double bottomLimit() const { return m_bottomLimit; }
    bool invertsZ() const { return m_invertZ; }
    bool masksEnabled() const { return m_masksEnabled; }
    const BitBooleanArray2D& noModelMask() const { return m_noModelMask; }

    // Quarter cells: with them on (before allocate), the fills from facets also keep, per cell,
    // the highest point over each closed quarter of the cell (as the nearest float at or above
    // it), index (row half, column half) as 2 * (x above the node) + (y above the node); the
    // cell then holds the highest of its quarters' points, found in the same pass. They
    // let the drop-cutter couple where in a cell the mesh is high with how high the cutter
    // stands there. Transforms that move or rewrite cells drop them. A cell that the clamps or
    // setFloorCell raise above its quarters has them set to the highest float, which bounds
    // nothing (and, unlike infinity, sums with a cutter's -infinity to no NaN): its pairs keep
    // their plain bound, and later fills keep them there. A cell lowered (to the top) keeps
    // quarters above it, which still bound it. A cell changed through the plain array setters
    // keeps its quarters as they were, which may then stand below it.
    void setKeepsQuarterCells(bool keep) { m_keepQuarters = keep; }
    bool keepsQuarterCells() const { return m_keepQuarters; }
    // The four quarters of array cell (row, column); nullptr when the grid holds none.
    const float* quarterCells(int row, int column) const;
    // Whether the grid holds quarters and no cell stands above the highest of its four (as a
    // cell changed through the plain array setters may), looked at on `threads` threads.
    bool quartersBoundEveryCell(int threads) const;

protected:
    // Bands of window rows for a parallel fill and the facets each band may write.
    struct RowBands {
        std::vector<int> firstRow; // per band, relative to the window, then the window's rows
        std::vector<int> start;    // per band its first entry of order, then order's size
        std::vector<int> order;    // facet indices, band after band
        int bands() const { return int(firstRow.size()) - 1; }
    };
    // At most `wanted` bands of about equal work.
    RowBands splitRowsByWork(std::span<const Facet> facets, int wanted) const;
    // Writes of rows outside [rowLo, rowHi] (nominal) are dropped: one band of a parallel fill.
    void rasterizeInRows(const Facet& facet, int rowLo, int rowHi);
    void updateWindowLimits();
    // The border offsets that setup gave: 1 on an axis with a border, else 0.
    void restoreBorderOffsets();
    bool reportRow(IProgress* progress, int progressStart, int progressEnd, int row, int rows);
    // Count entries of -infinity, in the buffer kept when it is large enough.
    void allocateQuarterCells(std::size_t count);
    // The quarters no longer describe the cells; their buffer stays for the next allocation.
    void dropQuarterCells();
    void freeQuarterCells();
    // After cell (row, column) changed to `value`: unbounds its quarters if it now stands above
    // all of them.
    void unboundQuartersBelow(int row, int column, double value);

    bool m_dirty = true;
    bool m_configured = false;
    int m_firstRow = 0;
    int m_firstColumn = 0;
    int m_lastRow = 0;
    int m_lastColumn = 0;
    int m_firstRowMinus1 = -1;
    int m_firstColumnMinus1 = -1;
    int m_lastRowPlus1 = 1;
    int m_lastColumnPlus1 = 1;
    int m_nominalRows = -1;
    int m_nominalColumns = -1;
    bool m_hasBorder = false;
    int m_borderRows = 0;
    int m_borderColumns = 0;
    double m_blockBottomZ = 0.0;
    double m_blockTopZ = 0.0;
    double m_floorValue = NO_VALUE;
    double m_bottomLimit = NO_VALUE;
    bool m_invertZ = false;
    double m_stepX = 1.0;
    double m_stepY = 1.0;
    double m_invStepX = 1.0;
    double m_invStepY = 1.0;
    bool m_masksEnabled = false;
    BitBooleanArray2D m_noModelMask;
    bool m_clearBeforeFill = false;
    bool m_keepQuarters = false;
    FloatBuffer m_quarters; // 4 per array cell; empty: none held
    int m_threads;
};

} // namespace kelvora
