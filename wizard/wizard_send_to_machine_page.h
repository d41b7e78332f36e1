#pragma once
// The last page of every wizard: calculate and show the toolpaths, show the simulation, save
// the NC program or send it to the machine, and (two-sided wizard) write the log. The smallest
// page its controller needs; it owns the controller. The two-sided and the inlay wizard machine
// each of their parts on its own (a side, the base and the plug): there the user picks the
// part whose program is saved or sent.

#include "wizard/wizard_page_base.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kelvora {

class SendToMachinePageController;

class WizardSendToMachinePage : public WizardPageBase {
    Q_OBJECT

public:
    explicit WizardSendToMachinePage(DlgWizardBase* dialog);
    ~WizardSendToMachinePage() override;

    SendToMachinePageController* controller() const { return m_controller.get(); }

    void initializePage() override;
    void applyValues() override {}
    void beforeBack() override;
    void followShownStates() override { updateChecks(); }
    // The check boxes follow what is shown.
    void updateChecks();
    // The part whose program Save and Send handle: the picked one where each part has a program
    // of its own, else the first (whose program holds the chained sides of a multi-sided run).
    int programPart() const;

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onCalculate();
    void onShowToolpaths(bool show);
    void onShowSimulation(bool show);
    void onSaveNc();
    void onSend();
    void onWriteLog();

private:
    std::unique_ptr<SendToMachinePageController> m_controller;
    QPushButton* m_btnCalculate = nullptr;
    QCheckBox* m_checkToolpaths = nullptr;
    QCheckBox* m_checkSimulation = nullptr;
    QLabel* m_labelPart = nullptr;
    QComboBox* m_comboPart = nullptr;
    QPushButton* m_btnSaveNc = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPushButton* m_btnWriteLog = nullptr;
};

} // namespace kelvora
