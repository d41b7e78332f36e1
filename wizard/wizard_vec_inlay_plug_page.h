#pragma once
// The inlay wizard's step that machines the plug (part 1, its design mirrored in X): the same
// controls as the base's step, on the plug's V-carving.

#include "wizard/wizard_vec_inlay_base_page.h"

namespace kelvora {

class WizardVecInlayPlugPage : public WizardVecInlayBasePage {
    Q_OBJECT

public:
    explicit WizardVecInlayPlugPage(DlgWizardBase* dialog);
};

} // namespace kelvora
