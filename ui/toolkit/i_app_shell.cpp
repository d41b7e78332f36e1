#include "ui/toolkit/i_app_shell.h"

#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "model/project/kv_project.h"
#include "vector/vector_data.h"

#include "foundation/core/hook_slot.h"

namespace kelvora {

namespace {

HookSlot<IAppShell*> installedShell("setAppShell");

} // namespace

bool IAppShell::showCutterLibrary(Cutter*, bool, QWidget*) { return false; }
void IAppShell::showMachineLibrary(MillingMachine*, bool, QWidget*) {}
bool IAppShell::isProjectNotesVisible() const { return false; }

void IAppShell::togglePartInformation() {}

bool IAppShell::showPostProcessorLibrary(PostProcessor*, QWidget*) { return false; }

void IAppShell::checkEditedOperation(OperationBase*, QWidget*) {}
void IAppShell::checkEditedPart(Part*, QWidget*) {}

bool IAppShell::editNcCommands(std::string&, const OperationBase*, double, int, QWidget*) { return false; }

std::unique_ptr<Geometry> IAppShell::loadGeometryFile(const std::string&, const KvProject&, const TransformSet*,
                                                     QWidget*, std::string* chosenPath)
{
    if (chosenPath)
        chosenPath->clear();
    return nullptr;
}

std::unique_ptr<VectorData> IAppShell::loadVectorFile(const std::string&, const KvProject&, const std::string&, bool,
                                                      QWidget*, std::string* chosenPath)
{
    if (chosenPath)
        chosenPath->clear();
    return nullptr;
}

std::unique_ptr<BitmapData> IAppShell::loadBitmapFile(const std::string&, QWidget*, std::string* chosenPath)
{
    if (chosenPath)
        chosenPath->clear();
    return nullptr;
}

void IAppShell::addVectorDataToProject(KvProject& project, std::unique_ptr<VectorData> data, QWidget*)
{
    project.addVectorData(std::move(data), false);
}

void IAppShell::saveDataFile(KvProject&, int, int, QWidget*) {}
void IAppShell::refreshAfterDataEdit() {}

bool IAppShell::placesAddedDataFiles() const
{
    return true;
}

IAppShell* setAppShell(IAppShell* shell) { return installedShell.exchange(shell); }

IAppShell* appShell() { return installedShell.get(); }

} // namespace kelvora
