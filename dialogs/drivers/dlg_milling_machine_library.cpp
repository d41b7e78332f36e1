#include "dialogs/drivers/dlg_milling_machine_library.h"

#include "dialogs/drivers/dlg_milling_machine_settings.h"
#include "dialogs/drivers/driver_file_probe.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "foundation/text/path_utils.h"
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

DlgMillingMachineLibrary::DlgMillingMachineLibrary(QWidget* parent, Library_MillingMachine* library,
                                                   KvProject* project, ProjectItem* currentItem,
                                                   MillingMachine* preselect)
    : DlgToolLibrary(parent, library, project, currentItem), m_machineLibrary(library)
{
    setObjectName(QStringLiteral("DlgMillingMachineLibrary"));
    setCaption(::Txt::getMachinePropertyErrorCaption());
    setRemoveConfirmation(MillingMachineLibraryText::tr("Do you really want to remove this machine?\n'%s'"));
    setWindowTitle(MillingMachineLibraryText::tr("Machine Library"));
    setHelpTopic(QStringLiteral("hidd_library_of_machines.htm"));
    setGroupTitle(MillingMachineLibraryText::tr("Machines"));
    setSelectedTool(preselect);
}

void DlgMillingMachineLibrary::setSelectedTool(ToolBase* tool)
{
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
    DlgMillingMachineSettings dialog(this, machine, true, &fileTitle);
    dialog.setLibrary(m_machineLibrary);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    machine->setModified();
    const std::filesystem::path path =
        m_machineLibrary->getDirectory() / toPath(fileTitle + m_machineLibrary->getFileExtension());
    std::error_code ec;
    // A file the library does not know may be someone else's: never write over it.
    const bool taken = std::filesystem::exists(path, ec);
    bool written = false;
    if (!taken) {
        tool.release();
        written = m_machineLibrary->addTool(std::unique_ptr<MillingMachine>(machine), fileTitle);
        if (!written) // the library keeps a driver it could not write, and its partial file
            for (int i = 0; i < m_machineLibrary->count(); ++i)
                if (m_machineLibrary->entryAt(i)->getTool() == machine) {
                    m_machineLibrary->removeAt(i);
                    break;
                }
    }
    if (!written) {
        QString message = MillingMachineLibraryText::tr("Unable to add machine.") + ::Txt::getFileWriteErrorCauses();
        ::Txt::appendOsErrorMessage(message, fileErrorText(driverFileWriteError(path), path).toStdString());
        Messenger::critical(this, message);
        refreshList(nullptr);
        return false;
    }
    refreshList(machine);
    return true;
}

bool DlgMillingMachineLibrary::editTool(ToolBase* tool, std::string& fileTitle)
{
    auto* machine = dynamic_cast<MillingMachine*>(tool);
    if (!machine)
        return false;
    if (!machine->isPostProcessorFound())
        Messenger::warning(this, ::Txt::getPostProcessorNotSetError(*machine), ::Txt::getLibraryErrorCaption());
    const std::string before = machine->getDisplayName();
    DlgMillingMachineSettings dialog(this, machine, false, &fileTitle);
    dialog.setLibrary(m_machineLibrary);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (machine->getDisplayName() != before) {
        m_machineLibrary->sort();
        refreshList(machine);
    }
    return true;
}

} // namespace kelvora
