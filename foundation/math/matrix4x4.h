#pragma once
// Every 3D transformation: part placement, geometry transforms, rotary set-ups and view
// projections. Row vectors: a point is (x, y, z, 1) times m, the translation sits in row 3 and in
// a product A times B, A acts first. The 16 values in storage order are OpenGL's column-major
// matrix. Plain array storage, so a copy never refers to its source.

#include "foundation/math/point2d.h"
#include "foundation/math/point3d.h"
#include "foundation/math/triangle2d.h"

#include <cstdint>
#include <span>
#include <type_traits>

namespace kelvora {

class Matrix3x3;

class Matrix4x4 {
public:
    double m[4][4]; // m[row][column]

    constexpr Matrix4x4() : m{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}
    // 16 values in row-major order.
    explicit Matrix4x4(std::span<const double, 16> rowMajor);
    // The 2D affine transform (column vectors) in row-vector form, acting on x and y.
    static Matrix4x4 fromMatrix3x3(const Matrix3x3& m3);

    void copyFrom(const Matrix4x4& other) { *this = other; }
    void assign(const Matrix4x4& other) { *this = other; }
    void setIdentity() { *this = Matrix4x4(); }
    constexpr double get(int row, int column) const { return m[row][column]; }
    // Callers flatten Z with row 2 set to 0 and set a Z offset with row 3.
    void setZEntry(int row, double value) { m[row][2] = value; }
    Point3D row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    void setRow(int i, const Point3D& p)
    {
        m[i][0] = p.x;
        m[i][1] = p.y;
        m[i][2] = p.z;
    }
    Point3D translation() const { return row(3); }
    double translationY() const { return m[3][1]; }
    double translationZ() const { return m[3][2]; }
    void clearTranslation() { m[3][0] = m[3][1] = m[3][2] = 0.0; }
    double scaleX() const { return row(0).length(); }
    double scaleY() const { return row(1).length(); }
    double scaleZ() const { return row(2).length(); }
    // The identity with rows 0 to 2 replaced by the normalised rows.
    Matrix4x4 rotationPart() const;
    // The 16 values in storage order.
    void copyTo(std::span<double, 16> out) const;

    // All 16 values within 1e-4.
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
    bool isIdentity() const { return *this == Matrix4x4(); }

    // out = other times this. Computed into a temporary, so out may be either operand.
    void product(Matrix4x4& out, const Matrix4x4& other) const;
    // this = this times other: other acts after this.
    void multiply(const Matrix4x4& other) { other.product(*this, *this); }
    // this = other times this: other acts before this.
    void preMultiply(const Matrix4x4& other) { product(*this, other); }
    // No zero check.
    void divide(double d);
    Matrix4x4 divided(double d) const;
    // In place; copy first where a transposed copy is wanted.
    void transpose();
    double determinant() const;
    double minor(int row, int column) const;
    // A zero minor gives +0, never -0.
    double cofactor(int row, int column) const;
    // The adjugate over the determinant; a determinant of exactly 0 gives the identity.
    void inverted(Matrix4x4& out) const;
    // Equal for matrices whose values truncate to the same multiples of 1e-6.
    std::uint64_t hash() const;

    // Building blocks, angles in radians, right-handed (about X from +Y toward +Z, about Y from
    // +Z toward +X, about Z from +X toward +Y). The plain forms append (act after), the pre
    // forms prepend (act before). A rotation by exactly 0 leaves the matrix untouched.
    void rotateX(double a);
    void preRotateX(double a);
    void rotateY(double a);
    void preRotateY(double a);
    void rotateZ(double a);
    void preRotateZ(double a);
    void scale(double sx, double sy, double sz);
    void preScale(double sx, double sy, double sz);
    void translate(double dx, double dy, double dz);
    void preTranslate(double dx, double dy, double dz);
    void translate(const Point3D& d) { translate(d.x, d.y, d.z); }
    void preTranslate(const Point3D& d) { preTranslate(d.x, d.y, d.z); }
    // About the fixed X axis first, then Y, then Z.
    void rotateXYZ(double a, double b, double c);
    // Appends the exact inverse of rotateXYZ.
    void unrotateXYZ(double a, double b, double c);
    // Prepends the exact inverse of rotateXYZ.
    void preUnrotateXYZ(double a, double b, double c);

