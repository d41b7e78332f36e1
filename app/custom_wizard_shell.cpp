/*
 * Lets a custom wizard work on a project of its own while the user's project waits in m_kept.
 * beginWizardProject fills m_kept, and endWizardProject either drops it or makes it current again,
 * so the two calls belong together. The shell is created on first use as a child of the
 * controller, which is also how later calls find it.
 */
#include "app/custom_wizard_shell.h"

#include "app/commands/project_file_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/script_shell.h"
#include "model/project/kv_project.h"
#include "script/qml_wizard_control.h"

namespace kelvora {

CustomWizardShell::CustomWizardShell(MainControl& control)
    : QObject(&control), m_control(control), m_wizards(new kvscript::QmlWizardControl(*this, this))
{
}

// As the controller's own project, a kept one goes without the window, which is half
// destroyed by now.
CustomWizardShell::~CustomWizardShell()
{
    // Deleted by hand because the control refers to this shell; left to the QObject base it would
    // go only after m_kept and the other members were destroyed.
    delete m_wizards;
    m_kept.reset();
}

kvscript::IScriptShell& CustomWizardShell::scriptShell()
{
    return scriptShellOf(m_control);
}

bool CustomWizardShell::beginWizardProject()
{
    return m_control.projectFiles().newProjectKeepingCurrent(m_kept);
}

void CustomWizardShell::endWizardProject(bool finished)
{
    if (finished) {
        dropKeptProject();
        m_control.refreshAll();
    } else {
        // The move leaves m_kept empty, ready for the next wizard.
        m_control.projectFiles().reinstallProject(std::move(m_kept));
    }
    m_control.checkMarkTitleBarProjectUnsaved();
}

void CustomWizardShell::setWizardMode(bool running)
{
    m_control.mainWindow()->setWizardMode(running);
}

void CustomWizardShell::dropKeptProject()
{
    if (!m_kept)
        return;
    m_control.mainWindow()->makeViewContextCurrent();
    m_kept.reset();
}

CustomWizardShell& customWizardShellOf(MainControl& control)
{
    if (auto* shell = control.findChild<CustomWizardShell*>(QString(), Qt::FindDirectChildrenOnly))
        return *shell;
    return *new CustomWizardShell(control);
}

void MainControl::cancelCustomWizard()
{
    // Looks the shell up without creating one: no shell means no wizard was started.
    if (auto* shell = findChild<CustomWizardShell*>(QString(), Qt::FindDirectChildrenOnly))
        shell->control().close();
}

void MainControl::onStartCustomWizard()
{
    customWizardShellOf(*this).control().pickAndRun(m_mainWindow);
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
