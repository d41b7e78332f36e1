#pragma once
// A chain of integer grid points (cell or node indices, x = row, y = column) with its bounds and
// a closed flag: what grid contouring and region tracing produce. Points are kept by value.

#include "grid/grid_index_box.h"
#include "grid/grid_points.h"

#include <vector>

namespace kelvora {

class GridCurve {
public:
    int size() const { return static_cast<int>(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    void clear()
    {
        m_points.clear();
        m_closed = false;
    }
    // A new point at the end; the bounds are not updated.
    GridPoint* append(int x, int y)
    {
        m_points.push_back({x, y});
        return &m_points.back();
    }
    void append(const GridPoint& p) { m_points.push_back(p); }
    // A negative index counts from the end (-1 is the last point).
    GridPoint* at(int index) { return &m_points[std::size_t(index < 0 ? index + size() : index)]; }
    const GridPoint* at(int index) const { return &m_points[std::size_t(index < 0 ? index + size() : index)]; }
    GridPoint* first() { return m_points.empty() ? nullptr : &m_points.front(); }
    // An index outside the curve is ignored.
    void removeAt(int index)
    {
        if (index >= 0 && index < size())
            m_points.erase(m_points.begin() + index);
    }
    // start to end inclusive; a negative end counts from the end.
    void removeRange(int start, int end)
    {
        if (end < 0)
            end += size();
        if (start < 0 || end >= size() || start > end)
            return;
        m_points.erase(m_points.begin() + start, m_points.begin() + end + 1);
    }
    void updateBounds()
    {
        m_bounds.reset();
        for (const GridPoint& p : m_points)
            m_bounds.include(p.x, p.y);
    }
    const GridIndexBox& bounds() const { return m_bounds; }
    bool endsAtStart() const { return !m_points.empty() && m_points.back() == m_points.front(); }
    // Drops trailing copies of the first point and marks the curve closed; a curve of one point
    // or none is not closed. Returns the number of points.
    int openUp()
    {
        while (m_points.size() > 1 && endsAtStart()) {
            m_points.pop_back();
            m_closed = true;
        }
        if (m_points.size() <= 1)
            m_closed = false;
        return size();
    }
    // A closed curve gets its first point again at the end and is no longer marked closed.
    void closeUp()
    {
        if (!m_closed)
            return;
        m_closed = false;
        m_points.push_back(m_points.front());
    }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }
    const std::vector<GridPoint>& points() const { return m_points; }
    std::vector<GridPoint>& points() { return m_points; }

private:
    std::vector<GridPoint> m_points;
    GridIndexBox m_bounds;
    bool m_closed = false;
};

} // namespace kelvora
