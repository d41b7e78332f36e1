#include "dialogs/project/dlg_project_property_page.h"

#include "dialogs/project/dlg_project.h"

DlgProjectPropertyPage::DlgProjectPropertyPage(DlgProject* dialog)
    : DlgPropertyPage(dialog), m_dialog(dialog), m_project(dialog->project())
{
}
