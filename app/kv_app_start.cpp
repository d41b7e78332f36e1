// The application's start-up steps: the special modes that end the process before a window,
// and the initialisation that hands the higher layers' factories, shells and hooks to the
// layers below before the first window. The application object's other members, which the
// rest of the program reads, need none of these.

#include "app/kv_app.h"

#include "app/app_shell.h"
#include "app/edit_controller_hooks.h"
#include "app/first_run.h"
#include "app/model_shell.h"
#include "app/language_manager.h"
#include "app/splash.h"
#include "app/startup_command_line.h"
#include "app/startup_opengl.h"
#include "app/startup_test_hook.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "views/space_mouse/hidapi_backend.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QSurfaceFormat>

namespace kelvora {

namespace {

constexpr int kStartupSplashMilliseconds = 2500;

} // namespace

bool KvApp::runSpecialMode(int& exitCode)
{
    switch (specialModeOf(m_arguments)) {
    case SpecialMode::Setup:
        recordSetup(m_arguments[1]);
        // The 3D mouse driver's override file has no counterpart on this platform.
        exitCode = 0;
        return true;
    case SpecialMode::Help:
        m_languageManager->setLanguage(Preferences::storedLanguage());
        Messenger::information(nullptr, ::Txt::getCommandLineUsage());
        exitCode = 0;
        return true;
    case SpecialMode::None: break;
    }
    return false;
}

bool KvApp::initialize()
{
    AppInit init(nullptr);
    if (!init.checkSetup())
        return false;
    m_languageManager->setLanguage(Preferences::storedLanguage());
    // A batch output without a window shows nothing, the splash neither.
    if (m_graphics == Graphics::OpenGL)
        m_splash = std::make_unique<Splash>();

    // The model's shell (strategies for new operations, scenes for new parts, the silhouette
    // renderer of the area contours); the task worker's shared graphics context; the shell that
    // views and dialogs call, with the calculation controller's machining time dialog; the shell
    // of the views' editors.
    installModelShell();
    installTaskContextFactory();
    installAppShell();
    installInitialSettingsDialog();
    installEditControllerHooks();
    createApplicationContext();

    // main set the same format before the shared context was made; setting it again after
    // that only draws Qt's warning about changed formats.
    const QSurfaceFormat format = defaultSurfaceFormat(storedSampleBuffers());
    if (format != QSurfaceFormat::defaultFormat())
        QSurfaceFormat::setDefaultFormat(format);

    init.handleSettings();
    init.initializeContext(*m_applicationContext);
    init.applyAfterContext(*m_applicationContext);
    init.finishStart(this, *m_applicationContext);
    m_applicationContext->savePreferences();

    if (m_graphics == Graphics::OpenGL) {
        // A scripted run has nobody to read the splash: it does not hold the start back.
        m_splash->show(startup_test_hook::isActive() ? 0 : kStartupSplashMilliseconds);
        probeMultisampleCounts();
        // The one HID library start of the process; it is released when the driver goes at exit.
        // A run without a window has no view for the 3D mouse to move.
        m_spaceMouseDriver = std::make_unique<SpaceMouseDriver>(makeHidApiBackend());
    }
    return true;
}

} // namespace kelvora
