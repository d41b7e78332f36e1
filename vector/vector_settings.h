#pragma once
// How one part places the project's vector data in its machine space: scale and mirror per
// axis, a rotation about Z and a pan, the matrix made of them, the placed bounds, and flat
// copies of prewrapped rotary curves. The part reaches it through IVectorPlacementHost, which
// the project model implements.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"
#include "vector/curve_list.h"

#include <map>
#include <vector>

namespace kelvora {

class Polyline;
class VectorDataCollection;

// What the placement needs of its part and project.
class IVectorPlacementHost {
public:
    virtual ~IVectorPlacementHost() = default;
    virtual VectorDataCollection& vectorDataCollection() = 0;
    // The project uses the z values of vector data.
    virtual bool useVectorDataZValues() const = 0;
    virtual bool usesRotationAxis() const = 0;
    // The project uses z values and its vector data are drawn wrapped around the cylinder.
    virtual bool usesPrewrappedVectorData() const = 0;
    // Top of the part's material block.
    virtual double materialTop() const = 0;
    // The placement changed: mark the part modified, notify its change (kind 3) and mark its
    // bounding boxes out of date.
    virtual void vectorPlacementChanged() = 0;
    // Every vector operation of the part refreshes its derived areas and radial extent.
    virtual void refreshVectorOperations() = 0;
    // The radial extents the part's vector operations last reported.
    virtual std::vector<double> vectorOperationRadialExtents() const = 0;
};

class VectorSettings {
public:
    explicit VectorSettings(IVectorPlacementHost& host);
    VectorSettings(const VectorSettings&) = delete;
    VectorSettings& operator=(const VectorSettings&) = delete;
    ~VectorSettings();

    // The nine values, the matrix, its valid flag and the placed bounds; the inverse and the
    // unwrapped curves are rebuilt by the part's next update.
    void copyFrom(const VectorSettings& other);
    // The nine values: doubles within 1e-6, mirrors exactly.
    bool operator==(const VectorSettings& other) const;
    bool operator!=(const VectorSettings& other) const { return !(*this == other); }

    double getScaleX() const { return m_scaleX; }
    double getScaleY() const { return m_scaleY; }
    double getScaleZ() const { return m_scaleZ; }
    bool getMirrorX() const { return m_mirrorX; }
    bool getMirrorY() const { return m_mirrorY; }
    bool getMirrorZ() const { return m_mirrorZ; }
    double getRotationZ() const { return m_rotationZ; }
    double getPanX() const { return m_panX; }
    double getPanY() const { return m_panY; }
    double maxScaleXY() const { return m_scaleX > m_scaleY ? m_scaleX : m_scaleY; }
    // The scale, negated when the axis is mirrored.
    double signedScaleX() const { return m_mirrorX ? -m_scaleX : m_scaleX; }
    double signedScaleY() const { return m_mirrorY ? -m_scaleY : m_scaleY; }
    double signedScaleZ() const { return m_mirrorZ ? -m_scaleZ : m_scaleZ; }

    // Each setter notifies the host only when a value changed (exact comparison). Without z
    // values in the project the z scale is 1 and the z mirror off.
    void setScale(double x, double y, double z);
    void setScaleXY(double x, double y) { setScale(x, y, 1.0); }
    void setMirror(bool x, bool y, bool z);
    // Degrees, brought into [0, 360); within 1e-6 of 0 becomes 0.
    void setRotationZ(double degrees);
    void setPan(double x, double y);

    bool hasMirror() const { return m_mirrorX || m_mirrorY || m_mirrorZ; }
    bool hasRotation() const { return m_rotationZ != 0.0; }
    bool hasScale() const { return m_scaleX != 1.0 || m_scaleY != 1.0 || m_scaleZ != 1.0; }
    bool hasPan() const { return m_panX != 0.0 || m_panY != 0.0; }
    // The placement reverses the turning sense of curves in x-y.
    bool flipsOrientation() const;

    // Scale (mirror as negative scale), rotate about Z, then pan; points are row vectors.
    void updateMatrix();
    bool isMatrixValid() const { return m_matrixValid; }
    const Matrix4x4& matrix() const { return m_matrix; }
    const Matrix4x4& inverseMatrix() const { return m_inverseMatrix; }
    void updateBounds();
    Box3D placedBoundsFor(const Matrix4x4& m) const;
    const Box3D& getBoundingBox() const { return m_placedBounds; }
    void placePoint(Point3D& p) const;

    double radialExtent() const;
    // The radius on which the placed y extent makes one full turn.
    double radiusFromWidth() const;
    double outerRadius() const;

    // Flat copies of the collection's curves for prewrapped rotary data (else only clears).
    void unwrapCurves();
    // The flat copy of a curve of the collection as it was at the last unwrapCurves; null for
    // an unknown curve.
    Polyline* unwrappedCurve(const Polyline* source) const;
    // Replaces every curve of the (borrowing) list by its flat copy.
    void mapToUnwrapped(CurveList& list) const;
    const CurveList& unwrappedCurves() const { return m_unwrappedCurves; }
    double maxRadius() const { return m_maxRadius; }

    // y = the angle about X from +Z towards +Y (radians), z = the radius; returns the radius.
    static double toCylinderCoordinates(Point3D& p);

private:
    void invalidate();

    IVectorPlacementHost& m_host;
    Matrix4x4 m_matrix;
    Matrix4x4 m_inverseMatrix;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_scaleZ = 1.0;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    bool m_mirrorZ = false;
    double m_rotationZ = 0.0;
    double m_panX = 0.0;
    double m_panY = 0.0;
    bool m_matrixValid = true;
    Box3D m_placedBounds = Box3D::emptyBox();
    CurveList m_unwrappedCurves;
    std::map<const Polyline*, int> m_unwrappedIndex;
    double m_maxRadius = 0.0;
};

} // namespace kelvora
