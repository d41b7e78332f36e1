#pragma once
// Unit tab shapes: the solids that geometry tabs are made of, read from the support-tab STL
// files and moved into the unit cube (centred on the origin, -0.5 to 0.5 on every axis).

#include "geometry/io/cad_load_result.h"

#include <string>

namespace kelvora {

class GeometryBuilder;

// Reads the shape file into target, always in millimetres whatever the user's unit, and scales
// it into the unit cube. An axis of zero extent is only centred (it cannot be stretched to 1).
// Returns the geometry load result (UnreadablePartialKept when the partial data kept is scaled
// too).
LoadResult loadTabShapeFile(const std::string& fileName, GeometryBuilder& target);

} // namespace kelvora

namespace kelvora {

class Geometry;
class Matrix4x4;
struct Point3D;

// Placement matrices of tab solids (row vectors: the first step acts first; angles in
// degrees). The unit shape is scaled by (b, c, a), turned by rotation, moved to centre.
Matrix4x4 tabPlacementMatrix(double a, double b, double c, const Matrix4x4& rotation, const Point3D& centre);
// A regular tab: the shape's x becomes the width, y the height and z the length, laid
// horizontal by 90 degrees about X and turned about the vertical by the orientation.
Matrix4x4 regularTabMatrix(double length, double width, double height, double zOrientationDegrees,
                           const Point3D& centre);
// A special tab: scaled, then turned about X, Y and Z (each skipped when 0), then moved.
Matrix4x4 specialTabMatrix(double xSize, double ySize, double zSize, double xOrientationDegrees,
                           double yOrientationDegrees, double zOrientationDegrees, const Point3D& centre);
// The rotation that turns the shape's +Z onto the horizontal direction dir: about X by the
// angle between +Z and dir, then about Z onto dir.
Matrix4x4 directionRotation(const Point3D& dir);
// The tab's matrix without translation and with its turn about Z undone, applied to (1, 1, 1).
Point3D tabScale(const Geometry& tab);

} // namespace kelvora
