#pragma once
// The contouring step of the basic 3D and two-sided wizards: whether to add a contour-only
// operation along the part's outline, its cutter, step size along the toolpath and speeds; the
// Calculate button calculates it and the page shows the machining time.

#include "wizard/wizard_operation_page.h"

#include <memory>

class CheckBox;

namespace kelvora {

class ContourPageController;

class WizardContouringPage : public WizardOperationPage {
    Q_OBJECT

public:
    explicit WizardContouringPage(DlgWizardBase* dialog);
    ~WizardContouringPage() override;

    OperationPageControllerBase* controller() const override;
    ContourPageController* contourController() const { return m_controller.get(); }
    // The last operation step: nothing follows.
    void checkForCutterSyncToNextOperations() override {}
    StrategyType getStrategy() override { return ContourOnly; }

    void initializePage() override;
    CheckBox* useCheck() const { return m_checkUse; }

protected:
    bool isStepUsed() const override;
    bool isContourPage() const override { return true; }
    void addOwnControls(QGridLayout* grid, int& row) override;
    void connectControls() override;

private slots:
    void onCheckUseContour();

private:
    std::unique_ptr<ContourPageController> m_controller;
    CheckBox* m_checkUse = nullptr;
};

} // namespace kelvora
