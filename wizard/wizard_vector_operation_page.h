#pragma once
// The operation step of the vector wizard: cutter, speeds, what to do with the curves (the
// strategy control), roughing layers and support tabs of the wizard's vector operation, with
// Calculate and the machining time. The inlay's base and plug pages reuse it without strategy
// and tabs, on their part's operation. It owns its controller and strategy control.

#include "wizard/wizard_page_base.h"

#include "ui/toolkit/edit_operation_gui.h"

#include <cstdint>
#include <memory>

class ComboBoxToolBase;
class ComboBoxWithIDs;
class LabelFeedrateUnit;
class LineEditDouble;
class LineEditDoubleFeedrate;
class LineEditInt;
class LineEditTime;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class RadioGroup;

namespace kelvora {

class Cutter;
class OperationBase;
class VectorOperationPageController;
class VectorStrategyControl;

class WizardVectorOperationPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit WizardVectorOperationPage(DlgWizardBase* dialog);
    ~WizardVectorOperationPage() override;

    VectorOperationPageController* controller() const { return m_controller.get(); }
    VectorStrategyControl* strategyControl() const { return m_strategy.get(); }

    // Selects the cutter without reacting to the change.
    void setCutter(Cutter* cutter);
    Cutter* cutter() const;
    // Feedrate in mm/s.
    void setSpeeds(double feedrate, int spindlespeed);
    double feedrate() const;
    int spindlespeed() const;
    // 0 layer height from the cutter, 1 custom; height in mm.
    void setLayer(int method, double height);
    int layerMode() const;
    double layerHeight() const;
    void setLayerHeight(double height);
    // 0 no tabs, 1 automatic, 2 custom.
    void setTabsMethod(int method);
    int tabsMode() const;
    void showTabCount(int count);
    void setStrategy(int profilingMethod, int pocketingMethod, int profilingStrategy, int pocketingStrategy,
                     bool useMaxDepth, int stepover);
    // Enabling that follows the data and the cutter: pocketing needs a closed curve, V-carving
    // also a conical cutter.
    void updateControls();
    // The inlay pages calculate and show a second operation of their part with the first.
    virtual OperationBase* secondOperation() const { return nullptr; }
    bool showsBothOperations() const { return secondOperation() != nullptr; }
    // Whole seconds shown after the last successful calculation.
    std::int64_t shownSeconds() const { return m_shownSeconds; }

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;
    void afterCalculate() override;
    void afterBack() override;

protected:
    // The inlay pages: on the part's operation, without strategy and tabs.
    WizardVectorOperationPage(DlgWizardBase* dialog, int partIndex, const QString& operationName,
                              bool withStrategyAndTabs);
    bool hasStrategyAndTabs() const { return m_withStrategyAndTabs; }
    // Controls a page adds above the cutter.
    virtual void addOwnControls(QGridLayout* grid, int& row) { (void)grid, (void)row; }
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onCutterChanged();
    void onCutterLibrary();
    void onLayerModeChanged();
    void onTabsMethodClicked(int id);
    void onEditTabs();

private:
    void bind();

    bool m_withStrategyAndTabs;

    std::unique_ptr<VectorOperationPageController> m_controller;
    std::unique_ptr<VectorStrategyControl> m_strategy;
    std::unique_ptr<EditOperationGui> m_operationGui;
    EditOperationCutterGui m_cutterGui;
    ComboBoxToolBase* m_comboCutter = nullptr;
    QPushButton* m_btnLibrary = nullptr;
    LineEditDoubleFeedrate* m_editFeedrate = nullptr;
    LineEditInt* m_editSpindlespeed = nullptr;
    RadioGroup* m_strategyGroup = nullptr;
    ComboBoxWithIDs* m_comboSub = nullptr;
    QButtonGroup* m_layerGroup = nullptr;
    QRadioButton* m_radioLayerFromCutter = nullptr;
    QRadioButton* m_radioLayerCustom = nullptr;
    LineEditDouble* m_editLayerHeight = nullptr;
    QButtonGroup* m_tabsGroup = nullptr;
    QLabel* m_labelTabCount = nullptr;
    QPushButton* m_btnEditTabs = nullptr;
    LineEditTime* m_textMachTime = nullptr;
    std::int64_t m_shownSeconds = 0;
};

} // namespace kelvora
