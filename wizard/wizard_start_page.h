#pragma once
// The first step of every wizard: the choice of the wizard type. The buttons carry the type
// numbers (2 basic 3D to 8 vector inlay); a checked button is remembered for the next run.

#include "wizard/wizard_page_base.h"

class QButtonGroup;
class QLabel;

namespace kelvora {

class WizardStartPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit WizardStartPage(DlgWizardBase* dialog);

    QButtonGroup* wizardButtons() const { return m_buttons; }
    // The checked type, -1 while none is checked.
    int checkedType() const;
    // Checks the button of the type; false when there is none.
    bool selectWizardType(int type);

    void initializePage() override {}
    bool validatePage() override;
    void applyValues() override {}

signals:
    void wizardSelected();

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override {}

private slots:
    void onWizardButton(int id);

private:
    QButtonGroup* m_buttons = nullptr;
};

} // namespace kelvora
