/*
 * Opens the cutter, postprocessor and machine libraries as modal dialogs, each after a notice that
 * says where the item to use is really chosen. The three functions follow the same path: get the
 * application context, give the notice, then run a dialog on the context's own library. The return
 * value tells whether the dialog was run, not whether anything was changed in it.
 */
#include "app/library_dialogs.h"

#include "app/main_control_text.h"
#include "dialogs/drivers/dlg_cutter_library.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>

namespace kelvora {

bool runCutterLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, Cutter* inUse)
{
    ApplicationContext* context = ApplicationContext::instance();
    // The library belongs to the context, so without one there is nothing to open, and neither
    // notice nor dialog appears.
    if (!context)
        return false;
    Messenger::warningOptional(
        parent, QStringLiteral("CutterLibraryWarning"),
        MainControlText::tr(
            "You are about to enter the Cutter Library, where you can edit, add and delete cutter definitions.\n\n"
            "In the library you can NOT set which cutter is to be used for your toolpaths: that selection is "
            "made in the Operation parameters."));
    // The dialog gets a pointer to the shared library, not a copy. With no current item the
    // project stands in for it, and if that is null too, the dialog receives null.
    DlgCutterLibrary dialog(parent, &context->cutterLibrary(), project, currentItem ? currentItem : project, inUse);
    dialog.exec();
    // The result of exec() is dropped, so closing the dialog in any way counts as having run it.
    return true;
}

bool runPostProcessorLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, PostProcessor* preselect)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return false;
    Messenger::warningOptional(
        parent, QStringLiteral("PostProcessorLibraryWarning"),
        MainControlText::tr(
            "You are about to enter the Postprocessor Library, where you can edit, add and delete "
            "postprocessor definitions.\n\nIn the library you can NOT set which postprocessor is to be used "
            "for your toolpaths: that selection is made in the Project parameters (where you choose a "
            "machine) and in the Machine definition (Library of machines), as the Postprocessor is one of the "
            "settings in the Machine definition."));
    // The preselect pointer is handed on unchecked, so null reaches the dialog as it is.
    DlgPostProcessorLibrary dialog(parent, &context->postProcessorLibrary(), project,
                                   currentItem ? currentItem : project, preselect);
    dialog.exec();
    return true;
}

bool runMachineLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, MillingMachine* preselect)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return false;
    Messenger::warningOptional(
        parent, QStringLiteral("MachineLibraryWarning"),
        MainControlText::tr(
            "You are about to enter the Machine Library, where you can edit, add and delete machine "
            "definitions.\n\nIn the library you can NOT set which machine is to be used for your toolpaths: "
            "that selection is made in the Project parameters."));
    // The dialog lives on the stack and exec() blocks, so the pointers passed in must stay valid
    // until the user closes it.
    DlgMillingMachineLibrary dialog(parent, &context->machineLibrary(), project, currentItem ? currentItem : project,
                                    preselect);
    dialog.exec();
    return true;
}

} // namespace kelvora
