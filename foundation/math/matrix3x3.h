#pragma once
// The 2D affine transform of the vector data readers. Column vectors: x' = m00 x + m01 y + m02,
// so in a product A times B, B acts first. (Matrix4x4 uses the opposite convention.)

#include "foundation/math/point2d.h"

#include <type_traits>

namespace kelvora {

class Matrix3x3 {
public:
    double m[3][3];

    constexpr Matrix3x3() : m{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

    constexpr double get(int row, int column) const { return m[row][column]; }

    // out = other times this.
    void product(Matrix3x3& out, const Matrix3x3& other) const;
    // this = this times other: other acts before this.
    void multiply(const Matrix3x3& other);
    // this = other times this: other acts after this.
    void preMultiply(const Matrix3x3& other);

    // Counter-clockwise for a positive angle.
    static Matrix3x3 rotation(double angleRad);
    static Matrix3x3 scaling(double sx, double sy);
    // The rotation acts first, before what the matrix already does.
    void rotate(double angleRad) { multiply(rotation(angleRad)); }
    // The scaling acts last.
    void scale(double sx, double sy) { preMultiply(scaling(sx, sy)); }
    void scale(double s) { scale(s, s); }

    void transform(double& x, double& y) const
    {
        const double nx = m[0][0] * x + m[0][1] * y + m[0][2];
        const double ny = m[1][0] * x + m[1][1] * y + m[1][2];
        x = nx;
        y = ny;
    }

    double determinant() const;
    // index = 3 * row + column: the 2x2 determinant of the values outside that row and column.
    double minor(int index) const;
    // The minor, negated for an odd index unless it is 0.
    double cofactor(int index) const;
};

static_assert(std::is_trivially_copyable_v<Matrix3x3>);

inline void Point2D::transform(const Matrix3x3& mat)
{
    mat.transform(x, y);
}

} // namespace kelvora
