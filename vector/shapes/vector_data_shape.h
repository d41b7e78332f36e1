#pragma once
// What a vector file reader makes of one file element before curves exist: the exact geometry
// with its layer, extrusion direction and placement. Each shape flattens itself into a polyline;
// the shape list turns those into the curves of the vector data.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point3d.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class Polyline;

// Told how far a long conversion has come; answers false when the user stopped the load.
class ShapeProgress {
public:
    virtual ~ShapeProgress() = default;
    // fraction: of the shape's own points, 0 to 1.
    virtual bool reached(double fraction) = 0;
};

class VectorDataShape {
public:
    VectorDataShape() = default;
    VectorDataShape& operator=(const VectorDataShape&) = delete;
    virtual ~VectorDataShape() = default;

    // Same class, geometry, name, placement and normal; tolerances and orientation start at
    // their defaults.
    virtual std::unique_ptr<VectorDataShape> clone() const = 0;
    // Empties the name (subclasses also empty their geometry where they say so).
    virtual void clear() { m_name.clear(); }
    // Replaces the points of polyline by the approximation and leaves it open; closed shapes
    // repeat their first point at the end. A shape with a coordinate, placement or normal that
    // is not a finite number yields no point.
    void toPolyline(Polyline& polyline);
    // The same, telling progress how far a long shape has come; throws ProcessException (1)
    // when it answers that the load was stopped.
    void toPolyline(Polyline& polyline, ShapeProgress& progress);
    // The points toPolyline writes, in order.
    std::vector<Point3D> approximation();
    // The same, telling progress as toPolyline does. Touches only this shape, so that shapes
    // are flattened on several threads at once.
    std::vector<Point3D> approximation(ShapeProgress& progress);
    // Replaces the points of polyline by points, as toPolyline does with the approximation.
    static void writePoints(Polyline& polyline, const std::vector<Point3D>& points);
    // Rebuilds the orientation from the normal (DXF arbitrary-axis rule).
    virtual void updateOrientation();

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const Matrix4x4& placement() const { return m_placement; }
    bool hasPlacement() const { return m_hasPlacement; }
    void setPlacement(const Matrix4x4& m);
    // placement = placement x m: the shape's own placement acts first, then m.
    void multiplyPlacement(const Matrix4x4& m);
    const Point3D& normal() const { return m_normal; }
    void setNormal(const Point3D& n) { m_normal = n; }
    // The normal differs from (0, 0, 1) by more than 1e-6 in some coordinate.
    bool isTilted() const { return m_normal != Point3D(0.0, 0.0, 1.0); }
    const Matrix4x4& orientation() const { return m_orientation; }
    // Name, placement with its flag, and normal.
    void assignBase(const VectorDataShape& other);

    double toleranceScale() const { return m_toleranceScale; }
    double equalityTolerance() const { return m_equalityTolerance; }
    double boxTolerance() const { return m_boxTolerance; }
    double chordTolerance() const { return m_chordTolerance; }
    void setChordTolerance(double t) { m_chordTolerance = t; }
    // The most points the flattening should make (0: as many as the tolerance asks). Arcs and
    // splines flatten to no more; callers thin the other shapes' points.
    int pointCap() const { return m_pointCap; }
    void setPointCap(int cap) { m_pointCap = cap; }

protected:
    VectorDataShape(const VectorDataShape& other) { assignBase(other); }

    // The shape's points in its own frame (before orientation and placement).
    virtual void appendOwnPoints(std::vector<Point3D>& points) = 0;
    // Whether the frame rotates the points by the orientation; the ellipse places itself.
    virtual bool usesFrameOrientation() const { return true; }
    // Whether every value the shape holds is a finite number.
    virtual bool hasFiniteGeometry() const = 0;
    // For shapes whose points may number a million: every few thousand points, how far the
    // conversion is (done of total); throws ProcessException (1) when the load was stopped.
    void reportPoints(std::size_t done, std::size_t total) const;

    Matrix4x4 m_orientation;

private:
    double computeToleranceScale() const;

    ShapeProgress* m_progress = nullptr; // during toPolyline with progress only
    std::string m_name;
    Matrix4x4 m_placement;
    bool m_hasPlacement = false;
    double m_toleranceScale = 1.0;
    double m_equalityTolerance = 0.001;
    double m_boxTolerance = 0.0001;
    double m_chordTolerance = 0.001;
    int m_pointCap = 0;
    Point3D m_normal{0.0, 0.0, 1.0};
};

// The rotation whose rows are the unit axes: x goes to xAxis, z to zAxis, y to zAxis x xAxis.
Matrix4x4 rotationFromAxisPair(const Point3D& xAxis, const Point3D& zAxis);

// Every coordinate of p is a finite number.
inline bool isFinitePoint(const Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Curves are flattened no finer than this fraction of their size: one part in ten million of a
// curve is finer than any machine positions over that distance, and a circle kilometres across
// would otherwise become hundreds of thousands of points from a few bytes of its file. Below
// 10 m at the default chord tolerance of 0.001 mm it changes nothing.
constexpr double kFinestRelativeTolerance = 1e-7;

// The chord tolerance tol (in the curve's own units), widened to what a machine resolves on a
// curve of the given size; a size that is no finite number leaves tol as it is.
inline double resolvableTolerance(double tol, double size)
{
    const double finest = size * kFinestRelativeTolerance;
    return finest > tol && std::isfinite(finest) ? finest : tol;
}

// Brings start and end of an arc or elliptical arc into the ranges the flattening expects:
// counter-clockwise arcs get end >= start, starts lie in [0, 2 pi), sweeps over a full turn
// become the full turn. Radians.
void normalizeArcAngles(double& start, double& end, bool counterClockwise);

} // namespace kelvora
