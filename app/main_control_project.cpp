// The project commands: close, new projects (also of a type), open, save and save as with the backup and the
// toolpath file beside the project file.

#include "app/data_file_commands.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/load/project_load_control.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "app/pane_control.h"
#include "app/progress_handler.h"
#include "app/wizard_shell.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/path_utils_qt.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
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

constexpr int kVectorType = 0;
constexpr int kGeometryType = 1;
constexpr int kBitmapType = 2;

QString withSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return base + suffix;
}

} // namespace

int MainControl::defaultProjectType()
{
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    Part* part = holder ? holder->defaultPart() : nullptr;
    OperationBase* operation = part ? part->firstOperation() : nullptr;
    return operation ? operation->type() : kGeometryType;
}

QString MainControl::projectNotFoundMessage(const QString& path)
{
    return MainControlText::tr("%1 was not found.").arg(toNativeAbsolutePath(path));
}

QString MainControl::invalidProjectQuestion(int projectType)
{
    QString text;
    switch (projectType) {
    case kVectorType:
        text = MainControlText::tr("This is a Vector project, however as no Vector data is present it is invalid.");
        break;
    case kBitmapType:
        text = MainControlText::tr("This is a Bitmap project, however as no Bitmap data is present it is invalid.");
        break;
    default:
        text = MainControlText::tr("This is a Geometry project, however as no Geometry data is present it is invalid.");
        break;
    }
    return text + '\n' + MainControlText::tr("You can still save this project, to be used as template project.\nContinue saving?");
}

