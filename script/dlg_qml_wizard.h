#pragma once
// The window of a custom wizard: its QML page in a Qt Quick widget, given the object model as
// "Kelvora", with Finish, Cancel and Stop. Errors of the page (syntax, exceptions) are shown
// with file, line and message; a script that never returns is interrupted by a watchdog, and
// Stop ends a page that keeps the window busy. Modeless: QmlWizardControl runs it.

#include "script/custom_wizard_file.h"

#include <QCoreApplication>
#include <QDialog>
#include <QList>
#include <QQmlError>
#include <QStringList>

#include <chrono>
#include <memory>

class QLabel;
class QPushButton;
class QQuickWidget;

namespace kvscript {

class RefusingNetworkAccessFactory;
class ScriptKelvora;
class ScriptWatchdog;

struct DlgQmlWizardText {
    Q_DECLARE_TR_FUNCTIONS(DlgQmlWizard)
};

class DlgQmlWizard : public QDialog {
    Q_OBJECT

public:
    // kelvora: the object model the page reaches the program through (not owned).
    DlgQmlWizard(const CustomWizardFile& file, ScriptKelvora* kelvora, QWidget* parent);
    ~DlgQmlWizard() override;

    // Compiles the page without running any of it; false after its errors were shown.
    bool compile();
    // Creates the page, whose scripts run from here on; false after its errors were shown.
    bool start();

    QQuickWidget* quickWidget() const { return m_view; }
    // How long one script call may hold the window before the watchdog stops it.
    void setScriptTimeLimit(std::chrono::milliseconds limit);
    // The page's script was stopped (Stop or the watchdog): only Cancel is left.
    bool isStopped() const { return m_stopped; }

    // "Debug logging enabled!..." with the log file's path.
    static QString debugLoggingMessage();
    // The texts of the boxes, for the tests.
    static QString errorsMessage(const QStringList& lines);
    static QString timeLimitMessage(int seconds);
    static QString stoppedText();
    static QString errorLine(const QQmlError& error);

public slots:
    // The object model switched debug logging on: the user learns where the log goes.
    void enableDebugLogging();

    // Cancel: the page's scripts stop with the wizard.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onFinish();
    void onStop();
    void onWarnings(const QList<QQmlError>& warnings);
    void onWatchdogFired();
    void showPendingErrors();
    void markStopped();
    void buildUi();

    CustomWizardFile m_file;
    // The engine does not own it; it outlives the engine.
    std::unique_ptr<RefusingNetworkAccessFactory> m_networkRefusal;
    QQuickWidget* m_view = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_stop = nullptr;
    ScriptWatchdog* m_watchdog = nullptr;
    QStringList m_pendingErrors;
    int m_errorCount = 0;
    bool m_errorsScheduled = false;
    bool m_stopped = false;
};

} // namespace kvscript
