/*
 * Runs the steps that must precede the application object, installing the test hook first so that
 * the screen probe already runs with it.
 */
#include "app/program_start.h"

#include "app/startup_display.h"
#include "app/startup_opengl.h"
#include "app/startup_test_hook.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

namespace kelvora {

void prepareWindowedStart()
{
    startup_test_hook::installFromEnvironment();
    probeScreen();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat::setDefaultFormat(defaultSurfaceFormat(storedSampleBuffers()));
}

} // namespace kelvora
