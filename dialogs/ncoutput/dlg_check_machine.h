#pragma once
// The last question before an NC program goes to the machine through the printer queue or a
// port: is the machine ready? The send goes on only when the dialog is accepted.

#include "ui/toolkit/dlg_base.h"

class QDialogButtonBox;
class QLabel;

namespace kelvora {

class DlgCheckMachine : public DlgBase {
    Q_OBJECT

public:
    explicit DlgCheckMachine(QWidget* parent = nullptr);

    QLabel* imageLabel() const { return m_image; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_image = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};

} // namespace kelvora
