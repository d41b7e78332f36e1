#include "dialogs/drivers/dlg_cutter_library.h"

#include "dialogs/drivers/dlg_cutter_settings.h"
#include "dialogs/drivers/driver_file_probe.h"
#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "foundation/text/path_utils.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"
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
    setSelectedTool(inUse);
}

void DlgCutterLibrary::setSelectedTool(ToolBase* tool)
{
    if (tool) {
        setInUseTool(tool);
        return;
    }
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
    cutter->setModified();
    const std::filesystem::path path =
        m_cutterLibrary->getDirectory() / toPath(fileTitle + m_cutterLibrary->getFileExtension());
    std::error_code ec;
    // A file the library does not know may be someone else's: never write over it.
    const bool taken = std::filesystem::exists(path, ec);
    bool written = false;
    if (!taken) {
        tool.release();
        written = m_cutterLibrary->addTool(std::unique_ptr<Cutter>(cutter), fileTitle);
        if (!written) // the library keeps a driver it could not write, and its partial file
            for (int i = 0; i < m_cutterLibrary->count(); ++i)
                if (m_cutterLibrary->entryAt(i)->getTool() == cutter) {
                    m_cutterLibrary->removeAt(i);
                    break;
                }
    }
    if (!written) {
        QString message = CutterLibraryText::tr("Unable to add cutter.") + ::Txt::getFileWriteErrorCauses();
        ::Txt::appendOsErrorMessage(message, fileErrorText(driverFileWriteError(path), path).toStdString());
        Messenger::critical(this, message);
        refreshList(nullptr);
        return false;
    }
    refreshList(cutter);
    return true;
}

bool DlgCutterLibrary::editTool(ToolBase* tool, std::string& fileTitle)
{
    auto* cutter = dynamic_cast<Cutter*>(tool);
    if (!cutter)
        return false;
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
