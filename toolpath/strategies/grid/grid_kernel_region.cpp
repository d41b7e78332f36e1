/*
 * Estimates how far a mask has been filled and shrinks it by stamping a kernel along contours.
 * GridRegion hands one mask to both its stamper, which changes it, and its fill estimate, which
 * reads it, so progress follows the stamps without further calls. analyse has to run after
 * setSource and before the first takeContours, because progress is measured from the baseline it
 * takes.
 */
#include "toolpath/strategies/grid/grid_kernel_region.h"

#include "toolpath/strategies/grid/grid_kernel.h"

#include "grid/bit_array.h"
#include "grid/grid_contourer.h"

#include <algorithm>

namespace kelvora::toolpath {

std::pair<int, int> GridFillProgress::count(bool value) const
{
    if (!m_grid || m_grid->getNumRows() <= 0 || m_grid->getNumColumns() <= 0)
        return {0, 0};
    const int rows = m_grid->getNumRows();
    const int columns = m_grid->getNumColumns();
    const int lastRow = rows - 1;
    const int lastColumn = columns - 1;
    // From 200 rows or columns on, the diagonals skip cells: 250 rows give a step of 2. They end
    // at whichever side runs out first.
    const int rowStep = rows / 100 >= 2 ? rows / 100 : 1;
    const int columnStep = columns / 100 >= 2 ? columns / 100 : 1;
    int n = 0;
    int m = 0;
    auto sample = [&](int r, int c) {
        ++n;
        m += m_grid->get(r, c) == value ? 1 : 0;
    };
    for (int r = 0, c = 0; r <= lastRow && c <= lastColumn; r += rowStep, c += columnStep) {
        sample(r, c);
        sample(lastRow - r, c);
    }
    // Cells where the lines cross are counted more than once, in both numbers alike.
    for (int r = 0; r <= lastRow; ++r)
        sample(r, lastColumn / 2);
    for (int c = 0; c <= lastColumn; ++c)
        sample(lastRow / 2, c);
    return {n, m};
}

int GridFillProgress::start(bool value)
{
    const auto [n, m] = count(value);
    m_baseline = m;
    m_lastPercent = n == 0 ? 0 : m * 100 / n;
    return m_lastPercent;
}

int GridFillProgress::update(bool value)
{
    const auto [n, m] = count(value);
    // With 300 samples, 100 matching at start and 150 now, this is 50 * 100 / 200 = 25. The clamp
    // holds the result at 0 when fewer match than at start.
    m_lastPercent = n == m_baseline ? 100 : std::clamp((m - m_baseline) * 100 / (n - m_baseline), 0, 100);
    return m_lastPercent;
}

void GridRegion::setSource(BitBooleanArray2D* mask, const GridKernel* kernel)
{
    m_mask = mask;
    m_stamper.setTarget(mask);
    m_stamper.setKernel(kernel);
    m_fill.setGrid(mask);
}

void GridRegion::analyse()
{
    m_fill.start(false);
}

void GridRegion::takeContours(const GridContourer& contourer)
{
    if (m_mask)
        m_stamper.stampContours(contourer, 0, true);
}

void GridRegion::clear()
{
    // The fill baseline is not reset here; the next analyse replaces it.
    setSource(nullptr, nullptr);
}

void PointList2D::clear()
{
    m_points.clear();
    m_bounds.setEmpty();
}

// The reference is valid until the list next grows or is cleared. Moving the point through it
// leaves the bounds stale until recomputeBounds runs.
Point2D& PointList2D::add(double x, double y)
{
    m_points.push_back({x, y});
    m_bounds.minX = std::min(m_bounds.minX, x);
    m_bounds.minY = std::min(m_bounds.minY, y);
    m_bounds.maxX = std::max(m_bounds.maxX, x);
    m_bounds.maxY = std::max(m_bounds.maxY, y);
    return m_points.back();
}

void PointList2D::recomputeBounds()
{
    m_bounds.setEmpty();
    for (const Point2D& p : m_points) {
        m_bounds.minX = std::min(m_bounds.minX, p.x);
        m_bounds.minY = std::min(m_bounds.minY, p.y);
        m_bounds.maxX = std::max(m_bounds.maxX, p.x);
        m_bounds.maxY = std::max(m_bounds.maxY, p.y);
    }
}

} // namespace kelvora::toolpath
