#include "foundation/math/overlapping_boxes.h"

#include "foundation/math/point_grid.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

bool finiteBox(const Box3D& b)
{
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

// Written as a test for being apart, so that a NaN bound overlaps everything.
bool overlapXY(const Box3D& a, const Box3D& b, double tol)
{
    return !(a.minX > b.maxX + tol || b.minX > a.maxX + tol || a.minY > b.maxY + tol || b.minY > a.maxY + tol);
}

} // namespace

bool anyOverlappingPair(const std::vector<Box3D>& boxes, double tol, const std::function<bool(int, int)>& visit)
{
    const int n = static_cast<int>(boxes.size());
    std::vector<int> loose;
    std::vector<int> placed;
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (int i = 0; i < n; ++i) {
        const Box3D& b = boxes[static_cast<std::size_t>(i)];
        if (!finiteBox(b)) {
            loose.push_back(i);
        } else if (b.minX <= b.maxX && b.minY <= b.maxY) {
            placed.push_back(i);
            minX = std::min(minX, b.minX);
            minY = std::min(minY, b.minY);
            maxX = std::max(maxX, b.maxX);
            maxY = std::max(maxY, b.maxY);
        }
        // a finite box turned inside out overlaps nothing finite
    }
    std::vector<char> isLoose(static_cast<std::size_t>(n), 0);
    for (const int i : loose)
        isLoose[static_cast<std::size_t>(i)] = 1;
    for (const int i : loose)
        for (int j = 0; j < n; ++j) {
            // two loose boxes pair up from the first of them
            if (j == i || (j < i && isLoose[static_cast<std::size_t>(j)]))
                continue;
            const int a = std::min(i, j), b = std::max(i, j);
            if (overlapXY(boxes[static_cast<std::size_t>(a)], boxes[static_cast<std::size_t>(b)], tol) && visit(a, b))
                return true;
        }
    // About one box per cell; a box goes into every cell its grown extent covers.
    const PointGrid grid(minX, minY, maxX, maxY, static_cast<double>(placed.size()), 1.0);
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(grid.cellCount()));
    for (const int i : placed) {
        const Box3D& b = boxes[static_cast<std::size_t>(i)];
        for (int y = grid.row(b.minY - tol); y <= grid.row(b.maxY + tol); ++y)
            for (int x = grid.column(b.minX - tol); x <= grid.column(b.maxX + tol); ++x)
                cells[static_cast<std::size_t>(y * grid.columns() + x)].push_back(i);
    }
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        const std::vector<int>& members = cells[static_cast<std::size_t>(cell)];
        for (std::size_t p = 0; p < members.size(); ++p) {
            const Box3D& a = boxes[static_cast<std::size_t>(members[p])];
            for (std::size_t q = p + 1; q < members.size(); ++q) {
                const Box3D& b = boxes[static_cast<std::size_t>(members[q])];
                if (!overlapXY(a, b, tol))
                    continue;
                // Each pair once: in the cell of the lower left corner their overlap shares.
                if (grid.cell(std::max(a.minX, b.minX), std::max(a.minY, b.minY)) != cell)
                    continue;
                if (visit(members[p], members[q]))
                    return true;
            }
        }
    }
    return false;
}

} // namespace kelvora
