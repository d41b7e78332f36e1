/*
 * Files each box under the grid cell of its minimum corner once, then answers a query by testing
 * only the cells that the outer box, grown by tol, covers. Boxes whose corner cannot be placed go
 * to a loose list that every query tests in full. The vector of boxes is held by reference, so it
 * must outlive the object and keep its order.
 */
#include "vector/contained_candidates.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// A NaN bound fails the comparisons and so does an inverted box; an infinite maximum still passes.
bool hasFiniteCorner(const Box3D& b)
{
    return std::isfinite(b.minX) && std::isfinite(b.minY) && b.minX <= b.maxX && b.minY <= b.maxY;
}

} // namespace

ContainedCandidates::ContainedCandidates(const std::vector<const Box3D*>& boxes) : m_boxes(boxes)
{
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    int placed = 0;
    for (const Box3D* b : boxes)
        if (hasFiniteCorner(*b)) {
            minX = std::min(minX, b->minX);
            minY = std::min(minY, b->minY);
            maxX = std::max(maxX, b->minX);
            maxY = std::max(maxY, b->minY);
            ++placed;
        }
    // About one corner per cell.
    m_grid = PointGrid(minX, minY, maxX, maxY, placed, 1.0);
    m_cells.resize(static_cast<std::size_t>(m_grid.cellCount()));
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const Box3D& b = *boxes[static_cast<std::size_t>(i)];
        if (hasFiniteCorner(b))
            m_cells[static_cast<std::size_t>(m_grid.cell(b.minX, b.minY))].push_back(i);
        else
            m_loose.push_back(i);
    }
}

void ContainedCandidates::within(const Box3D& outer, double tol, int self, std::vector<int>& out) const
{
    out.clear();
    auto take = [&](int i) {
        if (i != self && outer.containsBoxXY(*m_boxes[static_cast<std::size_t>(i)], tol))
            out.push_back(i);
    };
    for (const int i : m_loose)
        take(i);
    // A contained box has its minimum corner inside outer (grown by tol); NaN bounds contain nothing.
    if (!(outer.minX - tol <= outer.maxX + tol) || !(outer.minY - tol <= outer.maxY + tol))
        return;
    const int x0 = m_grid.column(outer.minX - tol), x1 = m_grid.column(outer.maxX + tol);
    const int y0 = m_grid.row(outer.minY - tol), y1 = m_grid.row(outer.maxY + tol);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (const int i : m_cells[static_cast<std::size_t>(y * m_grid.columns() + x)])
                take(i);
    // Loose boxes come first and the cells run row by row, so only the sort gives rising indices.
    // No index repeats, as a box sits in one place.
    std::sort(out.begin(), out.end());
}

} // namespace kelvora
