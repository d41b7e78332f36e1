// The project file commands: close, new projects (also of a type), open, save and save as with the backup and the
// toolpath file beside the project file.

#include "app/commands/project_file_commands.h"

#include "app/commands/data_file_commands.h"
#include "app/commands/i_command_host.h"
#include "app/commands/i_project_file_host.h"
#include "app/commands/pane_commands.h"
#include "app/kv_app.h"
#include "app/load/project_load_control.h"
#include "app/main_control_text.h"
#include "app/progress_handler.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/path_utils_qt.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "projectfile/file_toolpath.h"
#include "projectfile/project_file_writer.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace kelvora {

namespace {

// While a command-line output file is pending, closing a project asks nothing. Without the
// application object (tests) nothing is pending.
bool batchOutputPending()
{
    const KvApp* app = kvApp();
    return app && app->hasOutputFile();
}

QString withSuffix(const QString& path, const QString& suffix)
{
    // For part.kvj the length is 8 and the suffix 3, so left(8 - 3 - 1) gives part, and .bak makes
    // part.bak. Only the last suffix is replaced: a.b.kvj becomes a.b.bak. A name without a suffix
    // just gets the new one appended, and a dot in a folder name does not count.
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return base + suffix;
}

} // namespace

ProjectFileCommands::ProjectFileCommands(ICommandHost& host, IProjectFileHost& files, PaneCommands& panes,
                                         DataFileCommands& dataFiles)
    : m_host(host), m_files(files), m_panes(panes), m_dataFiles(dataFiles)
{
}

int ProjectFileCommands::defaultProjectType()
{
    // Each step may be null, and the first gap in the chain ends in kGeometry.
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    Part* part = holder ? holder->defaultPart() : nullptr;
    OperationBase* operation = part ? part->firstOperation() : nullptr;
    return operation ? operation->type() : OperationBase::kGeometry;
}

QString ProjectFileCommands::projectNotFoundMessage(const QString& path)
{
    return MainControlText::tr("%1 was not found.").arg(toNativeAbsolutePath(path));
}

QString ProjectFileCommands::invalidProjectQuestion(int projectType)
{
    QString text;
    switch (projectType) {
    case OperationBase::kVector:
        text = MainControlText::tr("This is a Vector project, however as no Vector data is present it is invalid.");
        break;
    case OperationBase::kBitmap:
        text = MainControlText::tr("This is a Bitmap project, however as no Bitmap data is present it is invalid.");
        break;
    // The default case serves kGeometry and also stands in for any type without a case of its own.
    default:
        text = MainControlText::tr("This is a Geometry project, however as no Geometry data is present it is invalid.");
        break;
    }
    return text + '\n'
           + MainControlText::tr("You can still save this project, to be used as template project.\nContinue saving?");
}

void ProjectFileCommands::newVectorProject()
{
    newProjectOfType(OperationBase::kVector, false);
}

void ProjectFileCommands::newGeometryProject()
{
    newProjectOfType(OperationBase::kGeometry, false);
}

void ProjectFileCommands::newBitmapProject()
{
    newProjectOfType(OperationBase::kBitmap, false);
}

void ProjectFileCommands::newProjectOfType(int dataType, bool loadFile)
{
    // The default type decides whether the new project has to be rebuilt. With a geometry default,
    // newVectorProject() goes through the reset below, while newGeometryProject() keeps the
    // project as created and returns early.
    const int defaultType = defaultProjectType();
    if (!newProject(true))
        return;
    if (dataType != defaultType) {
        m_host.project()->resetToSingleOperation(dataType);
        m_files.refreshProjectTree();
        m_host.updateSimulationItems();
    }
    if (loadFile) {
        // The outcome of loading is not read here. What counts is whether the project holds data,
        // which is asked below, so a load that brought nothing ends as an unmodified project.
        m_dataFiles.loadData(dataType);
        m_files.refreshProjectTree();
    } else if (dataType == defaultType) {
        // Nothing was changed since newProject(), so boundings, modified flag and title need no
        // work.
        return;
    }
    if (Part* part = m_host.project()->part(0))
        part->updateBoundings(true);
    // The flag is set outright in both cases, whatever the reset or the load left in it. A project
    // with data will be asked about when it is closed; an empty one will not.
    if (m_host.project()->isAnyDataPresent())
        m_host.project()->setModified();
    else
        m_host.project()->setUnmodified();
    m_host.checkMarkTitleBarProjectUnsaved();
}

