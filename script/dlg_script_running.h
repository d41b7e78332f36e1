#pragma once
// The small window a running script shows: the script's name and a Stop button. It appears
// only when the script takes a moment, so a short one does not flash it.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace kvscript {

class DlgScriptRunning : public QDialog {
    Q_OBJECT

public:
    DlgScriptRunning(const QString& scriptName, QWidget* parent);

    // Shows the window after a short wait unless finish() came first.
    void showSoon();
    void finish();
    QPushButton* stopButton() const { return m_stop; }

signals:
    void stopRequested();

protected:
    // Closing the window is the Stop button.
    void reject() override;

private:
    QLabel* m_label;
    QPushButton* m_stop;
    QTimer* m_showTimer;
};

} // namespace kvscript
