/*
 * Declares two dialogs that own their pages as Qt children and hand them out through typed
 * getters, while DlgWizardBase runs the buttons and page changes. Each derived class adds the
 * creation of its operations; the inlay dialog also prepares the project first and cleans up when
 * it closes.
 */
#pragma once
// The vector wizard (curves of a vector file machined with one vector operation) and the
// vector inlay wizard (a V-carved base, part 0 "Base", and its X-mirrored plug, part 1 "Plug").

#include "wizard/dlg_wizard_base.h"

namespace kelvora {

// Forward declarations are enough for the pointers here; code that calls into a page has to
// include that page's header.
class WizardSendToMachinePage;
class WizardStartPage;
class WizardVecInlayBasePage;
class WizardVecInlayDesignPage;
class WizardVecInlayPlugPage;
class WizardVectorMachiningPage;
class WizardVectorMaterialPage;
class WizardVectorOperationPage;

class DlgVectorWizard : public DlgWizardBase {
    Q_OBJECT

public:
    DlgVectorWizard(QWidget* parent, Wizard* runner, KvProject* project);

    // Nothing is left to complete, so Calculate comes down to storing the page, its afterCalculate
    // and the refresh.
    void completeProject() override {}
    OperationBase* createOperation(Part* part, const QString& name) override;

    WizardVectorMachiningPage* machiningPage() const { return m_machiningPage; }
    WizardVectorMaterialPage* materialPage() const { return m_materialPage; }
    WizardVectorOperationPage* operationPage() const { return m_operationPage; }
    WizardSendToMachinePage* sendPage() const { return m_sendPage; }

private:
    WizardStartPage* m_startPage;
    WizardVectorMachiningPage* m_machiningPage;
    WizardVectorMaterialPage* m_materialPage;
    WizardVectorOperationPage* m_operationPage;
    WizardSendToMachinePage* m_sendPage;
};

class DlgVecInlayWizard : public DlgWizardBase {
    Q_OBJECT

public:
    DlgVecInlayWizard(QWidget* parent, Wizard* runner, KvProject* project);

    void completeProject() override {}
    OperationBase* createOperation(Part* part, const QString& name) override;

    WizardVectorMachiningPage* machiningPage() const { return m_machiningPage; }
    WizardVectorMaterialPage* materialPage() const { return m_materialPage; }
    WizardVecInlayDesignPage* designPage() const { return m_designPage; }
    WizardVecInlayBasePage* basePage() const { return m_basePage; }
    WizardVecInlayPlugPage* plugPage() const { return m_plugPage; }
    WizardSendToMachinePage* sendPage() const { return m_sendPage; }

private slots:
    // A base block frozen for the run becomes "all CAD data" again.
    void onFinished();

private:
    // Runs before the pages are created, so it must not use the page getters, which still return
    // null then.
    void prepareProject();

    // Null until the constructor has run prepareProject; after that the pointers stay the same for
    // the dialog's life.
    WizardStartPage* m_startPage = nullptr;
    WizardVectorMachiningPage* m_machiningPage = nullptr;
    WizardVectorMaterialPage* m_materialPage = nullptr;
    WizardVecInlayDesignPage* m_designPage = nullptr;
    WizardVecInlayBasePage* m_basePage = nullptr;
    WizardVecInlayPlugPage* m_plugPage = nullptr;
    WizardSendToMachinePage* m_sendPage = nullptr;
};

} // namespace kelvora