bool ProjectFileCommands::openProject(const std::string& path)
{
    // The new project is built beside the open one and owned here until loading succeeds. Every
    // return before closeProject() therefore leaves the open project in place.
    auto project = std::make_unique<KvProject>(false, nullptr);
    ProjectLoadControl control(project.get());
    // The changes are settled before a file is chosen: the question belongs to leaving this project.
    bool asked = false;
    // With a path given, the question about unsaved changes is left to closeProject(). Without one
    // it is asked here, ahead of the file dialog, and asked remembers that.
    if (!path.empty()) {
        control.setFilePath(path);
    } else {
        if (!askToSaveChanges())
            return false;
        asked = true;
        if (!control.selectProjectFile(m_host.dialogParent()))
            return false;
    }
    // This is tested before the open project is closed, so a stale entry of the recent files costs
    // only that entry.
    if (!control.projectFileExists()) {
        const QString file = QString::fromStdString(control.filePath());
        m_files.removeRecentFile(file);
        Messenger::warning(m_host.dialogParent(), projectNotFoundMessage(file));
        return false;
    }
    // The argument is false when the question was already answered above; otherwise a user who
    // chose No would be asked a second time.
    if (!closeProject(!asked))
        return false;
    // No project is installed at this point. Handling the pending events lets the emptied window
    // repaint before the load occupies the thread.
    m_host.refreshLayout();
    QApplication::processEvents();
    const bool loaded = control.loadProject();
    if (loaded) {
        // release() hands the ownership to the host, so from here on the project is reached
        // through m_host.project() and no longer through the local pointer.
        m_files.installProject(project.release());
        m_files.addRecentFile(QString::fromStdString(m_host.project()->filePath()));
        // A batch output shows nothing.
        const KvApp* app = kvApp();
        if (m_host.project()->showNotesOnOpen() && !(app && app->hasOutputFile()))
            m_panes.setProjectNotesVisible(true);
        m_files.continueWizardProject();
    } else {
        project.reset();
        // The former project is already closed, so a fresh one takes its place. There is nothing
        // left to save, hence false.
        newProject(false);
    }
    m_host.refreshInfo();
    return loaded;
}

void ProjectFileCommands::chooseProjectFile()
{
    openProject(std::string());
}

void ProjectFileCommands::openSampleProject()
{
    // The setting is static and so applies to file dialogs in general. It is switched back at the
    // end, whichever way openProject() returned.
    FileDialog::setUseSamplesFolder(true);
    openProject(std::string());
    m_host.checkMarkTitleBarProjectUnsaved();
    FileDialog::setUseSamplesFolder(false);
}

bool ProjectFileCommands::save()
{
    if (!m_host.project())
        return false;
    if (m_host.project()->hasNoFilePath())
        return saveAs();
    return saveProject(m_host.project()->filePath());
}

bool ProjectFileCommands::saveAs()
{
    if (!m_host.project())
        return false;
    // The filter with toolpaths is offered only if a toolpath is calculated, and it is preselected
    // only if the project already saves them.
    const bool toolpaths = m_host.project()->anyToolpathCalculated(false);
    const QString withFilter = projectFileWithToolpathsFilter();
    const QString withoutFilter = projectFileFilter();
    const QString filters = toolpaths ? projectSaveFilters() : withoutFilter;
    QString selected = toolpaths && m_host.project()->hasSavedToolpaths() ? withFilter : withoutFilter;
    QString name = QFileInfo(QString::fromStdString(m_host.project()->filePath())).fileName();
    if (name.isEmpty()) {
        // A new project is proposed under the name of the one file it was made from.
        const std::string data = m_host.project()->singleDataFileName();
        name = QString::fromStdString(data.empty() ? m_host.project()->name() : data) + QStringLiteral(".kvj");
    }
    const QString path = FileDialog::getSaveFileName(
        3, m_host.dialogParent(), MainControlText::tr("Save Kelvora Project File"), name, filters, &selected);
    if (path.isEmpty())
        return false;
    // The dialog wrote the user's filter into selected. The flag must be set before saveProject(),
    // which reads it to decide whether the toolpath file is written or removed.
    m_host.project()->setSavedToolpaths(toolpaths && selected == withFilter);
    const bool saved = saveProject(path.toStdString());
    m_files.announceProjectFilePath(path);
    return saved;
}

