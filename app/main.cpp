// The process entry: screen probe and OpenGL attributes, the application object, the command
// line and its special modes, initialisation, the main window and the event loop.

#include "app/first_run.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/startup_command_line.h"
#include "app/startup_display.h"
#include "app/startup_opengl.h"
#include "app/startup_test_hook.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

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
    // The context all windows share is made with the application object: it must already have
    // the format every view will ask for.
    QSurfaceFormat::setDefaultFormat(defaultSurfaceFormat(storedSampleBuffers()));

    KvApp app(argc, argv);
    app.parseCommandLine();
    int exitCode = 0;
    if (app.runSpecialMode(exitCode))
        return exitCode;
    if (!app.initialize())
        return 1;

    int status = 0;
    {
        KvMainWindow window;
        if (!app.mainControl())
            app.setMainControl(&window.mainControl());
        // The command controller closes the splash when the window is initialised; should it
        // not, the splash still goes then (closing twice does nothing).
        QObject::connect(&window, &KvMainWindow::initialized, &app, &KvApp::closeSplash);
        startup_test_hook::closeAfterFirstShow(&window);
        window.show();
        status = app.exec();
    }
    app.setMainControl(nullptr);
    // The update check at exit comes with the help subsystem.
    return status;
}
