// The calculation commands, the NC output and file location commands. Each command makes its calculation
// controller for its own length; the write controller is made on the project and that
// calculation controller.

#include "app/calc_control.h"
#include "app/calculation_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "app/ncoutput/write_nc_control.h"
#include "app/platform/file_manager.h"
#include "app/platform/runnable_file.h"
#include "foundation/text/path_utils_qt.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kelvora {

void MainControl::onCalculateToolpaths(bool justOnlyVisible)
{
    using Calculation = CalculationCommands::Calculation;
    m_calculation->run(justOnlyVisible ? Calculation::VisibleToolpaths : Calculation::Toolpaths);
}

void MainControl::onCalculateAllToolpaths()
{
    m_calculation->run(CalculationCommands::Calculation::AllToolpaths);
}

void MainControl::onCalculateZGrids()
{
    m_calculation->run(CalculationCommands::Calculation::ZGrids);
}

void MainControl::onCalculateAllZGrids()
{
    m_calculation->run(CalculationCommands::Calculation::AllZGrids);
}

void MainControl::onCalculateMillingTime()
{
    m_calculation->run(CalculationCommands::Calculation::MachiningTime);
}

bool MainControl::writeNcFile(const std::string& path)
{
    if (!m_project)
        return false;
    CalcControl calc(m_project.get(), nullptr);
    WriteNcControl write(m_project.get(), &calc);
    const bool written = write.writeNcProgram(m_activeViewIndex, path);
    refreshAfterCalculation();
    return written;
}

void MainControl::onWriteNcFile()
{
    writeNcFile(std::string());
}

void MainControl::onSendNcProgram()
{
    if (!m_project)
        return;
    CalcControl calc(m_project.get(), nullptr);
    WriteNcControl write(m_project.get(), &calc);
    write.sendNcProgram();
}

void MainControl::onSendToolpaths(bool skipVisibilityAndChainChecks)
{
    if (!m_project)
        return;
    CalcControl calc(m_project.get(), nullptr);
    WriteNcControl write(m_project.get(), &calc);
    write.sendToolpaths(m_activeViewIndex, skipVisibilityAndChainChecks);
    refreshAfterCalculation();
}

QString MainControl::fileMissingWarning(const QString& path)
{
    return MainControlText::tr("File '%1' does not seem to be present anymore.").arg(path);
}

QString MainControl::folderMissingWarning(const QString& folder)
{
    return MainControlText::tr("Folder '%1' does not seem to be present anymore.").arg(folder);
}

bool MainControl::checkFilePresent(const std::string& path)
{
    const QString absolute = toNativeAbsolutePath(path);
    if (QFileInfo::exists(absolute))
        return true;
    Messenger::warning(m_mainWindow, fileMissingWarning(absolute));
    return false;
}

bool MainControl::checkFolderPresent(const std::string& path)
{
    const QString folder = toNativeAbsolutePath(QFileInfo(QString::fromStdString(path)).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    Messenger::warning(m_mainWindow, folderMissingWarning(folder));
    return false;
}

bool MainControl::checkFileExists(const std::string& path)
{
    return checkFolderPresent(path) && checkFilePresent(path);
}

QString MainControl::runnableFileQuestion(const QString& path)
{
    return MainControlText::tr("'%1' is a program or a launcher: opening it runs it.\nOpen it anyway?").arg(path);
}

void MainControl::openFile(const std::string& path)
{
    if (path.empty())
        return;
    const QString absolute = toNativeAbsolutePath(path);
    if (!checkFileExists(absolute.toStdString()))
        return;
    if (platform::isProgramOrLauncher(absolute) && !Messenger::warningYesNo(m_mainWindow, runnableFileQuestion(absolute)))
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)))
        Messenger::warning(m_mainWindow, MainControlText::tr("Can't open file '%1'.").arg(absolute));
}

void MainControl::showFileLocation(const std::string& path)
{
    QString target = toNativeAbsolutePath(path);
    if (!QFileInfo::exists(target)) {
        const QString folder = toNativeAbsolutePath(QFileInfo(target).absolutePath());
        if (QFileInfo(folder).isDir()) {
            if (!Messenger::warningOkCancel(m_mainWindow, fileMissingWarning(target)))
                return;
            target = folder;
        } else if (!Messenger::warningOkCancel(m_mainWindow, folderMissingWarning(folder))) {
            return;
        }
    }
    if (!platform::showInFileManager(target, !QFileInfo(target).isDir()))
        Messenger::warning(m_mainWindow, MainControlText::tr("Unable to launch the file manager."));
}

} // namespace kelvora
