/*
 * Pins the conventions of two matrix classes that work in opposite ways. Matrix4x4 takes points as
 * rows: its translation is in row 3, and a later call acts after the earlier ones unless it is a
 * pre variant. Matrix3x3 takes points as columns: its translation is in column 2, scale acts after
 * what is there and rotate before it. Most checks send a point through a matrix or compare with
 * ==, which allows 1e-4 per entry. Angles are radians in rotateX and its kin but degrees in the
 * setters that build whole transformations.
 */
#include "foundation/math/matrix3x3.h"
#include "foundation/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace kelvora {
namespace {

// Works on its own copy of the point, so that a result can be used directly inside an expectation.
Point3D applied(const Matrix4x4& m, Point3D p)
{
    p.transform(m);
    return p;
}

TEST(Matrix4x4, ComparesWithinOneTenThousandthInclusive)
{
    struct Case {
        double value;
        bool equal;
    };
    // The limit itself still counts as equal. NaN makes matrices differ, and != must stay the
    // exact opposite of == even then.
    const Case cases[] = {{0.0001, true}, {0.00011, false}, {-0.0001, true}, {std::nan(""), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Matrix4x4 a;
        a.m[1][0] = 0.0;
        Matrix4x4 b;
        b.m[1][0] = c.value;
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
    }
    EXPECT_TRUE(Matrix4x4().isIdentity());
}

TEST(Matrix4x4, CopyIsIndependentOfItsSource)
{
    Matrix4x4 source;
    source.translate(1, 2, 3);
    Matrix4x4 copy = source;
    // Changes to the source after the copy would show in the copy if the two shared storage.
    source.m[3][0] = 99;
    source.setRow(0, {7, 7, 7});
    EXPECT_EQ(copy.get(3, 0), 1.0);
    EXPECT_EQ(copy.row(0), Point3D(1, 0, 0));
    Matrix4x4 assigned;
    assigned.assign(copy);
    copy.m[3][1] = -5;
    EXPECT_EQ(assigned.get(3, 1), 2.0);
}

TEST(Matrix4x4, StorageOrderIsRowMajor)
{
    const std::array<double, 16> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Matrix4x4 m(values);
    EXPECT_EQ(m.get(0, 3), 4.0);
    EXPECT_EQ(m.get(3, 0), 13.0);
    EXPECT_EQ(m.translation(), Point3D(13, 14, 15));
    std::array<double, 16> out{};
    m.copyTo(out);
    EXPECT_EQ(out, values);
}

TEST(Matrix4x4, RotationsAreRightHandedAndNotSnapped)
{
    Matrix4x4 z;
    z.rotateZ(HALF_PI);
    const Point3D p = applied(z, {1, 0, 0});
    // The cosine of HALF_PI as a double is about 6.1e-17 and is kept, not set to 0, so callers
    // must not test rotated coordinates for exact zero.
    EXPECT_NEAR(p.x, 6.1e-17, 1e-18);
    EXPECT_EQ(p.y, 1.0);
    Matrix4x4 x;
    x.rotateX(HALF_PI);
    const Point3D q = applied(x, {0, 1, 0});
    EXPECT_NEAR(q.y, 6.1e-17, 1e-18);
    EXPECT_EQ(q.z, 1.0);
    Matrix4x4 y;
    y.rotateY(HALF_PI);
    EXPECT_TRUE(applied(y, {0, 0, 1}).equals({1, 0, 0}, 1e-15));

    Matrix4x4 untouched;
    untouched.translate(0.1, 0.2, 0.3);
    const Matrix4x4 before = untouched;
    untouched.rotateX(0);
    untouched.preRotateZ(0);
    // Bytes are compared because == would miss small changes, and even a 0 that became -0. A
    // rotation by 0 must leave the matrix exactly as it was.
    EXPECT_EQ(std::memcmp(&before, &untouched, sizeof(Matrix4x4)), 0);
}

TEST(Matrix4x4, ProductOrderAndSelfMultiplication)
{
    Matrix4x4 m;
    m.translate(1, 0, 0);
    m.scale(2, 2, 2); // after the translation
    // The origin moves to 1 and is then doubled. With preScale below it is scaled first, stays 0
    // and ends at 1.
    EXPECT_EQ(applied(m, {0, 0, 0}), Point3D(2, 0, 0));
    Matrix4x4 pre;
    pre.translate(1, 0, 0);
    pre.preScale(2, 2, 2); // before the translation
    EXPECT_EQ(applied(pre, {0, 0, 0}), Point3D(1, 0, 0));

    Matrix4x4 t;
    t.translate(1, 2, 3);
    // Here the factor is also the target, so entries must not be overwritten while they are still
    // needed for the product.
    t.multiply(t);
    EXPECT_EQ(t.translation(), Point3D(2, 4, 6));
    Matrix4x4 out;
    Matrix4x4 a;
    a.translate(1, 0, 0);
    Matrix4x4 b;
    b.scale(3, 3, 3);
    a.product(out, b); // out = b times a: scale first
    EXPECT_EQ(applied(out, {1, 0, 0}), Point3D(4, 0, 0));
}

TEST(Matrix4x4, WholeTransformationsAndTheirInverses)
{
    Matrix4x4 srt;
    // The point (1, 0, 0) is doubled, turned onto +Y and then shifted to (10, 2, 0). In the other
    // order below it is shifted to 11, doubled to 22 and then turned to (0, 22, 0).
    srt.setScaleRotateTranslate(2, 2, 2, 0, 0, 90, 10, 0, 0);
    EXPECT_TRUE(applied(srt, {1, 0, 0}).equals({10, 2, 0}, 1e-12));
    Matrix4x4 tsr;
    tsr.setTranslateScaleRotate(10, 0, 0, 2, 2, 2, 0, 0, 90);
    EXPECT_TRUE(applied(tsr, {1, 0, 0}).equals({0, 22, 0}, 1e-12));

    struct Case {
        const char* name;
        double s[3];
        double r[3];
        double t[3];
    };
    const Case cases[] = {
        {"plain", {2, 2, 2}, {0, 0, 90}, {10, 0, 0}},
        {"all axes", {1.5, 0.5, 3}, {30, -45, 120}, {-4, 7, 2.5}},
        {"mirror", {-1, 1, 1}, {10, 20, 30}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4x4 f;
        f.setScaleRotateTranslate(c.s[0], c.s[1], c.s[2], c.r[0], c.r[1], c.r[2], c.t[0], c.t[1], c.t[2]);
        Matrix4x4 inv;
        inv.setInverseScaleRotateTranslate(c.s[0], c.s[1], c.s[2], c.r[0], c.r[1], c.r[2], c.t[0], c.t[1], c.t[2]);
        Matrix4x4 both = f;
        both.multiply(inv);
        EXPECT_TRUE(both.isIdentity());

        Matrix4x4 g;
        g.setTranslateScaleRotate(c.t[0], c.t[1], c.t[2], c.s[0], c.s[1], c.s[2], c.r[0], c.r[1], c.r[2]);
        Matrix4x4 ginv;
        ginv.setInverseTranslateScaleRotate(c.t[0], c.t[1], c.t[2], c.s[0], c.s[1], c.s[2], c.r[0], c.r[1], c.r[2]);
        Matrix4x4 gboth = g;
        gboth.multiply(ginv);
        EXPECT_TRUE(gboth.isIdentity());

        Matrix4x4 adjugate;
        // The general inverse must agree with the one built from the parameters, also for the
        // mirror case with its negative determinant.
        f.inverted(adjugate);
        EXPECT_TRUE(adjugate == inv);
    }

    Matrix4x4 mirrored;
    mirrored.setScaleRotateTranslateMirrored(2, 3, 4, true, false, true, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(applied(mirrored, {1, 1, 1}), Point3D(-2, 3, -4));

    Matrix4x4 back;
    back.rotateXYZ(0.3, -0.7, 1.1);
    back.unrotateXYZ(0.3, -0.7, 1.1);
    EXPECT_TRUE(back.isIdentity());
    Matrix4x4 preBack;
    preBack.rotateXYZ(0.3, -0.7, 1.1);
    // An inverse cancels from either side, so undoing the rotation ahead of it gives the identity
    // as well.
    preBack.preUnrotateXYZ(0.3, -0.7, 1.1);
    EXPECT_TRUE(preBack.isIdentity());
}

TEST(Matrix4x4, SingularMatrixInvertsToTheIdentity)
{
    Matrix4x4 flat;
    flat.scale(1, 1, 0);
    flat.translate(3, 4, 5);
    EXPECT_EQ(flat.determinant(), 0.0);
    // Starts with a translation, so that an output left untouched by the singular case would fail
    // the check.
    Matrix4x4 out;
    out.translate(9, 9, 9);
    flat.inverted(out);
    EXPECT_TRUE(out.isIdentity());
}

TEST(Matrix4x4, DeterminantCofactorsAndTranspose)
{
    Matrix4x4 m;
    m.scale(2, 3, 4);
    m.translate(5, 6, 7);
    // Only the scales count, 2 * 3 * 4; the translation has no influence.
    EXPECT_EQ(m.determinant(), 24.0);
    EXPECT_FALSE(std::signbit(m.cofactor(0, 1))); // a zero minor is +0, never -0
    m.transpose();
    EXPECT_EQ(m.get(0, 3), 5.0);
    EXPECT_EQ(m.get(3, 0), 0.0);
    const Matrix4x4 half = m.divided(2);
    EXPECT_EQ(half.get(0, 0), 1.0);
    EXPECT_EQ(m.get(0, 0), 2.0);
}

TEST(Matrix4x4, ScalesRotationPartAndAngles)
{
    Matrix4x4 m;
    m.setScaleRotateTranslate(2, 3, 4, 0, 0, 30, 1, 2, 3);
    EXPECT_NEAR(m.scaleX(), 2, 1e-12);
    EXPECT_NEAR(m.scaleZ(), 4, 1e-12);
    EXPECT_NEAR(m.angleZ(), 30 * DEG_TO_RAD, 1e-12);
    Matrix4x4 r;
    r.setRotationDegrees(0, 0, 30);
    EXPECT_TRUE(m.rotationPart() == r);

    Matrix4x4 gimbal;
    // With Y at 90 degrees, rotations about X and Z act about the same axis and cannot be told
    // apart. angleZ then answers 0, not the 30 degrees put in.
    gimbal.setRotationDegrees(0, 90, 30);
    EXPECT_EQ(gimbal.angleZ(), 0.0);

    Matrix4x4 keep = m;
    // The new angle replaces the old one, 60 degrees and not 30 + 60, while scale and translation
    // stay.
    keep.setRotationKeepScale(0, 0, 60);
    Matrix4x4 expected;
    expected.setScaleRotateTranslate(2, 3, 4, 0, 0, 60, 1, 2, 3);
    EXPECT_TRUE(keep == expected);
}

TEST(Matrix4x4, RotateWorldEqualsAppendingTheRotation)
{
    Matrix4x4 m;
    m.setScaleRotateTranslate(2, 2, 2, 10, 20, 30, 4, 5, 6);
    Matrix4x4 world = m;
    // The rotation acts after the translation, so the position (4, 5, 6) is turned as well. With
    // true the same angles undo it.
    world.rotateWorldDegrees(15, -25, 40, false);
    Matrix4x4 expected = m;
    expected.rotateXYZ(15 * DEG_TO_RAD, -25 * DEG_TO_RAD, 40 * DEG_TO_RAD);
    EXPECT_TRUE(world == expected);
    world.rotateWorldDegrees(15, -25, 40, true);
    EXPECT_TRUE(world == m);
}

TEST(Matrix4x4, MirrorOrthoAndPartialTransforms)
{
    Matrix4x4 mirror;
    mirror.setMirrorY(3);
    EXPECT_TRUE(applied(mirror, {1, 1, 1}).equals({1, 5, 1}, 1e-12));

    Matrix4x4 ortho;
    ortho.setOrtho(-2, 2, -1, 1, 1, 11);
    // The view looks along -Z: the near distance 1 is at z = -1 and maps to -1, and the far
    // distance 11 is at z = -11 and maps to 1.
    EXPECT_TRUE(applied(ortho, {2, 1, -11}).equals({1, 1, 1}, 1e-12));
    EXPECT_TRUE(applied(ortho, {-2, -1, -1}).equals({-1, -1, -1}, 1e-12));
    EXPECT_EQ(ortho.get(3, 3), 1.0);
    EXPECT_EQ(ortho.get(0, 3), 0.0);

    Matrix4x4 m;
    m.setScaleRotateTranslate(2, 3, 4, 0, 0, 0, 10, 20, 30);
    double x = 1;
    double y = 1;
    double z = 1;
    // Each call overwrites its arguments and the next one goes on from there. transformXYPoint
    // adds the translation: 1 * 2 + 10 = 12 and 1 * 3 + 20 = 23. The YZ and XZ forms leave it out:
    // 23 * 3 = 69 and 1 * 4 = 4, then 12 * 2 = 24 and 4 * 4 = 16.
    m.transformXYPoint(x, y);
    EXPECT_EQ(x, 12.0);
    EXPECT_EQ(y, 23.0);
    m.transformYZ(y, z);
    EXPECT_EQ(y, 69.0);
    EXPECT_EQ(z, 4.0);
    m.transformXZ(x, z);
    EXPECT_EQ(x, 24.0);
    EXPECT_EQ(z, 16.0);
    // Without its own factor Z no longer depends on the point, so 5 ends on the translation 30.
    m.setZEntry(2, 0); // flatten Z
    Point3D p(1, 1, 5);
    p.transform(m);
    EXPECT_EQ(p.z, 30.0);
}

TEST(Matrix4x4, HashFollowsTheMillionthsOfTheValues)
{
    Matrix4x4 a;
    Matrix4x4 b;
    // A tenth of a millionth is cut to 0, the same as the entry it replaces.
    b.m[2][3] = 1e-7;
    EXPECT_EQ(a.hash(), b.hash());
    b.m[2][3] = 2e-6;
    EXPECT_NE(a.hash(), b.hash());
}

TEST(Matrix4x4, FromMatrix3x3ActsOnXYLikeTheSource)
{
    Matrix3x3 m3;
    m3.rotate(0.4);
    m3.scale(2, 3);
    // The translation sits in column 2 here and must arrive in row 3 of the 4x4 matrix, or the two
    // point transforms below would disagree.
    m3.m[0][2] = 5;
    m3.m[1][2] = -1;
    const Matrix4x4 m4 = Matrix4x4::fromMatrix3x3(m3);
    Point2D a(1.5, -2);
    Point2D b = a;
    a.transform(m3);
    b.transform(m4);
    EXPECT_TRUE(a.equals(b, 1e-12));
    EXPECT_EQ(applied(m4, {0, 0, 7}).z, 7.0);
}

TEST(Matrix3x3, ComposesWithColumnVectors)
{
    Matrix3x3 r;
    r.rotate(HALF_PI);
    double x = 1;
    double y = 0;
    r.transform(x, y);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, 1, 1e-15);
    r.scale(2, 3); // acts after the rotation
    x = 1;
    y = 0;
    r.transform(x, y);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, 3, 1e-15);

    Matrix3x3 s;
    s.scale(2);
    s.rotate(HALF_PI); // acts before the scaling
    x = 1;
    y = 0;
    s.transform(x, y);
    EXPECT_NEAR(y, 2, 1e-15);

    Matrix3x3 m;
    m.m[0][0] = 2;
    m.m[0][1] = 1;
    m.m[1][0] = 1;
    m.m[1][1] = 3;
    m.m[0][2] = 7;
    EXPECT_EQ(m.determinant(), 5.0);
    EXPECT_EQ(m.minor(0), 3.0);
    // Indices run row by row, so 1 is row 0, column 1. Its minor is 1 * 1 - 0 * 0 = 1, and the odd
    // index flips the sign.
    EXPECT_EQ(m.cofactor(1), -1.0);
    EXPECT_FALSE(std::signbit(m.cofactor(5))); // zero minor, odd index
    Matrix3x3 copy = m;
    m.m[0][0] = 9;
    EXPECT_EQ(copy.get(0, 0), 2.0);
}

} // namespace
} // namespace kelvora
