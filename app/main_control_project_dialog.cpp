// The command controller's project dialog and floating project notes window.

#include "app/commands/pane_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "dialogs/project/dlg_project.h"
#include "dialogs/project/dlg_project_notes.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>

namespace kelvora {

void MainControl::onParametersEditProject()
{
    if (m_project)
        editProject(m_project.get());
}

void MainControl::onDefaultProjectEdit()
{
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    KvProject* project = holder ? holder->project() : nullptr;
    if (!project)
        return;
    Messenger::warningOptional(
        m_mainWindow, QStringLiteral("EditDefaultProjectWarning"),
        MainControlText::tr("You're about to change the settings for the default project.\n\nThese "
                            "settings only will be used for every new project you create."));
    // Saved whatever the dialog reports: the notes' window writes into the project directly. An
    // unchanged default project writes nothing.
    editProject(project);
    context->saveDefaultProject();
}

bool MainControl::editProject(KvProject* project)
{
    if (!project)
        return false;
    const bool defaultsMode = project->isDefaultProject();
    DlgProject dialog(project, defaultsMode, m_mainWindow);
    if (!defaultsMode)
        connect(&dialog, &DlgProject::committed, this, &MainControl::onProjectEdited);
    dialog.exec();
    // parts added and removed again by Cancel reached the views meanwhile
    const bool modified = dialog.hasBeenModified();
    if (!modified || defaultsMode) {
        m_mainWindow->applyActivePartLayout();
    } else {
        if (!refreshViews())
            m_mainWindow->applyActivePartLayout();
        if (m_project)
            m_project->setWizardType(0);
    }
    // the floating window would write its older text back when it is next hidden
    if (!isProjectNotesVisible()) {
        checkMarkTitleBarProjectUnsaved();
        m_panes->reloadProjectNotes();
    }
    return modified;
}

bool MainControl::isProjectNotesVisible() const
{
    return m_panes->isProjectNotesVisible();
}

void MainControl::onToggleProjectNotes()
{
    m_panes->setProjectNotesVisible(!m_panes->isProjectNotesVisible());
}

void MainControl::onProjectEdited(KvProject* /*project*/)
{
    // Parts added, removed or moved in the dialog reach the tree, the views' layout and the
    // status bar.
    updatePartInformation();
    refreshProjectTree();
    updateSimulationItems();
    refreshAfterEdit();
    refreshLayout();
    updateStatusBar();
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
