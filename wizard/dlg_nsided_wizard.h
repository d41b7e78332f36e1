#pragma once
// The multi-sided wizard (automatic rotation) and the rotary wizard: a model on the rotation
// axis machined from two or more sides, or all around. The multi-sided one builds one part per
// side before a calculation and takes them back when the user steps back from the last page.

#include "wizard/dlg_wizard_base.h"

#include <memory>

namespace kelvora {

class NSidedWizardController;
class Wizard3DMachiningPage;
class Wizard3DMultiSidedMaterialPage;
class WizardFinishingPage;
class WizardRoughingPage;
class WizardSendToMachinePage;
class WizardStartPage;

// The pages both wizards share.
class DlgRotationAxisWizard : public DlgWizardBase {
    Q_OBJECT

public:
    OperationBase* createOperation(Part* part, const QString& name) override;
    void syncCutterToNextPages(WizardPageBase* page) override;
    void updateMaterialBlock() override;

    Wizard3DMachiningPage* geometryPage() const { return m_geometryPage; }
    Wizard3DMultiSidedMaterialPage* materialPage() const { return m_materialPage; }
    WizardRoughingPage* roughingPage() const { return m_roughingPage; }
    WizardFinishingPage* finishingPage() const { return m_finishingPage; }
    WizardSendToMachinePage* sendPage() const { return m_sendPage; }

protected:
    DlgRotationAxisWizard(QWidget* parent, Wizard* runner, KvProject* project, const QString& title);

private:
    WizardStartPage* m_startPage;
    Wizard3DMachiningPage* m_geometryPage;
    Wizard3DMultiSidedMaterialPage* m_materialPage;
    WizardRoughingPage* m_roughingPage;
    WizardFinishingPage* m_finishingPage;
    WizardSendToMachinePage* m_sendPage;
};

class DlgNSidedWizard : public DlgRotationAxisWizard {
    Q_OBJECT

public:
    DlgNSidedWizard(QWidget* parent, Wizard* runner, KvProject* project);
    ~DlgNSidedWizard() override;

    void refresh() override;
    void completeProject() override;
    void removeExtraSides() override;
    void updateSupports() override;

    NSidedWizardController* sidesController() const { return m_controller.get(); }

private:
    std::unique_ptr<NSidedWizardController> m_controller;
};

class DlgRotationWizard : public DlgRotationAxisWizard {
    Q_OBJECT

public:
    DlgRotationWizard(QWidget* parent, Wizard* runner, KvProject* project);

    void completeProject() override {}
};

} // namespace kelvora
