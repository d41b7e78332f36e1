/*
 * Asks for the wizard type on a single start page. Checking a type updates the step bar through
 * onWizardSelected(), and Next accepts the dialog if the page validated. The type stored in the
 * user settings is preselected on opening.
 */
#include "wizard/dlg_choose_wizard.h"

#include "wizard/wizard_start_page.h"

#include "foundation/settings/user_settings.h"

#include <QAbstractButton>

namespace kelvora {

DlgChooseWizard::DlgChooseWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgWizardBase(parent, runner, project), m_startPage(new WizardStartPage(this))
{
    setWindowTitle(QString());
    addWizardPage(m_startPage);
    disableCancelQuestion();
    connect(button(QWizard::NextButton), &QAbstractButton::clicked, this, &DlgChooseWizard::onButtonNext);
    connect(m_startPage, &WizardStartPage::wizardSelected, this, &DlgChooseWizard::onWizardSelected);

    UserSettings settings(QStringLiteral("Settings"));
    // A stored 0, which is also the default, preselects nothing. The step bar is updated only if
    // the page could select the stored type.
    const int last = settings.value(QStringLiteral("LastSelectedWizardType"), 0).toInt();
    if (last != 0 && m_startPage->selectWizardType(last))
        onWizardSelected();
}

int DlgChooseWizard::selectedType() const
{
    return m_startPage->checkedType();
}

// The result is kept because onButtonNext() runs on the click itself and accepts only a valid
// page.
bool DlgChooseWizard::validateCurrentPage()
{
    m_pageValid = QWizard::validateCurrentPage();
    return m_pageValid;
}

void DlgChooseWizard::onWizardSelected()
{
    flowWidget().setWizardType(selectedType());
    flowWidget().updateSteps();
}

void DlgChooseWizard::onButtonNext()
{
    if (m_pageValid)
        accept();
}

} // namespace kelvora
