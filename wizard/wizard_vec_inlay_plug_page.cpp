#include "wizard/wizard_vec_inlay_plug_page.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardVecInlayPlugPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardVecInlayPlugPage)
};

} // namespace

WizardVecInlayPlugPage::WizardVecInlayPlugPage(DlgWizardBase* dialog)
    : WizardVecInlayBasePage(dialog, 1, WizardVecInlayPlugPageText::tr("Inlay Plug"))
{
    setHelpTopic(QStringLiteral("hidd_wizard_inlay_plug.htm"));
}

} // namespace kelvora
