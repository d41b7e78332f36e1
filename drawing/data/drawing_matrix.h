#pragma once
// A transform applied to the drawings it holds, and the plain name-text member of a scene
// (its visible flag decides whether the render control paints the view's name).

#include "drawing/core/drawing.h"
#include "foundation/math/matrix4x4.h"

namespace kelvora {

class Drawing_Matrix final : public CompositeDrawing {
public:
    Drawing_Matrix() = default;
    ~Drawing_Matrix() override;
    // Mirrored (front faces clockwise while drawing) when the determinant is negative.
    void setMatrix(const Matrix4x4& matrix);
    const Matrix4x4& matrix() const { return m_matrix; }
    bool isMirrored() const { return m_mirrored; }
    void draw() override;

private:
    Matrix4x4 m_matrix;
    bool m_mirrored = false;
};

class Drawing_Text final : public Drawing {
public:
    Drawing_Text() = default;
    ~Drawing_Text() override;
};

} // namespace kelvora
