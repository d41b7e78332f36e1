#include "projectfile/placement_section.h"

#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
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

namespace {

// The geometry placement of a part as its keys hold it.
struct GeometryKeys {
    double scaleX = 1.0, scaleY = 1.0, scaleZ = 1.0;
    bool mirrorX = false, mirrorY = false, mirrorZ = false;
    double rotationX = 0.0, rotationY = 0.0, rotationZ = 0.0;
    bool inverseMilling = false;
    bool centering = false;
};

const StoredKeys<GeometryKeys>& geometryKeys()
{
    using G = GeometryKeys;
    static const StoredKeys<G> keys = {
        StoredKey<G>("ScaleX", &G::scaleX).written(NumberForm::Compact),
        StoredKey<G>("ScaleY", &G::scaleY).written(NumberForm::Compact),
        StoredKey<G>("ScaleZ", &G::scaleZ).written(NumberForm::Compact),
        {"MirrorX", &G::mirrorX},
        {"MirrorY", &G::mirrorY},
        {"MirrorZ", &G::mirrorZ},
        {"RotationX", &G::rotationX},
        {"RotationY", &G::rotationY},
        {"RotationZ", &G::rotationZ},
        {"InverseMilling", &G::inverseMilling},
        StoredKey<G>("CenteringGeometry", &G::centering).orOlder("CentreAroundRotationAxis"),
    };
    return keys;
}

// The vector placement of a part as its keys hold it.
struct PlacementVectorKeys {
    double scaleX = 1.0, scaleY = 1.0, scaleZ = 1.0;
    bool mirrorX = false, mirrorY = false, mirrorZ = false;
    double panX = 0.0, panY = 0.0;
    double rotationZ = 0.0;
};

const StoredKeys<PlacementVectorKeys>& vectorKeys()
{
    using V = PlacementVectorKeys;
    static const StoredKeys<V> keys = {
        StoredKey<V>("VectorScaleX", &V::scaleX).written(NumberForm::Compact),
        StoredKey<V>("VectorScaleY", &V::scaleY).written(NumberForm::Compact),
        StoredKey<V>("VectorScaleZ", &V::scaleZ).written(NumberForm::Compact),
        {"VectorMirrorX", &V::mirrorX},
        {"VectorMirrorY", &V::mirrorY},
        {"VectorMirrorZ", &V::mirrorZ},
        {"VectorPanX", &V::panX},
        {"VectorPanY", &V::panY},
        {"VectorRotationZ", &V::rotationZ},
    };
    return keys;
}

} // namespace

void writeGeometrySettings(ISettings& settings, const PartGeometrySettings& geometry)
{
    GeometryKeys g;
    g.scaleX = geometry.scaleX();
    g.scaleY = geometry.scaleY();
    g.scaleZ = geometry.scaleZ();
    g.mirrorX = geometry.mirrorX();
    g.mirrorY = geometry.mirrorY();
    g.mirrorZ = geometry.mirrorZ();
    g.rotationX = geometry.rotationX();
    g.rotationY = geometry.rotationY();
    g.rotationZ = geometry.rotationZ();
    g.inverseMilling = geometry.inverseMilling();
    g.centering = geometry.centeringGeometry();
    writeStoredKeys(settings, geometryKeys(), g);
}

void readGeometrySettings(ISettings& settings, PartGeometrySettings& geometry)
{
    GeometryKeys g;
    readStoredKeys(settings, geometryKeys(), g, GeometryKeys());
    geometry.setScale(g.scaleX, g.scaleY, g.scaleZ);
    geometry.setMirror(g.mirrorX, g.mirrorY, g.mirrorZ);
    geometry.setRotation(g.rotationX, g.rotationY, g.rotationZ);
    geometry.setInverseMilling(g.inverseMilling);
    geometry.setCenteringGeometry(g.centering);
}

void writeVectorSettings(ISettings& settings, const VectorSettings& vector)
{
    PlacementVectorKeys v;
    v.scaleX = vector.getScaleX();
    v.scaleY = vector.getScaleY();
    v.scaleZ = vector.getScaleZ();
    v.mirrorX = vector.getMirrorX();
    v.mirrorY = vector.getMirrorY();
    v.mirrorZ = vector.getMirrorZ();
    v.panX = vector.getPanX();
    v.panY = vector.getPanY();
    v.rotationZ = vector.getRotationZ();
    writeStoredKeys(settings, vectorKeys(), v);
}

