/*
 * Runs single points through the matrix of a TransformSet to pin the order in which its parts
 * apply, then checks that comparison has no tolerance. The setters are called in one fixed order,
 * so the table tests how toMatrix composes the parts.
 */
#include "geometry/transform_set.h"

#include "foundation/math/matrix4x4.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using kelvora::test::kExactNumberTol;

TEST(TransformSetMatrix, MatrixScalesMirrorsRotatesThenTranslates)
{
    struct Case {
        const char* name;
        Point3D scale;
        bool mirrorX;
        Point3D rotation;
        Point3D translation;
        Point3D in, out;
    } cases[] = {
        {"identity", {1, 1, 1}, false, {}, {}, {1, 2, 3}, {1, 2, 3}},
        {"scale with mirror", {2, 1, 1}, true, {}, {}, {1, 0, 0}, {-2, 0, 0}},
        {"X then Z keeps +Z", {1, 1, 1}, false, {90, 0, 90}, {}, {0, 1, 0}, {0, 0, 1}},
        {"X then Z turns +X to +Y", {1, 1, 1}, false, {90, 0, 90}, {}, {1, 0, 0}, {0, 1, 0}},
        {"translation after rotation", {1, 1, 1}, false, {0, 0, 90}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}},
    };
    // The rotation and translation rows fail if the order changes. Turning about Z before X would
    // send (0, 1, 0) to (-1, 0, 0) instead of (0, 0, 1), and translating before rotating would
    // send the origin to (0, 10, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformSet t;
        t.setScale(c.scale);
        t.setMirror(c.mirrorX, false, false);
        t.setRotation(c.rotation.x, c.rotation.y, c.rotation.z);
        t.setTranslationPoint(c.translation);
        Point3D p = c.in;
        p.transform(t.toMatrix());
        EXPECT_NEAR(p.x, c.out.x, kExactNumberTol);
        EXPECT_NEAR(p.y, c.out.y, kExactNumberTol);
        EXPECT_NEAR(p.z, c.out.z, kExactNumberTol);
    }
}

TEST(TransformSetMatrix, EqualityIsExact)
{
    TransformSet a;
    EXPECT_TRUE(a.isIdentity());
    EXPECT_TRUE(a.toMatrix().isIdentity());
    TransformSet b;
    b.setRotation(0, 0, 1e-12);
    // A turn of 1e-12 degrees already counts as different.
    EXPECT_TRUE(a.notEquals(b));
    b.reset();
    EXPECT_TRUE(a.equals(b));
}

} // namespace
} // namespace kelvora
