#pragma once
// The project dialog's Advanced tab: switches the project's own optional messages back on. The
// project's set of switched-off keys is emptied only when the page is stored.

#include "dialogs/project/dlg_project_property_page.h"

class QPushButton;

class DlgProjectAdvanced : public DlgProjectPropertyPage {
    Q_OBJECT

public:
    explicit DlgProjectAdvanced(DlgProject* dialog);

    void setupControls() override;
    void connectSignals() override;
    void store(bool closing) override;

    QPushButton* restoreButton() const { return m_btnRestore; }

public slots:
    void onButtonRestoreAlwaysShow();

private:
    bool m_restorable = false; // the project still holds switched-off keys, as far as the page knows
    QPushButton* m_btnRestore = nullptr;
};
