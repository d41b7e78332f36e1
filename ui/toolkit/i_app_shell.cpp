#include "ui/toolkit/i_app_shell.h"

#include <utility>

namespace kelvora {

namespace {

IAppShell*& installed()
{
    static IAppShell* shell = nullptr;
    return shell;
}

} // namespace

bool IAppShell::showCutterLibrary(Cutter*, bool, QWidget*) { return false; }
void IAppShell::showMachineLibrary(MillingMachine*, bool, QWidget*) {}
bool IAppShell::isProjectNotesVisible() const { return false; }

bool IAppShell::showPostProcessorLibrary(PostProcessor*, QWidget*) { return false; }

void IAppShell::checkEditedOperation(OperationBase*, QWidget*) {}
void IAppShell::checkEditedPart(Part*, QWidget*) {}

bool IAppShell::editNcCommands(std::string&, const OperationBase*, double, int, QWidget*) { return false; }

IAppShell* setAppShell(IAppShell* shell) { return std::exchange(installed(), shell); }

IAppShell* appShell() { return installed(); }

} // namespace kelvora
