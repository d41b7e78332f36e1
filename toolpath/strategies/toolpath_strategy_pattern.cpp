/*
 * Holds the pattern a strategy follows: tours made of lines, lines made of points with a grid cell
 * and a position. Lines are filled from grid contours or positions, then split at missing points,
 * joined where they touch and thinned out. The pattern passes each such step to its tours, and
 * they to their lines. Bounds are stored values that these edits do not refresh, so updateBounds
 * has to run after them.
 */
#include "toolpath/strategies/toolpath_strategy_pattern.h"

#include "grid/grid_curve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace kelvora::toolpath {

namespace {

std::int8_t patternSign(int v)
{
    return static_cast<std::int8_t>(v > 0 ? 1 : v < 0 ? -1 : 0);
}

bool nearPoint(const Point3D& a, const Point3D& b)
{
    return std::fabs(a.x - b.x) <= 0.0001 && std::fabs(a.y - b.y) <= 0.0001 && std::fabs(a.z - b.z) <= 0.0001;
}

} // namespace

bool ToolpathStrategyPatternPoint::isMissing() const
{
    // An exact comparison is right here, because the value is a marker and not a calculated
    // height.
    return position.z == -DBL_MAX;
}

void ToolpathStrategyPatternLine::appendGridPoint(int row, int column)
{
    emplace_back(row, column);
    // The direction is taken once, when the second point arrives: cells (4, 7) and (4, 9) give 0
    // for X, which follows the row, and 1 for Y, which follows the column.
    if (size() == 2) {
        m_firstStepX = patternSign((*this)[1].cell.row - (*this)[0].cell.row);
        m_firstStepY = patternSign((*this)[1].cell.column - (*this)[0].cell.column);
    }
}

void ToolpathStrategyPatternLine::appendPoint(const Point3D& position, const Point3D& gridPosition)
{
    // Rounds to the nearest cell, halves upwards, also below zero: 2.7 gives 3, -0.6 gives -1 and
    // -2.5 gives -2. A plain cast would cut towards zero.
    emplace_back(int(std::floor(gridPosition.x + 0.5)), int(std::floor(gridPosition.y + 0.5)), position.x, position.y,
                 position.z);
}

void ToolpathStrategyPatternLine::appendPoint(const Point3D& position)
{
    emplace_back(0, 0, position.x, position.y, position.z);
}

void ToolpathStrategyPatternLine::appendContour(const GridCurve& curve)
{
    for (int i = 0; i < curve.size(); ++i)
        appendGridPoint(curve.at(i)->x, curve.at(i)->y);
    // Repeats the first point so that the line returns to its start; a closed curve of 4 points
    // gives 5.
    if (curve.isClosed() && curve.size() > 0)
        appendGridPoint(curve.at(0)->x, curve.at(0)->y);
}

void ToolpathStrategyPatternLine::assignContour(const GridCurve& curve)
{
    clear();
    appendContour(curve);
}

// Leaves m_source untouched; copyAttributes is the one that carries it over.
void ToolpathStrategyPatternLine::assign(const ToolpathStrategyPatternLine& other)
{
    std::vector<ToolpathStrategyPatternPoint>::operator=(other);
    m_sourceIndex = other.m_sourceIndex;
    m_lineType = other.m_lineType;
}

void ToolpathStrategyPatternLine::copyAttributes(const ToolpathStrategyPatternLine& other)
{
    m_lineType = other.m_lineType;
    m_sourceIndex = other.m_sourceIndex;
    m_source = other.m_source;
}

// Drops points lying on the straight segment between the last kept point and the following one,
// and returns how many went. The first and last points stay. Points at X 0, 1, 2 and 3 on one line
// shrink to 0 and 3, with 2 returned.
int ToolpathStrategyPatternLine::simplify()
{
    int removedTotal = 0;
    while (size() >= 3) {
        // The line is compacted in place: kept stays below i, so a write never hits a point still
        // to be read.
        std::size_t kept = 0;
        std::size_t i = 1;
        int removed = 0;
        for (; i + 1 < size(); ++i) {
            if (Point3D::isOnSegment((*this)[i].position, (*this)[kept].position, (*this)[i + 1].position, 0.001,
                                     0.0001, 0.001)) {
                ++removed;
                continue;
            }
            (*this)[++kept] = (*this)[i];
        }
        (*this)[++kept] = (*this)[i];
        resize(kept + 1);
        removedTotal += removed;
        // Passes repeat until one removes nothing, since a point may become redundant once its
        // neighbours are gone.
        if (removed == 0 || size() <= 2)
            break;
    }
    if (removedTotal > 0)
        shrink_to_fit();
    return removedTotal;
}

void ToolpathStrategyPatternLine::updateBounds()
{
    m_bounds = Box3D::emptyBox();
    for (const auto& p : *this)
        m_bounds.extend(p.position);
}

