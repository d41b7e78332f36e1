// The command controller's project dialog: editing the current project's own settings.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "dialogs/project/dlg_project.h"
#include "model/kv_project.h"

namespace kelvora {

void MainControl::onParametersEditProject()
{
    if (m_project)
        editProject(m_project.get());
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
        if (!refreshViews(false, false))
            m_mainWindow->applyActivePartLayout();
        if (m_project)
            m_project->setWizardType(0);
    }
    checkMarkTitleBarProjectUnsaved();
    return modified;
}

void MainControl::onProjectEdited(KvProject* /*project*/)
{
    updatePartInformation();
    updateSimulationItems();
    refreshAfterEdit();
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
