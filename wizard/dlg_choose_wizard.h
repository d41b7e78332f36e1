#pragma once
// The dialog that asks for the wizard type: the start page alone, with Next accepting once a
// type is checked. The step bar shows the steps of the checked type.

#include "wizard/dlg_wizard_base.h"

namespace kelvora {

class WizardStartPage;

class DlgChooseWizard : public DlgWizardBase {
    Q_OBJECT

public:
    DlgChooseWizard(QWidget* parent, Wizard* runner, KvProject* project);

    WizardStartPage* startPage() const { return m_startPage; }
    // The checked type, -1 while none is checked.
    int selectedType() const;

    void completeProject() override {}
    OperationBase* createOperation(Part*, const QString&) override { return nullptr; }

    bool validateCurrentPage() override;
    int nextId() const override { return 0; }

public slots:
    void onWizardSelected();
    void onButtonNext();

private:
    WizardStartPage* m_startPage;
    bool m_pageValid = true;
};

} // namespace kelvora
