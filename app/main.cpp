// The process entry: the windowed start's preparations, the application object, the command
// line and its special modes, initialisation, then the main window and the event loop, or the
// batch output without a window.

#include "app/batch_messages.h"
#include "app/batch_output.h"
#include "app/exit_update_check.h"
#include "app/first_run.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/program_start.h"
#include "app/script_shell.h"
#include "app/startup_command_line.h"
#include "app/startup_debug_log.h"
#include "app/startup_test_hook.h"
#include "help/http_get.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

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

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A batch output that draws nothing needs no display: Qt's offscreen platform serves the
    // few widgets the controllers make and never show. Pointer warping, front-buffer drawing
    // and window placement need X11 (XWayland on Wayland).
    // A batch run's error output is the program's messages, not Qt's notes about the platform.
    if (isBatchCommandLine(arguments))
        keepQtNotesOffErrorOutput();
    const bool windowless = isWindowlessBatch(arguments);
    if (windowless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // The usage text goes to the standard output without touching the window system, which
    // may be missing (no display) or unable to show a box (offscreen).
    {
        const bool windowSystem =
            hasWindowSystem(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                            qEnvironmentVariable("WAYLAND_DISPLAY"));
        if (isUsageOnStandardOutput(arguments, windowSystem)) {
            QCoreApplication app(argc, argv);
            std::fputs((::Txt::getCommandLineUsage() + u'\n').toLocal8Bit().constData(), stdout);
            std::fflush(stdout);
            return 0;
        }
    }
    prepareWindowedStart();

    KvApp app(argc, argv, windowless ? KvApp::Graphics::None : KvApp::Graphics::OpenGL);
    // Before the command line, so the log also holds what its handling reports.
    enableRequestedDebugLogging();
    app.parseCommandLine();
    int exitCode = 0;
    if (app.runSpecialMode(exitCode))
        return exitCode;
    // Nobody reads a box of a batch output, nor of a script run with user interaction suppressed.
    if (app.hasOutputFile() || isUnattendedScript(app))
        reportMessagesToErrorOutput();
    if (!app.initialize())
        return 1;
    if (windowless && app.hasOutputFile()) {
        app.closeSplash();
        const QStringList& files = app.positionalArguments();
        const QString input = QDir::cleanPath(files.at(0));
        return batchExitStatus(runBatchOutput({input, files.at(1), KvApp::fileKindOf(input)}).result);
    }

    // The window registers its command controller with the application object; the controller
    // closes the splash once the window is initialised.
    int status = 0;
    {
        KvMainWindow window;
        // A batch output closes the window itself when it is done.
        if (!app.hasOutputFile())
            startup_test_hook::closeAfterFirstShow(&window);
        window.show();
        status = app.exec();
    }
    if (app.exitStatus() != 0)
        status = app.exitStatus();
    if (const ApplicationContext* context = app.applicationContext()) {
        NetworkHttpGet http;
        runUpdateCheckAtExit(context->preferences(), app.hasOutputFile(), app.userInteractionSuppressed(), http);
    }
    return status;
}
