/*
 * Adapts the general driver library dialog to milling machines. The constructor sets the texts and
 * marks the machine in use, createTool supplies an empty machine, and addTool and editTool run the
 * machine settings dialog on a machine and bring the library up to date once it is accepted.
 */
#include "dialogs/drivers/dlg_milling_machine_library.h"

#include "dialogs/drivers/dlg_milling_machine_settings.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

struct MillingMachineLibraryText {
    Q_DECLARE_TR_FUNCTIONS(DlgMillingMachineLibrary)
};

} // namespace

DlgMillingMachineLibrary::DlgMillingMachineLibrary(QWidget* parent, Library_MillingMachine* library, KvProject* project,
                                                   ProjectItem* currentItem, MillingMachine* preselect)
    : DlgToolLibrary(parent, library, project, currentItem), m_machineLibrary(library)
{
    setObjectName(QStringLiteral("DlgMillingMachineLibrary"));
    setCaption(::Txt::getMachinePropertyErrorCaption());
    setRemoveConfirmation(MillingMachineLibraryText::tr("Do you really want to remove this machine?\n'%s'"));
    setWindowTitle(MillingMachineLibraryText::tr("Machine Library"));
    setHelpTopic(QStringLiteral("hidd_library_of_machines.htm"));
    setGroupTitle(MillingMachineLibraryText::tr("Machines"));
    // In a constructor this call runs this class's own version, so a null preselect already falls
    // back on the project's machine.
    setSelectedTool(preselect);
}

void DlgMillingMachineLibrary::setSelectedTool(ToolBase* tool)
{
    // Without a tool and without a project, null is passed on.
    setInUseTool(tool ? tool : (project() ? project()->millingMachine() : nullptr));
}

std::unique_ptr<ToolBase> DlgMillingMachineLibrary::createTool()
{
    return std::make_unique<MillingMachine>();
}

bool DlgMillingMachineLibrary::addTool(std::unique_ptr<ToolBase>& tool, std::string& fileTitle)
{
    auto* machine = dynamic_cast<MillingMachine*>(tool.get());
    if (!machine)
        return false;
    // The dialog writes the file name the user typed into fileTitle, which the library needs
    // below.
    DlgMillingMachineSettings dialog(this, machine, true, &fileTitle);
    dialog.setLibrary(m_machineLibrary);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The tool keeps its owner until the callback runs and release() hands it to the library. The
    // static_cast relies on the dynamic_cast above having succeeded.
    return addAcceptedTool(tool, fileTitle, MillingMachineLibraryText::tr("Unable to add machine."), [&] {
        return m_machineLibrary->addTool(std::unique_ptr<MillingMachine>(static_cast<MillingMachine*>(tool.release())),
                                         fileTitle);
    });
}

bool DlgMillingMachineLibrary::editTool(ToolBase* tool, std::string& fileTitle)
{
    auto* machine = dynamic_cast<MillingMachine*>(tool);
    if (!machine)
        return false;
    // This only warns: the dialog still opens, so that a postprocessor can be chosen there.
    if (!machine->isPostProcessorFound())
        Messenger::warning(this, ::Txt::getPostProcessorNotSetError(*machine), ::Txt::getLibraryErrorCaption());
    const std::string before = machine->getDisplayName();
    DlgMillingMachineSettings dialog(this, machine, false, &fileTitle);
    dialog.setLibrary(m_machineLibrary);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The list needs sorting and refilling only when the shown name has changed.
    if (machine->getDisplayName() != before) {
        m_machineLibrary->sort();
        refreshList(machine);
    }
    return true;
}

} // namespace kelvora
