#pragma once
// What every view and drawing shares of OpenGL: the buffer-object entry points looked up at run
// time, the per-context state, the pixel-sized orthographic projection, translucent surfaces and
// error draining. Every function needs a current context.

#include "foundation/math/matrix4x4.h"
#include "geometry/mesh_draw_form_visible.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <optional>

class QColor;

namespace kelvora::gl {

struct BufferFunctions {
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    // Many index runs in one call (null where the driver lacks it: one call a run then).
    PFNGLMULTIDRAWELEMENTSPROC multiDrawElements = nullptr;
};

// Looks the buffer-object functions up in the current context and sets the capability flags.
// Called once, from the first initialisation of the main view, before any worker runs.
void loadGlFunctions();
bool bufferObjectsSupported();
bool multisampleSupported();
// The looked-up entry points. Writable so a test can refuse buffer objects like a driver that
// runs out of memory.
BufferFunctions& bufferFunctions();

// Depth, stencil, light, material, fog and scissor of a fresh view or print context.
void initGlState(const QColor& background, int sampleBuffers);
// Viewport and an orthographic projection in pixels centred on the view; modelview identity.
Matrix4x4 setViewportProjection(int x, int y, int width, int height, double nearPlane, double farPlane, bool scissor);
void clearBuffers();
// Projection times modelview as OpenGL holds them now, column-major.
std::array<double, 16> clipMatrix();
// Where filled triangles land now: the current matrices and viewport. None unless both faces
// are filled and each pixel is lit only from its centre (no multisampling, no smoothing).
std::optional<PixelWindow> fillWindow();
// Reads every pending error; true when there was one, so no stale error leaks into a later check.
bool drainGlErrors();

void beginTranslucent(float alpha, bool backInvisible, const QColor& colour);
void endTranslucent();
void setGlColor(const QColor& colour, float alpha);

} // namespace kelvora::gl
