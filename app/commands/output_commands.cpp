// The NC output commands and the file commands of the NC file list: writing and sending the
// active part's program, sending a listed file, opening it and showing where it lies, each
// after checking that the file and its folder are still there. Each command makes its
// calculation controller for its own length; the write controller is made on the project and
// that calculation controller.

#include "app/commands/output_commands.h"

#include "app/calc_control.h"
#include "app/commands/i_command_host.h"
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

// The host is held by reference, so it must outlive this object. The project is asked for anew in
// each command and is not kept here.
OutputCommands::OutputCommands(ICommandHost& host) : m_host(host) {}

bool OutputCommands::writeNcFile(const std::string& path)
{
    KvProject* project = m_host.project();
    if (!project)
        return false;
    // The calculation controller is declared first because the write controller takes its address.
    // Locals are destroyed in reverse order, so the write controller goes first and its pointer
    // stays valid to the end.
    CalcControl calc(project, nullptr);
    WriteNcControl write(project, &calc);
    const bool written = write.writeNcProgram(m_host.activeViewIndex(), path);
    // The result is kept in a variable so that this refresh runs whether or not a file was
    // written. Only a missing project skips it.
    m_host.refreshAfterCalculation();
    return written;
}

void OutputCommands::sendNcProgram()
{
    KvProject* project = m_host.project();
    if (!project)
        return;
    CalcControl calc(project, nullptr);
    WriteNcControl write(project, &calc);
    write.sendNcProgram();
}

void OutputCommands::sendToolpaths(bool skipVisibilityAndChainChecks)
{
    KvProject* project = m_host.project();
    if (!project)
        return;
    CalcControl calc(project, nullptr);
    WriteNcControl write(project, &calc);
    write.sendToolpaths(m_host.activeViewIndex(), skipVisibilityAndChainChecks);
    m_host.refreshAfterCalculation();
}

QString OutputCommands::fileMissingWarning(const QString& path)
{
    return MainControlText::tr("File '%1' does not seem to be present anymore.").arg(path);
}

QString OutputCommands::folderMissingWarning(const QString& folder)
{
    return MainControlText::tr("Folder '%1' does not seem to be present anymore.").arg(folder);
}

bool OutputCommands::checkFilePresent(const std::string& path)
{
    const QString absolute = toNativeAbsolutePath(path);
    // The test runs on the absolute form, and the warning below names that same path.
    if (QFileInfo::exists(absolute))
        return true;
    Messenger::warning(m_host.dialogParent(), fileMissingWarning(absolute));
    return false;
}

bool OutputCommands::checkFolderPresent(const std::string& path)
{
    // absolutePath() drops the file name, so the folder checked for /nc/job/a.tap is /nc/job.
    const QString folder = toNativeAbsolutePath(QFileInfo(QString::fromStdString(path)).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    Messenger::warning(m_host.dialogParent(), folderMissingWarning(folder));
    return false;
}

bool OutputCommands::checkFileExists(const std::string& path)
{
    // The && stops at a missing folder, so the user gets one warning about the folder and not a
    // second one about the file in it.
    return checkFolderPresent(path) && checkFilePresent(path);
}

QString OutputCommands::runnableFileQuestion(const QString& path)
{
    return MainControlText::tr("'%1' is a program or a launcher: opening it runs it.\nOpen it anyway?").arg(path);
}

void OutputCommands::openFile(const std::string& path)
{
    if (path.empty())
        return;
    const QString absolute = toNativeAbsolutePath(path);
    // The check has already shown its warning when it fails, so the command ends silently here.
    if (!checkFileExists(absolute.toStdString()))
        return;
    // The question is asked only for a program or launcher. Other files skip it, and a No ends the
    // command before the desktop is involved.
    if (platform::isProgramOrLauncher(absolute)
        && !Messenger::warningYesNo(m_host.dialogParent(), runnableFileQuestion(absolute)))
        return;
    // fromLocalFile is needed because a plain URL parse would read the drive letter of a Windows
    // path as a scheme.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)))
        Messenger::warning(m_host.dialogParent(), MainControlText::tr("Can't open file '%1'.").arg(absolute));
}

void OutputCommands::showFileLocation(const std::string& path)
{
    QString target = toNativeAbsolutePath(path);
    // A missing file whose folder is still there gives a warning with OK and Cancel, and OK moves
    // the target to the folder. If the folder is gone too, the warning names the folder instead.
    if (!QFileInfo::exists(target)) {
        const QString folder = toNativeAbsolutePath(QFileInfo(target).absolutePath());
        if (QFileInfo(folder).isDir()) {
            if (!Messenger::warningOkCancel(m_host.dialogParent(), fileMissingWarning(target)))
                return;
            target = folder;
        } else if (!Messenger::warningOkCancel(m_host.dialogParent(), folderMissingWarning(folder))) {
            return;
        }
    }
    // The second argument is true while the target is not a folder. For /nc/a.tap that exists it
    // is true; after the fallback to /nc it is false.
    if (!platform::showInFileManager(target, !QFileInfo(target).isDir()))
        Messenger::warning(m_host.dialogParent(), MainControlText::tr("Unable to launch the file manager."));
}

void OutputCommands::sendNcFile(const std::string& path)
{
    KvProject* project = m_host.project();
    // The file check comes last because it can show a warning: without a project or with an empty
    // path the command ends without a message.
    if (!project || path.empty() || !checkFileExists(path))
        return;
    CalcControl calc(project, nullptr);
    WriteNcControl write(project, &calc);
    write.sendFile(path);
}

} // namespace kelvora
