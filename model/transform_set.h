#pragma once
// How a loaded data file is placed when it is read: scale and mirror per axis, rotations
// about X, then Y, then Z (degrees), then a translation. The load jobs apply it, geometries
// keep it and the project file stores one per data file.

#include "foundation/math/point3d.h"

namespace kelvora {

class ISettings;
class Matrix4x4;

class TransformSet {
public:
    TransformSet() = default;

    void reset() { *this = TransformSet(); }

    // Exact comparison of every double (a NaN never equals) and the mirror flags.
    bool equals(const TransformSet& other) const;
    bool notEquals(const TransformSet& other) const { return !equals(other); }
    bool isIdentity() const { return equals(TransformSet()); }

    void setScale(double x, double y, double z) { m_scale = {x, y, z}; }
    void setMirror(bool x, bool y, bool z)
    {
        m_mirrorX = x;
        m_mirrorY = y;
        m_mirrorZ = z;
    }
    void setRotation(double x, double y, double z) { m_rotation = {x, y, z}; }
    void setTranslation(double x, double y, double z) { m_translation = {x, y, z}; }
    void setTranslationPoint(const Point3D& p) { m_translation = p; }

    Point3D scale() const { return m_scale; }
    double scaleX() const { return m_scale.x; }
    double scaleY() const { return m_scale.y; }
    double scaleZ() const { return m_scale.z; }
    bool mirrorX() const { return m_mirrorX; }
    bool mirrorY() const { return m_mirrorY; }
    bool mirrorZ() const { return m_mirrorZ; }
    Point3D rotation() const { return m_rotation; }
    double rotationX() const { return m_rotation.x; }
    double rotationY() const { return m_rotation.y; }
    double rotationZ() const { return m_rotation.z; }
    Point3D translationPoint() const { return m_translation; }
    double translationX() const { return m_translation.x; }
    double translationY() const { return m_translation.y; }
    double translationZ() const { return m_translation.z; }

    // Scale and mirror, rotation about X, Y, Z, then translation (points are row vectors).
    Matrix4x4 toMatrix() const;

    // The keys live in the store's current group; the caller opens the section.
    void read(ISettings& settings);
    void write(ISettings& settings) const;

private:
    Point3D m_scale{1.0, 1.0, 1.0};
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    bool m_mirrorZ = false;
    Point3D m_rotation;    // degrees
    Point3D m_translation; // mm
};

} // namespace kelvora
