#pragma once
// The operation's grids: the CAD model over the operation area (whole or as a strip around one
// column) and the intermediate grid of tool tip heights computed from it with the cutter grid
// (the drop-cutter step). The operation describes itself through ZGridSettings and hands out
// its facets through IGridFacetSource; both live above this library.

#include "grid/border_ramps.h"
#include "grid/cad_zgrid.h"
#include "grid/grid_result.h"
#include "grid/grid_skip_mask.h"

#include <array>
#include <functional>

namespace kelvora {

class CutterZGrid;
class IProgress;
class ToolTiltTransform;

enum class GridOperationKind : int { Vector = 0, Geometry = 1, Bitmap = 2 };

// What the grids read of their operation. Steps in model units; margins in cells.
struct ZGridSettings {
    GridOperationKind kind = GridOperationKind::Geometry;
    double stepX = 1.0;           // grid distance along X (rows)
    double stepY = 1.0;           // along Y (columns), already adapted for rotary unwrapping
    bool usesProjection = true;   // keeps the no-model mask
    bool useRotationAxis = false; // the part turns on the rotation axis
    bool projectedVector = false; // a vector operation projected on the geometry
    bool parallelAngle = false;   // the strategy runs at an angle to X
    double movementAngleDeg = 0.0;
    int leadingRowMargin = 0; // area skip margins (0 for rotary, round, angled operations)
    int leadingColumnMargin = 0;
    int trailingRowMargin = 0;
    int trailingColumnMargin = 0;
    bool extraLeadingRow = false;            // a strip continuation asks for one more leading row
    bool firstRowIsOwnNeighbour = false;     // round-grid rule for the bottom-side finish
    double rowXOffset = 0.0;                 // subtracted from i * stepX before the tilt maps row limits
    const ToolTiltTransform* tilt = nullptr; // per-row limits of a tilted tool
    bool holderTracking = false;             // record cells decided by a non-cutting part of the tool
    int interRowOffset = 0;                  // CAD cell (k, c) lies over intermediate cell (k - ro, c - co)
    int interColumnOffset = 0;
    double lowestLevel = -DBL_MAX;                // the operation's lowest machining level
    const RoundGridRanges* roundRanges = nullptr; // circular and radial strategies: rows are rings
    int threadCount = 0;                          // 0: max(1, hardware concurrency)
};

// What a bitmap operation hands its grid: the relief image placed over the area.
struct BitmapFillSettings : BitmapPlacement {
    bool closeSeam = false;           // a full turn: the last column repeats the first
    bool projectedOnGeometry = false; // empty cells stay empty for the geometry below
};

// How an operation grid is laid out and bounded for its fills. Heights in model units; the
// steps come from the operation's ZGridSettings.
struct OperationGridSetup {
    int rows = 0;
    int columns = 0;
    double floorValue = NO_VALUE;  // the operation's floor: what cells below bottomLimit become
    double bottomLimit = NO_VALUE; // the lowest tool height
    bool invertZ = false;          // machined from the bottom side
    bool perRowLimits = false;     // rows clamped at their own (tilted) levels
    bool suppressMirror = false;   // the bottom-side finish keeps the column order
    double blockBottomZ = 0.0;     // the material block
    double blockTopZ = 0.0;
    bool bitmapOwnFacets = false; // a bitmap operation's own relief triangles
    bool facetSet = false;        // which of the operation's facets belong to this grid; asks for a border
    bool noRotaryUnwrap = false;  // facets stay in the part's frame on the rotation axis
};

// The intermediate grid over its CAD grid. Margins in cells; steps in model units.
struct InterGridLayout {
    int cadRows = 0;
    int cadColumns = 0;
    int rows = 0;
    int columns = 0;
    int leadingRowMargin = 0;    // the area's margins; a negative column margin leaves that many
    int leadingColumnMargin = 0; // more columns out of the drop-cutter window at its edge
    int trailingRowMargin = 0;
    int trailingColumnMargin = 0;
    double stepX = 1.0;
    double stepY = 1.0;
    bool rampMode = false; // kept for the border ramps
};

class IGridFacetSource {
public:
    virtual ~IGridFacetSource() = default;
    virtual int firstFacet(bool facetSet) const = 0;
    virtual int facetCount(bool facetSet) const = 0;
    // Facet index in the grid's frame; false when the operation has none there. Called from
    // the calculating thread only, unless concurrent() says otherwise.
    virtual bool facet(int index, bool facetSet, bool noRotaryUnwrap, Facet& out) const = 0;
    // True when facet() keeps no state between calls, so that several threads may ask at once.
    virtual bool concurrent() const { return false; }
};

class OperationZGrid : public CadZGrid {
public:
    OperationZGrid(const ZGridSettings* settings, bool clearBeforeFill);

