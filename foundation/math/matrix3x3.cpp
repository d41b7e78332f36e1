/*
 * Combines and measures 3x3 matrices for column vectors. Both in-place products go through one
 * routine with the operands swapped, and the determinant rests on cofactors, which rest on minors.
 */
#include "foundation/math/matrix3x3.h"

#include <cmath>

namespace kelvora {

void Matrix3x3::product(Matrix3x3& out, const Matrix3x3& other) const
{
    // Filled apart from out, because the in-place forms pass *this as out while its values are
    // still being read.
    Matrix3x3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = other.m[i][0] * m[0][j] + other.m[i][1] * m[1][j] + other.m[i][2] * m[2][j];
    }
    out = r;
}

void Matrix3x3::multiply(const Matrix3x3& other)
{
    other.product(*this, *this);
}

void Matrix3x3::preMultiply(const Matrix3x3& other)
{
    product(*this, other);
}

Matrix3x3 Matrix3x3::rotation(double angleRad)
{
    Matrix3x3 r;
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

Matrix3x3 Matrix3x3::scaling(double sx, double sy)
{
    Matrix3x3 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    return r;
}

double Matrix3x3::minor(int index) const
{
    // index must be 0 to 8, so that exactly four values go into v.
    const int row = index / 3;
    const int column = index % 3;
    double v[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == row)
            continue;
        for (int j = 0; j < 3; ++j) {
            if (j != column)
                v[n++] = m[i][j];
        }
    }
    return v[0] * v[3] - v[2] * v[1];
}

double Matrix3x3::cofactor(int index) const
{
    const double mi = minor(index);
    // 3 * row + column is odd exactly when row + column is; a 0 is not turned into -0.
    return (index % 2 != 0 && mi != 0.0) ? -mi : mi;
}

double Matrix3x3::determinant() const
{
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
        d += cofactor(i) * m[0][i];
    return d;
}

} // namespace kelvora
