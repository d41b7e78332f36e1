/*
 * Converts plane coordinates of a standard view to viewport pixels and back, and measures an angle
 * about the X axis. computeEditScreenMapping does the camera arithmetic once and leaves a signed
 * scale and an origin per screen axis; the conversions are linear in those. planeAxes tells which
 * world axes lie across and up the screen, so that boxes and points use the same formulas in each
 * standard view.
 */
#include "views/edit/edit_screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// The plane axes of a standard viewpoint: indices into (x, y, z) for u and v.
struct PlaneAxes {
    int u;
    int v;
    bool mirrored; // bottom, back and left: u runs from right to left
};

// Call only for a standard viewpoint: a number outside 0 to 5 would come back as the left view.
PlaneAxes planeAxes(int viewpoint)
{
    switch (viewpoint) {
    case 0: return {0, 1, false};
    case 1: return {0, 2, false};
    case 2: return {1, 2, false};
    case 3: return {0, 1, true};
    case 4: return {0, 2, true};
    default: return {1, 2, true}; // 5, left
    }
}

double coordinate(const Point3D& p, int axis)
{
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

double& minOf(Box3D& b, int axis)
{
    return axis == 0 ? b.minX : (axis == 1 ? b.minY : b.minZ);
}

double& maxOf(Box3D& b, int axis)
{
    return axis == 0 ? b.maxX : (axis == 1 ? b.maxY : b.maxZ);
}

double minOf(const Box3D& b, int axis)
{
    return axis == 0 ? b.minX : (axis == 1 ? b.minY : b.minZ);
}

double maxOf(const Box3D& b, int axis)
{
    return axis == 0 ? b.maxX : (axis == 1 ? b.maxY : b.maxZ);
}

} // namespace

// pixelsPerUnit must not be zero, as it is a divisor here and in pixelToPlaneX. Only the size of
// viewport enters the origin, not its position.
EditScreenMapping computeEditScreenMapping(int viewpoint, double pixelsPerUnit, const Point3D& centre,
                                           const QRect& viewport, double panX, double panY)
{
    EditScreenMapping m;
    m.viewpoint = (viewpoint >= 0 && viewpoint <= 5) ? viewpoint : -1;
    m.pixelsPerUnit = pixelsPerUnit;
    m.unitsPerPixel = 1.0 / pixelsPerUnit;

    double uo = 0.0;
    double vo = 0.0;
    double sx = 1.0;
    double sy = 1.0;
    if (m.isStandardView()) {
        const PlaneAxes axes = planeAxes(viewpoint);
        // The data's centre lands in the middle of the view; mirrored views count u the other way.
        uo = axes.mirrored ? coordinate(centre, axes.u) : -coordinate(centre, axes.u);
        vo = coordinate(centre, axes.v);
        sx = axes.mirrored ? -1.0 : 1.0;
        // Pixel rows grow downwards, the plane's v upwards.
        sy = -1.0;
    }
    m.scaleX = sx * pixelsPerUnit;
    m.scaleY = sy * pixelsPerUnit;

    // Integer halves: the middle pixel of an even-sized viewport is the one left of (above) centre.
    const int halfWidth = (viewport.right() - viewport.left() + 1) / 2;
    const int halfHeight = (viewport.bottom() - viewport.top() + 1) / 2;
    // Example: 800 pixels wide, 2 pixels per unit, centre u = 10, no pan. originX is 400 - 1 - 20
    // = 379, and u = 10 lands on 20 + 379 = 399. Mirrored, the origin is 419 and -20 + 419 is 399
    // again.
    m.originX = panX + halfWidth - 1 + pixelsPerUnit * uo;
    m.originY = halfHeight - panY - 1 + pixelsPerUnit * vo;
    m.viewSize =
        (std::min(viewport.bottom() - viewport.top(), viewport.right() - viewport.left()) + 1) * m.unitsPerPixel;
    return m;
}

int EditScreenMapping::planeToPixelX(double u) const
{
    // floor(x + 0.5) rounds the same way on both sides of zero; a bare cast would put everything
    // between -1 and 1 into pixel 0.
    return static_cast<int>(std::floor(u * scaleX + originX + 0.5));
}

int EditScreenMapping::planeToPixelY(double v) const
{
    return static_cast<int>(std::floor(v * scaleY + originY + 0.5));
}

void EditScreenMapping::pixelToWorld(int px, int py, Point3D& world) const
{
    if (!isStandardView())
        return;
    const PlaneAxes axes = planeAxes(viewpoint);
    const double u = pixelToPlaneX(px);
    const double v = pixelToPlaneY(py);
    (axes.u == 0 ? world.x : world.y) = u;
    (axes.v == 1 ? world.y : world.z) = v;
}

QRect EditScreenMapping::boxToScreenRect(const Box3D& box) const
{
    if (!isStandardView()) {
        const int x = planeToPixelX(0.0);
        const int y = planeToPixelY(0.0);
        return QRect(QPoint(x, y), QPoint(x, y));
    }
    const PlaneAxes axes = planeAxes(viewpoint);
    // A mirrored view has the larger u at its left, so left and right stay in order on the screen.
    const double leftU = axes.mirrored ? maxOf(box, axes.u) : minOf(box, axes.u);
    const double rightU = axes.mirrored ? minOf(box, axes.u) : maxOf(box, axes.u);
    return QRect(QPoint(planeToPixelX(leftU), planeToPixelY(maxOf(box, axes.v))),
                 QPoint(planeToPixelX(rightU), planeToPixelY(minOf(box, axes.v))));
}

void EditScreenMapping::applyScreenRectToBox(const QRect& rect, bool useLeft, bool useTop, bool useRight,
                                             bool useBottom, Box3D& box, QRect& lastRect) const
{
    const int left = useLeft ? rect.left() : lastRect.left();
    const int top = useTop ? rect.top() : lastRect.top();
    const int right = useRight ? rect.right() : lastRect.right();
    const int bottom = useBottom ? rect.bottom() : lastRect.bottom();

    if (isStandardView()) {
        const PlaneAxes axes = planeAxes(viewpoint);
        double& leftBound = axes.mirrored ? maxOf(box, axes.u) : minOf(box, axes.u);
        double& rightBound = axes.mirrored ? minOf(box, axes.u) : maxOf(box, axes.u);
        // Only flagged bounds are converted, since a pixel cannot hold the exact value: at 2
        // pixels per unit from origin 0, 10.1 shows at pixel 20, which reads back as 10.0.
        if (useLeft)
            leftBound = pixelToPlaneX(left);
        if (useRight)
            rightBound = pixelToPlaneX(right);
        if (useTop)
            maxOf(box, axes.v) = pixelToPlaneY(top);
        if (useBottom)
            minOf(box, axes.v) = pixelToPlaneY(bottom);
    }
    lastRect = QRect(QPoint(left, top), QPoint(right, bottom));
}

double angleAboutXAxis(double y, double z)
{
    double direction = 0.0;
    if (z == 0.0)
        direction = y < 0.0 ? 180.0 : 0.0;
    else
        direction = std::atan2(z, y) * 180.0 / M_PI;
    // atan2 counts from +Y towards +Z; taking it from 90 counts from +Z towards +Y. For y = -1, z
    // = 0 this is 90 - 180 = -90; fmod keeps the sign, so 360 is added: 270.
    double angle = std::fmod(90.0 - direction, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    return angle;
}

} // namespace kelvora
