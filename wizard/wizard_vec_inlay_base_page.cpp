/*
 * Machines one part of the inlay through the inherited vector operation step and lets the user go
 * on only with a conical cutter. The public constructor delegates to the protected one with part
 * 0, while a derived page passes its own index and title. The stored index later selects the part
 * whose second operation is returned.
 */
#include "wizard/wizard_vec_inlay_base_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include "drivers/cutter.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardVecInlayBasePageText {
    Q_DECLARE_TR_FUNCTIONS(WizardVecInlayBasePage)
};

} // namespace

WizardVecInlayBasePage::WizardVecInlayBasePage(DlgWizardBase* dialog)
    : WizardVecInlayBasePage(dialog, 0, WizardVecInlayBasePageText::tr("Inlay Base"))
{
    // Set here and not in the shared constructor, so a derived page has to name its own topic.
    setHelpTopic(QStringLiteral("hidd_wizard_inlay_base.htm"));
}

WizardVecInlayBasePage::WizardVecInlayBasePage(DlgWizardBase* dialog, int partIndex, const QString& title)
    : WizardVectorOperationPage(dialog, partIndex, dialog->runner()->vectorOperationName(), false),
      m_partIndex(partIndex)
{
    setWindowTitle(title);
}

bool WizardVecInlayBasePage::validatePage()
{
    // Going back skips the cutter check, so a wrong cutter does not hold the user on this step.
    if (runner()->isGoingBack())
        return true;
    const Cutter* chosen = cutter();
    if (!chosen || !chosen->isConical()) {
        // With no cutter chosen, the quotes in the message stay empty.
        showWarning(WizardVecInlayBasePageText::tr(
                        "The inlay is cut by V-carving, which needs a conical cutter (V-bit): with the cutter \"%1\" "
                        "the program would cut nothing.\n\nPlease choose a conical cutter, or add one in the cutter "
                        "library.")
                        .arg(chosen ? QString::fromStdString(chosen->getName()) : QString()));
        return false;
    }
    return WizardVectorOperationPage::validatePage();
}

OperationBase* WizardVecInlayBasePage::secondOperation() const
{
    Part* part = runner()->part(m_partIndex);
    return part ? part->vectorOperationAt(1) : nullptr;
}

} // namespace kelvora
