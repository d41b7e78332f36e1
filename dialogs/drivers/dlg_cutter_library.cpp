/*
 * Adapts the tool library dialog to cutters: it supplies the texts, finds the cutter in use and
 * runs the cutter settings dialog to add or edit. That dialog gets the library and the project
 * before it is run, because its name and simulation checks use them.
 */
#include "dialogs/drivers/dlg_cutter_library.h"

#include "dialogs/drivers/dlg_cutter_settings.h"
#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

struct CutterLibraryText {
    Q_DECLARE_TR_FUNCTIONS(DlgCutterLibrary)
};

} // namespace

DlgCutterLibrary::DlgCutterLibrary(QWidget* parent, Library_Cutter* library, KvProject* project,
                                   ProjectItem* currentItem, Cutter* inUse)
    : DlgToolLibrary(parent, library, project, currentItem), m_cutterLibrary(library)
{
    setObjectName(QStringLiteral("DlgCutterLibrary"));
    setCaption(::Txt::getCutterPropertyErrorCaption());
    setRemoveConfirmation(CutterLibraryText::tr("Do you really want to remove this cutter?\n'%s'"));
    setWindowTitle(CutterLibraryText::tr("Cutter Library"));
    setHelpTopic(QStringLiteral("hidd_library_of_cutters.htm"));
    setGroupTitle(CutterLibraryText::tr("Cutters"));
    // Called from a constructor, this reaches this class's own version; it relies on the project
    // and current item already handed to the base class.
    setSelectedTool(inUse);
}

void DlgCutterLibrary::setSelectedTool(ToolBase* tool)
{
    if (tool) {
        setInUseTool(tool);
        return;
    }
    // Clearing first means no earlier cutter stays marked when nothing is found below. An
    // operation's own cutter comes first, then that of the first operation in the selected part,
    // or in the active part if no part is selected.
    setInUseTool(nullptr);
    if (auto* operation = dynamic_cast<OperationBase*>(currentItem())) {
        setInUseTool(operation->cutter());
        return;
    }
    Part* part = dynamic_cast<Part*>(currentItem());
    if (!part && project())
        part = project()->activePart();
    // A project without parts or operations has no cutter in use.
    if (part && part->numberOfOperations() > 0)
        if (OperationBase* first = part->operation(0))
            setInUseTool(first->cutter());
}

std::unique_ptr<ToolBase> DlgCutterLibrary::createTool()
{
    auto cutter = std::make_unique<Cutter>();
    cutter->setName("nameless-cutter");
    return cutter;
}

bool DlgCutterLibrary::addTool(std::unique_ptr<ToolBase>& tool, std::string& fileTitle)
{
    auto* cutter = dynamic_cast<Cutter*>(tool.get());
    if (!cutter)
        return false;
    DlgCutterSettings dialog(this, cutter, true, &fileTitle);
    dialog.setLibrary(m_cutterLibrary);
    dialog.setProject(project());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The lambda gives up the ownership held by tool, so tool is empty once it has run. Before
    // that, a cancel leaves the cutter with the caller.
    return addAcceptedTool(tool, fileTitle, CutterLibraryText::tr("Unable to add cutter."), [&] {
        return m_cutterLibrary->addTool(std::unique_ptr<Cutter>(static_cast<Cutter*>(tool.release())), fileTitle);
    });
}

bool DlgCutterLibrary::editTool(ToolBase* tool, std::string& fileTitle)
{
    auto* cutter = dynamic_cast<Cutter*>(tool);
    if (!cutter)
        return false;
    // The dialog changes the cutter in place, so the old name must be copied beforehand. The order
    // of the list depends on it, hence the sort after a rename.
    const std::string before = cutter->getDisplayName();
    DlgCutterSettings dialog(this, cutter, false, &fileTitle);
    dialog.setLibrary(m_cutterLibrary);
    dialog.setProject(project());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (cutter->getDisplayName() != before) {
        m_cutterLibrary->sort();
        refreshList(cutter);
    }
    return true;
}

} // namespace kelvora
