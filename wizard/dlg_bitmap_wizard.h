/*
 * Declares a wizard dialog with a bitmap page in place of a 3D geometry page and no material or
 * contouring page; its overrides create the bitmap operation and sync the cutter.
 */
#pragma once
// The bitmap wizard: a bitmap read as a relief, machined with roughing and finishing.

#include "wizard/dlg_wizard_base.h"

namespace kelvora {

class WizardBitmapMachiningPage;
class WizardFinishingPage;
class WizardRoughingPage;
class WizardSendToMachinePage;
class WizardStartPage;

class DlgBitmapWizard : public DlgWizardBase {
    Q_OBJECT

public:
    DlgBitmapWizard(QWidget* parent, Wizard* runner, KvProject* project);

    // Nothing is left to do at the end: the operations stay as the pages left them.
    void completeProject() override {}
    OperationBase* createOperation(Part* part, const QString& name) override;
    void syncCutterToNextPages(WizardPageBase* page) override;

    WizardBitmapMachiningPage* bitmapPage() const { return m_bitmapPage; }
    WizardRoughingPage* roughingPage() const { return m_roughingPage; }
    WizardFinishingPage* finishingPage() const { return m_finishingPage; }
    WizardSendToMachinePage* sendPage() const { return m_sendPage; }

private:
    // Set in the constructor and parented to the dialog, so not deleted through these pointers.
    WizardStartPage* m_startPage;
    WizardBitmapMachiningPage* m_bitmapPage;
    WizardRoughingPage* m_roughingPage;
    WizardFinishingPage* m_finishingPage;
    WizardSendToMachinePage* m_sendPage;
};

} // namespace kelvora