void MainControl::newProjectOfType(int dataType, bool loadFile)
{
    const int defaultType = defaultProjectType();
    if (!newProject(true))
        return;
    if (dataType != defaultType) {
        m_project->resetToSingleOperation(dataType);
        refreshProjectTree();
    }
    if (loadFile) {
        m_dataFiles->loadData(dataType);
        refreshProjectTree();
    } else if (dataType == defaultType) {
        return;
    }
    if (Part* part = m_project->part(0))
        part->updateBoundings(true);
    if (m_project->isAnyDataPresent())
        m_project->setModified();
    else
        m_project->setUnmodified();
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onNewGeometryProject()
{
    newProjectOfType(kGeometryType, false);
}

void MainControl::onNewVectorProject()
{
    newProjectOfType(kVectorType, false);
}

void MainControl::onNewBitmapProject()
{
    newProjectOfType(kBitmapType, false);
}

bool MainControl::openProject(const std::string& path)
{
    auto project = std::make_unique<KvProject>(false, nullptr);
    ProjectLoadControl control(project.get());
    if (!path.empty())
        control.setFilePath(path);
    else if (!control.selectProjectFile(m_mainWindow))
        return false;
    if (!control.projectFileExists()) {
        const QString file = QString::fromStdString(control.filePath());
        m_mainWindow->removeRecentFile(file);
        Messenger::warning(m_mainWindow, projectNotFoundMessage(file));
        return false;
    }
    if (!closeProject(true))
        return false;
    refreshLayout();
    QApplication::processEvents();
    const bool loaded = control.loadProject();
    if (loaded) {
        installProject(project.release());
        m_mainWindow->addRecentFile(QString::fromStdString(m_project->filePath()));
        // A batch output shows nothing.
        const KvApp* app = kvApp();
        if (m_project->showNotesOnOpen() && !(app && app->hasOutputFile()))
            m_panes->setProjectNotesVisible(true);
        continueWizardProject(*this);
    } else {
        project.reset();
        newProject(false);
    }
    refreshInfo();
    return loaded;
}

void MainControl::onOpenProject()
{
    openProject(std::string());
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onOpenSampleProject()
{
    FileDialog::setUseSamplesFolder(true);
    onOpenProject();
    FileDialog::setUseSamplesFolder(false);
}

bool MainControl::onSaveProject()
{
    if (!m_project)
        return false;
    if (m_project->hasNoFilePath())
        return onSaveProjectAs();
    return saveProject(m_project->filePath());
}

bool MainControl::onSaveProjectAs()
{
    if (!m_project)
        return false;
    const bool toolpaths = m_project->anyToolpathCalculated(false);
    const QString withFilter = projectFileWithToolpathsFilter();
    const QString withoutFilter = projectFileFilter();
    const QString filters = toolpaths ? projectSaveFilters() : withoutFilter;
    QString selected = toolpaths && m_project->hasSavedToolpaths() ? withFilter : withoutFilter;
    QString name = QFileInfo(QString::fromStdString(m_project->filePath())).fileName();
    if (name.isEmpty())
        name = QString::fromStdString(m_project->name()) + QStringLiteral(".kvj");
    const QString path =
        FileDialog::getSaveFileName(3, m_mainWindow, MainControlText::tr("Save Kelvora Project File"), name, filters, &selected);
    if (path.isEmpty())
        return false;
    m_project->setSavedToolpaths(toolpaths && selected == withFilter);
    const bool saved = saveProject(path.toStdString());
    emit projectFilepathChanged(path);
    return saved;
}

bool MainControl::saveProject(const std::string& utf8Path)
{
    if (!m_project)
        return false;
    if (m_project->isProjectDataMissing()) {
        if (!Messenger::question(m_mainWindow, invalidProjectQuestion(m_project->projectType())))
            return false;
    }
    const QString path = QString::fromStdString(utf8Path);
    const QString backup = withSuffix(path, QStringLiteral(".bak"));
    const QString toolpathFile = withSuffix(path, QStringLiteral(".kvt"));
    // A backup that cannot be made must not cost the user the file it would have kept.
    if (QFileInfo::exists(path)) {
        if ((QFileInfo::exists(backup) && !QFile::remove(backup)) || !QFile::copy(path, backup)) {
            Messenger::error(m_mainWindow,
                             MainControlText::tr("Unable to make the backup '%1'.").arg(toNativeAbsolutePath(backup)));
            return false;
        }
    }
    if (m_project->hasSavedToolpaths() && !m_project->anyToolpathCalculated(false))
        m_project->setSavedToolpaths(false);
    if (!m_project->hasSavedToolpaths() && QFileInfo::exists(toolpathFile))
        QFile::remove(toolpathFile);
    try {
        IniSettings store{File(toPath(utf8Path))};
        ProjectFileWriter writer(*m_project, store);
        writer.write();
        store.write();
    } catch (const std::exception&) {
        // the old file stays whole: the store replaces it only after a complete write
        Messenger::warning(m_mainWindow,
                           MainControlText::tr("Unable to save project file.") + ::Txt::getFileWriteErrorCauses());
        return false;
    }
    m_project->setFilePath(utf8Path);
    m_project->setUnmodified();
    m_titleMarkedUnsaved = false;
    if (m_project->hasSavedToolpaths()) {
        File_Toolpath toolpaths(m_project.get());
        toolpaths.setPath(toPath(toolpathFile.toStdString()));
        try {
            ProgressHandler handler(m_mainWindow);
            handler.run([&] { return toolpaths.save(&handler); }, false);
        } catch (const std::exception&) {
            // the project file is written: the save goes on without its toolpaths
            Messenger::warning(m_mainWindow,
                               MainControlText::tr("Unable to save toolpaths.") + ::Txt::getFileWriteErrorCauses());
        }
    }
    m_mainWindow->setProjectFilePath(m_project->filePath());
    m_mainWindow->addRecentFile(path);
    return true;
}

bool MainControl::closeProject(bool askToSave)
{
    if (!m_project)
        return true;
    if (!closeRunningWizard(*this))
        return false;
    m_panes->saveProjectNotesState();
    if (askToSave && !batchOutputPending()) {
        if (m_project->isModified()) {
            const QMessageBox::StandardButton answer = Messenger::questionYesNoCancel(
                m_mainWindow, saveChangesQuestion(QString::fromStdString(m_project->name())));
            if (answer == QMessageBox::Cancel || answer == QMessageBox::NoButton)
                return false;
            if (answer == QMessageBox::Yes && !onSaveProject())
                return false;
        }
    }
    if (Part* part = m_project->activePart())
        part->showOperationDrawings(false, -1, nullptr);
    m_panes->setProjectNotesVisible(false);
    installProject(nullptr);
    return true;
}

bool MainControl::newProject(bool askToSave)
{
    if (!closeProject(askToSave))
        return false;
    installProject(KvProject::createNewProject().release());
    return !m_project->isModified();
}

QString MainControl::saveChangesQuestion(const QString& projectName)
{
    return MainControlText::tr("Save changes to '%1'?").arg(projectName);
}

void MainControl::onNewProject()
{
    newProject(true);
}

} // namespace kelvora
