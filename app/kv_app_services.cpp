// What the application object offers the rest of the program once it runs: the language
// switch, the context rebuilt after a settings import (with the splash up while its libraries
// load), and the way to the main window, its navigation pane and its screen.

#include "app/commands/project_file_commands.h"
#include "app/first_run.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/language_manager.h"
#include "app/main_control.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/splash.h"
#include "app/startup_test_hook.h"
#include "model/settings/application_context.h"
#include "model/settings/application_context_signals.h"
#include "ui/toolkit/wait_cursor.h"

#include <QPalette>
#include <QScreen>

namespace kelvora {

namespace {

constexpr int kReloadSplashMilliseconds = 1000;

} // namespace

bool KvApp::setLanguage(const QString& code)
{
    if (!m_languageManager->setLanguage(code))
        return false;
    if (m_applicationContext) {
        LanguageManager::applyDefaultNamesToDefaultProject(*m_applicationContext);
        LanguageManager::resortDriverLibraries(*m_applicationContext);
    }
    return true;
}

void KvApp::reinitializeContext()
{
    MainControl* control = m_mainControl;
    // The project's drivers go with the old context: even when the save question is
    // cancelled the project cannot stay.
    if (control && !control->projectFiles().closeProject(true))
        control->projectFiles().closeProject(false);
    AppInit init(mainWindow());
    createApplicationContext();
    ApplicationContextSignals& librarySignals = m_applicationContext->contextSignals();
    boost::signals2::scoped_connection aboutToReload =
        librarySignals.librariesAboutToReload.connect([this] { onLibrariesAboutToReload(); });
    boost::signals2::scoped_connection reloaded =
        librarySignals.librariesReloaded.connect([this] { onLibrariesReloaded(); });
    init.initializeContext(*m_applicationContext);
    init.finishStart(this, *m_applicationContext);
    aboutToReload.disconnect();
    reloaded.disconnect();
    if (control)
        control->projectFiles().newProject(false);
}

void KvApp::onLibrariesAboutToReload()
{
    m_splash = std::make_unique<Splash>();
    // A scripted run has nobody to read the splash, as at start-up.
    m_splash->show(startup_test_hook::isActive() ? 0 : kReloadSplashMilliseconds);
    m_busyCursor = std::make_unique<WaitCursor>();
}

void KvApp::onLibrariesReloaded()
{
    closeSplash();
    m_busyCursor.reset();
}

KvMainWindow* KvApp::mainWindow() const
{
    return m_mainControl ? m_mainControl->mainWindow() : nullptr;
}

QWidget* KvApp::mainWindowWidget() const
{
    return mainWindow();
}

KvProjectTreeView* KvApp::projectTreeView() const
{
    return &mainWindow()->naviViewSet()->projectTreeView();
}

KvNCListView* KvApp::ncListView() const
{
    return &mainWindow()->naviViewSet()->ncListView();
}

QScreen* KvApp::mainWindowScreen() const
{
    const KvMainWindow* window = mainWindow();
    if (!window)
        return nullptr;
    const QPoint topMiddle = window->mapToGlobal(QPoint(window->width() / 2, 0));
    return QGuiApplication::screenAt(topMiddle);
}

bool isDarkPalette()
{
    const QPalette palette;
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

} // namespace kelvora
