// The driver library commands: the cutter, machine and postprocessor libraries with their
// settings dialogs.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/library_dialogs.h"
#include "app/main_control_text.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "dialogs/drivers/dlg_cutter_library.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>

namespace kelvora {

// Opens the cutter, postprocessor and machine libraries, each through a free function that needs
// only a parent, a project and the items to start from. The controller's show methods call these
// with the item selected in the project tree, and then refresh the project and its views unless a
// dialog made the request. The menu commands are the show methods without a preselected item. The
// libraries themselves belong to the application context, and without one nothing is opened.
bool runCutterLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, Cutter* inUse)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return false;
    Messenger::warningOptional(
        parent, QStringLiteral("CutterLibraryWarning"),
        MainControlText::tr("You are about to enter the Cutter Library, where you can edit, add and delete cutter definitions.\n\n"
                 "In the library you can NOT set which cutter is to be used for your toolpaths: that selection is "
                 "made in the Operation parameters."));
    // With no current item the project takes its place; that may be null too, when no project is
    // open.
    DlgCutterLibrary dialog(parent, &context->cutterLibrary(), project, currentItem ? currentItem : project, inUse);
    dialog.exec();
    return true;
}

bool runPostProcessorLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, PostProcessor* preselect)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return false;
    Messenger::warningOptional(
        parent, QStringLiteral("PostProcessorLibraryWarning"),
        MainControlText::tr("You are about to enter the Postprocessor Library, where you can edit, add and delete "
                 "postprocessor definitions.\n\nIn the library you can NOT set which postprocessor is to be used "
                 "for your toolpaths: that selection is made in the Project parameters (where you choose a "
                 "machine) and in the Machine definition (Library of machines), as the Postprocessor is one of the "
                 "settings in the Machine definition."));
    DlgPostProcessorLibrary dialog(parent, &context->postProcessorLibrary(), project, currentItem ? currentItem : project,
                                   preselect);
    dialog.exec();
    // True says that the library was shown, not that something was changed: the result of exec is
    // not looked at, so callers refresh after a cancel as well.
    return true;
}

// Works as the other two: false only when there is no application context, and then neither the
// notice nor the dialog appears.
bool runMachineLibrary(QWidget* parent, KvProject* project, ProjectItem* currentItem, MillingMachine* preselect)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return false;
    Messenger::warningOptional(
        parent, QStringLiteral("MachineLibraryWarning"),
        MainControlText::tr("You are about to enter the Machine Library, where you can edit, add and delete machine "
                 "definitions.\n\nIn the library you can NOT set which machine is to be used for your toolpaths: "
                 "that selection is made in the Project parameters."));
    DlgMillingMachineLibrary dialog(parent, &context->machineLibrary(), project, currentItem ? currentItem : project,
                                    preselect);
    dialog.exec();
    return true;
}

// Falls back step by step: without a window, a navigation view set, a current tree item or a
// project item behind it, the project is returned. The result is null when there is no project
// either.
ProjectItem* MainControl::treeCurrentItem() const
{
    KvNaviViewSet* navi = m_mainWindow ? m_mainWindow->naviViewSet() : nullptr;
    ProjectItem* item = navi && navi->projectTreeView().currentTreeItem() ? navi->projectTreeView().currentProjectItem()
                                                                          : nullptr;
    return item ? item : project();
}

// No project counts as no errors. The three null arguments ask for no details, only for the result
// that is compared with zero.
bool MainControl::projectHasErrors()
{
    return m_project && m_project->findErrors(nullptr, nullptr, nullptr) != 0;
}

void MainControl::afterLibrary(bool fromDialog)
{
    // A library opened from a dialog leaves the refresh to that dialog. Otherwise the changed
    // drivers may have made the project's items valid or invalid, and its pictures stale.
    if (fromDialog)
        return;
    // The returned value is dropped on purpose; the call is made for the check of the items, which
    // comes before the views and the tree are refreshed.
    projectHasErrors();
    updateViews(nullptr, false, false);
    refreshAll(false);
}

void MainControl::showCutterLibrary(Cutter* inUse, bool fromDialog)
{
    // The refresh depends on the library having been shown, so a missing application context
    // leaves the views untouched.
    if (runCutterLibrary(m_mainWindow, project(), treeCurrentItem(), inUse))
        afterLibrary(fromDialog);
}

void MainControl::showMachineLibrary(MillingMachine* preselect, bool fromDialog)
{
    if (runMachineLibrary(m_mainWindow, project(), treeCurrentItem(), preselect))
        afterLibrary(fromDialog);
}

void MainControl::showPostProcessorLibrary(PostProcessor* preselect, bool fromDialog)
{
    if (runPostProcessorLibrary(m_mainWindow, project(), treeCurrentItem(), preselect))
        afterLibrary(fromDialog);
}

void MainControl::onShowCutterLibrary()
{
    // No dialog stands behind the menu command, so false makes afterLibrary do the refresh here.
    showCutterLibrary(nullptr, false);
}

void MainControl::onShowMachineLibrary()
{
    showMachineLibrary(nullptr, false);
}

void MainControl::onShowPostProcessorLibrary()
{
    showPostProcessorLibrary(nullptr, false);
}

} // namespace kelvora
