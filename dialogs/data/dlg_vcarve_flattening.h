#pragma once
// Asks for the flat cutter of a V-carving operation's clean-up (pocketing) operation before it
// is created, showing the proposed name and the XY allowance worked out from the V-cutter.

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_operation_gui.h"

#include <string>

class ComboBoxToolBase;
class QLabel;
class QLineEdit;

namespace kelvora {

class Cutter;
class VectorOperation;

class DlgVCarveFlattening : public DlgBase {
    Q_OBJECT

public:
    // The operation (with the page's current settings) is only read and must outlive the dialog.
    DlgVCarveFlattening(VectorOperation* vcarveOperation, const std::string& cleanupName, const QString& title,
                        QWidget* parent = nullptr);
    ~DlgVCarveFlattening() override;

    Cutter* selectedCutter() const;
    QSize sizeHint() const override { return {520, 300}; }

    ComboBoxToolBase* cutterCombo() const { return m_cutter; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* allowanceEdit() const { return m_allowance; }
    QLabel* settingsText() const { return m_settingsText; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VectorOperation* m_vcarveOperation;
    std::string m_cleanupName;
    EditOperationCutterGui m_cutterGui;
    ComboBoxToolBase* m_cutter = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_allowance = nullptr;
    QLabel* m_settingsText = nullptr;
};

} // namespace kelvora