void readVectorSettings(ISettings& settings, VectorSettings& vector)
{
    PlacementVectorKeys v;
    readStoredKeys(settings, vectorKeys(), v, PlacementVectorKeys());
    vector.setScale(v.scaleX, v.scaleY, v.scaleZ);
    vector.setMirror(v.mirrorX, v.mirrorY, v.mirrorZ);
    vector.setRotationZ(v.rotationZ);
    vector.setPan(v.panX, v.panY);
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

namespace {

// The part's translation as its keys hold it.
struct TranslationKeys {
    int methodX = 1, methodY = 1, methodZ = 1;
    double customX = 0.0, customY = 0.0, customZ = 0.0;
    double distanceToPart = 0.0;
};

using T = TranslationKeys;

const StoredKeys<T>& translationKeys()
{
    static const StoredKeys<T> keys = {
        {"TranslationMethodX", &T::methodX}, {"TranslationMethodY", &T::methodY}, {"TranslationMethodZ", &T::methodZ},
        {"TranslationCustomX", &T::customX}, {"TranslationCustomY", &T::customY}, {"TranslationCustomZ", &T::customZ},
    };
    return keys;
}

// Only parts with the tilt option have a distance to the part.
const StoredKeys<T>& tiltTranslationKeys()
{
    static const StoredKeys<T> keys = {{"TranslationDist2Part", &T::distanceToPart}};
    return keys;
}

template <class Field>
const std::string& translationKey(Field field)
{
    return storedKeyOf(translationKeys(), field).key;
}

} // namespace

void writeTranslation(ISettings& settings, const Part& part)
{
    TranslationKeys t;
    t.methodX = part.translationMethodX();
    t.methodY = part.translationMethodY();
    t.methodZ = part.translationMethodZ();
    t.customX = part.translationCustomX();
    t.customY = part.translationCustomY();
    t.customZ = part.translationCustomZ();
    t.distanceToPart = part.translationDist2Part();
    writeStoredKeys(settings, translationKeys(), t);
    if (part.useTiltOption())
        writeStoredKeys(settings, tiltTranslationKeys(), t);
}

namespace {

int readOlderTranslation(ISettings& settings, Part& part, double blockMinX, double blockMinY)
{
    if (settings.getInt(translationKey(&T::methodX), kAbsent) != kAbsent
        && settings.getInt(translationKey(&T::methodY), kAbsent) != kAbsent)
        return 0;
    int result = 0;
    int mx = 1, my = 1, mz = 1;
    double x = 0.0, y = 0.0, z = 0.0;
    const int methodXY = settings.getInt("TranslationMethodXY", kAbsent);
    const int methodZ = settings.getInt(translationKey(&T::methodZ), kAbsent);
    if (methodXY != kAbsent || methodZ != kAbsent) {
        mx = olderMethodXY(methodXY);
        my = mx;
        // A missing Z method has no translation of its own: the block top is the usual zero.
        mz = methodZ == kAbsent ? 1 : clampMethod(methodZ, kMaxMethodZ);
        x = settings.getDouble(translationKey(&T::customX), 0.0);
        y = settings.getDouble(translationKey(&T::customY), 0.0);
        z = settings.getDouble(translationKey(&T::customZ), 0.0);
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

int readTranslation(ISettings& settings, const SectionReadState& state, Part& part, double blockMinX, double blockMinY)
{
    if (state.before4_0)
        return readOlderTranslation(settings, part, blockMinX, blockMinY);
    TranslationKeys t;
    readStoredKeys(settings, translationKeys(), t, TranslationKeys());
    int mx = t.methodX;
    int my = t.methodY;
    int mz = t.methodZ;
    if (settings.contains(translationKey(&T::customX)) && part.useTiltOption())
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
    const double x = t.customX;
    const double y = t.customY;
    const double z = t.customZ;
    double dist = 0.0;
    if (part.useTiltOption() && state.before5_0) {
        dist = x;
    } else if (part.useTiltOption()) {
        readStoredKeys(settings, tiltTranslationKeys(), t, TranslationKeys());
        dist = t.distanceToPart;
    }
    part.setTranslation(mx, my, mz, x, y, z, dist);
    return 0;
}

} // namespace kelvora
