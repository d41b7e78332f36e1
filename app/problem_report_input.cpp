/*
 * Gathers the running program's state into one ProblemReportInput, on the GUI thread since it
 * touches screens and an off-screen surface. Each source may be absent: a missing application,
 * window, driver or context leads to a substitute text, a null screen or a field left as it was,
 * so a report can be built in a half-started program too.
 */
#include "app/problem_report_input.h"

#include "app/kv_app.h"
#include "app/startup_display.h"
#include "help/describe_screen.h"
#include "model/settings/application_context.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QWidget>

namespace kelvora {

QString openGLDescription()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return QStringLiteral("no OpenGL context could be made");
    QOpenGLFunctions* gl = context.functions();
    // glGetString needs the context current and may return null; the text is copied into a
    // QString, so it outlives the context.
    const auto text = [gl](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(gl->glGetString(name));
        return value ? QString::fromLatin1(value) : QStringLiteral("-");
    };
    const QString description = QStringLiteral("Vendor:\t%1\nRenderer:\t%2\nVersion:\t%3")
                                    .arg(text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION));
    context.doneCurrent();
    return description;
}

ProblemReportInput problemReportInput(KvProject* project, const QWidget* window)
{
    ProblemReportInput input;
    input.project = project;
    input.screenAtStart = screenDescriptionAtStart();
    const KvApp* app = kvApp();
    // The application's main window decides the screen; the window passed in counts only when
    // there is no application or it has no main window yet.
    const QScreen* screen = app && app->mainWindow() ? app->mainWindowScreen() : (window ? window->screen() : nullptr);
    input.mainWindowScreen = describeScreen(screen);
    for (const QScreen* each : QGuiApplication::screens())
        input.screens << describeScreen(each);
    input.openGL = openGLDescription();
    if (const SpaceMouseDriver* mouse = app ? app->spaceMouseDriver() : nullptr)
        input.spaceMouse = mouse->statusText() + mouse->listDevices();
    else
        input.spaceMouse = QStringLiteral("SpaceMouse info: no driver");
    // Without an application context the language keeps its initial value.
    if (const ApplicationContext* context = ApplicationContext::instance())
        input.language = QString::fromStdString(context->preferences().language());
    return input;
}

} // namespace kelvora
