#pragma once
// The cutter library: the cutter flavour of the driver library dialog, with the cutter in use
// protected and the cutter settings dialog for adding and editing.

#include "dialogs/drivers/dlg_tool_library.h"

namespace kelvora {

class Cutter;
class Library_Cutter;

class DlgCutterLibrary : public DlgToolLibrary {
    Q_OBJECT

public:
    // inUse: the cutter to preselect and protect; null takes the current item's (or the active
    // part's first operation's) cutter.
    DlgCutterLibrary(QWidget* parent, Library_Cutter* library, KvProject* project, ProjectItem* currentItem,
                     Cutter* inUse);

protected:
    void setSelectedTool(ToolBase* tool) override;
    std::unique_ptr<ToolBase> createTool() override;
    bool addTool(std::unique_ptr<ToolBase>& tool, std::string& fileTitle) override;
    bool editTool(ToolBase* tool, std::string& fileTitle) override;

private:
    Library_Cutter* m_cutterLibrary;
};

} // namespace kelvora
