// The project and data file commands of the menus, handed to their controllers (a load ends
// with the title's unsaved mark), and what the project file controller needs of the window.

#include "app/commands/data_file_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/wizard_shell.h"

#include <string>

namespace kelvora {

void MainControl::onOpenProject()
{
    m_projectFiles->openProject(std::string());
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onLoadGeometryFile()
{
    m_dataFiles->loadGeometryFile(std::string(), false);
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onLoadVectorFile()
{
    m_dataFiles->loadVectorFile(std::string(), false, false);
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onLoadBitmapFile()
{
    m_dataFiles->loadBitmapFile(std::string());
    checkMarkTitleBarProjectUnsaved();
}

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
    return kelvora::closeRunningWizard(*this);
}

void MainControl::continueWizardProject()
{
    kelvora::continueWizardProject(*this);
}

} // namespace kelvora
