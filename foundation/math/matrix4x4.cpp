/*
 * Builds, combines and inverts 4x4 transforms for row vectors, with the translation in row 3. The
 * plain operations add a step after those already in the matrix, the pre forms add one before
 * them, and the set functions start from a fresh matrix and chain such steps, so the order of
 * their calls is the order of the transforms. Single rotations take radians; the set functions and
 * rotateWorldDegrees take degrees and convert them. The inverse goes through cofactors, whose 3x3
 * minors are worked out by Matrix3x3.
 */
#include "foundation/math/matrix4x4.h"

#include "foundation/core/hash.h"
#include "foundation/math/matrix3x3.h"

#include <cmath>
#include <utility>

namespace kelvora {

namespace {

// Row 1 is the image of the Y axis: at 90 degrees it is (0, 1) in Y and Z, so Y turns to Z. The
// signs are mirrored against Matrix3x3::rotation because vectors are rows here.
Matrix4x4 rotationX(double a)
{
    Matrix4x4 r;
    const double c = std::cos(a);
    const double s = std::sin(a);
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

// At 90 degrees Z turns to X and X to -Z, hence the minus sign in row 0 rather than in row 2.
Matrix4x4 rotationY(double a)
{
    Matrix4x4 r;
    const double c = std::cos(a);
    const double s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4x4 rotationZ(double a)
{
    Matrix4x4 r;
    const double c = std::cos(a);
    const double s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix4x4 scaling(double sx, double sy, double sz)
{
    Matrix4x4 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix4x4 translationMatrix(double dx, double dy, double dz)
{
    Matrix4x4 r;
    r.m[3][0] = dx;
    r.m[3][1] = dy;
    r.m[3][2] = dz;
    return r;
}

} // namespace

Matrix4x4::Matrix4x4(std::span<const double, 16> rowMajor)
{
    for (int i = 0; i < 16; ++i)
        m[i / 4][i % 4] = rowMajor[i];
}

Matrix4x4 Matrix4x4::fromMatrix3x3(const Matrix3x3& m3)
{
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Index 2 of the 2D matrix is the homogeneous one and moves to 3, leaving Z untouched.
            // Swapping bigI and bigJ transposes from column to row vectors: the X shift m3.m[0][2]
            // lands in r.m[3][0].
            const int bigI = i == 2 ? 3 : i;
            const int bigJ = j == 2 ? 3 : j;
            r.m[bigJ][bigI] = m3.m[i][j];
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::rotationPart() const
{
    // Starting from the identity leaves the translation 0. Dividing a row by its length removes
    // the scale but keeps its direction, so a mirroring stays in the result.
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i)
        r.setRow(i, row(i).normalized());
    return r;
}

void Matrix4x4::copyTo(std::span<double, 16> out) const
{
    for (int i = 0; i < 16; ++i)
        out[i] = m[i / 4][i % 4];
}

bool Matrix4x4::operator==(const Matrix4x4& o) const
{
    // Equality within a tolerance does not carry over: values 0, 0.00008 and 0.00016 match
    // pairwise in sequence, but the first and last do not.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (!withinTolerance(m[i][j], o.m[i][j], 1e-4))
                return false;
        }
    }
    return true;
}

void Matrix4x4::product(Matrix4x4& out, const Matrix4x4& other) const
{
    // The result is complete before out is written, so out may be this matrix or other.
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] =
                other.m[i][0] * m[0][j] + other.m[i][1] * m[1][j] + other.m[i][2] * m[2][j] + other.m[i][3] * m[3][j];
        }
    }
    out = r;
}

void Matrix4x4::divide(double d)
{
    for (auto& rowValues : m) {
        for (double& v : rowValues)
            v /= d;
    }
}

Matrix4x4 Matrix4x4::divided(double d) const
{
    Matrix4x4 r = *this;
    r.divide(d);
    return r;
}

void Matrix4x4::transpose()
{
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j)
            std::swap(m[i][j], m[j][i]);
    }
}

double Matrix4x4::minor(int row, int column) const
{
    Matrix3x3 rest;
    int ri = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == row)
            continue;
        int rj = 0;
        for (int j = 0; j < 4; ++j) {
            if (j != column)
                rest.m[ri][rj++] = m[i][j];
        }
        // Reached for kept rows only, so rest fills without a gap.
        ++ri;
    }
    return rest.determinant();
}

double Matrix4x4::cofactor(int row, int column) const
{
    const double mi = minor(row, column);
    // Keeps a zero cofactor from becoming -0.
    if (mi == 0.0)
        return 0.0;
    return (row + column) % 2 != 0 ? -mi : mi;
}

