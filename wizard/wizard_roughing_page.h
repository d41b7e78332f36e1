#pragma once
// The roughing step of the 3D wizards: whether to rough at all, the cutter, one precision box,
// the speeds, the strategy, the skin left for finishing and the layer height (from the cutter or
// custom). The smallest page its controller needs; it owns the controller.

#include "wizard/wizard_operation_page.h"

#include <memory>

class CheckBox;
class LineEditDouble;
class QButtonGroup;
class QRadioButton;

namespace kelvora {

class RoughingPageController;

class WizardRoughingPage : public WizardOperationPage {
    Q_OBJECT

public:
    explicit WizardRoughingPage(DlgWizardBase* dialog);
    ~WizardRoughingPage() override;

    OperationPageControllerBase* controller() const override;
    RoughingPageController* roughingController() const { return m_controller.get(); }

    // 0 layer height from the cutter, 1 custom.
    int getLayerMode() const;
    double getLayerHeight() const;
    void setLayer(int mode, double height);
    void setLayerHeight(double height);
    double getSkin() const;
    void setSkin(double skin);
    void checkForCutterSyncWithPrevious() override {}

    void initializePage() override;
    CheckBox* useCheck() const { return m_checkUse; }

protected:
    bool isStepUsed() const override;
    void addOwnControls(QGridLayout* grid, int& row) override;
    void connectControls() override;

private slots:
    void onCheckUse();
    void onLayerModeChanged();
    void onSkinEdited();

private:
    std::unique_ptr<RoughingPageController> m_controller;
    CheckBox* m_checkUse = nullptr;
    LineEditDouble* m_editSkin = nullptr;
    QButtonGroup* m_layerGroup = nullptr;
    QRadioButton* m_radioFromCutter = nullptr;
    QRadioButton* m_radioCustom = nullptr;
    LineEditDouble* m_editLayerHeight = nullptr;
};

} // namespace kelvora
