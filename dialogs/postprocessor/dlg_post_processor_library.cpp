/*
 * Adapts the driver library dialog to postprocessors: it chooses the preselected entry, creates
 * new objects, reports which ones are in use and opens DlgPostProcessor to add or edit one. In
 * addTool() a new object goes through that dialog first and is handed to the library once
 * accepted. editTool() works on the object it is given and re-sorts the library when the display
 * name has changed.
 */
#include "dialogs/postprocessor/dlg_post_processor_library.h"

#include "dialogs/postprocessor/dlg_post_processor.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QApplication>
#include <QCoreApplication>

namespace kelvora {

namespace {

struct LibraryText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorLibrary)
};

} // namespace

DlgPostProcessorLibrary::DlgPostProcessorLibrary(QWidget* parent, Library_PostProcessor* library, KvProject* project,
                                                 ProjectItem* currentItem, PostProcessor* initial)
    : DlgToolLibrary(parent, library, project, currentItem), m_postProcessorLibrary(library)
{
    setObjectName(QStringLiteral("DlgPostProcessorLibrary"));
    setCaption(::Txt::getPostProcessorPropertyErrorCaption());
    setRemoveConfirmation(LibraryText::tr("Do you really want to remove this postprocessor?\n'%s'"));
    setWindowTitle(LibraryText::tr("PostProcessor Library"));
    setHelpTopic(QStringLiteral("hidd_library_of_postprocessors.htm"));
    setGroupTitle(LibraryText::tr("PostProcessors"));
    setSelectedTool(initial);
}

void DlgPostProcessorLibrary::setSelectedTool(ToolBase* tool)
{
    // A null tool falls back to the postprocessor of the project's machine; with no project or no
    // machine, null is passed on.
    const MillingMachine* machine = project() ? project()->millingMachine() : nullptr;
    setInUseTool(tool ? tool : (machine ? machine->getPostProcessor() : nullptr));
}

std::unique_ptr<ToolBase> DlgPostProcessorLibrary::createTool()
{
    return std::make_unique<PostProcessor>();
}

bool DlgPostProcessorLibrary::isToolInUse(const ToolBase* tool) const
{
    // The machine library is asked when the base check says no, so a postprocessor that only a
    // machine there uses still counts. Without an application context the base answer stands.
    if (DlgToolLibrary::isToolInUse(tool))
        return true;
    ApplicationContext* context = ApplicationContext::instance();
    return context && context->machineLibrary().isPostProcessorUsed(dynamic_cast<const PostProcessor*>(tool));
}

bool DlgPostProcessorLibrary::addTool(std::unique_ptr<ToolBase>& tool, std::string& fileTitle)
{
    auto* postProcessor = dynamic_cast<PostProcessor*>(tool.get());
    if (!postProcessor)
        return false;
    DlgPostProcessor dialog(this, postProcessor, true, &fileTitle);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's pointer owns the object until the lambda runs; release() then empties it and
    // passes the object to the library. The static_cast relies on the dynamic_cast above having
    // proved the type.
    return addAcceptedTool(tool, fileTitle, LibraryText::tr("Unable to add postprocessor."), [&] {
        return m_postProcessorLibrary->addTool(
            std::unique_ptr<PostProcessor>(static_cast<PostProcessor*>(tool.release())), fileTitle);
    });
}

bool DlgPostProcessorLibrary::editTool(ToolBase* tool, std::string& fileTitle)
{
    auto* postProcessor = dynamic_cast<PostProcessor*>(tool);
    if (!postProcessor)
        return false;
    // Copied before the dialog opens, because the dialog edits this same object and the old name
    // could not be read afterwards.
    const std::string before = postProcessor->getDisplayName();
    DlgPostProcessor dialog(this, postProcessor, false, &fileTitle);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (postProcessor->getDisplayName() != before) {
        m_postProcessorLibrary->sort();
        refreshList(postProcessor);
    }
    return true;
}

void DlgPostProcessorLibrary::beforeEdit(ToolBase* tool)
{
    // With no project the warning is shown too. It only informs, as nothing is returned that could
    // stop the edit.
    if (project() && project()->isDriverInUse(tool))
        return;
    QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    Messenger::warningOptional(parent, QStringLiteral("PostProcessorNotUsedWarning"),
                               LibraryText::tr("This postprocessor is not used in your current project, so any changes "
                                               "won't influence the NC-files generated in this project."));
}

} // namespace kelvora