    void reset() override;
    void computeWindow() override;
    void initialise(const OperationGridSetup& setup);
    void sizeAreaExtents();
    // Cancelled resets the grid.
    GridResult fill(IProgress* progress, int progressStart, int progressEnd, bool progressPerFacet, bool keepEmpty,
                    bool noFacets, const IGridFacetSource& source);
    // The bitmap operation's relief instead of facets. Cancelled resets the grid.
    GridResult fillFromBitmapOperation(IProgress* progress, int progressStart, int progressEnd,
                                       const BitmapFillSettings& bitmap);
    bool isNoModelCell(int row, int column) const;

    IntArray& firstRowPerColumn() { return m_firstRowPerColumn; }
    IntArray& lastRowPerColumn() { return m_lastRowPerColumn; }
    IntArray& firstColumnPerRow() { return m_firstColumnPerRow; }
    IntArray& lastColumnPerRow() { return m_lastColumnPerRow; }
    bool perRowLimits() const { return m_perRowLimits; }

private:
    GridResult clampRowsForOperation(IProgress* progress, int progressStart, int progressEnd, double w, bool fillEmpty);

    IntArray m_firstRowPerColumn, m_lastRowPerColumn;
    IntArray m_firstColumnPerRow, m_lastColumnPerRow;
    const ZGridSettings* m_settings;
    bool m_rotaryUnwrap = false;
    bool m_perRowLimits = false;
    bool m_suppressMirror = false;
    bool m_facetSet = false;
    bool m_noRotaryUnwrap = false;
    bool m_bitmapOwnFacets = false;
    DoubleArray m_spare;
    int m_marginMultiplier = 1;
};

// What the operation adds when it builds the intermediate grid's skip masks.
struct SkipMaskFinish {
    int crosswiseKind = -1;                    // >= 0: the second crosswise pass's direction kind
    const SkipMaskSettings* contour = nullptr; // the contour strategy's mask
    bool contourIgnoreEnclosed = false;
    double floorHeight = 0.0;
    // Each mask is finished by the operation: on a tilted part with its tilt window, otherwise
    // round grids skip the rings outside each angle's range and then its depth rule applies.
    bool tilted = false;
    std::function<void(GridSkipMask&)> tiltWindow;
    std::function<void(GridSkipMask&)> depthRule;
};

// Tool tip heights: at each node the lowest tip Z at which the cutter grid touches but does not
// cut into the CAD grid.
class InterZGrid : public DoubleArray2D {
public:
    // strip: the one-column grid of the strip pipeline.
    InterZGrid(const ZGridSettings* settings, bool strip);

    void initialise(int cadRows, int cadColumns, int rows, int columns, double stepX, double stepY, bool rampMode);
    void initialiseWithCutter(const InterGridLayout& layout, const CutterZGrid& cutter);
    // Drop-cutter over the column window: cell (r, t) becomes the maximum over the cutter cells
    // (I, J) of cad(r + ro + I - cr, t + co + J - cc) + cutter(I, J), CAD cells outside the grid
    // ignored, and never lower than before. minOut and maxOut widen to the heights written.
    // Cancelled clears this grid.
    GridResult computeFromCad(IProgress* progress, const DoubleArray2D& cad, double& minOut, double& maxOut,
                              int progressStart, int progressEnd);

    void copyColumnFromStrip(const InterZGrid& strip, int column);
    void mergeColumnFromStrip(const InterZGrid& strip, int column);
    void release();
    void sizeAreaExtents();
    void keepFirstRow();
    void copyLastRowToFirst();
    // Never below the operation's lowest level.
    double lowestLevel(double start) const;
    void restrictHolderMask(const BitBooleanArray2D& mask);

