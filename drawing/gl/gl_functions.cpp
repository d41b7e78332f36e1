/*
 * Keeps the looked-up entry points and capability flags in file-wide variables and wraps the
 * fixed-function state that views and drawings share. loadGlFunctions has to run before
 * initGlState and fillWindow, because both consult the multisample flag it sets. A view then sets
 * its projection, clears and draws; clipMatrix and fillWindow read the resulting state back from
 * OpenGL instead of keeping a copy.
 */
#include "drawing/gl/gl_functions.h"

#include "drawing/gl/gl_color.h"

#include <QColor>
#include <QOpenGLContext>

namespace kelvora::gl {

namespace {

// Null pointers and false flags until loadGlFunctions has run with a current context, so asking
// too early reports no support.
BufferFunctions g_buffers;
bool g_bufferObjectsSupported = false;
bool g_multisampleSupported = false;

void setUpLight()
{
    // Identity matrices: the light is given in eye space, from the upper left towards the viewer.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The last component, 0, makes this a direction instead of a place. OpenGL transforms it by
    // the modelview matrix in force at the glLightfv call, so the identity must be loaded first.
    const GLfloat position[] = {-0.25f, 0.25f, 1.0f, 0.0f};
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    // Each pop acts on the stack of the current matrix mode, so the modelview goes first and the
    // projection after the switch. The function ends in modelview mode.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

void loadGlFunctions()
{
    // Entry points can only be resolved through a current context; without one, the earlier values
    // stay.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    g_buffers.bindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(context->getProcAddress("glBindBuffer"));
    g_buffers.deleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(context->getProcAddress("glDeleteBuffers"));
    g_buffers.genBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(context->getProcAddress("glGenBuffers"));
    g_buffers.bufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(context->getProcAddress("glBufferData"));
    g_buffers.multiDrawElements =
        reinterpret_cast<PFNGLMULTIDRAWELEMENTSPROC>(context->getProcAddress("glMultiDrawElements"));
    // All four are needed; a driver offering only some of them gets client arrays.
    g_bufferObjectsSupported =
        g_buffers.bindBuffer && g_buffers.deleteBuffers && g_buffers.genBuffers && g_buffers.bufferData;
    // Its presence stands for multisample support; it is never called.
    g_multisampleSupported = context->getProcAddress("glSampleCoverageARB") != nullptr;
}

bool bufferObjectsSupported()
{
    return g_bufferObjectsSupported;
}

bool multisampleSupported()
{
    return g_multisampleSupported;
}

BufferFunctions& bufferFunctions()
{
    return g_buffers;
}

void initGlState(const QColor& background, int sampleBuffers)
{
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glDepthRange(0.0, 1.0);
    glClearDepth(1.0);
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    // GL_MULTISAMPLE is touched only where the driver knows it, since an unknown enum would leave
    // an error pending.
    if (g_multisampleSupported) {
        if (sampleBuffers > 0)
            glEnable(GL_MULTISAMPLE);
        else
            glDisable(GL_MULTISAMPLE);
    }
    glClearColor(GLfloat(redF(background)), GLfloat(greenF(background)), GLfloat(blueF(background)), 1.0f);
    glShadeModel(GL_FLAT);
    glDisable(GL_LINE_STIPPLE);
    setUpLight();
    const GLfloat ambient[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat specular[] = {0.1f, 0.1f, 0.1f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10.0f);
    GLfloat fog[4];
    // Fog takes the background colour, so distant lines fade into it. It is only configured here;
    // a drawing that wants it enables GL_FOG itself.
    toGlColor(background, fog, 1.0f);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_DENSITY, 1.0f);
    // From now on clearing as well as drawing is confined to the scissor box, which
    // setViewportProjection moves only when its scissor argument is true.
    glEnable(GL_SCISSOR_TEST);
}

Matrix4x4 setViewportProjection(int x, int y, int width, int height, double nearPlane, double farPlane, bool scissor)
{
    glViewport(x, y, width, height);
    // A view 800 wide spans -400 to 400, one unit a pixel. Both sizes must be at least 2: a half
    // of 0 makes opposite planes equal, and glOrtho rejects that.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    Matrix4x4 projection;
    projection.setOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (scissor)
        glScissor(x, y, width, height);
    // The same projection that OpenGL now holds, so callers can calculate with it without reading
    // it back.
    return projection;
}

void clearBuffers()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::array<double, 16> clipMatrix()
{
    GLdouble modelView[16];
    GLdouble projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Column-major: element (row r, column c) at [4 c + r].
    std::array<double, 16> clip{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            // Row r of the projection times column c of the modelview, so a point passes through
            // the modelview first. Row 1, column 3 ends up at index 13.
            for (int k = 0; k < 4; ++k)
                sum += projection[4 * k + r] * modelView[4 * c + k];
            clip[std::size_t(4 * c + r)] = sum;
        }
    return clip;
}

std::optional<PixelWindow> fillWindow()
{
    GLint mode[2] = {0, 0};
    // Returns two values, the front mode and the back mode.
    glGetIntegerv(GL_POLYGON_MODE, mode);
    if (mode[0] != GL_FILL || mode[1] != GL_FILL || glIsEnabled(GL_POLYGON_SMOOTH))
        return std::nullopt;
    // GL_MULTISAMPLE is on by default even where the buffer has no samples, so the sample buffer
    // count decides.
    if (g_multisampleSupported && glIsEnabled(GL_MULTISAMPLE)) {
        GLint buffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
        if (buffers > 0)
            return std::nullopt;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    PixelWindow window;
    window.clip = clipMatrix();
    window.x = viewport[0];
    window.y = viewport[1];
    window.width = viewport[2];
    window.height = viewport[3];
    return window;
}

// One glGetError call returns and clears a single flag and several may be pending, hence the loop.
bool drainGlErrors()
{
    bool any = false;
    // Bounded: a lost context can report GL_CONTEXT_LOST on every call.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i)
        any = true;
    return any;
}

void beginTranslucent(float alpha, bool backInvisible, const QColor& colour)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLfloat front[4];
    GLfloat back[4];
    toGlColor(colour, front, alpha);
    // With lighting on, the alpha of the diffuse material reaches the blending. Alpha 0 therefore
    // leaves the back faces without visible colour, although they are still rasterized.
    toGlColor(colour, back, backInvisible ? 0.0f : alpha);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, front);
    glMaterialfv(GL_BACK, GL_DIFFUSE, back);
    glShadeModel(GL_FLAT);
}

// Sets fixed values and does not restore what was in force before beginTranslucent: lighting and
// blending end up off and polygons are drawn as lines. A caller that needs other settings must set
// them again, and pairs cannot be nested.
void endTranslucent()
{
    glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

void setGlColor(const QColor& colour, float alpha)
{
    glColor4f(GLfloat(redF(colour)), GLfloat(greenF(colour)), GLfloat(blueF(colour)), alpha);
}

} // namespace kelvora::gl
