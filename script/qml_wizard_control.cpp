/*
 * Takes a wizard file through its checks, opens its window on a project of its own and settles
 * that project when the window ends. The checks and the page's compilation come before the shell
 * is asked for a new project, so a refusal leaves the current one alone. From then on m_running
 * marks an open wizard, and every ending passes through onDialogFinished, which clears it.
 */
#include "script/qml_wizard_control.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "script/custom_wizard_file.h"
#include "script/dlg_qml_wizard.h"
#include "script/i_custom_wizard_shell.h"
#include "script/script_kelvora.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace kvscript {

namespace {

// Fixes the translation context to the bare class name; the tr() that Q_OBJECT supplies would look
// under the name with its namespace.
struct QmlWizardControlText {
    Q_DECLARE_TR_FUNCTIONS(QmlWizardControl)
};

QString wizardsFolder()
{
    const kelvora::Preferences* preferences = kelvora::activePreferences();
    return preferences ? QString::fromStdString(preferences->wizardsLocation().string()) : QDir::homePath();
}

} // namespace

QmlWizardControl::QmlWizardControl(ICustomWizardShell& shell, QObject* parent) : QObject(parent), m_shell(shell) {}

QmlWizardControl::~QmlWizardControl()
{
    // The window goes before the object model its page reaches.
    delete m_dialog.data();
}

bool QmlWizardControl::pickAndRun(QWidget* parent)
{
    const QString path = FileDialog::getOpenFileNameSimple(parent, chooseCaption(), wizardsFolder(), fileFilter());
    return !path.isEmpty() && runWizardFile(path, parent);
}

bool QmlWizardControl::runWizardFile(const QString& path, QWidget* parent)
{
    if (m_running) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return false;
    }
    CustomWizardFile file;
    switch (readCustomWizardFile(path, file)) {
    case CustomWizardFileStatus::Ok: break;
    case CustomWizardFileStatus::Unreadable: Messenger::critical(parent, unreadableMessage(path)); return false;
    case CustomWizardFileStatus::OldInterface:
        Messenger::critical(parent, Txt::getOldCustomWizardInterfaceError());
        return false;
    case CustomWizardFileStatus::QmlMissing: Messenger::critical(parent, qmlMissingMessage(path)); return false;
    }
    // A finished window may still be waiting for its deferred deletion. It must go before
    // m_kelvora is replaced, since it holds a pointer to the old object.
    delete m_dialog.data();
    m_kelvora = std::make_unique<ScriptKelvora>(m_shell.scriptShell());
    // A page names its own files beside its .kvw.
    m_kelvora->setBaseFolder(QFileInfo(file.path).absolutePath());
    m_dialog = new DlgQmlWizard(file, m_kelvora.get(), parent);
    // The order matters: a page that does not compile never brings up the question to save.
    if (!m_dialog->compile() || !m_shell.beginWizardProject()) {
        delete m_dialog.data();
        return false;
    }
    // Set before start(), because onDialogFinished ignores a window that is not marked as running
    // and the project would not be handed back.
    m_running = true;
    m_shell.setWizardMode(true);
    connect(m_dialog.data(), &QDialog::finished, this, &QmlWizardControl::onDialogFinished);
    m_dialog->show();
    if (!m_dialog->start()) {
        // Rejecting emits finished, so the handler restores the kept project and leaves wizard
        // mode.
        m_dialog->reject();
        return false;
    }
    return true;
}

bool QmlWizardControl::close()
{
    if (m_running && m_dialog)
        m_dialog->reject();
    // Reads the flag again, as the handler clears it during reject().
    return !m_running;
}

void QmlWizardControl::onDialogFinished(int result)
{
    if (!m_running)
        return;
    // Cleared first, so that a second finished signal or a call to close() from the steps below
    // does nothing.
    m_running = false;
    const bool finished = result == QDialog::Accepted;
    m_dialog->hide();
    // The dialog is still emitting its signal here, so it can not be deleted directly.
    m_dialog->deleteLater();
    m_shell.setWizardMode(false);
    m_shell.endWizardProject(finished);
}

QString QmlWizardControl::unreadableMessage(const QString& path)
{
    return QmlWizardControlText::tr("The custom wizard file '%1' could not be read.")
        .arg(QDir::toNativeSeparators(path));
}

QString QmlWizardControl::qmlMissingMessage(const QString& path)
{
    return QmlWizardControlText::tr("The custom wizard file '%1' names no page file (QmlFile) that exists.")
        .arg(QDir::toNativeSeparators(path));
}

QString QmlWizardControl::chooseCaption()
{
    return QmlWizardControlText::tr("Start Custom Wizard");
}

QString QmlWizardControl::fileFilter()
{
    return QmlWizardControlText::tr("Kelvora Wizard file (*.kvw *.KVW)");
}

} // namespace kvscript
