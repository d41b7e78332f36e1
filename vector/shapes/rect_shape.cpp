/*
 * Stores the rectangle as given and emits its outline as a closed loop, repeating the first corner
 * at the end.
 */
#include "vector/shapes/rect_shape.h"

#include <cmath>

namespace kelvora {

void RectShape::set(double x, double y, double width, double height, double rx, double ry)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    m_rx = rx;
    m_ry = ry;
}

void RectShape::appendOwnPoints(std::vector<Point3D>& points)
{
    // One radius of zero means sharp corners, so the outline is left out only when both are
    // nonzero.
    if (m_rx != 0.0 && m_ry != 0.0)
        return;
    points.push_back({m_x, m_y, 0.0});
    points.push_back({m_x + m_width, m_y, 0.0});
    points.push_back({m_x + m_width, m_y + m_height, 0.0});
    points.push_back({m_x, m_y + m_height, 0.0});
    points.push_back({m_x, m_y, 0.0});
}

bool RectShape::hasFiniteGeometry() const
{
    return std::isfinite(m_x) && std::isfinite(m_y) && std::isfinite(m_width) && std::isfinite(m_height)
           && std::isfinite(m_rx) && std::isfinite(m_ry);
}

} // namespace kelvora
