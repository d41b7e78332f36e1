#pragma once
// Both ends of the vector strategy's road: the selected curves become groups of placed, cleaned
// copies that touch the machining area, and the strategist's paths become tours and lines of a
// strategy pattern in pattern coordinates (with the seam of a wrapping rotary part cut open).

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"
#include "foundation/math/rect2d.h"
#include "vector/curve_list.h"

#include <functional>
#include <vector>

namespace kelvora::toolpath {

class ToolpathStrategyPattern;
class ToolpathStrategyPatternTour;

enum class CurveKind { Pocketing, VCarving, Profiling, Drilling };

// Line types of the vector toolpaths.
enum VectorLineType : int {
    kLineProfiling = 2,
    kLinePocketing = 3,
    kLineVCarving = 4,
    kLineDrilling = 5,
    kLineFlatPocket = 6,
    kLineFlatContour = 7,
};

// One group per top-level region of the selected curves, holding copies of the region's curve
// and its descendants: outer curves counter-clockwise and islands clockwise (profiling on the
// curve keeps the drawn direction), nesting levels in mark 0 for V-carving. Outside profiling
// puts all closed top-level curves into one group so their offsets merge.
void groupSelectedCurves(const CurveList& selected, CurveGroups& groups, CurveKind kind, int profilingStrategy);
// One group of one single-point curve per hole centre; paths at the curves' own Z keep its Z.
void groupDrillHoles(const std::vector<Point3D>& holes, CurveGroups& groups);

struct CollectSettings {
    Matrix4x4 placement; // the part's vector placement
    bool usesCurveZ = false;
    Rect2D blockRect;                // mm; the material block in XY
    bool partOnRotationAxis = false; // the block is unlimited in Y
    bool blockBorderMethodOne = false;
    double cutterRadius = 0.0;       // mm
    bool mirrorForUnderside = false; // machined from the underside onto the geometry
    double blockCentreY = 0.0;
};

// Placement and clean-up of one list: Z to 0 (unless the curves' Z is used), the placement,
// explicit closures, collinear points removed, bounds, the underside mirror.
void prepareCurves(CurveGroups& list, const CollectSettings& settings);
// Drops the curves that do not touch the block (grown by the cutter as the border method says).
void clipCurvesToBlock(CurveGroups& list, CurveKind kind, const CollectSettings& settings);

struct TransferSettings {
    double originX = 0.0; // mm; pattern X = x - originX
    double originY = 0.0; // mm, or degrees for rotary machining
    bool rotary = false;
    double degreesPerUnit = 0.0;  // rotary: (180 / pi) / radius
    bool wraps = false;           // the strategy wraps about the rotation axis
    double startAngleTurns = 0.0; // whole turns of the start angle (degrees, a multiple of 360)
    // Over the geometry: grid positions, segments subdivided per grid cell, and with project the
    // surface height added to Z. Grid row = X * inverseGridX + gridRowOffset (likewise columns).
    bool needsGeometry = false;
    bool project = false;
    double inverseGridX = 0.0;
    double inverseGridY = 0.0;
    double gridRowOffset = 0.0;
    double gridColumnOffset = 0.0;
    int gridRows = 0;
    int gridColumns = 0;
    // A full turn of angle columns (0 when the columns do not wrap): a column is taken into
    // [0, gridColumnsPerTurn], whose ends lie on one angle.
    int gridColumnsPerTurn = 0;
    // The surface height at a fractional grid position, and whether the nearest cell is skipped.
    std::function<double(double row, double column)> heightAt;
    std::function<bool(double row, double column)> isSkipped;
};

class CurveTransfer {
public:
    explicit CurveTransfer(const TransferSettings& settings) : m_settings(settings) {}

    // One tour per group with the kind flag and line type; lineType of the lines 0 means the
    // tour's. The source value of pocketing lines is the curve's nesting level (mark 0) when
    // setSource. The pattern is cleaned afterwards.
    void transferCurves(ToolpathStrategyPattern& pattern, const CurveGroups& groups, bool kindFlag, int tourLineType,
                        int lineType, bool setSource);
    void transferCurve(ToolpathStrategyPatternTour& tour, const Polyline& curve, int lineType, bool setSource,
                       int sourceValue);
    // Pattern coordinates of a point; turn is the number of whole turns taken off its angle.
    Point3D toPatternPoint(const Point3D& p, int& turn) const;
    // The grid position (row, column) of a pattern point, clamped into the grid.
    Point2D toGridPoint(const Point3D& pattern) const;

    double highestCurveZ() const { return m_highestZ; }

private:
    // The point with its grid position, projected onto the surface when asked; Z -DBL_MAX over
    // a skipped cell.
    Point3D projected(const Point3D& pattern, Point2D& grid) const;

    TransferSettings m_settings;
    double m_highestZ = -1e300;
};

} // namespace kelvora::toolpath
