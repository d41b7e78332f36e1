/*
 * Turns a stored placement into a matrix, compares placements, and moves them to and from a
 * settings store. Reading and writing share the same key names, and a missing key reads as the
 * identity value. Comparison works on the stored fields, not on the matrix they produce.
 */
#include "model/transform_set.h"

#include "foundation/math/angles.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/settings/isettings.h"

namespace kelvora {

namespace {
bool sameExactly(const Point3D& a, const Point3D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

bool TransformSet::equals(const TransformSet& other) const
{
    // Scale 1 with a mirror and scale -1 without one differ here, although both give the same
    // matrix.
    return sameExactly(m_scale, other.m_scale) && sameExactly(m_rotation, other.m_rotation)
        && sameExactly(m_translation, other.m_translation) && m_mirrorX == other.m_mirrorX
        && m_mirrorY == other.m_mirrorY && m_mirrorZ == other.m_mirrorZ;
}

Matrix4x4 TransformSet::toMatrix() const
{
    Matrix4x4 m;
    // A mirror is a negated factor: scale 2 with mirror becomes -2.
    m.scale(m_mirrorX ? -m_scale.x : m_scale.x, m_mirrorY ? -m_scale.y : m_scale.y,
            m_mirrorZ ? -m_scale.z : m_scale.z);
    m.rotateX(m_rotation.x * DEG_TO_RAD);
    m.rotateY(m_rotation.y * DEG_TO_RAD);
    m.rotateZ(m_rotation.z * DEG_TO_RAD);
    // The translation comes last so that it is neither scaled nor rotated; moving it up would
    // shift the placed points.
    m.translate(m_translation.x, m_translation.y, m_translation.z);
    return m;
}

void TransformSet::read(ISettings& settings)
{
    // The scale falls back to 1, not 0, so an empty group reads as the identity instead of
    // flattening the data.
    m_scale = {settings.getDouble("ScaleX", 1.0), settings.getDouble("ScaleY", 1.0),
               settings.getDouble("ScaleZ", 1.0)};
    m_rotation = {settings.getDouble("RotationX", 0.0), settings.getDouble("RotationY", 0.0),
                  settings.getDouble("RotationZ", 0.0)};
    m_translation = {settings.getDouble("TranslationX", 0.0), settings.getDouble("TranslationY", 0.0),
                     settings.getDouble("TranslationZ", 0.0)};
    m_mirrorX = settings.getBool("MirrorX", false);
    m_mirrorY = settings.getBool("MirrorY", false);
    m_mirrorZ = settings.getBool("MirrorZ", false);
}

void TransformSet::write(ISettings& settings) const
{
    // A key renamed here must be renamed in read() too, or the value silently comes back as its
    // default.
    settings.setDoubleCompact("ScaleX", m_scale.x);
    settings.setDoubleCompact("ScaleY", m_scale.y);
    settings.setDoubleCompact("ScaleZ", m_scale.z);
    settings.setDouble("RotationX", m_rotation.x);
    settings.setDouble("RotationY", m_rotation.y);
    settings.setDouble("RotationZ", m_rotation.z);
    settings.setDouble("TranslationX", m_translation.x);
    settings.setDouble("TranslationY", m_translation.y);
    settings.setDouble("TranslationZ", m_translation.z);
    settings.setBool("MirrorX", m_mirrorX);
    settings.setBool("MirrorY", m_mirrorY);
    settings.setBool("MirrorZ", m_mirrorZ);
}

} // namespace kelvora
