// The process entry: screen probe and OpenGL attributes, the application object, the command
// line and its special modes, initialisation, the main window and the event loop.

#include "app/first_run.h"
#include "app/kv_app.h"
#include "app/startup_command_line.h"
#include "app/startup_display.h"
#include "app/startup_test_hook.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    using namespace kelvora;

    // The installer runs the set-up mode from a package script without a display: it needs
    // only the settings stores, so it is recognised before any window-system connection.
    if (isSetupModeCommandLine(argc, argv)) {
        QCoreApplication app(argc, argv);
        recordSetup(QString::fromLocal8Bit(argv[2]));
        return 0;
    }

    // Pointer warping, front-buffer drawing and window placement need X11 (XWayland on Wayland).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    startup_test_hook::installFromEnvironment();

    probeScreen();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    KvApp app(argc, argv);
    app.parseCommandLine();
    int exitCode = 0;
    if (app.runSpecialMode(exitCode))
        return exitCode;
    if (!app.initialize())
        return 1;

    // TEMPORARY until the main window lands: start-up ends after initialisation, through the
    // event loop so that the exit sequence (saving everything) runs as after a window closes.
    app.closeSplash();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int status = app.exec();
    // The update check at exit comes with the help subsystem.
    return status;
}
