/*
 * Turns a placement record into one matrix and moves it to and from a settings group. The record
 * keeps mirroring apart from scale, and the two meet only in toMatrix, so both survive a save and
 * load as they were entered.
 */
#include "geometry/transform_set.h"

#include "foundation/math/matrix4x4.h"
#include "foundation/settings/isettings.h"

namespace kelvora {

Matrix4x4 TransformSet::toMatrix() const
{
    Matrix4x4 m;
    // Scale 2 with the mirror flag set gives -2, so x = 3 lands at -6. Being the first step, the
    // mirroring acts on the file's own axes, before any rotation.
    m.scale(mirrorX ? -scale.x : scale.x, mirrorY ? -scale.y : scale.y, mirrorZ ? -scale.z : scale.z);
    m.rotateX(rotation.x * DEG_TO_RAD);
    m.rotateY(rotation.y * DEG_TO_RAD);
    m.rotateZ(rotation.z * DEG_TO_RAD);
    m.translate(translation.x, translation.y, translation.z);
    return m;
}

// Overwrites every field, so nothing of the earlier record remains where a key is missing.
void TransformSet::read(ISettings& settings)
{
    scale.x = settings.getDouble("ScaleX", 1.0);
    scale.y = settings.getDouble("ScaleY", 1.0);
    scale.z = settings.getDouble("ScaleZ", 1.0);
    rotation.x = settings.getDouble("RotationX", 0.0);
    rotation.y = settings.getDouble("RotationY", 0.0);
    rotation.z = settings.getDouble("RotationZ", 0.0);
    translation.x = settings.getDouble("TranslationX", 0.0);
    translation.y = settings.getDouble("TranslationY", 0.0);
    translation.z = settings.getDouble("TranslationZ", 0.0);
    mirrorX = settings.getBool("MirrorX", false);
    mirrorY = settings.getBool("MirrorY", false);
    mirrorZ = settings.getBool("MirrorZ", false);
}

// Writes all fields, defaults included, so a value left in the group by an earlier save cannot
// come back. The key names must match those in read.
void TransformSet::write(ISettings& settings) const
{
    settings.setDoubleCompact("ScaleX", scale.x);
    settings.setDoubleCompact("ScaleY", scale.y);
    settings.setDoubleCompact("ScaleZ", scale.z);
    settings.setDouble("RotationX", rotation.x);
    settings.setDouble("RotationY", rotation.y);
    settings.setDouble("RotationZ", rotation.z);
    settings.setDouble("TranslationX", translation.x);
    settings.setDouble("TranslationY", translation.y);
    settings.setDouble("TranslationZ", translation.z);
    settings.setBool("MirrorX", mirrorX);
    settings.setBool("MirrorY", mirrorY);
    settings.setBool("MirrorZ", mirrorZ);
}

} // namespace kelvora
