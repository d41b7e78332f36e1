// What the project file controller needs of the command controller and its window.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/wizard_shell.h"

#include <string>

namespace kelvora {

// Passes the requests of the project file controller on to the main window, to the title mark
// flag, to a signal or to the wizard functions.
void MainControl::addRecentFile(const QString& path)
{
    m_mainWindow->addRecentFile(path);
}

void MainControl::removeRecentFile(const QString& path)
{
    m_mainWindow->removeRecentFile(path);
}

void MainControl::showProjectFilePath(const std::string& path)
{
    m_mainWindow->setProjectFilePath(path);
}

void MainControl::clearTitleUnsavedMark()
{
    m_titleMarkedUnsaved = false;
}

void MainControl::announceProjectFilePath(const QString& path)
{
    emit projectFilepathChanged(path);
}

bool MainControl::closeRunningWizard()
{
    // The kelvora:: qualifier is needed: inside the class the plain name finds this member, which
    // takes no argument, and hides the free function.
    return kelvora::closeRunningWizard(*this);
}

void MainControl::continueWizardProject()
{
    kelvora::continueWizardProject(*this);
}

} // namespace kelvora
