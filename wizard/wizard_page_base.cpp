#include "wizard/wizard_page_base.h"

#include "wizard/dlg_wizard_base.h"

#include "ui/toolkit/i_control.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/messenger.h"

#include <QApplication>

namespace kelvora {

WizardPageBase::WizardPageBase(DlgWizardBase* dialog) : QWizardPage(dialog), m_dialog(dialog) {}

Wizard* WizardPageBase::runner() const
{
    return m_dialog->runner();
}

KvProject* WizardPageBase::project() const
{
    return m_dialog->project();
}

void WizardPageBase::setTooltipTitles()
{
    setTooltipIconTitles(this, tr("Wizard Tooltip"));
}

void WizardPageBase::showWarning(const QString& message)
{
    Messenger::warning(QApplication::activeWindow(), message, tr("Wizard Warning"));
}

bool WizardPageBase::validatePage()
{
    return validateChildControls(this, true);
}

void WizardPageBase::showEvent(QShowEvent* event)
{
    if (!title().isEmpty())
        m_dialog->setWindowTitle(title());
    QWizardPage::showEvent(event);
}

} // namespace kelvora
