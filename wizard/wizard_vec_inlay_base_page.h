#pragma once
// The inlay wizard's step that machines the base (part 0): the cutter, speeds and layers of its
// V-carving, calculated together with the part's second vector operation when it has one.

#include "wizard/wizard_vector_operation_page.h"

namespace kelvora {

class WizardVecInlayBasePage : public WizardVectorOperationPage {
    Q_OBJECT

public:
    explicit WizardVecInlayBasePage(DlgWizardBase* dialog);

    // The part's second vector operation, or null.
    OperationBase* secondOperation() const override;
    // The inlay is V-carved: a cutter that is not conical would cut nothing, so the page
    // refuses it with the reason.
    bool validatePage() override;

protected:
    WizardVecInlayBasePage(DlgWizardBase* dialog, int partIndex, const QString& title);

private:
    int m_partIndex;
};

} // namespace kelvora
