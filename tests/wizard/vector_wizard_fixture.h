#pragma once
// The vector and inlay wizards built from the vector pages, standing in for the wizard types'
// dialogs: their pages in order, how they make their vector operation, and (inlay) the project
// set-up with part 0 "Base" and its X-mirrored copy "Plug".

#include "wizard_fixture.h"

namespace kelvora {

class VectorOperation;
class WizardSendToMachinePage;
class WizardVecInlayBasePage;
class WizardVecInlayDesignPage;
class WizardVecInlayPlugPage;
class WizardVectorMachiningPage;
class WizardVectorMaterialPage;
class WizardVectorOperationPage;

namespace test {

// A copy of the default project's first vector operation at the end of the part.
VectorOperation* createVectorStepOperation(Part* part, const QString& name, bool inlay);

class VectorTestWizard : public DlgWizardBase {
    Q_OBJECT

public:
    VectorTestWizard(Wizard* runner, KvProject* project);

    void completeProject() override {}
    OperationBase* createOperation(Part* part, const QString& name) override;

    WizardVectorMachiningPage* machiningPage = nullptr;
    WizardVectorMaterialPage* materialPage = nullptr;
    WizardVectorOperationPage* operationPage = nullptr;
    WizardSendToMachinePage* sendPage = nullptr;
};

class InlayTestWizard : public DlgWizardBase {
    Q_OBJECT

public:
    InlayTestWizard(Wizard* runner, KvProject* project);

    void completeProject() override {}
    OperationBase* createOperation(Part* part, const QString& name) override;

    WizardVectorMachiningPage* machiningPage = nullptr;
    WizardVectorMaterialPage* materialPage = nullptr;
    WizardVecInlayDesignPage* designPage = nullptr;
    WizardVecInlayBasePage* basePage = nullptr;
    WizardVecInlayPlugPage* plugPage = nullptr;
    WizardSendToMachinePage* sendPage = nullptr;
};

class VectorWizardSuite : public WizardSuite {
protected:
    // A new project without data, its wizard run begun.
    void beginVectorRun(int type);
    void next(DlgWizardBase& dialog);
    std::string lastMessage() const;
};

} // namespace test
} // namespace kelvora
