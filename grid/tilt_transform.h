#pragma once
// The tilted-tool frame of a 3D operation: the tool is tilted in the XZ plane by the
// operation's tilt angle, and grids, toolpaths and drawings map points, facets, boxes and Z
// values into that frame through this record. Each 3D operation's calculation state holds one.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point3d.h"

namespace kelvora {

class DoubleArray2D;
struct Box3D;
struct Facet;

// What the transform reads of its operation, part and machine (model units).
struct ToolTiltSettings {
    double blockMinX = 0.0;            // the part's material block
    double translationDist2Part = 0.0; // the part's TranslationDist2Part
    double fifthToFourthAxis = 0.0;    // Dist5thTo4thAxis of a manual fifth axis, else 0
    double areaMinX = 0.0;             // the operation area
    double areaTopZ = 0.0;
    double gridDistanceX = 1.0;        // the operation's grid distance X, flag clear
    double gridDistanceXFlagged = 1.0; // and with the flag set
    const DoubleArray2D* cutterGrid = nullptr;
};

class ToolTiltTransform {
public:
    ToolTiltTransform() { reset(); }
    explicit ToolTiltTransform(const ToolTiltSettings* settings) : m_settings(settings) { reset(); }

    void setSettings(const ToolTiltSettings* settings) { m_settings = settings; }
    // The untilted state: angle 0, tan 0, sec 1, pivots 0, identity matrices.
    void reset();
    // Degrees, rounded to two decimals; true when any value changed.
    bool setAngle(double degrees);
    bool update();
    // Every value except the settings.
    void assign(const ToolTiltTransform& other);
    // Doubles exactly, matrices within 1e-4 per entry.
    bool equals(const ToolTiltTransform& other) const;
    bool differs(const ToolTiltTransform& other) const { return !equals(other); }

    double angle() const { return m_angle; }
    double tanAngle() const { return m_tanAngle; }
    double secAngle() const { return m_secAngle; }
    double sinAngle() const;
    double cosAngle() const;
    double pivotX() const { return m_pivotX; }
    double pivotZ() const { return m_pivotZ; }
    const Matrix4x4& toTilted() const { return m_toTilted; }
    const Matrix4x4& fromTilted() const { return m_fromTilted; }

    // About (pivotX + dx, 0, pivotZ + dz).
    void rotatePoint(Point3D& point, double dx = 0.0, double dz = 0.0) const;
    void rotatePointBack(Point3D& point, double dx = 0.0, double dz = 0.0) const;
    void rotateXZ(double& x, double& z, double dx = 0.0, double dz = 0.0) const;
    void rotateXZBack(double& x, double& z, double dx = 0.0, double dz = 0.0) const;
    void rotateFacet(Facet& facet) const;
    void rotateFacetNormal(Facet& facet) const;
    void rotateBoxXZ(Box3D& box) const;
    // Z in the tilted frame of the point (x, z).
    double tiltedZ(double x, double z) const { return (x - m_pivotXr) * m_tanAngle + m_pivotZr + z * m_secAngle; }
    void parameters(double& angle, double& pivotXr, double& pivotZr) const;
    double areaStartShift() const;
    // How far the cutter's flank rises above its centre along the tilted feed direction.
    double cutterRise(bool flag) const;
    // The most the cutter's flank stands above its tip over a plane rising along X at the tilt
    // angle, anywhere over its footprint: each cell counts out to its far edge, over which its
    // height (the profile at the cell's nearest point, no higher) holds at least.
    double cutterReachRise() const;

private:
    void rotateAbout(Point3D& p, const Matrix4x4& m, double px, double pz) const;

    const ToolTiltSettings* m_settings = nullptr;
    double m_angle = 0.0;
    double m_tanAngle = 0.0;
    double m_secAngle = 1.0;
    double m_pivotXr = 0.0;
    double m_pivotZr = 0.0;
    double m_pivotX = 0.0;
    double m_pivotZ = 0.0;
    Matrix4x4 m_toTilted;
    Matrix4x4 m_fromTilted;
};

} // namespace kelvora
