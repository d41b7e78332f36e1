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
    std::vector<std::vector<Entry>> m_cells;
    std::vector<std::vector<int>> m_groupCells; // the cells holding each group's points
    int m_left = 0;
};

} // namespace kelvora::toolpath
