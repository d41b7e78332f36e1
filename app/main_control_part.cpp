// Editing a part's parameters: the command of the parameters menu and what happens around the
// part dialog.

#include "app/main_control.h"

#include "app/kv_main_window.h"
#include "dialogs/data/dlg_select_project_item.h"
#include "dialogs/part/dlg_part.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include <vector>

namespace kelvora {

void MainControl::onParametersEditPart()
{
    if (!m_project || m_project->numberOfParts() == 0)
        return;
    Part* chosen = m_project->part(0);
    if (m_project->numberOfParts() > 1) {
        std::vector<ProjectItem*> parts;
        for (int i = 0; i < m_project->numberOfParts(); ++i)
            parts.push_back(m_project->part(i));
        DlgSelectProjectItem dialog(parts, DlgSelectProjectItem::Parts, true, m_mainWindow);
        if (dialog.exec() != 1)
            return;
        chosen = dynamic_cast<Part*>(dialog.selectedItem());
    }
    editPart(chosen);
}

bool MainControl::editPart(Part* part)
{
    if (!part)
        return false;
    const bool defaultsMode = part->ownsDefaultOperations();
    DlgPart dialog(part, defaultsMode, m_mainWindow);
    if (!defaultsMode)
        connect(&dialog, &DlgPart::committed, this, &MainControl::onPartEdited);
    dialog.exec();
    if (!dialog.hasBeenModified())
        return false;
    // The default part's caller saves the default project: its edits must not wait for the exit.
    if (defaultsMode)
        return true;
    // what the edit left to calculate is checked first, so its own error reaches the user
    recalculateAndRefresh(part->viewNeedsCalculation(m_activeViewIndex), m_activeViewIndex);
    if (m_project)
        m_project->setWizardType(0);
    return true;
}

void MainControl::onPartEdited(Part* /*part*/)
{
    updatePartInformation();
    // Operations added, copied or removed in the dialog: the tree and the status bar drop the
    // removed ones before the views' calculations can show a message (and repaint) meanwhile.
    refreshProjectTree();
    updateSimulationItems();
    refreshAfterEdit();
    updateStatusBar();
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
