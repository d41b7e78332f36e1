#include "toolpath/strategies/vector/nearest_starts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora::toolpath {

NearestStarts::NearestStarts(const std::vector<std::vector<Point3D>>& points)
{
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    std::size_t count = 0;
    for (const auto& group : points)
        for (const Point3D& p : group)
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
                ++count;
            }
    // About four points per cell.
    m_grid = PointGrid(minX, minY, maxX, maxY, static_cast<double>(count), 4.0);
    m_cells.resize(static_cast<std::size_t>(m_grid.cellCount()));
    m_groupCells.resize(points.size());
    for (std::size_t g = 0; g < points.size(); ++g) {
        // A point without finite coordinates is never nearer than another; it waits in the
        // first cell, so that a group of such points alone is still found.
        for (const Point3D& p : points[g]) {
            const int cell = m_grid.cell(p.x, p.y);
            m_cells[static_cast<std::size_t>(cell)].push_back({p.x, p.y, static_cast<int>(g)});
            m_groupCells[g].push_back(cell);
        }
        std::sort(m_groupCells[g].begin(), m_groupCells[g].end());
        m_groupCells[g].erase(std::unique(m_groupCells[g].begin(), m_groupCells[g].end()), m_groupCells[g].end());
        if (!points[g].empty())
            ++m_left;
    }
}

int NearestStarts::nearest(const Point3D& from) const
{
    if (m_left == 0)
        return -1;
    int best = -1;
    double bestDistance = DBL_MAX;
    auto visit = [&](int x, int y) {
        for (const Entry& e : m_cells[static_cast<std::size_t>(y * m_grid.columns() + x)]) {
            const double d = std::hypot(e.x - from.x, e.y - from.y);
            if (d < bestDistance || (d == bestDistance && e.group < best)) {
                bestDistance = d;
                best = e.group;
            }
        }
    };
    const int columns = m_grid.columns(), rows = m_grid.rows();
    const int cx = m_grid.column(from.x), cy = m_grid.row(from.y);
    const double step = std::min(m_grid.cellWidth(), m_grid.cellHeight());
    const int rings = std::max(columns, rows);
    for (int r = 0; r <= rings; ++r) {
        // Every cell of ring r lies at least r - 1 cells away from from's cell.
        if (best >= 0 && (r - 1) * step > bestDistance)
            break;
        const int x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
        for (int x = std::max(x0, 0); x <= std::min(x1, columns - 1); ++x) {
            if (y0 >= 0)
                visit(x, y0);
            if (r > 0 && y1 < rows)
                visit(x, y1);
        }
        for (int y = std::max(y0 + 1, 0); y <= std::min(y1 - 1, rows - 1); ++y) {
            if (x0 >= 0)
                visit(x0, y);
            if (r > 0 && x1 < columns)
                visit(x1, y);
        }
    }
    return best;
}

void NearestStarts::remove(int group)
{
    auto& cells = m_groupCells[static_cast<std::size_t>(group)];
    if (cells.empty())
        return;
    for (const int cell : cells) {
        auto& entries = m_cells[static_cast<std::size_t>(cell)];
        entries.erase(std::remove_if(entries.begin(), entries.end(), [group](const Entry& e) { return e.group == group; }),
                      entries.end());
    }
    cells.clear();
    --m_left;
}

} // namespace kelvora::toolpath
