/*
 * Edits polygons in place and does the arithmetic behind snapping, resizing and export names, with
 * no state kept between calls. The functions that change a polygon refresh its bounds before they
 * return, so callers can read them straight away. Resizing is split: resizeFactors touches no
 * polygon and hands back two factors with an apply flag for the caller to check.
 */
#include "views/edit/freeform_polygon_edit.h"

#include "foundation/math/rect2d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

double polygonDistanceToSegment(double x, double y, const Point3D& a, const Point3D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Projects the point onto the edge's line and holds it to the ends; a zero-length edge takes t
    // = 0, the distance to a. For a = (0, 0), b = (10, 0) and the point (13, 4), t is 1.3, clamped
    // to 1, and the distance is 5.
    double t = length2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

} // namespace

PolygonVertex insertPointNearestEdge(std::vector<Polyline>& polygons, double x, double y)
{
    double best = DBL_MAX;
    PolygonVertex edge;
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        const Polyline& polygon = polygons[p];
        if (!polygon.isClosed() || polygon.count() < 2)
            continue;
        for (int i = 0; i < polygon.count(); ++i) {
            const double d =
                polygonDistanceToSegment(x, y, *polygon.getPoint(i), *polygon.getPoint((i + 1) % polygon.count()));
            if (d < best) {
                best = d;
                edge = {static_cast<int>(p), i};
            }
        }
    }
    if (!edge.isValid())
        return edge;
    Polyline& polygon = polygons[static_cast<std::size_t>(edge.polygon)];
    // The closing edge of a four-point polygon is edge 3, so its new point goes in at index 4, the
    // end of the list.
    polygon.insertPoint(edge.point + 1, x, y, 0.0);
    polygon.updateBounds();
    return {edge.polygon, edge.point + 1};
}

int deletePointsInRect(std::vector<Polyline>& polygons, const Rect2D& rect)
{
    int removed = 0;
    // Both loops run backwards so that an erased polygon or point doesn't shift the indices still
    // to be visited.
    for (int p = static_cast<int>(polygons.size()) - 1; p >= 0; --p) {
        Polyline& polygon = polygons[static_cast<std::size_t>(p)];
        for (int i = polygon.count() - 1; i >= 0; --i) {
            const Point3D* point = polygon.getPoint(i);
            if (rect.contains(point->x, point->y, 1e-6)) {
                polygon.removePoint(i);
                ++removed;
            }
        }
        // A triangle that loses one point is erased here but adds 1 to the result, not 3.
        if (polygon.count() < 3)
            polygons.erase(polygons.begin() + p);
        else
            polygon.updateBounds();
    }
    return removed;
}

void rotateAboutBoundsCentre(Polyline& polygon, double angle)
{
    if (angle == 0.0)
        return;
    polygon.updateBounds();
    const double cx = 0.5 * (polygon.bounds().minX + polygon.bounds().maxX);
    const double cy = 0.5 * (polygon.bounds().minY + polygon.bounds().maxY);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int i = 0; i < polygon.count(); ++i) {
        Point3D* p = polygon.getPoint(i);
        // Both offsets are taken before p->x is written, because the new y needs the old x too.
        const double dx = p->x - cx;
        const double dy = p->y - cy;
        p->x = cx + c * dx - s * dy;
        p->y = cy + s * dx + c * dy;
    }
    polygon.updateBounds();
}

Point2D snapDirection(const Point2D& anchor, const Point2D& p, double stepDegrees)
{
    const double dx = p.x - anchor.x;
    const double dy = p.y - anchor.y;
    const double d = std::hypot(dx, dy);
    if (d == 0.0 || stepDegrees <= 0.0)
        return p;
    // With 15-degree steps, a direction of 50 degrees is 3.33 steps, which rounds to 3 and gives
    // 45.
    const double degrees = std::round(std::atan2(dy, dx) * 180.0 / std::numbers::pi / stepDegrees) * stepDegrees;
    const double theta = degrees * std::numbers::pi / 180.0;
    return {anchor.x + d * std::cos(theta), anchor.y + d * std::sin(theta)};
}

ResizeFactors resizeFactors(const Point2D& centre, const Point2D& start, const Point2D& pointer, double worldPerPixel,
                            bool keepAspect, bool keepOneSize)
{
    const Point2D u = start - centre;
    const Point2D w = pointer - centre;
    auto factor = [worldPerPixel](double uc, double wc) {
        // 1.0 leaves the axis as it is; a start this close to the centre line would otherwise
        // divide by almost nothing.
        if (std::abs(uc) <= 1e-4 || wc == 0.0 || std::abs(wc) <= worldPerPixel)
            return 1.0;
        return wc / uc;
    };
    ResizeFactors f;
    f.fx = factor(u.x, w.x);
    f.fy = factor(u.y, w.y);
    if ((f.fx == 1.0 && f.fy == 1.0) || f.fx == 0.0 || f.fy == 0.0)
        return f;
    if (keepAspect && keepOneSize) {
        const Point2D d = pointer - start;
        if (std::abs(d.x) > std::abs(d.y))
            f.fy = 1.0;
        else if (std::abs(d.x) < std::abs(d.y))
            f.fx = 1.0;
    } else if (keepAspect) {
        // u can't be zero here, since both factors would then be 1 and have returned above. For u
        // = (3, 4) and w = (-5, 12), k is 13 / 5 = 2.6, giving fx = -2.6 and fy = 2.6.
        const double k = std::hypot(w.x, w.y) / std::hypot(u.x, u.y);
        f.fx = f.fx < 0.0 ? -k : k;
        f.fy = f.fy < 0.0 ? -k : k;
    }
    f.apply = true;
    return f;
}

QString exportFileName(const QString& operationName)
{
    QString name = operationName.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    // Starts true, so an empty name stays empty. ".." gives no name, while "../a" has already
    // become ".._a" and is kept.
    bool onlyDots = true;
    for (const QChar c : name)
        onlyDots = onlyDots && c == QLatin1Char('.');
    return onlyDots ? QString() : name;
}

} // namespace kelvora
