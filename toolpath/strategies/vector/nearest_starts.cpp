/*
 * Finds the group with the nearest remaining start through a grid whose cell contents lie in one
 * flat array. The constructor does the heavy work once: it assigns points to cells, notes which
 * cells each group occupies and sorts the entries by cell. nearest then searches rings of cells
 * outward from the query, and remove shrinks the live part of the cells a group occupies, so
 * nothing is reallocated. Both depend on the live counts per cell and the number of groups left.
 */
#include "toolpath/strategies/vector/nearest_starts.h"

#include "foundation/platform/row_parallel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora::toolpath {

namespace {

constexpr int kGroupsPerCellTask = 512; // groups a thread finds the cells of at a time

} // namespace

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
    const std::size_t groups = points.size();
    // Where each group's points begin in the flat arrays.
    std::vector<std::size_t> firstPoint(groups + 1, 0);
    // Group sizes 2, 0 and 3 give 0, 2, 2, 5, so a group without points has an empty range.
    for (std::size_t g = 0; g < groups; ++g)
        firstPoint[g + 1] = firstPoint[g] + points[g].size();
    const std::size_t total = firstPoint[groups];
    // Each point's cell, and each group's cells sorted and unique, group by group on the
    // calculation's threads. A point without finite coordinates is never nearer than another;
    // it waits in the first cell, so that a group of such points alone is still found.
    std::vector<int> cellOf(total);
    std::vector<int> groupCells(total);
    std::vector<std::size_t> uniqueCells(groups, 0);
    forEachChunk(int(groups), kGroupsPerCellTask, defaultThreadCount(), [&](int from, int to) {
        // The bound to is inclusive. Each task writes only the ranges and counts of its own
        // groups, so the threads need no lock.
        for (std::size_t g = std::size_t(from); g <= std::size_t(to); ++g) {
            const std::size_t at = firstPoint[g];
            for (std::size_t j = 0; j < points[g].size(); ++j)
                cellOf[at + j] = m_grid.cell(points[g][j].x, points[g][j].y);
            const auto first = groupCells.begin() + std::ptrdiff_t(at);
            const auto last = std::copy(cellOf.begin() + std::ptrdiff_t(at),
                                        cellOf.begin() + std::ptrdiff_t(firstPoint[g + 1]), first);
            std::sort(first, last);
            uniqueCells[g] = std::size_t(std::unique(first, last) - first);
        }
    });
    m_groupCellStart.assign(groups + 1, 0);
    for (std::size_t g = 0; g < groups; ++g) {
        m_groupCellStart[g + 1] = m_groupCellStart[g] + uniqueCells[g];
        // Groups without points are left out of the count, matching remove, which returns early
        // for them.
        if (!points[g].empty())
            ++m_left;
    }
    m_groupCells.resize(m_groupCellStart[groups]);
    for (std::size_t g = 0; g < groups; ++g)
        std::copy_n(groupCells.begin() + std::ptrdiff_t(firstPoint[g]), uniqueCells[g],
                    m_groupCells.begin() + std::ptrdiff_t(m_groupCellStart[g]));
    groupCells = {};
    m_cellStart.assign(cells + 1, 0);
    // Counts are stored one place up so that the sum below can run in place.
    for (const int cell : cellOf)
        ++m_cellStart[static_cast<std::size_t>(cell) + 1];
    m_cellLive.resize(cells);
    for (std::size_t c = 0; c < cells; ++c) {
        // The plain count must be read before the sum overwrites it. Counts 3, 0, 2 give starts 0,
        // 3, 3, 5 and live counts 3, 0, 2.
        m_cellLive[c] = static_cast<int>(m_cellStart[c + 1]);
        m_cellStart[c + 1] += m_cellStart[c];
    }
    // Each cell's entries in group order, as the groups were given.
    m_entries.resize(total);
    // next holds a write position per cell, while k walks cellOf in the group and point order in
    // which it was filled.
    std::vector<std::size_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    std::size_t k = 0;
    for (std::size_t g = 0; g < groups; ++g)
        for (const Point3D& p : points[g])
            m_entries[next[static_cast<std::size_t>(cellOf[k++])]++] = {p.x, p.y, static_cast<int>(g)};
    m_removed.assign(groups, false);
}

int NearestStarts::nearest(const Point3D& from) const
{
    if (m_left == 0)
        return -1;
    int best = -1;
    double bestDistance = DBL_MAX;
    auto visit = [&](int x, int y) {
        // This row-by-row numbering has to match the cell numbers that m_grid.cell gave in the
        // constructor.
        const std::size_t cell = static_cast<std::size_t>(y * m_grid.columns() + x);
        const Entry* first = m_entries.data() + m_cellStart[cell];
        for (const Entry* e = first; e != first + m_cellLive[cell]; ++e) {
            const double d = std::hypot(e->x - from.x, e->y - from.y);
            // Cells are not visited in group order, so ties need the explicit index test. A NaN
            // distance fails both comparisons.
            if (d < bestDistance || (d == bestDistance && e->group < best)) {
                bestDistance = d;
                best = e->group;
            }
        }
    };
    const int columns = m_grid.columns(), rows = m_grid.rows();
    const int cx = m_grid.column(from.x), cy = m_grid.row(from.y);
    // Rings grow in both directions, so only the smaller cell side gives a valid lower bound.
    const double step = std::min(m_grid.cellWidth(), m_grid.cellHeight());
    const int rings = std::max(columns, rows);
    for (int r = 0; r <= rings; ++r) {
        // Every cell of ring r lies at least r - 1 cells away from from's cell.
        if (best >= 0 && (r - 1) * step > bestDistance)
            break;
        const int x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
        // The top and bottom rows include the corners and the side columns below leave them out,
        // so no cell is visited twice; r > 0 does the same for the single cell of ring 0.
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
    // A second removal must not lower m_left again, or nearest would return -1 while groups are
    // still left.
    if (m_removed[g] || m_groupCellStart[g] == m_groupCellStart[g + 1])
        return;
    m_removed[g] = true;
    for (std::size_t i = m_groupCellStart[g]; i < m_groupCellStart[g + 1]; ++i) {
        const std::size_t cell = static_cast<std::size_t>(m_groupCells[i]);
        Entry* first = m_entries.data() + m_cellStart[cell];
        // Survivors close up at the front of the cell's range; m_cellStart stays as it is, and
        // slots past the live count are not read again.
        Entry* last =
            std::remove_if(first, first + m_cellLive[cell], [group](const Entry& e) { return e.group == group; });
        m_cellLive[cell] = static_cast<int>(last - first);
    }
    --m_left;
}

} // namespace kelvora::toolpath
