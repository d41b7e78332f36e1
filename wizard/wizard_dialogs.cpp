/*
 * Maps a wizard type to its dialog, and reads the user's pick back from the choose dialog as a
 * type number.
 */
#include "wizard/wizard_dialogs.h"

#include "wizard/dlg_basic3d_wizard.h"
#include "wizard/dlg_bitmap_wizard.h"
#include "wizard/dlg_choose_wizard.h"
#include "wizard/dlg_nsided_wizard.h"
#include "wizard/dlg_twosided_wizard.h"
#include "wizard/dlg_vector_wizard.h"
#include "wizard/wizard.h"

namespace kelvora {

DlgWizardBase* createWizardDialog(int type, QWidget* parent, Wizard* runner, KvProject* project)
{
    switch (type) {
    case WizardChoosing: return new DlgChooseWizard(parent, runner, project);
    case WizardBasic3D: return new DlgBasic3DWizard(parent, runner, project);
    case WizardTwoSided: return new DlgTwosidedWizard(parent, runner, project);
    case WizardNSided: return new DlgNSidedWizard(parent, runner, project);
    case WizardRotary: return new DlgRotationWizard(parent, runner, project);
    case WizardVector: return new DlgVectorWizard(parent, runner, project);
    case WizardBitmap: return new DlgBitmapWizard(parent, runner, project);
    case WizardVecInlay: return new DlgVecInlayWizard(parent, runner, project);
    // An unknown type makes no dialog, so the caller has to test the result for null.
    default: return nullptr;
    }
}

int chosenWizardType(DlgWizardBase* chooseDialog)
{
    // The cast gives null for a null pointer or another dialog class, and both end as 0. A
    // selection of -1 also becomes 0, while 5 stays 5.
    auto* choose = qobject_cast<DlgChooseWizard*>(chooseDialog);
    const int type = choose ? choose->selectedType() : 0;
    return type < 0 ? 0 : type;
}

} // namespace kelvora
