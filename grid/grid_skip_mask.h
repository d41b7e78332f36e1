#pragma once
// The cells of an operation grid that a toolpath leaves out: cells that only touch the ambient
// level, cells outside a freeform area (grown or shrunk by its borders), outside the window of
// an angled grid or outside the rings of a round grid. The operation describes itself through
// SkipMaskSettings; the mask never reads the operation itself.

#include "foundation/math/point2d.h"
#include "grid/bit_array.h"
#include "grid/grid_result.h"
#include "grid/number_arrays.h"

#include <functional>
#include <vector>

namespace kelvora {

class CadZGrid;
class IProgress;

// Skip-ambient methods of an operation.
enum class SkipAmbientMode : int { None = 0, Horizontal = 1, HorizontalVertical = 2, Total = 3 };

// Ring range per angle of a round grid (X index = ring, Y index = angle), rings relative to the
// grid's first ring.
struct RoundGridRanges {
    std::vector<int> firstRing; // per angle
    std::vector<int> lastRing;  // per angle, inclusive
    bool centreInside = false;  // the rays run all round: the last angle repeats the first
};

struct SkipMaskSettings {
    SkipAmbientMode mode = SkipAmbientMode::None;
    bool onlyAroundGeometry = false;         // ambient pockets enclosed by geometry are kept
    bool contourMode = false;                // heights alone decide (contour strategy)
    double ambientLevel = 0.0;               // model units
    const DoubleArray* levelTable = nullptr; // per CAD X index; replaces ambientLevel when set
    int cadOffsetX = 0;                      // where the operation grid's cell (0, 0) lies in the CAD grid
    int cadOffsetY = 0;
    bool flatCutter = true;                 // the cutter grid is flat at its centre
    int directionKind = 0;                  // 1 lines along X, 2 along Y, 3 block, 4 offset, 0 other
    int sampleStep = 1;                     // cells between samples along a line
    int lineStep = 1;                       // cells between toolpath lines
    bool rotary360 = false;                 // the Y edges of the grid join (no seeds there)
    const RoundGridRanges* round = nullptr; // set for the circular and radial strategies

    // Freeform area: inside(x, y) tells whether a point in area coordinates lies in the area.
    std::function<bool(double, double)> areaInside;
    double gridDistanceX = 1.0; // model units
    double gridDistanceY = 1.0;
    double originX = 0.0; // grid origin indices
    double originY = 0.0;
    double areaX = 0.0; // area origin position, model units
    double areaY = 0.0;
    double borderX = 0.0; // start X border: > 0 grows the area, < 0 shrinks it; model units
    double borderY = 0.0; // start Y border
    double borderEndX = 0.0;
    double borderEndY = 0.0;
    int borderMethod = 1; // 0: the borders are not used
    // Freeform area starting left of or in front of the grid origin: the freeform pass runs on
    // a wider target of the CAD grid's calculated size on that axis (0: not extended), centred
    // on the operation grid.
    int extendedCountX = 0;
    int extendedCountY = 0;

    // Edge runs: the cutter's reach on each axis (half its width plus allowances), and whether
    // the square grid runs at an angle or by offsets.
    double cutterReachX = 0.0;
    double cutterReachY = 0.0;
    bool angled = false;
    bool offsetStrategy = false;

    // Round grids: where a cell (ring, angle) lies in area coordinates and the spacing of its
    // ring there; the round borders and edge runs need them.
    std::function<Point2D(int, int)> roundCellPosition;
    std::function<double(int, int)> roundTangentialDistance;
};

class GridSkipMask {
public:
    GridSkipMask() { reset(); }

