#pragma once
// Finds and starts custom wizards: the File menu's choice of a .kvw in the custom wizards
// folder, and a .kvw by path (the command line). A wizard runs on a new project of its own
// while the previous one is kept: Finish keeps the wizard's project, Cancel brings the old one
// back. The main window stays in its wizard mode while the wizard's window is open.

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace kvscript {

class DlgQmlWizard;
class ICustomWizardShell;
class ScriptKelvora;

class QmlWizardControl : public QObject {
    Q_OBJECT

public:
    QmlWizardControl(ICustomWizardShell& shell, QObject* parent);
    ~QmlWizardControl() override;

    // Lets the user choose a custom wizard (starting in the custom wizards folder) and runs
    // it. False when nothing was started.
    bool pickAndRun(QWidget* parent);
    // Refuses a file that does not meet this program's scripting interface or whose page does
    // not compile, before anything of it runs; otherwise starts a new project (asking to save
    // the current one) and opens the wizard. False when it did not start.
    bool runWizardFile(const QString& path, QWidget* parent);

    // Cancels a running wizard (its previous project comes back); true when none runs after.
    bool close();

    // The texts of the refusals, for the tests.
    static QString unreadableMessage(const QString& path);
    static QString qmlMissingMessage(const QString& path);
    static QString chooseCaption();
    static QString fileFilter();

private:
    void onDialogFinished(int result);

    ICustomWizardShell& m_shell;
    std::unique_ptr<ScriptKelvora> m_kelvora;
    QPointer<DlgQmlWizard> m_dialog;
    bool m_running = false;
};

} // namespace kvscript
