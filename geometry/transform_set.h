#pragma once
// How a loaded data file is placed: scale and mirror per axis, rotation about X, Y and Z
// (degrees) and a translation (mm). It sits with the mesh because geometries keep the record
// their vertices were moved with; the project file stores one per loaded file.

#include "foundation/math/point3d.h"

#include <type_traits>

namespace kelvora {

class ISettings;
class Matrix4x4;

struct TransformSet {
    Point3D scale{1.0, 1.0, 1.0};
    bool mirrorX = false;
    bool mirrorY = false;
    bool mirrorZ = false;
    Point3D rotation;    // degrees about X, Y and Z
    Point3D translation; // mm

    constexpr void reset() { *this = TransformSet(); }

    // Exact comparison of every double (NaN never equals) and of the mirror flags.
    constexpr bool equals(const TransformSet& o) const
    {
        return scale.x == o.scale.x && scale.y == o.scale.y && scale.z == o.scale.z && mirrorX == o.mirrorX
               && mirrorY == o.mirrorY && mirrorZ == o.mirrorZ && rotation.x == o.rotation.x
               && rotation.y == o.rotation.y && rotation.z == o.rotation.z && translation.x == o.translation.x
               && translation.y == o.translation.y && translation.z == o.translation.z;
    }
    constexpr bool notEquals(const TransformSet& o) const { return !equals(o); }
    constexpr bool isIdentity() const { return equals(TransformSet()); }

    constexpr void setScale(const Point3D& s) { scale = s; }
    constexpr void setMirror(bool x, bool y, bool z)
    {
        mirrorX = x;
        mirrorY = y;
        mirrorZ = z;
    }
    constexpr void setRotation(double xDeg, double yDeg, double zDeg) { rotation.set(xDeg, yDeg, zDeg); }
    constexpr void setTranslation(double x, double y, double z) { translation.set(x, y, z); }
    constexpr void setTranslationPoint(const Point3D& t) { translation = t; }

    constexpr double scaleX() const { return scale.x; }
    constexpr double scaleY() const { return scale.y; }
    constexpr double scaleZ() const { return scale.z; }
    constexpr double rotationX() const { return rotation.x; }
    constexpr double rotationY() const { return rotation.y; }
    constexpr double rotationZ() const { return rotation.z; }
    constexpr double translationX() const { return translation.x; }
    constexpr double translationY() const { return translation.y; }
    constexpr double translationZ() const { return translation.z; }
    constexpr Point3D translationPoint() const { return translation; }

    // Scale (mirrored axes negated), then rotation about X, Y and Z, then translation, in the
    // row-vector convention of Matrix4x4.
    Matrix4x4 toMatrix() const;

    // The keys live in the store's current group; the caller opens the section. Missing keys
    // keep the defaults, so an empty group reads as the identity record.
    void read(ISettings& settings);
    void write(ISettings& settings) const;
};

static_assert(std::is_trivially_copyable_v<TransformSet>);

} // namespace kelvora
