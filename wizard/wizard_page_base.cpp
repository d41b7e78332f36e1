#include "wizard/wizard_page_base.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard_resources.h"

#include "ui/toolkit/i_control.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/messenger.h"

#include <QApplication>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardPageBaseText {
    Q_DECLARE_TR_FUNCTIONS(WizardPageBase)
};

} // namespace

WizardPageBase::WizardPageBase(DlgWizardBase* dialog) : QWizardPage(dialog), m_dialog(dialog)
{
    ensureWizardResources();
}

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
    setTooltipIconTitles(this, WizardPageBaseText::tr("Wizard Tooltip"));
}

void WizardPageBase::showWarning(const QString& message)
{
    Messenger::warning(QApplication::activeWindow(), message, WizardPageBaseText::tr("Wizard Warning"));
}

bool WizardPageBase::validatePage()
{
    return validateChildControls(this, true);
}

void WizardPageBase::showEvent(QShowEvent* event)
{
    if (!windowTitle().isEmpty())
        m_dialog->setWindowTitle(windowTitle());
    QWizardPage::showEvent(event);
}

} // namespace kelvora
