#pragma once
// The small modal dialog behind a task that runs on the task worker: caption, one status text,
// a bar and Cancel. It knows nothing of threads; ProgressHandler drives it through its slots.
// It refuses to close until requestClose: closing the window counts as Cancel.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kelvora {

class DlgProgress : public QDialog {
    Q_OBJECT

public:
    explicit DlgProgress(QWidget* parent);

    QLabel* statusLabel() const { return m_labelStatus; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* cancelButton() const { return m_buttonCancel; }

signals:
    // The user pressed Cancel or tried to close the window.
    void cancelled();

public slots:
    void setCaptionText(QString str);
    void setStatusText(QString str);
    void setPercentage(int percentage);
    void requestClose();
    // 0..0 shows a busy bar.
    void setMinMax(int min, int max);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape would end the modal loop while the task still runs; it asks to cancel instead.
    void reject() override;

private:
    bool m_closeAllowed = false;
    QLabel* m_labelStatus = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_buttonCancel = nullptr;
};

} // namespace kelvora
