/*
 * Turns the rings of a round grid into tours and marks which cells of a ring are stepped over.
 * buildPattern walks the rings, adds a segment for each and hands its end columns to thinRing,
 * which writes to processedCells using the angle from limitAngle. The seam methods find the cell
 * that follows where a path crosses the closing angle and a spiral changes ring. They read
 * m_spiral and m_sameSense, so initCalculation has to run first.
 */
#include "toolpath/strategies/grid3d/type_circular.h"

#include "model/operation/operation.h"

#include "grid/twister.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvora::toolpath {

double TypeCircular::estimatedPathLength(const EstimateFigures& f, double points) const
{
    const auto* op = dynamic_cast<const Operation*>(operation());
    if (!op)
        return TypeBaseRoundGrid::estimatedPathLength(f, points);
    const TwisterSetup setup = op->twisterSetup();
    const Box3D& box = setup.box;
    // The negated comparisons also send NaN bounds or steps to the base estimate, along with an
    // empty box, so the division below has a positive divisor.
    if (!(box.maxX > box.minX && box.maxY > box.minY) || !(setup.radialStep > 0.0))
        return TypeBaseRoundGrid::estimatedPathLength(f, points);
    const double area = (box.maxX - box.minX) * (box.maxY - box.minY);
    return area / (setup.radialStep * double(std::max(f.pathStep, 1)));
}

void TypeCircular::initCalculation(const PipelineSettings& settings)
{
    TypeBaseRoundGrid::initCalculation(settings);
    m_spiral = isSpiralGeometry();
    // Taken once here, because a meander flips the angle order while the pattern is built.
    m_sameSense = angleOrderForward() == startInside();
}

void TypeCircular::buildPattern()
{
    const int first = firstRingIndex();
    const int last = lastRingIndex();
    if (last < first)
        return;
    int step = std::max(1, options().linesPerDistance);
    int i = first;
    if (!startInside()) {
        i = last;
        if (first != last)
            step = -step;
    }
    for (; i <= last && i >= first; i += step) {
        int a = firstColumnOfRow(i);
        int b = lastColumnOfRow(i);
        ToolpathStrategyPatternTour& tour = pattern().addTour(0);
        if (a >= 0 && b >= 0 && a <= lastColumnIndex() && b <= lastColumnIndex()) {
            if (!angleOrderForward())
                std::swap(a, b);
            tour.addSegment(i - first, a, i - first, b);
        }
        // A ring without points leaves no tour and skips the flip below, so a meander alternates
        // over the rings that do get a tour.
        if (tour.pointCount() == 0) {
            pattern().eraseAt(pattern().lastNode());
            continue;
        }
        thinRing(i - first, a, b);
        if (isMeander() && !m_spiral)
            setAngleOrderForward(!angleOrderForward());
    }
}

double TypeCircular::limitAngle(int ring, int column) const
{
    const double cap = ring > 1 ? kOuterLimitAngle : kInnerLimitAngle;
    const Twister& t = *twister();
    const double radial = t.ringRadius(1) - t.ringRadius(0);
    const double r = ring * radial + t.spiralOffset(column);
    double tangential = gridSettings().gridDistanceY;
    if (m_inputs && m_inputs->round.quarterTangentialDistance)
        tangential /= 4;
    if (r == 0.0)
        return cap;
    // At a tangential distance of 1, radius 2 gives 2 * atan(0.25), about 0.49 rad, while radius
    // 0.5 gives pi / 2 and is cut to the cap.
    return std::min(cap, 2 * std::atan(tangential / 2 / r));
}

void TypeCircular::thinRing(int ring, int start, int end)
{
    BitBooleanArray2D& thinned = processedCells();
    if (ring < 0 || ring >= thinned.getNumRows())
        return;
    // A set bit marks a cell to step over: the whole ring is set first, then the walk below clears
    // the cells it lands on, start and end included.
    for (int c = 0; c <= lastColumnIndex() && c < thinned.getNumColumns(); ++c)
        thinned.setBit(ring, c);
    const int dir = end >= start ? 1 : -1;
    const int offsetColumn = startInside() && m_spiral ? end : start;
    double x = limitAngle(ring, offsetColumn);
    for (int d = start;;) {
        thinned.clearBit(ring, d);
        if (d == end)
            break;
        // On ring 0 of a spiral the limit is renewed at each column reached, as the spiral offset
        // is the whole radius there; other rings keep one limit.
        if (m_spiral && ring == 0)
            x = limitAngle(ring, d);
        int k = 1;
        if (ring >= firstRowOfColumn(d) && ring <= lastRowOfColumn(d)) {
            // how many of the following angles lie within the limit angle of this one
            int n = 0;
            for (int e = d + dir; (dir > 0 ? e <= end : e >= end); e += dir) {
                if (std::fabs(columnAngle(e) - columnAngle(d)) > x)
                    break;
                ++n;
            }
            // With columns 0.2 rad apart and a limit of 0.7, three following angles fit and the
            // step is 3. The minimum of 1 keeps the walk moving.
            k = std::max(1, n);
        }
        d += dir * k;
        if ((dir > 0 && d > end) || (dir < 0 && d < end))
            d = end;
    }
}

bool TypeCircular::nextSpiralCell(int& ring, int& column) const
{
    if (!m_spiral || !wrapColumns())
        return false;
    const int outward = m_sameSense ? -1 : 1;
    int r = ring;
    if (column == lastColumnIndex()) {
        r = ring + outward;
        column = firstColumnIndex();
    } else if (column == firstColumnIndex()) {
        r = ring - outward;
        column = lastColumnIndex();
    } else {
        return false;
    }
    // The column has already changed ends here, even when the ring is clamped and the result is
    // false.
    ring = std::clamp(r, 0, lastRingIndex());
    return ring == r;
}

bool TypeCircular::mapAcrossSeam(int& row, int& column) const
{
    if (!m_spiral)
        return TypeBaseRoundGrid::mapAcrossSeam(row, column);
    if (!wrapColumns())
        return false;
    wrapSpiralCell(row, column);
    return row >= 0 && row <= lastRingIndex();
}

bool TypeCircular::stepAcrossSeam(int row, int column, int& toRow, int& toColumn) const
{
    if (!m_spiral)
        return TypeBaseRoundGrid::stepAcrossSeam(row, column, toRow, toColumn);
    toRow = row;
    toColumn = column;
    return nextSpiralCell(toRow, toColumn);
}

void TypeCircular::wrapSpiralCell(int& ring, int& column) const
{
    const int outward = m_sameSense ? -1 : 1;
    if (column < firstColumnIndex()) {
        // The first and last column share one direction, so the neighbour lies one further in:
        // with last column 36, -1 becomes 35.
        column = lastColumnIndex() - 1;
        ring -= outward;
    } else if (column > lastColumnIndex()) {
        column = firstColumnIndex() + 1;
        ring += outward;
    }
}

} // namespace kelvora::toolpath
