// The driver library commands: the cutter, machine and postprocessor libraries with their
// settings dialogs, and the refresh after a library closed.

#include "app/commands/library_commands.h"

#include "app/commands/i_command_host.h"
#include "app/library_dialogs.h"
#include "model/project/kv_project.h"

namespace kelvora {

LibraryCommands::LibraryCommands(ICommandHost& host) : m_host(host) {}

void LibraryCommands::afterLibrary(bool fromDialog)
{
    // A library opened from a dialog leaves the refresh to that dialog. Otherwise the changed
    // drivers may have made the project's items valid or invalid, and its pictures stale.
    if (fromDialog)
        return;
    // The status of the project's items is evaluated again.
    if (KvProject* project = m_host.project())
        project->findErrors(nullptr, nullptr, nullptr);
    m_host.updateViews();
    m_host.refreshAll(false);
}

void LibraryCommands::showCutterLibrary(Cutter* inUse, bool fromDialog)
{
    if (runCutterLibrary(m_host.dialogParent(), m_host.project(), m_host.treeCurrentItem(), inUse))
        afterLibrary(fromDialog);
}

void LibraryCommands::showMachineLibrary(MillingMachine* preselect, bool fromDialog)
{
    if (runMachineLibrary(m_host.dialogParent(), m_host.project(), m_host.treeCurrentItem(), preselect))
        afterLibrary(fromDialog);
}

void LibraryCommands::showPostProcessorLibrary(PostProcessor* preselect, bool fromDialog)
{
    if (runPostProcessorLibrary(m_host.dialogParent(), m_host.project(), m_host.treeCurrentItem(), preselect))
        afterLibrary(fromDialog);
}

} // namespace kelvora
