#pragma once
// The plan of a toolpath before any height is known: tours of lines of points. The grid
// strategies give the points as cells of the operation's Z-grid (position = the cell indices as
// reals, or the exact crossing of a slanted line); the line-fed strategy gives real positions.
// The layers walk every line over the grid and turn it into movements. The classes are plain
// containers with a few clean-up passes.

#include "toolpath/strategies/tree_composite.h"

#include "foundation/math/box3d.h"
#include "foundation/math/point3d.h"

#include <cstdint>
#include <list>
#include <vector>

namespace kelvora {
class GridCurve;
} // namespace kelvora

namespace kelvora::toolpath {

// A grid cell: row along X, column along Y.
struct GridIndex {
    std::int32_t row = 0;
    std::int32_t column = 0;
    constexpr bool operator==(const GridIndex&) const = default;
};

class ToolpathStrategyPatternPoint {
public:
    ToolpathStrategyPatternPoint() = default;
    // Position (row, column, 0).
    ToolpathStrategyPatternPoint(int row, int column) : cell{row, column}, position{double(row), double(column), 0.0} {}
    ToolpathStrategyPatternPoint(int row, int column, double x, double y, double z)
        : cell{row, column}, position{x, y, z}
    {
    }
    virtual ~ToolpathStrategyPatternPoint() = default;
    ToolpathStrategyPatternPoint(const ToolpathStrategyPatternPoint&) = default;
    ToolpathStrategyPatternPoint& operator=(const ToolpathStrategyPatternPoint&) = default;

    // A Z of -DBL_MAX: the point has no value, and splitting cuts the line there.
    bool isMissing() const;

    GridIndex cell;
    Point3D position;
};

class ToolpathStrategyPatternLine : public std::vector<ToolpathStrategyPatternPoint> {
public:
    ToolpathStrategyPatternLine() { reserve(50); }
    virtual ~ToolpathStrategyPatternLine() = default;
    ToolpathStrategyPatternLine(const ToolpathStrategyPatternLine&) = default;
    ToolpathStrategyPatternLine& operator=(const ToolpathStrategyPatternLine&) = default;

    // Records the sign of the first step when this becomes the second point.
    void appendGridPoint(int row, int column);
    // Grid indices are gridPosition's x and y rounded half up.
    void appendPoint(const Point3D& position, const Point3D& gridPosition);
    void appendPoint(const Point3D& position);
    // The cells of a traced curve in order; a closed curve repeats its first cell at the end.
    void appendContour(const GridCurve& curve);
    void assignContour(const GridCurve& curve);
    // Points, sourceIndex and lineType of other; the source stays.
    void assign(const ToolpathStrategyPatternLine& other);
    void copyAttributes(const ToolpathStrategyPatternLine& other);

    int pointCount() const { return static_cast<int>(size()); }
    const ToolpathStrategyPatternPoint& pointAt(int index) const { return (*this)[std::size_t(index)]; }
    const ToolpathStrategyPatternPoint* lastPoint() const { return empty() ? nullptr : &back(); }
    int lineType() const { return m_lineType; }
    void setLineType(int type) { m_lineType = type; }
    std::intptr_t source() const { return m_source; }
    void setSource(std::intptr_t source) { m_source = source; }
    int sourceIndex() const { return m_sourceIndex; }
    void setSourceIndex(int index) { m_sourceIndex = index; }
    bool isDone() const { return m_done; }
    void setDone(bool done) { m_done = done; }
    int firstStepX() const { return m_firstStepX; }
    int firstStepY() const { return m_firstStepY; }
    const Box3D& bounds() const { return m_bounds; }

    // Drops points collinear with their kept neighbours; returns how many went.
    int simplify();
    void updateBounds();
    // Cells a walk along the line visits (1 for the first point, the larger index step per
    // further point, at least 1 each).
    int stepCount() const;

private:
    bool m_done = false;
    std::intptr_t m_source = 0;
    int m_sourceIndex = 0;
    int m_lineType = 0;
    Box3D m_bounds = Box3D::emptyBox();
    std::int8_t m_firstStepX = 0;
    std::int8_t m_firstStepY = 0;
};

class ToolpathStrategyPatternTour : public data::TreeComponent {
public:
    explicit ToolpathStrategyPatternTour(int kind = 0) : m_kind(static_cast<std::uint8_t>(kind)) {}

    // Reverses the line order and the points of every line.
    void reverse() override;

    // Extends the last line (made when there is none) by (x1, y1) and, when different, (x2, y2).
    void addSegment(int x1, int y1, int x2, int y2);
    ToolpathStrategyPatternLine& newLine();
    ToolpathStrategyPatternLine& newLine(int lineType, bool setSource, std::intptr_t source);
    void assignLines(const ToolpathStrategyPatternTour& other);
    int pointCount() const;
    int stepCount() const;
    int kind() const { return m_kind; }
    bool gapFill() const { return m_gapFill; }
    void setGapFill(bool on) { m_gapFill = on; }
    int lineType() const { return m_lineType; }
    void setLineType(int type) { m_lineType = type; }
    std::list<ToolpathStrategyPatternLine>& lines() { return m_lines; }
    const std::list<ToolpathStrategyPatternLine>& lines() const { return m_lines; }
    const Box3D& bounds() const { return m_bounds; }

    // Cuts every line at each run of points without a value; empty lines go.
    void splitAtMissingPoints();
    // A line starting where the previous kept line ends (0.0001 per coordinate) is appended to
    // it without repeating the shared point.
    void joinTouchingLines();
    void simplifyLines();
    void updateBounds();

private:
    std::list<ToolpathStrategyPatternLine> m_lines;
    bool m_gapFill = false;
    std::uint8_t m_kind = 0;
    int m_lineType = 0;
    Box3D m_bounds = Box3D::emptyBox();
};

class ToolpathStrategyPattern : public data::TreeComposite {
public:
    ToolpathStrategyPattern() { setRecursive(false); }

    // A new tour appended as the last child; the pattern keeps it.
    ToolpathStrategyPatternTour& addTour(int kind = 0);
    ToolpathStrategyPatternTour* tourAt(Position p) const { return static_cast<ToolpathStrategyPatternTour*>(*p); }
    void joinTouchingLines();
    void simplifyLines();
    // Then every tour left without lines goes.
    void splitAtMissingPoints();
    void removeEmptyTours();
    int stepCount() const;
    // forward false: tour order reversed, each tour too unless reversePoints; forward with
    // reversePoints: each tour reversed in place.
    void orderForDirection(bool forward, bool reversePoints);
    void updateBounds();
    const Box3D& bounds() const { return m_bounds; }

private:
    Box3D m_bounds = Box3D::emptyBox();
};

} // namespace kelvora::toolpath