    // Mask 0 serves the pipeline and the first crosswise pass, mask 1 the second crosswise pass,
    // mask 2 the contour strategy.
    GridSkipMask& skipMask(int i) { return m_skipMasks[std::size_t(i)]; }
    const GridSkipMask& skipMask(int i) const { return m_skipMasks[std::size_t(i)]; }
    // Builds mask 0 from settings over the operation grid (the freeform area with its borders,
    // then the ambient cells) and finishes it; with a crosswise kind the second pass gets a copy
    // of the area with that direction kind, and with contour settings the contour strategy's
    // mask is built as mask 2. Only the freeform pass can be cancelled.
    GridResult buildSkipMasks(const SkipMaskSettings& settings, const DoubleArray2D& heights, const CadZGrid& cad,
                              const SkipMaskFinish& finish = {}, IProgress* progress = nullptr, int progressStart = 0,
                              int progressEnd = 0);
    // Raises the outermost nodes to the tool height at the true area edge, extrapolated from
    // their inner neighbours, and records the rise per unit of distance per border line.
    void computeBorderRamps(const BorderRampSettings& settings);
    BorderSide borderSide(const BorderRampSettings& settings, int row, int column) const;
    // False when the cell is no border cell with an edge offset. beforeCap receives the height
    // before the top level and the inner neighbour bound it.
    bool rampHeight(const BorderRampSettings& settings, int row, int column, double& height,
                    double* beforeCap = nullptr) const;
    // Indexed by GridSide: row-side tables per column, column-side tables per row; empty until a
    // cell rises.
    const DoubleArray& rampSlopes(GridSide side) const { return m_rampSlopes[std::size_t(side)]; }

    // Holder contacts under skipped cells are never machined, so they do not count.
    void clearHolderWhereSkipped();

    bool holderTracking() const { return m_holderTracking; }
    bool hasHolderContact() const { return m_hasHolderContact; }
    bool isHolderContact(int row, int column) const { return m_holderTracking && m_holderMask.get(row, column); }
    const BitBooleanArray2D& holderContactMask() const { return m_holderMask; }
    int firstColumn() const { return m_firstColumn; }
    int lastColumn() const { return m_lastColumn; }
    void setColumnWindow(int first, int last)
    {
        m_firstColumn = first;
        m_lastColumn = last;
    }
    void setThreadCount(int threads) { m_threads = threads < 1 ? 1 : threads; }
    IntArray& firstRowPerColumn() { return m_firstRowPerColumn; }
    IntArray& lastRowPerColumn() { return m_lastRowPerColumn; }
    IntArray& firstColumnPerRow() { return m_firstColumnPerRow; }
    IntArray& lastColumnPerRow() { return m_lastColumnPerRow; }
    const IntArray& firstRowPerColumn() const { return m_firstRowPerColumn; }
    const IntArray& lastRowPerColumn() const { return m_lastRowPerColumn; }
    const IntArray& firstColumnPerRow() const { return m_firstColumnPerRow; }
    const IntArray& lastColumnPerRow() const { return m_lastColumnPerRow; }

private:
    void raiseCell(int row, int column, double value, bool holder);

    IntArray m_firstRowPerColumn, m_lastRowPerColumn;
    IntArray m_firstColumnPerRow, m_lastColumnPerRow;
    const ZGridSettings* m_settings;
    const CutterZGrid* m_cutter = nullptr;
    int m_cadRows = 0;
    int m_cadColumns = 0;
    int m_leadingRowMargin = 0, m_leadingColumnMargin = 0, m_trailingRowMargin = 0, m_trailingColumnMargin = 0;
    std::array<GridSkipMask, 3> m_skipMasks;
    std::array<DoubleArray, 4> m_rampSlopes;
    BitBooleanArray2D m_holderMask;
    bool m_holderTracking = false;
    bool m_hasHolderContact = false;
    int m_firstColumn = 0;
    int m_lastColumn = -1;
    bool m_singleCell = false;
    double m_stepX = 1.0;
    double m_stepY = 1.0;
    bool m_rampMode = false;
    double m_angleCosine = 0.0;
    bool m_strip;
    int m_threads;
};

} // namespace kelvora