// Counts the start as one step, then for each segment the larger of the X and Y distances, cut to
// a whole number but at least 1. Positions (0, 0), (3, 5) and (3.4, 5) give 1 + 5 + 1 = 7.
int ToolpathStrategyPatternLine::stepCount() const
{
    if (empty())
        return 0;
    int steps = 1;
    for (std::size_t i = 1; i < size(); ++i) {
        const Point3D& a = (*this)[i - 1].position;
        const Point3D& b = (*this)[i].position;
        const int step = int(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        steps += std::max(1, step);
    }
    return steps;
}

// Both the lines and the points in each line have to turn, or the path would jump between line
// ends.
void ToolpathStrategyPatternTour::reverse()
{
    m_lines.reverse();
    for (auto& line : m_lines)
        std::reverse(line.begin(), line.end());
}

void ToolpathStrategyPatternTour::addSegment(int x1, int y1, int x2, int y2)
{
    if (m_lines.empty())
        newLine();
    auto& line = m_lines.back();
    line.appendGridPoint(x1, y1);
    // A segment without length adds a single point.
    if (x2 != x1 || y2 != y1)
        line.appendGridPoint(x2, y2);
}

ToolpathStrategyPatternLine& ToolpathStrategyPatternTour::newLine()
{
    m_lines.emplace_back();
    m_lines.back().setLineType(m_lineType);
    return m_lines.back();
}

ToolpathStrategyPatternLine& ToolpathStrategyPatternTour::newLine(int lineType, bool setSource, std::intptr_t source)
{
    auto& line = newLine();
    line.setLineType(lineType);
    if (setSource)
        line.setSource(source);
    return line;
}

void ToolpathStrategyPatternTour::assignLines(const ToolpathStrategyPatternTour& other)
{
    m_lines = other.m_lines;
}

int ToolpathStrategyPatternTour::pointCount() const
{
    int n = 0;
    for (const auto& line : m_lines)
        n += line.pointCount();
    return n;
}

int ToolpathStrategyPatternTour::stepCount() const
{
    int n = 0;
    for (const auto& line : m_lines)
        n += line.stepCount();
    return n;
}

// Points a, b, missing, missing, c, d become the lines a, b and c, d. A missing run at the start
// leaves an empty line, which the final sweep removes.
void ToolpathStrategyPatternTour::splitAtMissingPoints()
{
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        auto& line = *it;
        auto runStart = std::find_if(line.begin(), line.end(), [](const auto& p) { return p.isMissing(); });
        if (runStart == line.end())
            continue;
        auto runEnd = std::find_if(runStart, line.end(), [](const auto& p) { return !p.isMissing(); });
        if (runEnd != line.end()) {
            ToolpathStrategyPatternLine tail;
            // Needed besides assign, which would lose the source.
            tail.copyAttributes(line);
            tail.assign(line);
            tail.erase(tail.begin(), tail.begin() + (runEnd - line.begin()));
            // Placed right after the current line, so the loop visits the tail next and splits it
            // at its own gaps. The copy must be taken before the erase below.
            m_lines.insert(std::next(it), std::move(tail));
        }
        line.erase(runStart, line.end());
    }
    m_lines.remove_if([](const auto& line) { return line.empty(); });
}

void ToolpathStrategyPatternTour::joinTouchingLines()
{
    ToolpathStrategyPatternLine* previous = nullptr;
    for (auto& line : m_lines) {
        if (line.empty())
            continue;
        if (previous && nearPoint(line.front().position, previous->back().position)) {
            // Skips the shared first point. previous stays on the grown line, so touching lines of
            // 3, 4 and 2 points become one of 7.
            previous->insert(previous->end(), line.begin() + 1, line.end());
            // Only emptied here, because removing the line would upset the running loop.
            line.clear();
        } else {
            previous = &line;
        }
    }
    m_lines.remove_if([](const auto& line) { return line.empty(); });
}

void ToolpathStrategyPatternTour::simplifyLines()
{
    for (auto& line : m_lines)
        line.simplify();
}

void ToolpathStrategyPatternTour::updateBounds()
{
    m_bounds = Box3D::emptyBox();
    for (auto& line : m_lines) {
        line.updateBounds();
        // Empty lines are left out, so their empty box never enters the union.
        if (!line.empty())
            m_bounds.unite(line.bounds());
    }
}

ToolpathStrategyPatternTour& ToolpathStrategyPattern::addTour(int kind)
{
    auto* tour = new ToolpathStrategyPatternTour(kind);
    append(tour);
    return *tour;
}

void ToolpathStrategyPattern::joinTouchingLines()
{
    for (auto it = begin(); it != end(); ++it)
        tourAt(it)->joinTouchingLines();
}

void ToolpathStrategyPattern::simplifyLines()
{
    for (auto it = begin(); it != end(); ++it)
        tourAt(it)->simplifyLines();
}

void ToolpathStrategyPattern::splitAtMissingPoints()
{
    for (auto it = begin(); it != end(); ++it)
        tourAt(it)->splitAtMissingPoints();
    // A tour whose points were all missing has no lines left by now.
    removeEmptyTours();
}

void ToolpathStrategyPattern::removeEmptyTours()
{
    for (auto it = begin(); it != end();)
        it = tourAt(it)->lines().empty() ? eraseAt(it) : std::next(it);
}

int ToolpathStrategyPattern::stepCount() const
{
    int n = 0;
    for (const auto* c : children())
        n += static_cast<const ToolpathStrategyPatternTour*>(c)->stepCount();
    return n;
}

// Forward without reversePoints changes nothing; forward with it turns every tour but keeps the
// order of the tours. Backward leaves the whole job to reverseRecursive, which gets reversePoints
// inverted.
void ToolpathStrategyPattern::orderForDirection(bool forward, bool reversePoints)
{
    if (!forward) {
        reverseRecursive(true, !reversePoints);
        return;
    }
    if (reversePoints)
        for (auto it = begin(); it != end(); ++it)
            tourAt(it)->reverse();
}

void ToolpathStrategyPattern::updateBounds()
{
    m_bounds = Box3D::emptyBox();
    for (auto it = begin(); it != end(); ++it) {
        tourAt(it)->updateBounds();
        if (!tourAt(it)->lines().empty())
            m_bounds.unite(tourAt(it)->bounds());
    }
}

} // namespace kelvora::toolpath
