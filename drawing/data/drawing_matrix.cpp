/*
 * Multiplies a matrix onto the OpenGL stack around its children and reverses the front-face
 * winding meanwhile if it mirrors, as a scale of (-1, 1, 1) with determinant -1 does.
 */
#include "drawing/data/drawing_matrix.h"

#include <GL/gl.h>

namespace kelvora {

Drawing_Matrix::~Drawing_Matrix() = default;

void Drawing_Matrix::setMatrix(const Matrix4x4& matrix)
{
    m_matrix = matrix;
    m_mirrored = matrix.determinant() < 0.0;
}

void Drawing_Matrix::draw()
{
    glPushMatrix();
    // The storage order is OpenGL's column-major order.
    glMultMatrixd(&m_matrix.m[0][0]);
    if (m_mirrored)
        glFrontFace(GL_CW);
    CompositeDrawing::draw();
    if (m_mirrored)
        glFrontFace(GL_CCW);
    glPopMatrix();
}

Drawing_Text::~Drawing_Text() = default;

} // namespace kelvora
