/*
 * Draws the axis indicator with fixed-function OpenGL and works out where it and its labels sit in
 * a view. The size comes from two process-wide factors, so a change to either affects the
 * indicators of all views at once. drawInViewCorner() sets up a pixel-sized projection and the
 * camera's rotation, then calls drawIndicator(), which otherwise works in whatever modelview is
 * current. The position functions measure from the viewport centre with y upwards, matching that
 * projection.
 */
#include "drawing/scene/drawing_orientator.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/view_camera.h"
#include "foundation/preferences/preferences.h"

#include <array>
#include <cmath>

namespace kelvora {

namespace {

// Both factors stay in force until they are set again, so whoever raises the print factor has to
// put it back to 1.
double g_pixelRatio = 1.0;
double g_printFactor = 1.0;

// 8 x 8 letters, bottom row first, most significant bit leftmost.
constexpr std::array<GLubyte, 8> kLetterX = {0x00, 0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3};
constexpr std::array<GLubyte, 8> kLetterY = {0x00, 0x18, 0x18, 0x18, 0x18, 0x3C, 0x66, 0xC3};
constexpr std::array<GLubyte, 8> kLetterZ = {0x00, 0x7F, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x7F};

// Six quads with outward normals, in the order -Y, +X, +Y, -X, +Z, -Z.
void emitBox(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // Emits vertices only, so it has to run between glBegin(GL_QUADS) and glEnd().
    glNormal3d(0, -1, 0);
    glVertex3d(x0, y0, z0), glVertex3d(x1, y0, z0), glVertex3d(x1, y0, z1), glVertex3d(x0, y0, z1);
    glNormal3d(1, 0, 0);
    glVertex3d(x1, y0, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y1, z1), glVertex3d(x1, y0, z1);
    glNormal3d(0, 1, 0);
    glVertex3d(x1, y1, z0), glVertex3d(x0, y1, z0), glVertex3d(x0, y1, z1), glVertex3d(x1, y1, z1);
    glNormal3d(-1, 0, 0);
    glVertex3d(x0, y1, z0), glVertex3d(x0, y0, z0), glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1);
    glNormal3d(0, 0, 1);
    glVertex3d(x0, y0, z1), glVertex3d(x1, y0, z1), glVertex3d(x1, y1, z1), glVertex3d(x0, y1, z1);
    glNormal3d(0, 0, -1);
    glVertex3d(x0, y1, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y0, z0), glVertex3d(x0, y0, z0);
}

void drawLetter(const std::array<GLubyte, 8>& bits, double x, double y, double z)
{
    // The raster position takes over the current colour at this call, so the colour must be set
    // before it. If the point is clipped, the whole letter is dropped.
    glRasterPos3d(x, y, z);
    glBitmap(8, 8, 3.5f, 3.5f, 0.0f, 0.0f, bits.data());
}

} // namespace

double indicatorSize()
{
    // A pixel ratio of 1.5 gives 120 pixels; a print factor of 4 on top gives 480.
    return 80.0 * g_pixelRatio * g_printFactor;
}

void setIndicatorPixelRatio(double ratio)
{
    g_pixelRatio = ratio;
}

void setIndicatorPrintFactor(double factor)
{
    g_printFactor = factor;
}

double indicatorPrintFactor()
{
    return g_printFactor;
}

QPoint indicatorCornerPosition(const QRect& viewport, double size)
{
    const double width = viewport.right() - viewport.left() + 1;
    const double height = viewport.bottom() - viewport.top() + 1;
    // For a viewport of 800 x 600 and size 80 this gives (-360, -260), which is 40 pixels from the
    // left and lower edges. Fractions are cut towards zero.
    return {int((size - width) / 2.0), int((size - height) / 2.0)};
}

QPoint indicatorLabelPosition(const QRect& viewport, double size)
{
    const QPoint corner = indicatorCornerPosition(viewport, size);
    // Continuing with size 80, the label lies 17.8 pixels below the indicator's centre: -260
    // becomes -277.
    return {corner.x(), int(corner.y() - 2.0 * size / 9.0)};
}