double Matrix4x4::determinant() const
{
    // Expands along column 0, the sum of each value times its cofactor.
    double d = 0.0;
    for (int i = 0; i < 4; ++i)
        d += cofactor(i, 0) * m[i][0];
    return d;
}

void Matrix4x4::inverted(Matrix4x4& out) const
{
    const double d = determinant();
    // Only an exact 0 counts as singular. The caller then gets the identity, with no other sign
    // that there was no inverse.
    if (d == 0.0) {
        out.setIdentity();
        return;
    }
    Matrix4x4 adjugate;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            adjugate.m[i][j] = cofactor(i, j);
    }
    // The inverse is the transposed cofactors over the determinant. Scaling by (2, 4, 5) has
    // determinant 40 and first cofactor 20, giving 20 / 40 = 0.5. out is assigned last, so it may
    // be this matrix.
    adjugate.transpose();
    adjugate.divide(d);
    out = adjugate;
}

std::uint64_t Matrix4x4::hash() const
{
    std::uint64_t seed = 0;
    for (const auto& rowValues : m) {
        for (double v : rowValues)
            hashCombine(seed, v);
    }
    return seed;
}

void Matrix4x4::rotateX(double a)
{
    // An angle of exactly 0 skips the product and leaves every value as it was.
    if (a != 0.0)
        multiply(rotationX(a));
}

void Matrix4x4::preRotateX(double a)
{
    if (a != 0.0)
        preMultiply(rotationX(a));
}

void Matrix4x4::rotateY(double a)
{
    if (a != 0.0)
        multiply(rotationY(a));
}

void Matrix4x4::preRotateY(double a)
{
    if (a != 0.0)
        preMultiply(rotationY(a));
}

void Matrix4x4::rotateZ(double a)
{
    if (a != 0.0)
        multiply(rotationZ(a));
}

void Matrix4x4::preRotateZ(double a)
{
    if (a != 0.0)
        preMultiply(rotationZ(a));
}

void Matrix4x4::scale(double sx, double sy, double sz)
{
    multiply(scaling(sx, sy, sz));
}

void Matrix4x4::preScale(double sx, double sy, double sz)
{
    preMultiply(scaling(sx, sy, sz));
}

void Matrix4x4::translate(double dx, double dy, double dz)
{
    multiply(translationMatrix(dx, dy, dz));
}

void Matrix4x4::preTranslate(double dx, double dy, double dz)
{
    preMultiply(translationMatrix(dx, dy, dz));
}

void Matrix4x4::rotateXYZ(double a, double b, double c)
{
    rotateX(a);
    rotateY(b);
    rotateZ(c);
}

// Undoes rotateXYZ with the same angles: the last turn must be taken back first, so both order and
// signs are reversed.
void Matrix4x4::unrotateXYZ(double a, double b, double c)
{
    rotateZ(-c);
    rotateY(-b);
    rotateX(-a);
}

// The same inverse rotation placed before the existing steps. Each pre call goes in front of the
// one before, so calling X, Y, Z makes Z act first.
void Matrix4x4::preUnrotateXYZ(double a, double b, double c)
{
    preRotateX(-a);
    preRotateY(-b);
    preRotateZ(-c);
}

void Matrix4x4::setScaleRotateTranslate(double sx, double sy, double sz, double rx, double ry, double rz, double tx,
                                        double ty, double tz)
{
    setIdentity();
    scale(sx, sy, sz);
    rotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
    translate(tx, ty, tz);
}

void Matrix4x4::setScaleRotateTranslateMirrored(double sx, double sy, double sz, bool mirrorX, bool mirrorY,
                                                bool mirrorZ, double rx, double ry, double rz, double tx, double ty,
                                                double tz)
{
    // Mirroring is a sign change of the scale, so it acts before the rotation, along the unrotated
    // axes.
    setScaleRotateTranslate(mirrorX ? -sx : sx, mirrorY ? -sy : sy, mirrorZ ? -sz : sz, rx, ry, rz, tx, ty, tz);
}

void Matrix4x4::setInverseScaleRotateTranslate(double sx, double sy, double sz, double rx, double ry, double rz,
                                               double tx, double ty, double tz)
{
    setIdentity();
    // Pre calls in the forward order build the inverse: translation is undone first, then
    // rotation, then scale. No scale factor may be 0, as each divides 1.
    preScale(1.0 / sx, 1.0 / sy, 1.0 / sz);
    preUnrotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
    preTranslate(-tx, -ty, -tz);
}

void Matrix4x4::setTranslateScaleRotate(double tx, double ty, double tz, double sx, double sy, double sz, double rx,
                                        double ry, double rz)
{
    setIdentity();
    // The translation comes first, so scale and rotation act on it too: tx = 10 with sx = 2 and no
    // rotation moves the origin to x = 20.
    translate(tx, ty, tz);
    scale(sx, sy, sz);
    rotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
}

