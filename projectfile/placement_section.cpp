#include "projectfile/placement_section.h"

#include "foundation/settings/isettings.h"
#include "model/part.h"
#include "model/part_geometry_settings.h"
#include "projectfile/section_read_state.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <limits>

namespace kelvora {

namespace {

constexpr int kAbsent = std::numeric_limits<int>::max();

// The methods the part defines a translation for: X 0..6, Y 0..5, Z 0..4.
constexpr int kMaxMethodX = 6;
constexpr int kMaxMethodY = 5;
constexpr int kMaxMethodZ = 4;

int clampMethod(int method, int maxMethod)
{
    return std::clamp(method, 0, maxMethod);
}

int olderMethodXY(int method)
{
    switch (method) {
    case 0:
    case 2:
    case 3:
    case 4: return method;
    default: return 1;
    }
}

} // namespace

void writeGeometrySettings(ISettings& settings, const PartGeometrySettings& geometry)
{
    settings.setDoubleCompact("ScaleX", geometry.scaleX());
    settings.setDoubleCompact("ScaleY", geometry.scaleY());
    settings.setDoubleCompact("ScaleZ", geometry.scaleZ());
    settings.setBool("MirrorX", geometry.mirrorX());
    settings.setBool("MirrorY", geometry.mirrorY());
    settings.setBool("MirrorZ", geometry.mirrorZ());
    settings.setDouble("RotationX", geometry.rotationX());
    settings.setDouble("RotationY", geometry.rotationY());
    settings.setDouble("RotationZ", geometry.rotationZ());
    settings.setBool("InverseMilling", geometry.inverseMilling());
    settings.setBool("CenteringGeometry", geometry.centeringGeometry());
}

void readGeometrySettings(ISettings& settings, PartGeometrySettings& geometry)
{
    const double sx = settings.getDouble("ScaleX", 1.0);
    const double sy = settings.getDouble("ScaleY", 1.0);
    const double sz = settings.getDouble("ScaleZ", 1.0);
    geometry.setScale(sx, sy, sz);
    const bool mx = settings.getBool("MirrorX", false);
    const bool my = settings.getBool("MirrorY", false);
    const bool mz = settings.getBool("MirrorZ", false);
    geometry.setMirror(mx, my, mz);
    const double rx = settings.getDouble("RotationX", 0.0);
    const double ry = settings.getDouble("RotationY", 0.0);
    const double rz = settings.getDouble("RotationZ", 0.0);
    geometry.setRotation(rx, ry, rz);
    geometry.setInverseMilling(settings.getBool("InverseMilling", false));
    const bool olderCentring = settings.getBool("CentreAroundRotationAxis", false);
    geometry.setCenteringGeometry(settings.getBool("CenteringGeometry", olderCentring));
}

void writeVectorSettings(ISettings& settings, const VectorSettings& vector)
{
    settings.setDoubleCompact("VectorScaleX", vector.getScaleX());
    settings.setDoubleCompact("VectorScaleY", vector.getScaleY());
    settings.setDoubleCompact("VectorScaleZ", vector.getScaleZ());
    settings.setBool("VectorMirrorX", vector.getMirrorX());
    settings.setBool("VectorMirrorY", vector.getMirrorY());
    settings.setBool("VectorMirrorZ", vector.getMirrorZ());
    settings.setDouble("VectorPanX", vector.getPanX());
    settings.setDouble("VectorPanY", vector.getPanY());
    settings.setDouble("VectorRotationZ", vector.getRotationZ());
}

void readVectorSettings(ISettings& settings, VectorSettings& vector)
{
    const double sz = settings.getDouble("VectorScaleZ", 1.0);
    const double sy = settings.getDouble("VectorScaleY", 1.0);
    const double sx = settings.getDouble("VectorScaleX", 1.0);
    vector.setScale(sx, sy, sz);
    const bool mz = settings.getBool("VectorMirrorZ", false);
    const bool my = settings.getBool("VectorMirrorY", false);
    const bool mx = settings.getBool("VectorMirrorX", false);
    vector.setMirror(mx, my, mz);
    vector.setRotationZ(settings.getDouble("VectorRotationZ", 0.0));
    const double py = settings.getDouble("VectorPanY", 0.0);
    const double px = settings.getDouble("VectorPanX", 0.0);
    vector.setPan(px, py);
}

void readOlderVectorTransform(ISettings& settings, const Part& part, VectorSettings& vector)
{
    const double sx = settings.getDouble("ScaleX", 1.0);
    const double sy = settings.getDouble("ScaleY", 1.0);
    vector.setScale(sx, sy, 1.0);
    const bool mx = settings.getBool("MirrorX", false);
    const bool my = settings.getBool("MirrorY", false);
    vector.setMirror(mx, my, false);
    vector.setRotationZ(settings.getDouble("zRotation", 0.0));
    const double tx = settings.getDouble("TranslateX", 0.0);
    const double ty = settings.getDouble("TranslateY", 0.0);
    vector.setPan(tx - part.translationX(), ty - part.translationY());
}

void writeTranslation(ISettings& settings, const Part& part)
{
    settings.setInt("TranslationMethodX", part.translationMethodX());
    settings.setInt("TranslationMethodY", part.translationMethodY());
    settings.setInt("TranslationMethodZ", part.translationMethodZ());
    settings.setDouble("TranslationCustomX", part.translationCustomX());
    settings.setDouble("TranslationCustomY", part.translationCustomY());
    settings.setDouble("TranslationCustomZ", part.translationCustomZ());
    if (part.useTiltOption())
        settings.setDouble("TranslationDist2Part", part.translationDist2Part());
}

namespace {

int readOlderTranslation(ISettings& settings, Part& part, double blockMinX, double blockMinY)
{
    if (settings.getInt("TranslationMethodX", kAbsent) != kAbsent
        && settings.getInt("TranslationMethodY", kAbsent) != kAbsent)
        return 0;
    int result = 0;
    int mx = 1, my = 1, mz = 1;
    double x = 0.0, y = 0.0, z = 0.0;
    const int methodXY = settings.getInt("TranslationMethodXY", kAbsent);
    const int methodZ = settings.getInt("TranslationMethodZ", kAbsent);
    if (methodXY != kAbsent || methodZ != kAbsent) {
        mx = olderMethodXY(methodXY);
        my = mx;
        // A missing Z method has no translation of its own: the block top is the usual zero.
        mz = methodZ == kAbsent ? 1 : clampMethod(methodZ, kMaxMethodZ);
        x = settings.getDouble("TranslationCustomX", 0.0);
        y = settings.getDouble("TranslationCustomY", 0.0);
        z = settings.getDouble("TranslationCustomZ", 0.0);
    } else {
        const int method = settings.getInt("TranslationMethod", 1);
        x = settings.getDouble("ExtraTranslationX", 0.0);
        y = settings.getDouble("ExtraTranslationY", 0.0);
        z = settings.getDouble("ExtraTranslationZ", 0.0);
        const auto customOr = [](double extra, int otherwise) { return extra != 0.0 ? 4 : otherwise; };
        switch (method) {
        case 0:
            mx = customOr(x, 0);
            my = customOr(y, 0);
            mz = customOr(z, 0);
            break;
        case 1:
            mx = customOr(x, 1);
            my = customOr(y, 1);
            mz = customOr(z, 1);
            if (x != 0.0)
                x -= blockMinX;
            if (y != 0.0)
                y -= blockMinY;
            break;
        case 2:
            mx = 2;
            my = 2;
            mz = customOr(z, 1);
            if (x != 0.0 || y != 0.0)
                result |= report::ExtraTranslationDropped;
            break;
        default: break;
        }
    }
    if (part.useRotationAxis()) {
        my = 0;
        mz = 0;
    }
    part.setTranslation(mx, my, mz, x, y, z, 0.0);
    return result;
}

} // namespace

int readTranslation(ISettings& settings, const SectionReadState& state, Part& part, double blockMinX,
                    double blockMinY)
{
    if (state.before4_0)
        return readOlderTranslation(settings, part, blockMinX, blockMinY);
    int mx = settings.getInt("TranslationMethodX", 1);
    int my = settings.getInt("TranslationMethodY", 1);
    int mz = settings.getInt("TranslationMethodZ", 1);
    if (settings.contains("TranslationCustomX") && part.useTiltOption())
        mx = 5;
    else if (mx > kMaxMethodX)
        mx = 4;
    if (my > kMaxMethodY)
        my = 4;
    if (mz > kMaxMethodZ)
        mz = 4;
    // The part defines no translation for negative methods or for the methods above the
    // range when no custom value was stored: keep every method in its range.
    mx = clampMethod(mx, kMaxMethodX);
    my = clampMethod(my, kMaxMethodY);
    mz = clampMethod(mz, kMaxMethodZ);
    const double x = settings.getDouble("TranslationCustomX", 0.0);
    const double y = settings.getDouble("TranslationCustomY", 0.0);
    const double z = settings.getDouble("TranslationCustomZ", 0.0);
    double dist = 0.0;
    if (part.useTiltOption())
        dist = state.before5_0 ? x : settings.getDouble("TranslationDist2Part", 0.0);
    part.setTranslation(mx, my, mz, x, y, z, dist);
    return 0;
}

} // namespace kelvora
