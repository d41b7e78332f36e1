#pragma once
// What start-up asks of the graphics driver before any window exists: is there OpenGL at all,
// and which multisample counts does it grant exactly.

#include <QSurfaceFormat>

class QObject;

#include <functional>
#include <vector>

namespace kelvora {

struct OpenGLVersion {
    int major = 0;
    int minor = 0;
    bool isUnknown() const { return major == 0 && minor == 0; }
};

// From the text of GL_VERSION: its first blank-separated word split at '.'; "4.5 (Compatibility
// Profile) Mesa" gives 4.5, "3" gives 3.0, no text or no number 0.0.
OpenGLVersion openGLVersionFromText(const char* text);
// The version of the current context.
OpenGLVersion currentOpenGLVersion();
// Through a temporary context on an off-screen surface; 0.0 when none can be made.
OpenGLVersion probeOpenGLVersion();
// False after the warning that the display driver offers no OpenGL.
bool checkOpenGLAvailable();

// Installs the task worker's graphics context, shared with the views, so that loads on the
// worker upload their meshes and textures (bitmaps need theirs). Once at start-up.
void installTaskContextFactory();

// The default format of every OpenGL window: double buffer, depth 24, stencil 8, the given
// sample count.
QSurfaceFormat defaultSurfaceFormat(int samples);
// The user's stored sample count of the views ("SampleBuffers" of the graphics preferences,
// 4 when none is stored); readable before the preferences are loaded.
int storedSampleBuffers();
// The candidates 2, 4, 8, 16 whose context reports exactly the count asked for. grants: the
// count a context gets for a request, or -1 when none can be made (the driver, or a fake).
std::vector<int> grantedSampleCounts(const std::function<int(int requested)>& grants);
// The sample count a real context on the default format gets for a request; parent: the
// object that owns the context while it lives.
int grantedSampleCount(int requested, QObject* parent);

} // namespace kelvora
