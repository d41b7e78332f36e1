#pragma once
// The machine library: the machine flavour of the driver library dialog, with the project's
// machine protected and the machine settings dialog for adding and editing.

#include "dialogs/drivers/dlg_tool_library.h"

namespace kelvora {

class Library_MillingMachine;
class MillingMachine;

class DlgMillingMachineLibrary : public DlgToolLibrary {
    Q_OBJECT

public:
    // preselect: null takes the project's machine.
    DlgMillingMachineLibrary(QWidget* parent, Library_MillingMachine* library, KvProject* project,
                             ProjectItem* currentItem, MillingMachine* preselect);

protected:
    void setSelectedTool(ToolBase* tool) override;
    std::unique_ptr<ToolBase> createTool() override;
    bool addTool(std::unique_ptr<ToolBase>& tool, std::string& fileTitle) override;
    bool editTool(ToolBase* tool, std::string& fileTitle) override;

private:
    Library_MillingMachine* m_machineLibrary;
};

} // namespace kelvora