Drawing_Orientator::Drawing_Orientator(const ViewCamera* camera) : m_camera(camera) {}

Drawing_Orientator::~Drawing_Orientator() = default;

void Drawing_Orientator::drawIndicator(double size, double x, double y, double z, const QColor& colour,
                                       bool withLetters, double turnZ, double turnX) const
{
    if (!isVisible())
        return;
    glPushMatrix();
    // OpenGL applies the last transformation to the vertices first. turnZ therefore spins the
    // indicator about its own centre, while turnX, issued before the translation, also carries its
    // position around the X axis of the current modelview.
    if (turnX != 0.0)
        glRotated(turnX, 1, 0, 0);
    glTranslated(x, y, z);
    if (turnZ != 0.0)
        glRotated(turnZ, 0, 0, 1);
    glPushMatrix();

    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    GLfloat diffuse[4];
    gl::toGlColor(colour, diffuse, 1.0f);
    const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // At size 80 the cube reaches 8 units from the centre, the bars are 2 thick and end at 24.
    // They start inside the cube, so 16 units of each stick out.
    const double c = size / 10.0;
    const double t = size / 80.0;
    const double bar = 0.3 * size;
    glBegin(GL_QUADS);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    emitBox(-c, -c, -c, c, c, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
    emitBox(-t, -t, -t, bar, t, t);
    emitBox(-t, -t, -t, t, bar, t);
    emitBox(-t, -t, -t, t, t, bar);
    glEnd();
    // Lighting goes off before the letters, since a lit raster position would take its colour from
    // the material instead of the current colour.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    // Polygon mode and shading are not restored: callers get GL_LINE and GL_FLAT back, and later
    // filled drawing has to set its own mode.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    gl::setGlColor(gl::inverseColor(toQColor(drawingPreferences().backgroundColor())), 1.0f);
    if (withLetters) {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPushAttrib(GL_CURRENT_BIT);
        // Each letter row is one byte. The default alignment of 4 would step four bytes per row
        // and read beyond the eight bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        drawLetter(kLetterX, 0.45 * size, 0, 0);
        drawLetter(kLetterY, 0, 0.45 * size, 0);
        drawLetter(kLetterZ, 0, 0, 0.45 * size);
        glPopAttrib();
        glPopClientAttrib();
    }
    glPopMatrix();
    glPopMatrix();
}

void Drawing_Orientator::drawInViewCorner(const QColor& colour, double xOffset, double yOffset, double turnZ) const
{
    if (!isVisible() || !m_camera)
        return;
    const QRect& v = m_camera->viewport();
    const double size = indicatorSize();
    const QPoint corner = cornerPosition();
    glPushAttrib(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const double x1 = v.left();
    const double x2 = v.right();
    const double y1 = v.top();
    const double y2 = v.bottom();
    // One unit equals one pixel with the origin in the middle: bounds 0 to 799 give -400 to 400.
    // In depth only 0 to size in front of the viewer's zero plane is kept.
    glOrtho((x1 - x2 - 1) / 2.0, (x2 - x1 + 1) / 2.0, (y1 - y2 - 1) / 2.0, (y2 - y1 + 1) / 2.0, -size, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Half the size in z centres the indicator in that depth range. The letters sit at 0.45 times
    // the size, so no rotation pushes their positions out of it.
    glTranslated(corner.x() + xOffset, corner.y() + yOffset, size / 2.0);
    glRotated(m_camera->rotationZ(), 0, 0, 1);
    glRotated(m_camera->rotationY(), 0, 1, 0);
    glRotated(m_camera->rotationX(), 1, 0, 0);
    drawIndicator(size, 0, 0, 0, colour, true, turnZ, 0.0);
    // Both matrix stacks are popped and modelview is left current, as the scene's drawing goes on
    // in it.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

QPoint Drawing_Orientator::cornerPosition() const
{
    return m_camera ? indicatorCornerPosition(m_camera->viewport(), indicatorSize()) : QPoint();
}

QPoint Drawing_Orientator::labelPosition() const
{
    return m_camera ? indicatorLabelPosition(m_camera->viewport(), indicatorSize()) : QPoint();
}

} // namespace kelvora
