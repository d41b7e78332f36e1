/*
 * Two floating windows, part information and project notes, are built on demand and kept as
 * pointers that stay null until then. A project change is passed on to the windows that exist, and
 * a window built later takes the host's current project. Whether part information is wanted is
 * read from the user's layout settings at the start, changed by the toggle and by the window's own
 * hiding, and written back by saveLayout. The notes state goes into the project instead, so it has
 * to be saved while the project is still installed and the notes are still shown.
 */
#include "app/commands/pane_commands.h"

#include "app/commands/i_command_host.h"
#include "app/main_control_settings.h"
#include "dialogs/project/dlg_project_notes.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "foundation/settings/user_settings.h"
#include "model/project/kv_project.h"

namespace kelvora {

PaneCommands::PaneCommands(ICommandHost& host) : m_host(host)
{
    // Only the wish is read here, false when nothing was stored; the window itself is not built.
    m_partInformationWanted = UserLayoutSettings().value(kShowPartInfoKey, false).toBool();
}

PaneCommands::~PaneCommands()
{
    // Both connections use the window as context object and their lambdas capture this, so a
    // surviving window would otherwise call into a destroyed object.
    QObject::disconnect(m_partInformationHidden);
    QObject::disconnect(m_notesChanged);
}

void PaneCommands::setProject(KvProject* project)
{
    if (m_projectNotes)
        m_projectNotes->setItem(project);
    if (m_partInformation)
        m_partInformation->setProject(project);
}

DlgViewPartInformation* PaneCommands::partInformationWindow()
{
    if (!m_partInformation) {
        m_partInformation = new DlgViewPartInformation(m_host.dialogParent());
        m_partInformationHidden = QObject::connect(m_partInformation, &DlgViewPartInformation::hidden,
                                                   m_partInformation, [this] { partInformationHidden(); });
        m_partInformation->setProject(m_host.project());
    }
    return m_partInformation;
}

bool PaneCommands::isPartInformationActive() const
{
    return m_partInformation && m_partInformation->isActiveWindow();
}

void PaneCommands::togglePartInformation()
{
    DlgViewPartInformation* window = partInformationWindow();
    // The wish is set before the visibility changes. If hiding makes the window emit its hidden
    // signal, partInformationHidden() writes the same false again.
    m_partInformationWanted = !window->isVisible();
    window->setVisible(m_partInformationWanted);
    m_host.updateActionStates();
}

void PaneCommands::setPartInformationVisible(bool visible)
{
    // The toggle runs only when the state differs, so a repeated call changes nothing. The window
    // is built even when the request is to hide it.
    if (partInformationWindow()->isVisible() != visible)
        togglePartInformation();
}

void PaneCommands::partInformationHidden()
{
    m_partInformationWanted = false;
    m_host.updateActionStates();
}

void PaneCommands::updatePartInformation()
{
    if (m_partInformation)
        m_partInformation->updateInformation();
}

void PaneCommands::saveLayout() const
{
    UserLayoutSettings().setValue(kShowPartInfoKey, m_partInformationWanted);
}

bool PaneCommands::isProjectNotesVisible() const
{
    return m_projectNotes && m_projectNotes->isVisible();
}

void PaneCommands::setProjectNotesVisible(bool visible)
{
    KvProject* project = m_host.project();
    // This test also protects the hide branch below: a window that was never built counts as not
    // visible, so a request to hide it returns here and m_projectNotes is not null at
    // onButtonClose().
    if (!project || isProjectNotesVisible() == visible)
        return;
    if (!m_projectNotes) {
        m_projectNotes = new DlgProjectNotes(m_host.dialogParent(), false);
        m_notesChanged = QObject::connect(m_projectNotes, &DlgProjectNotes::notesChanged, m_projectNotes,
                                          [this] { m_host.checkMarkTitleBarProjectUnsaved(); });
        m_projectNotes->setItem(project);
    }
    if (visible) {
        m_projectNotes->show();
        m_projectNotes->activateWindow();
    } else {
        m_projectNotes->onButtonClose();
    }
}

bool PaneCommands::saveProjectNotesState()
{
    const bool visible = isProjectNotesVisible();
    if (visible)
        m_projectNotes->commit();
    // The visibility was read before, and it is returned even when there is no project to store it
    // in.
    if (KvProject* project = m_host.project())
        project->setShowNotesOnOpen(visible);
    return visible;
}

void PaneCommands::reloadProjectNotes()
{
    if (m_projectNotes)
        m_projectNotes->reload();
}

} // namespace kelvora
