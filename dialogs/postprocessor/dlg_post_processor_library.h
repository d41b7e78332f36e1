#pragma once
// The postprocessor library: the postprocessor flavour of the driver library dialog, with the
// project's and the machines' postprocessors protected and the postprocessor dialog for adding
// and editing.

#include "dialogs/drivers/dlg_tool_library.h"

namespace kelvora {

class Library_PostProcessor;
class PostProcessor;

class DlgPostProcessorLibrary : public DlgToolLibrary {
    Q_OBJECT

public:
    // initial: the postprocessor to preselect; null takes the one of the project's machine.
    DlgPostProcessorLibrary(QWidget* parent, Library_PostProcessor* library, KvProject* project,
                            ProjectItem* currentItem, PostProcessor* initial);

protected:
    void setSelectedTool(ToolBase* tool) override;
    std::unique_ptr<ToolBase> createTool() override;
    bool isToolInUse(const ToolBase* tool) const override;
    bool addTool(std::unique_ptr<ToolBase>& tool, std::string& fileTitle) override;
    bool editTool(ToolBase* tool, std::string& fileTitle) override;
    void beforeEdit(ToolBase* tool) override;

private:
    Library_PostProcessor* m_postProcessorLibrary;
};

} // namespace kelvora
