#pragma once
// How one part places the project's shared 3D geometry: scale, mirror and rotation per axis,
// centring and inverse milling. It builds the geometry transform, the transformed boxes and
// radius, and serves the transformed facets of the geometry followed by the part's tabs. The
// support search that the tab builder needs works on the same placed geometry.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"

#include <cstddef>

namespace kelvora {

struct Facet;
class GeometryCollection;
class Part;

class PartGeometrySettings {
public:
    explicit PartGeometrySettings(Part& part);
    PartGeometrySettings(const PartGeometrySettings&) = delete;
    PartGeometrySettings& operator=(const PartGeometrySettings&) = delete;

    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double scaleZ() const { return m_scaleZ; }
    double signedScaleX() const { return m_mirrorX ? -m_scaleX : m_scaleX; }
    double signedScaleY() const { return m_mirrorY ? -m_scaleY : m_scaleY; }
    double signedScaleZ() const { return m_mirrorZ ? -m_scaleZ : m_scaleZ; }
    bool mirrorX() const { return m_mirrorX; }
    bool mirrorY() const { return m_mirrorY; }
    bool mirrorZ() const { return m_mirrorZ; }
    double rotationX() const { return m_rotationX; }
    double rotationY() const { return m_rotationY; }
    double rotationZ() const { return m_rotationZ; }
    bool inverseMilling() const { return m_inverseMilling; }
    bool centeringGeometry() const { return m_centeringGeometry; }
    bool isScaled() const { return m_scaleX != 1.0 || m_scaleY != 1.0 || m_scaleZ != 1.0; }
    bool isMirrored() const { return m_mirrorX || m_mirrorY || m_mirrorZ; }
    bool isRotated() const { return m_rotationX != 0.0 || m_rotationY != 0.0 || m_rotationZ != 0.0; }
    // The transform's determinant is negative: the placed facets are turned inside out.
    bool isReflected() const { return m_isReflected; }
    double geometryMaxRadius() const { return m_geometryMaxRadius; }
    const Box3D& geometryBox() const { return m_geometryBox; }
    const Box3D& geometryWithTabsBox() const { return m_geometryWithTabsBox; }
    // Geometry to part coordinates (row vectors: moved, scaled, then turned about X, Y, Z).
    const Matrix4x4& transform() const { return m_transform; }
    // The inverse transpose of transform: carries normals so they stay perpendicular to the
    // placed facets under any scale, mirror and rotation.
    const Matrix4x4& normalTransform() const { return m_normalTransform; }

    // Each setter acts only on a change (exact comparison) and reports it to the part. A
    // factor of 0 is stored as 1; negative factors act like a mirror.
    void setScale(double x, double y, double z);
    void setMirror(bool x, bool y, bool z);
    void setRotation(double x, double y, double z);
    void setInverseMilling(bool on);
    void setCenteringGeometry(bool on);
    void notifyPart(bool invalidateBoxes);

    void updateTransform();
    // Returns the tabs' largest distance from the X axis.
    double updateBoxes();
    // Everything but geometryLowestZ.
    void copyFrom(const PartGeometrySettings& other);

    std::size_t facetCount() const;
    std::size_t geometryFacetCount() const;
    std::size_t tabFacetCount() const;
    // Geometry facets first (placed by the transform), then the tabs (already placed).
    void facet(std::size_t index, Facet& out, bool withNormal) const;
    void facetNormal(std::size_t index, Facet& out) const;

    // The placed vertices furthest out in X and Y (the first on ties), only those inside
    // within when it is given; an output with nothing found keeps its start value.
    void extremePoints(Point3D* minXPoint, Point3D* maxXPoint, Point3D* minYPoint, Point3D* maxYPoint,
                       const Box3D* within) const;
    // The point on the placed geometry's outline (seen from above) that a tab aimed at target
    // should touch, with the unit XY direction from it to target.
    bool findSupport(const Point2D& target, Point3D& support, Point2D* direction, const Box3D* within) const;

private:
    const GeometryCollection* geometries() const;
    const GeometryCollection& tabs() const;

    Part& m_part;
    Box3D m_geometryWithTabsBox = Box3D::emptyBox();
    Box3D m_geometryBox = Box3D::emptyBox();
    double m_maxRadiusWithTabs = 0.0;
    double m_geometryMaxRadius = 0.0;
    double m_geometryLowestZ = 0.0;
    Matrix4x4 m_transform;
    Matrix4x4 m_normalTransform;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_scaleZ = 1.0;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    bool m_mirrorZ = false;
    double m_rotationX = 0.0;
    double m_rotationY = 0.0;
    double m_rotationZ = 0.0;
    bool m_inverseMilling = false;
    bool m_centeringGeometry = false;
    bool m_isReflected = false;
};

} // namespace kelvora
