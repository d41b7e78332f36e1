#pragma once
// The pixel <-> part mapping of a set-graphically view shown from one of the six standard
// viewpoints, as plain values: the edit controllers refresh it from their scene and convert the
// mouse, handles and boxes through it. Also the angle about the rotation axis of a world point.

#include "foundation/math/box3d.h"
#include "foundation/math/point3d.h"

#include <QRect>

namespace kelvora {

// Viewpoint numbers of the scene: 0 top, 1 front, 2 right, 3 bottom, 4 back, 5 left.
struct EditScreenMapping {
    int viewpoint = -1;         // -1 (or any number above 5): no standard viewpoint
    double pixelsPerUnit = 1.0; // device pixels per millimetre
    double unitsPerPixel = 1.0;
    double originX = 0.0; // pixel of plane coordinate 0
    double originY = 0.0;
    double scaleX = 1.0; // pixels per millimetre along the screen axes, with sign
    double scaleY = 1.0;
    double viewSize = 0.0; // the viewport's smaller side, in millimetres

    bool isStandardView() const { return viewpoint >= 0 && viewpoint <= 5; }

    double pixelToPlaneX(int px) const { return (px - originX) / scaleX; }
    double pixelToPlaneY(int py) const { return (py - originY) / scaleY; }
    int planeToPixelX(double u) const;
    int planeToPixelY(double v) const;
    double pixelsToUnits(int pixels) const { return pixels * unitsPerPixel; }

    // Writes the two plane coordinates of the viewpoint (top/bottom x, y; front/back x, z;
    // right/left y, z) and leaves the depth coordinate as it is; without a standard viewpoint
    // nothing is written.
    void pixelToWorld(int px, int py, Point3D& world) const;

    QRect boxToScreenRect(const Box3D& box) const;
    // The inverse of boxToScreenRect for the edges a tool moved: an edge whose flag is off comes
    // from lastRect. Writes only the flagged box bounds, and stores the edges used in lastRect.
    void applyScreenRectToBox(const QRect& rect, bool useLeft, bool useTop, bool useRight, bool useBottom, Box3D& box,
                              QRect& lastRect) const;
};

// viewport: the scene's viewport in device pixels; centre: the centre of the part's shown data;
// pan: the scene's pan in pixels.
EditScreenMapping computeEditScreenMapping(int viewpoint, double pixelsPerUnit, const Point3D& centre,
                                           const QRect& viewport, double panX, double panY);

// The angle about the X axis of the point (y, z) in degrees in [0, 360): 0 along +Z, 90 along +Y.
double angleAboutXAxis(double y, double z);

} // namespace kelvora
