// The missing-driver dialog behind the load controls' replacement of missing drivers.

#include "app/load/load_shell.h"
#include "app/load/missing_tool_replacement.h"
#include "dialogs/drivers/dlg_missing_tool.h"

namespace kelvora {

namespace {

// Fits DlgMissingTool to the interface the replacement code works with, so that code can ask
// without knowing the dialog class.
class MissingToolDialog final : public IMissingToolDialog {
public:
    MissingToolDialog(Library_ToolBase& library, KvProject& project, QWidget* parent)
        : m_dialog(&library, &project, parent)
    {
        // Read once, at construction: a later change of the application's switches does not reach
        // this dialog.
        m_dialog.setAskingAllowed(loadQuestionsAllowed());
    }
    bool askReplacement(const std::string& missingName, OperationBase* operation) override
    {
        // Only 1 counts as a chosen replacement; any other return value becomes false.
        return m_dialog.askReplacement(missingName, operation) == 1;
    }
    bool isSkipAll() const override { return m_dialog.isSkipAll(); }

private:
    DlgMissingTool m_dialog;
};

} // namespace

void installMissingToolDialogFactory()
{
    // Each call of the factory makes a new dialog, which the receiver owns.
    setMissingToolDialogFactory([](Library_ToolBase& library, KvProject& project, QWidget* parent) {
        return std::make_unique<MissingToolDialog>(library, project, parent);
    });
}

} // namespace kelvora
