#pragma once
// Plain geometry of the freeform area's point and polygon tools: inserting and deleting points,
// turning and scaling a polygon about its bounds' centre, snapping a drawn edge's direction, and
// the file name an export proposes. No view or dialog: the tools convert the mouse first.

#include "foundation/math/point2d.h"
#include "vector/polyline.h"

#include <QString>

#include <vector>

namespace kelvora {

struct Rect2D;

// A point of one of the area's polygons, by index; -1 when none.
struct PolygonVertex {
    int polygon = -1;
    int point = -1;
    bool isValid() const { return polygon >= 0 && point >= 0; }
};

// Inserts (x, y) into the edge nearest to it among all closed polygons (the first of equally
// near ones); returns where the new point went, or an invalid vertex when there is no edge.
PolygonVertex insertPointNearestEdge(std::vector<Polyline>& polygons, double x, double y);

// Removes every point inside rect (edges included within 1e-6); a polygon left with fewer than
// three points is removed as a whole. Returns the number of points removed.
int deletePointsInRect(std::vector<Polyline>& polygons, const Rect2D& rect);

// Turns the polygon by angle (radians, counter-clockwise) about the centre of its bounds.
void rotateAboutBoundsCentre(Polyline& polygon, double angle);

// The point at the same distance from anchor as p, in p's direction rounded to a multiple of
// stepDegrees.
Point2D snapDirection(const Point2D& anchor, const Point2D& p, double stepDegrees);

// The scale factors that take a polygon point from start to pointer about centre, or none.
struct ResizeFactors {
    bool apply = false;
    double fx = 1.0;
    double fy = 1.0;
};
// worldPerPixel: a pointer within one pixel of the centre line leaves that axis alone.
// keepAspect (Shift): both axes take the ratio of the distances from the centre, with their
// signs; keepOneSize (Shift and Ctrl): only the axis along which the pointer moved more changes.
ResizeFactors resizeFactors(const Point2D& centre, const Point2D& start, const Point2D& pointer, double worldPerPixel,
                            bool keepAspect, bool keepOneSize);

// The operation's name as a proposed file name: path separators and characters that file names
// may not hold become '_'; a name of nothing but dots proposes no name.
QString exportFileName(const QString& operationName);

} // namespace kelvora
