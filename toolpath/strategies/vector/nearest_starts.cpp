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
    const std::size_t cells = static_cast<std::size_t>(m_grid.cellCount());
    // A point without finite coordinates is never nearer than another; it waits in the first
    // cell, so that a group of such points alone is still found.
    std::size_t total = 0;
    for (const auto& group : points)
        total += group.size();
    std::vector<int> cellOf;
    cellOf.reserve(total);
    m_cellStart.assign(cells + 1, 0);
    m_groupCellStart.reserve(points.size() + 1);
    m_groupCellStart.push_back(0);
    for (const auto& group : points) {
        const std::size_t from = m_groupCells.size();
        for (const Point3D& p : group) {
            const int cell = m_grid.cell(p.x, p.y);
            cellOf.push_back(cell);
            ++m_cellStart[static_cast<std::size_t>(cell) + 1];
            m_groupCells.push_back(cell);
        }
        std::sort(m_groupCells.begin() + std::ptrdiff_t(from), m_groupCells.end());
        m_groupCells.erase(std::unique(m_groupCells.begin() + std::ptrdiff_t(from), m_groupCells.end()),
                           m_groupCells.end());
        m_groupCellStart.push_back(m_groupCells.size());
        if (!group.empty())
            ++m_left;
    }
    m_cellLive.resize(cells);
    for (std::size_t c = 0; c < cells; ++c) {
        m_cellLive[c] = static_cast<int>(m_cellStart[c + 1]);
        m_cellStart[c + 1] += m_cellStart[c];
    }
    // Each cell's entries in group order, as the groups were given.
    m_entries.resize(total);
    std::vector<std::size_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    std::size_t k = 0;
    for (std::size_t g = 0; g < points.size(); ++g)
        for (const Point3D& p : points[g])
            m_entries[next[static_cast<std::size_t>(cellOf[k++])]++] = {p.x, p.y, static_cast<int>(g)};
    m_removed.assign(points.size(), false);
}

int NearestStarts::nearest(const Point3D& from) const
{
    if (m_left == 0)
        return -1;
    int best = -1;
    double bestDistance = DBL_MAX;
    auto visit = [&](int x, int y) {
        const std::size_t cell = static_cast<std::size_t>(y * m_grid.columns() + x);
        const Entry* first = m_entries.data() + m_cellStart[cell];
        for (const Entry* e = first; e != first + m_cellLive[cell]; ++e) {
            const double d = std::hypot(e->x - from.x, e->y - from.y);
            if (d < bestDistance || (d == bestDistance && e->group < best)) {
                bestDistance = d;
                best = e->group;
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
    const std::size_t g = static_cast<std::size_t>(group);
    if (m_removed[g] || m_groupCellStart[g] == m_groupCellStart[g + 1])
        return;
    m_removed[g] = true;
    for (std::size_t i = m_groupCellStart[g]; i < m_groupCellStart[g + 1]; ++i) {
        const std::size_t cell = static_cast<std::size_t>(m_groupCells[i]);
        Entry* first = m_entries.data() + m_cellStart[cell];
        Entry* last = std::remove_if(first, first + m_cellLive[cell], [group](const Entry& e) { return e.group == group; });
        m_cellLive[cell] = static_cast<int>(last - first);
    }
    --m_left;
}

} // namespace kelvora::toolpath
