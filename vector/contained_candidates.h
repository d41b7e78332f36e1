#pragma once
// Which boxes may lie inside a given box: the boxes' minimum corners on a grid, so that a
// drawing of many curves asks each container only about the curves near it instead of all.

#include "foundation/math/box3d.h"
#include "foundation/math/point_grid.h"

#include <vector>

namespace kelvora {

class ContainedCandidates {
public:
    explicit ContainedCandidates(const std::vector<const Box3D*>& boxes);

    // The indices, ascending, of the boxes other than `self` that outer contains in XY within
    // tol (Box3D::containsBoxXY); a box with no finite corner is always among them.
    void within(const Box3D& outer, double tol, int self, std::vector<int>& out) const;

private:
    const std::vector<const Box3D*>& m_boxes;
    std::vector<int> m_loose; // boxes without a finite minimum corner
    PointGrid m_grid;
    std::vector<std::vector<int>> m_cells;
};

} // namespace kelvora