// Saves in a fixed order: the question about missing data, the backup, the project file, then the
// toolpath file. A No, a failed backup or a failed project write returns false; failed toolpaths
// only give a warning. The project takes the new path and the unmodified state only after its file
// is written.
bool ProjectFileCommands::saveProject(const std::string& utf8Path)
{
    if (!m_host.project())
        return false;
    if (m_host.project()->isProjectDataMissing()) {
        if (!Messenger::question(m_host.dialogParent(), invalidProjectQuestion(m_host.project()->projectType())))
            return false;
    }
    const QString path = QString::fromStdString(utf8Path);
    // For /work/part.kvj these are /work/part.bak and /work/part.kvt.
    const QString backup = withSuffix(path, QStringLiteral(".bak"));
    const QString toolpathFile = withSuffix(path, QStringLiteral(".kvt"));
    // A backup that cannot be made must not cost the user the file it would have kept.
    if (QFileInfo::exists(path)) {
        // QFile::copy does not overwrite, so an older backup has to be removed first. If that
        // fails, the || skips the copy and the save stops with the project file untouched.
        if ((QFileInfo::exists(backup) && !QFile::remove(backup)) || !QFile::copy(path, backup)) {
            Messenger::error(m_host.dialogParent(),
                             MainControlText::tr("Unable to make the backup '%1'.").arg(toNativeAbsolutePath(backup)));
            return false;
        }
    }
    // The flag may date from a time when toolpaths were calculated. Clearing it here makes the
    // next step remove the old toolpath file and skips the toolpath save further down.
    if (m_host.project()->hasSavedToolpaths() && !m_host.project()->anyToolpathCalculated(false))
        m_host.project()->setSavedToolpaths(false);
    if (!m_host.project()->hasSavedToolpaths() && QFileInfo::exists(toolpathFile))
        QFile::remove(toolpathFile);
    try {
        IniSettings store{File(toPath(utf8Path))};
        ProjectFileWriter writer(*m_host.project(), store);
        writer.write();
        store.write();
    } catch (const std::exception&) {
        // the old file stays whole: the store replaces it only after a complete write
        Messenger::warning(m_host.dialogParent(),
                           MainControlText::tr("Unable to save project file.") + ::Txt::getFileWriteErrorCauses());
        return false;
    }
    // These steps stand after the try block so that a failed write leaves the project modified and
    // under its former path.
    m_host.project()->setFilePath(utf8Path);
    m_host.project()->setUnmodified();
    m_files.clearTitleUnsavedMark();
    if (m_host.project()->hasSavedToolpaths()) {
        File_Toolpath toolpaths(m_host.project());
        toolpaths.setPath(toPath(toolpathFile.toStdString()));
        try {
            ProgressHandler handler(m_host.dialogParent());
            handler.run([&] { return toolpaths.save(&handler); }, false);
        } catch (const std::exception&) {
            // the project file is written: the save goes on without its toolpaths
            Messenger::warning(m_host.dialogParent(),
                               MainControlText::tr("Unable to save toolpaths.") + ::Txt::getFileWriteErrorCauses());
        }
    }
    m_files.showProjectFilePath(m_host.project()->filePath());
    m_files.addRecentFile(path);
    return true;
}

bool ProjectFileCommands::closeProject(bool askToSave)
{
    // No project counts as closed, so callers can go on.
    if (!m_host.project())
        return true;
    if (!m_files.closeRunningWizard())
        return false;
    // This comes before the question so that the notes being edited are in the project when it is
    // tested for changes and perhaps saved. It must also come before the notes are hidden, or they
    // would be stored as not shown.
    m_panes.saveProjectNotesState();
    if (askToSave && !askToSaveChanges())
        return false;
    if (Part* part = m_host.project()->activePart())
        part->showOperationDrawings(false, -1, nullptr);
    // setProjectNotesVisible() does nothing without a project, so the notes are closed while this
    // one is still installed.
    m_panes.setProjectNotesVisible(false);
    m_files.hideProjectWindows();
    m_files.installProject(nullptr);
    return true;
}

// True means that the caller may go on, not that something was saved: an unmodified project, a
// pending batch output and the answer No all give true.
bool ProjectFileCommands::askToSaveChanges()
{
    if (batchOutputPending() || !m_host.project() || !m_host.project()->isModified())
        return true;
    const QMessageBox::StandardButton answer = Messenger::questionYesNoCancel(
        m_host.dialogParent(), saveChangesQuestion(QString::fromStdString(m_host.project()->name())));
    if (answer == QMessageBox::Cancel || answer == QMessageBox::NoButton)
        return false;
    // No goes on without saving. Yes goes on only if save() succeeds, so cancelling the file
    // dialog of a new project also stops the close.
    return answer != QMessageBox::Yes || save();
}

// Does the steps of closing but hands the current project to the caller in kept instead of
// dropping it. On false, kept is unchanged and the project stays installed. The caller can pass
// kept to reinstallProject() later.
bool ProjectFileCommands::newProjectKeepingCurrent(std::unique_ptr<KvProject>& kept)
{
    if (m_host.project()) {
        if (!m_files.closeRunningWizard())
            return false;
        m_panes.saveProjectNotesState();
        if (!askToSaveChanges())
            return false;
        m_panes.setProjectNotesVisible(false);
        m_files.hideProjectWindows();
    }
    kept = m_files.exchangeProject(KvProject::createNewProject().release());
    return true;
}

void ProjectFileCommands::reinstallProject(std::unique_ptr<KvProject> kept)
{
    // The project in place is left without a question about its changes; its notes and windows are
    // closed before the kept one is installed.
    m_panes.setProjectNotesVisible(false);
    m_files.hideProjectWindows();
    if (kept)
        m_files.installProject(kept.release());
    else
        newProject(false);
}

bool ProjectFileCommands::newProject(bool askToSave)
{
    if (!closeProject(askToSave))
        return false;
    m_files.installProject(KvProject::createNewProject().release());
    // The result describes the fresh project: it is also false if that project already counts as
    // modified, and newProjectOfType() then stops.
    return !m_host.project()->isModified();
}

QString ProjectFileCommands::saveChangesQuestion(const QString& projectName)
{
    return MainControlText::tr("Save changes to '%1'?").arg(projectName);
}

} // namespace kelvora
