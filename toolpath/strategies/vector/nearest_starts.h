#pragma once
// The nearest of many groups' possible starts, for ordering groups by shortest link: each group
// offers points (its vertices, or its ends), a grid finds the nearest point still offered, so
// that ordering n groups costs about n small searches instead of n times n.

#include "foundation/math/point3d.h"
#include "foundation/math/point_grid.h"

#include <vector>

namespace kelvora::toolpath {

class NearestStarts {
public:
    // points[g]: the points group g offers.
    explicit NearestStarts(const std::vector<std::vector<Point3D>>& points);

    // The group whose nearest point to from (in XY, std::hypot) is nearest; among equally near
    // groups the lowest index. -1 when no group is left with a point nearer than DBL_MAX.
    int nearest(const Point3D& from) const;
    // Group g offers no more points.
    void remove(int group);

private:
    struct Entry {
        double x, y;
        int group;
    };
    PointGrid m_grid;
    // The entries cell by cell in one array: cell c's live entries are m_entries[m_cellStart[c],
    // m_cellStart[c] + m_cellLive[c]). Millions of starts stay a few allocations.
    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_cellStart;
    std::vector<int> m_cellLive;
    // The cells holding group g's points: m_groupCells[m_groupCellStart[g], m_groupCellStart[g + 1]).
    std::vector<int> m_groupCells;
    std::vector<std::size_t> m_groupCellStart;
    std::vector<bool> m_removed;
    int m_left = 0;
};

} // namespace kelvora::toolpath
