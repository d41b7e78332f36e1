/*
 * Finds out through short-lived contexts what the graphics driver offers, and supplies the surface
 * format and the worker's context factory. The version check runs from checkOpenGLAvailable
 * through the off-screen probe to the parser, and every failure on the way ends as version 0.0,
 * which counts as unknown. The sample count functions are separate from it and compare what was
 * requested with what a created context reports.
 */
#include "app/startup_opengl.h"

#include "app/main_control_text.h"
#include "drawing/gl/gl_task_context.h"
#include "foundation/settings/user_settings.h"
#include "toolpath/core/task_worker.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QString>
#include <QStringList>

namespace kelvora {

OpenGLVersion openGLVersionFromText(const char* text)
{
    OpenGLVersion version;
    if (!text)
        return version;
    const QStringList words = QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return version;
    const QStringList pieces = words.front().split(u'.', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return version;
    version.major = pieces[0].toInt();
    if (pieces.size() > 1)
        version.minor = pieces[1].toInt();
    return version;
}

OpenGLVersion currentOpenGLVersion()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return {};
    // glGetString answers for the current context only, hence the test above; a null text is left
    // to the parser.
    return openGLVersionFromText(reinterpret_cast<const char*>(context->functions()->glGetString(GL_VERSION)));
}

OpenGLVersion probeOpenGLVersion()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // The order matters: each step needs the one before, and the first failure skips the rest. The
    // context is declared after the surface and so is destroyed before it.
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    const OpenGLVersion version = currentOpenGLVersion();
    context.doneCurrent();
    return version;
}

bool checkOpenGLAvailable()
{
    if (!probeOpenGLVersion().isUnknown())
        return true;
    Messenger::warningWithHelp(
        nullptr, MainControlText::tr("OpenGL driver version unknown"),
        MainControlText::tr("Your current display driver does not seem to support OpenGL. We advise to "
                            "update your display driver. Kelvora cannot be started."),
        QString());
    return false;
}

void installTaskContextFactory()
{
    // Static because only its address is handed over; it has to outlive this call.
    static gl::GlTaskContextFactory factory;
    setTaskContextFactory(&factory);
}

QSurfaceFormat defaultSurfaceFormat(int samples)
{
    // Starts from the application's default, so settings not named here are kept. The result is
    // only returned; installing it is up to the caller.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(samples);
    return format;
}

int storedSampleBuffers()
{
    UserPreferences settings;
    return settings.value("Advanced/Graphics/SampleBuffers", 4).toInt();
}

std::vector<int> grantedSampleCounts(const std::function<int(int requested)>& grants)
{
    std::vector<int> counts;
    // Only an exact match counts: if a request for 16 yields 8, then 16 is left out, and -1
    // matches no candidate.
    for (const int candidate : {2, 4, 8, 16})
        if (grants(candidate) == candidate)
            counts.push_back(candidate);
    return counts;
}

int grantedSampleCount(int requested, QObject* parent)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(requested);
    QOpenGLContext context(parent);
    context.setFormat(format);
    if (!context.create())
        return -1;
    // Read after create(), when the format holds what was really obtained and no longer the
    // request.
    return context.format().samples();
}

} // namespace kelvora
