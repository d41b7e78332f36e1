#pragma once
// The finishing step of the 3D wizards: the cutter, one precision box, the speeds and the
// strategy, and in the rotary wizard the helix rotation and cutting direction. The smallest page
// its controller needs; it owns the controller.

#include "wizard/wizard_operation_page.h"

#include "toolpath/core/cutting_direction.h"

#include <memory>

class CheckBox;
class ComboBoxWithIDs;

namespace kelvora {

class FinishingPageController;

class WizardFinishingPage : public WizardOperationPage {
    Q_OBJECT

public:
    explicit WizardFinishingPage(DlgWizardBase* dialog);
    ~WizardFinishingPage() override;

    OperationPageControllerBase* controller() const override;
    FinishingPageController* finishingController() const { return m_controller.get(); }

    bool getUseHelix() const;
    void setUseHelix(bool on);
    CuttingDirection getDirection() const;
    void setDirection(CuttingDirection direction);

protected:
    void addOwnControls(QGridLayout* grid, int& row) override;

private:
    std::unique_ptr<FinishingPageController> m_controller;
    CheckBox* m_checkHelix = nullptr;
    ComboBoxWithIDs* m_comboDirection = nullptr;
};

} // namespace kelvora
