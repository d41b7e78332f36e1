#pragma once
// What the contour levels peel ring by ring: a cell region (a mask the level owns elsewhere)
// shrunk by a kernel stamped along each traced contour, with an estimate of how far the
// peeling has come. Also the fill estimate on its own and a small 2D point list.

#include "toolpath/strategies/grid/grid_kernel_stamper.h"

#include "foundation/math/rect2d.h"

#include <utility>
#include <vector>

namespace kelvora {
class BitBooleanArray2D;
class GridContourer;
} // namespace kelvora

namespace kelvora::toolpath {

class GridKernel;

// How far a grid has been filled with a value, from samples along both diagonals, the middle
// column and the middle row.
class GridFillProgress {
public:
    explicit GridFillProgress(const BitBooleanArray2D* grid = nullptr) : m_grid(grid) {}
    void setGrid(const BitBooleanArray2D* grid) { m_grid = grid; }
    // Keeps the matching samples as the baseline; their share in percent.
    int start(bool value);
    // Share of the samples not matching at start that match now, in percent (100 when all
    // matched at start).
    int update(bool value);
    int lastPercent() const { return m_lastPercent; }

private:
    // (samples, matching samples)
    std::pair<int, int> count(bool value) const;

    const BitBooleanArray2D* m_grid;
    int m_lastPercent = 0;
    int m_baseline = 0;
};

// A region of cells that shrinks by a kernel of set value 0 stamped along traced contours.
class GridRegion {
public:
    // The mask is changed by takeContours; neither it nor the kernel is owned. A null kernel
    // leaves the mask as it is.
    void setSource(BitBooleanArray2D* mask, const GridKernel* kernel);
    bool hasSource() const { return m_mask != nullptr; }
    // Takes the fill baseline of the mask's cleared cells.
    void analyse();
    // Clears the ring the kernel covers along every inner contour of the contourer.
    void takeContours(const GridContourer& contourer);
    // Percent of the cells set at analyse that are cleared now (from samples).
    int progress() { return m_fill.update(false); }
    void clear();

private:
    BitBooleanArray2D* m_mask = nullptr;
    GridStamper m_stamper;
    GridFillProgress m_fill;
};

// Owned 2D points with a running bounding box.
class PointList2D {
public:
    PointList2D()
    {
        m_points.reserve(10);
        m_bounds.setEmpty();
    }
    void clear();
    Point2D& add(double x, double y);
    void recomputeBounds();
    const Rect2D& bounds() const { return m_bounds; }
    int size() const { return int(m_points.size()); }
    const Point2D& at(int i) const { return m_points[std::size_t(i)]; }

private:
    std::vector<Point2D> m_points;
    Rect2D m_bounds;
};

} // namespace kelvora::toolpath