    // Whole transformations, each from the identity; rotation angles in degrees.
    // Scale, then rotate about X, Y, Z, then translate.
    void setScaleRotateTranslate(double sx, double sy, double sz, double rx, double ry, double rz, double tx, double ty,
                                 double tz);
    // As setScaleRotateTranslate with each flagged scale factor negated.
    void setScaleRotateTranslateMirrored(double sx, double sy, double sz, bool mirrorX, bool mirrorY, bool mirrorZ,
                                         double rx, double ry, double rz, double tx, double ty, double tz);
    void setInverseScaleRotateTranslate(double sx, double sy, double sz, double rx, double ry, double rz, double tx,
                                        double ty, double tz);
    // Translate first, then scale, then rotate.
    void setTranslateScaleRotate(double tx, double ty, double tz, double sx, double sy, double sz, double rx, double ry,
                                 double rz);
    void setInverseTranslateScaleRotate(double tx, double ty, double tz, double sx, double sy, double sz, double rx,
                                        double ry, double rz);
    void setRotationDegrees(double rx, double ry, double rz);
    void setRotationXDegrees(double a);
    void setTranslation(double tx, double ty, double tz);
    // y' = 2 * y0 - y.
    void setMirrorY(double y0);
    // The standard OpenGL orthographic projection in storage order.
    void setOrtho(double left, double right, double bottom, double top, double nearPlane, double farPlane);
    // Turns the transformation about the world axes through the origin (degrees); a shear, if
    // any, is dropped.
    void rotateWorldDegrees(double rx, double ry, double rz, bool inverse);
    // Replaces the rotation (degrees), keeping scale and translation.
    void setRotationKeepScale(double rx, double ry, double rz);
    // The Z angle in radians of a rotateXYZ matrix; 0 when the Y rotation is +-90 degrees.
    double angleZ() const;

    // Applying, in place.
    void transformPoint(double& x, double& y, double& z) const
    {
        const double nx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
        const double ny = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
        const double nz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
        x = nx;
        y = ny;
        z = nz;
    }
    void transformVector(double& x, double& y, double& z) const
    {
        const double nx = x * m[0][0] + y * m[1][0] + z * m[2][0];
        const double ny = x * m[0][1] + y * m[1][1] + z * m[2][1];
        const double nz = x * m[0][2] + y * m[1][2] + z * m[2][2];
        x = nx;
        y = ny;
        z = nz;
    }
    // z taken as 0, translation included.
    void transformXYPoint(double& x, double& y) const
    {
        const double nx = x * m[0][0] + y * m[1][0] + m[3][0];
        y = x * m[0][1] + y * m[1][1] + m[3][1];
        x = nx;
    }
    // The upper-left 2x2 block, no translation.
    void transformXY(double& x, double& y) const
    {
        const double nx = x * m[0][0] + y * m[1][0];
        y = x * m[0][1] + y * m[1][1];
        x = nx;
    }
    void transformYZ(double& y, double& z) const
    {
        const double ny = y * m[1][1] + z * m[2][1];
        z = y * m[1][2] + z * m[2][2];
        y = ny;
    }
    void transformXZ(double& x, double& z) const
    {
        const double nx = x * m[0][0] + z * m[2][0];
        z = x * m[0][2] + z * m[2][2];
        x = nx;
    }
};

static_assert(std::is_trivially_copyable_v<Matrix4x4>);

inline void Point3D::transform(const Matrix4x4& mat)
{
    mat.transformPoint(x, y, z);
}
inline void Point3D::transformNormal(const Matrix4x4& mat)
{
    mat.transformVector(x, y, z);
    normalize();
}
inline void Point3D::transformXY(const Matrix4x4& mat)
{
    mat.transformXY(x, y);
}
inline void Point3D::transformYZ(const Matrix4x4& mat)
{
    mat.transformYZ(y, z);
}
inline void Point3D::transformXZ(const Matrix4x4& mat)
{
    mat.transformXZ(x, z);
}
inline void Point2D::transform(const Matrix4x4& mat)
{
    mat.transformXYPoint(x, y);
}
inline void Point2D::transformVector(const Matrix4x4& mat)
{
    mat.transformXY(x, y);
}

inline void Triangle2D::transform(const Matrix4x4& mat)
{
    a.transform(mat);
    b.transform(mat);
    c.transform(mat);
}

} // namespace kelvora