    void reset();
    // heights: the operation grid; cad: the part's CAD grid with its no-model cells. Both must
    // outlive the mask's build.
    void setup(const SkipMaskSettings& settings, const DoubleArray2D& heights, const CadZGrid& cad);
    // A clear mask of countX by countY cells without heights, for masks edited cell by cell.
    void setupEmpty(int countX, int countY);
    // A 2D operation projected on the geometry: horizontal skipping at its level, only when it
    // needs the geometry, with its toolpath distance as the grid spacing.
    bool setupForVectorOperation(bool needsGeometry, double level, double toolpathDistance,
                                 const DoubleArray2D& heights, const CadZGrid& cad);
    // The skip-ambient pass; does nothing for mode None.
    void build();
    // The freeform pass with its borders.
    GridResult buildFreeform(IProgress* progress, int progressStart, int progressEnd);
    // Round grids: the rings outside each angle's range.
    void markOutsideRings();
    // Angled grids: every line outside the area extents (UNSET_INT marks a line without area).
    void clipToGridWindow(const IntArray& firstYPerX, const IntArray& lastYPerX, const IntArray& firstXPerY,
                          const IntArray& lastXPerY);
    // Flat runs at the level that start at a grid edge outside the area: only for modes None and
    // Horizontal, when a border equals the cutter's reach. levels: one per X index.
    void markEdgeRuns(double level);
    void markEdgeRuns(const DoubleArray& levels);
    // The contour strategy's mask: with ignoreEnclosed the border flood at the heights alone,
    // otherwise every cell at or below the floor height.
    void buildContourMask(const SkipMaskSettings& settings, const DoubleArray2D& heights, const CadZGrid& cad,
                          bool ignoreEnclosed, double floorHeight);

    bool isSkipped(int x, int y) const { return m_nonEmpty && m_mask.get(x, y); }
    bool isNonEmpty() const { return m_nonEmpty; }
    bool segmentTouchesSkipped(double x1, double y1, double x2, double y2) const;
    bool isAmbient(int x, int y) const;

    void markSkipped(int x, int y);
    void markRange(int x1, int y1, int x2, int y2);
    // Editing forms of the bitmap operation. Marking sets nonEmpty, clearing leaves it.
    void markRunInXLine(int x, int y, int n);
    void markRunInYLine(int y, int x, int n);
    void markHeadOfYLine(int y, int n);
    void markTailOfXLine(int x, int n);
    void clearRunInXLine(int x, int y, int n);
    void clearRunInYLine(int y, int x, int n);

    void copyTo(GridSkipMask& other) const;
    void clearAll();
    void keepFirstRow();
    void copyLastRowToFirst();
    // Rotary parts: the first X line takes the last one's bits.
    void wrapFirstLine();
    void setDirectionKind(int kind) { m_settings.directionKind = kind; }

    int countX() const { return m_countX; }
    int countY() const { return m_countY; }
    const BitBooleanArray2D& mask() const { return m_mask; }

private:
    bool visit(int x, int y);
    void markCell(int x, int y);
    bool isNoModel(int x, int y) const;
    bool ambientVisited(int x, int y) const { return m_visited.get(x, y) && isAmbient(x, y); }
    bool propagateLine(int from, int into);
    void floodSquare();
    void floodRound();
    void visitAll();
    void applyBorders(BitBooleanArray2D& target) const;
    void applyRoundBorders(BitBooleanArray2D& target) const;
    bool isInsideArea(int x, int y) const;
    // The freeform pass after X line x: false (the mask emptied) when the progress stops it.
    bool reportFreeformProgress(IProgress* progress, int progressStart, int progressEnd, int x, int targetX);
    void markEdgeRunsAt(const std::function<double(int)>& levelOf);

    SkipMaskSettings m_settings;
    const DoubleArray2D* m_heights = nullptr;
    const CadZGrid* m_cad = nullptr;
    BitBooleanArray2D m_visited;
    BitBooleanArray2D m_mask;
    bool m_nonEmpty = false;
    bool m_skipActive = false;
    int m_countX = 0;
    int m_countY = 0;
    int m_minusX = 1, m_plusX = 1, m_minusY = 1, m_plusY = 1;
};

} // namespace kelvora
