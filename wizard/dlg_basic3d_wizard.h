/*
 * Declares a wizard dialog that overrides the base class hooks for completing the project,
 * creating an operation, syncing cutters and updating the block. The constructor makes the pages
 * once, and both the overrides and the accessors work on those same objects.
 */
#pragma once
// The basic 3D wizard: a model machined from one side with roughing, finishing and an optional
// contour-only operation.

#include "wizard/dlg_wizard_base.h"

namespace kelvora {

class Wizard3DMachiningPage;
class Wizard3DSingleSidedMaterialPage;
class WizardContouringPage;
class WizardFinishingPage;
class WizardRoughingPage;
class WizardSendToMachinePage;
class WizardStartPage;

class DlgBasic3DWizard : public DlgWizardBase {
    Q_OBJECT

public:
    DlgBasic3DWizard(QWidget* parent, Wizard* runner, KvProject* project);

    void completeProject() override;
    OperationBase* createOperation(Part* part, const QString& name) override;
    void syncCutterToNextPages(WizardPageBase* page) override;
    void updateMaterialBlock() override;

    Wizard3DMachiningPage* geometryPage() const { return m_geometryPage; }
    Wizard3DSingleSidedMaterialPage* materialPage() const { return m_materialPage; }
    WizardRoughingPage* roughingPage() const { return m_roughingPage; }
    WizardFinishingPage* finishingPage() const { return m_finishingPage; }
    WizardContouringPage* contouringPage() const { return m_contouringPage; }
    WizardSendToMachinePage* sendPage() const { return m_sendPage; }

private:
    // The pages are created with the dialog as Qt parent, so these plain pointers do not own them.
    // They have no initial value: the overrides must not run before the constructor has set them.
    WizardStartPage* m_startPage;
    Wizard3DMachiningPage* m_geometryPage;
    Wizard3DSingleSidedMaterialPage* m_materialPage;
    WizardRoughingPage* m_roughingPage;
    WizardFinishingPage* m_finishingPage;
    WizardContouringPage* m_contouringPage;
    WizardSendToMachinePage* m_sendPage;
};

} // namespace kelvora
