#pragma once
// What the roughing, finishing and contouring pages share: the cutter box with its library
// button, one precision box, the speed edits, the strategy box and the machining time, bound
// to the step operation, and the IOperationPage through which their controller fills and reads
// them. Each step page adds its own controls and owns its controller.

#include "wizard/i_operation_page.h"
#include "wizard/wizard_page_base.h"

#include "ui/toolkit/edit_operation_gui.h"

#include <cstdint>
#include <memory>

class ComboBoxPrecision;
class ComboBoxStrategy;
class ComboBoxToolBase;
class Label;
class LabelFeedrateUnit;
class LineEditDoubleFeedrate;
class LineEditInt;
class LineEditTime;
class QGridLayout;
class QLabel;
class QPushButton;

namespace kelvora {

class OperationPageControllerBase;

class WizardOperationPage : public WizardPageBase, public IOperationPage {
    Q_OBJECT

public:
    explicit WizardOperationPage(DlgWizardBase* dialog);
    ~WizardOperationPage() override;

    virtual OperationPageControllerBase* controller() const = 0;

    // IOperationPage
    void setCutter(Cutter* cutter) override;
    void checkForCutterSyncToNextOperations() override;
    void checkForCutterSyncWithPrevious() override;
    void setSpeeds(double feedrate, int spindlespeed) override;
    void fillPrecisionBox(const Cutter* cutter = nullptr, double skin = 0.0, bool keep = false) override;
    void setToolpathPrecision(double distance, double stepsize) override;
    Cutter* getCutter() override;
    double getToolpathDistance() override;
    double getToolpathStepsize() override;
    double getFeedrate() override;
    int getSpindlespeed() override;
    DlgWizardBase* getSheet() override;
    StrategyType getStrategy() override;
    void setStrategy(Operation::MainStrategyType mainStrategy) override;

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;
    void afterCalculate() override;
    void afterBack() override;

    ComboBoxToolBase* cutterBox() const { return m_comboCutter; }
    ComboBoxPrecision* precisionBox() const { return m_comboPrecision; }
    ComboBoxStrategy* strategyBox() const { return m_comboStrategy; }
    LineEditTime* timeEdit() const { return m_textMachTime; }
    // Whole seconds shown in the time field after the last successful calculation.
    std::int64_t shownSeconds() const { return m_shownSeconds; }

protected:
    // The page's own controls come between the check box row and the cutter.
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;
    // Whether the step is used (the custom button is enabled exactly then).
    virtual bool isStepUsed() const { return true; }
    // Contouring offers only the contour strategy and always shows step sizes.
    virtual bool isContourPage() const { return false; }
    virtual void addOwnControls(QGridLayout* grid, int& row) { (void)grid, (void)row; }
    virtual void onStepUsedChanged() {}
    // The step's operation was created or removed: rebind the cutter and speed controls.
    void rebind();
    bool isStepsizeBox() const;
    void updateSpindlespeedEnabled();

    QGridLayout* m_grid = nullptr;
    ComboBoxToolBase* m_comboCutter = nullptr;
    QPushButton* m_btnLibrary = nullptr;
    QLabel* m_labelPrecisionValue = nullptr;
    ComboBoxPrecision* m_comboPrecision = nullptr;
    LineEditDoubleFeedrate* m_editFeedrate = nullptr;
    LineEditInt* m_editSpindlespeed = nullptr;
    ComboBoxStrategy* m_comboStrategy = nullptr;
    LineEditTime* m_textMachTime = nullptr;
    std::unique_ptr<EditOperationGui> m_operationGui;
    EditOperationCutterGui m_cutterGui;

private slots:
    void onCutterLibrary();
    void onCutterChanged();
    void onPrecisionChanged();
    void onStrategyChanged();

private:
    // The label says which precision the box holds, and the box's messages name it the same way.
    void showPrecisionLabel();

    bool m_stepsizeShown = false;
    std::int64_t m_shownSeconds = 0;
};

} // namespace kelvora