void Matrix4x4::setInverseTranslateScaleRotate(double tx, double ty, double tz, double sx, double sy, double sz,
                                               double rx, double ry, double rz)
{
    setIdentity();
    // Points meet these in reverse: rotation undone, then scale, then translation. The scale
    // factors must not be 0.
    preTranslate(-tx, -ty, -tz);
    preScale(1.0 / sx, 1.0 / sy, 1.0 / sz);
    preUnrotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
}

void Matrix4x4::setRotationDegrees(double rx, double ry, double rz)
{
    setIdentity();
    rotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
}

void Matrix4x4::setRotationXDegrees(double a)
{
    setIdentity();
    rotateX(a * DEG_TO_RAD);
}

void Matrix4x4::setTranslation(double tx, double ty, double tz)
{
    setIdentity();
    translate(tx, ty, tz);
}

void Matrix4x4::setMirrorY(double y0)
{
    setIdentity();
    // Gives y' = 2 * y0 - y. With y0 = 10, y = 3 becomes -7, then 7, then 17.
    translate(0.0, -y0, 0.0);
    scale(1.0, -1.0, 1.0);
    translate(0.0, y0, 0.0);
}

void Matrix4x4::setOrtho(double left, double right, double bottom, double top, double nearPlane, double farPlane)
{
    for (auto& rowValues : m) {
        for (double& v : rowValues)
            v = 0.0;
    }
    // Maps left to -1 and right to 1, and likewise the other pairs, with the viewer looking along
    // -Z: z = -nearPlane gives -1. For left 0 and right 200, x = 50 becomes 0.01 * 50 - 1 = -0.5.
    // The two limits of a pair must differ.
    m[0][0] = 2.0 / (right - left);
    m[1][1] = 2.0 / (top - bottom);
    m[2][2] = -2.0 / (farPlane - nearPlane);
    m[3][0] = -(right + left) / (right - left);
    m[3][1] = -(top + bottom) / (top - bottom);
    m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m[3][3] = 1.0;
}

void Matrix4x4::rotateWorldDegrees(double rx, double ry, double rz, bool inverse)
{
    Matrix4x4 r;
    if (inverse)
        r.unrotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
    else
        r.rotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
    // The position turns with the orientation, around the world origin: with rz = 90, a
    // translation of (10, 0, 0) becomes (0, 10, 0). It is already turned here, so it must be added
    // after r below.
    Point3D t = translation();
    t.transform(r);

    Matrix4x4 result;
    result.scale(scaleX(), scaleY(), scaleZ());
    result.multiply(rotationPart());
    result.multiply(r);
    result.translate(t);
    *this = result;
}

void Matrix4x4::setRotationKeepScale(double rx, double ry, double rz)
{
    // Read before setIdentity wipes them. Unlike rotateWorldDegrees, this leaves the position
    // where it was.
    const double sx = scaleX();
    const double sy = scaleY();
    const double sz = scaleZ();
    const Point3D t = translation();
    setIdentity();
    scale(sx, sy, sz);
    rotateXYZ(rx * DEG_TO_RAD, ry * DEG_TO_RAD, rz * DEG_TO_RAD);
    translate(t);
}

double Matrix4x4::angleZ() const
{
    // After rotateXYZ, row 0 is (cos b cos c, cos b sin c, -sin b), so atan2 yields c while cos b
    // is positive. At -1 or 1 both arguments vanish and the angle is undefined, so 0 is returned.
    // Row 0 is taken to have unit length.
    if (-1.0 < m[0][2] && m[0][2] < 1.0)
        return std::atan2(m[0][1], m[0][0]);
    return 0.0;
}

// Declared with Point3D; it needs the rotation matrix.
AlignmentAngles Point3D::alignmentAngles(const Point3D& a, const Point3D& b)
{
    AlignmentAngles r;
    r.angleXRad = a.angleTo(b);
    Matrix4x4 rx;
    rx.rotateX(r.angleXRad);
    Point3D c = a;
    c.transform(rx);
    c.normalize();
    // A turn about Z cannot change z, so it can finish the alignment only if the X turn already
    // reached b's z. c has unit length, so b should have it too.
    if (!withinTolerance(b.z, c.z, 1e-6))
        return r;
    // A vector along Z has no direction in XY to measure an angle from.
    if ((c.x == 0.0 && c.y == 0.0) || (b.x == 0.0 && b.y == 0.0))
        return r;
    r.angleZRad = signedAngle(Point2D(c.x, c.y), Point2D(b.x, b.y));
    return r;
}

} // namespace kelvora
