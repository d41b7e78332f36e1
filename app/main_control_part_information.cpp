// The part information window's commands: the View menu toggle, the window's own hide, and
// the window itself, which the controller keeps from the main window's initialisation on.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "model/project/kv_project.h"

namespace kelvora {

DlgViewPartInformation* MainControl::partInformationWindow()
{
    if (!m_partInformation) {
        m_partInformation = new DlgViewPartInformation(m_mainWindow);
        connect(m_partInformation, &DlgViewPartInformation::hidden, this, &MainControl::onHidePartInfoDialog);
        m_partInformation->setProject(m_project.get());
    }
    return m_partInformation;
}

void MainControl::onViewPartInformation()
{
    DlgViewPartInformation* window = partInformationWindow();
    m_partInformationWanted = !window->isVisible();
    window->setVisible(m_partInformationWanted);
    m_mainWindow->updateActionStates();
}

void MainControl::onHidePartInfoDialog()
{
    m_partInformationWanted = false;
    m_mainWindow->updateActionStates();
}

} // namespace kelvora
