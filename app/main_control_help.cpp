// The help and program commands: context help by where the user is, the help contents and the
// quick start, the problem report, the update check on request and the about box.

#include "app/commands/pane_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/problem_report_input.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "help/dlg_about.h"
#include "help/dlg_file_bug_report.h"
#include "help/update_check.h"
#include "ui/toolkit/help_viewer.h"
#include "views/kv_draw_view_set.h"

#include <QApplication>

namespace kelvora {

namespace {

bool hasFocusWithin(const QWidget* widget)
{
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

} // namespace

void MainControl::onShowHelpContext()
{
    QString topic = QStringLiteral("hid_mainframe.htm");
    KvNaviViewSet* navigation = m_mainWindow->naviViewSet();
    if (navigation && navigation->projectTreeView().hasFocus())
        topic = QStringLiteral("hid_projecttree.htm");
    else if (navigation && navigation->ncListView().hasFocus())
        topic = QStringLiteral("hid_ncfilelist.htm");
    else if (m_panes->isPartInformationActive())
        topic = QStringLiteral("hidd_part_information.htm");
    else if (hasFocusWithin(m_mainWindow->drawViewSet()))
        topic = QStringLiteral("hid_drawframe.htm");
    // The toolkit's viewer is the application's help (installed at start-up).
    showHelp(nullptr, topic);
}

void MainControl::onShowHelpContents()
{
    showHelp(nullptr, QStringLiteral("HOME"));
}

void MainControl::onQuickStart()
{
    showHelp(nullptr, QStringLiteral("hidm_help_quick_start.htm"));
}

void MainControl::onCreateProblemReport()
{
    DlgFileBugReport dialog(problemReportInput(m_project.get(), m_mainWindow), m_mainWindow);
    dialog.exec();
}

void MainControl::onCheckForUpdate()
{
    UpdateCheck check;
    check.checkOnRequest(m_mainWindow);
}

void MainControl::onAbout()
{
    DlgAbout dialog(m_mainWindow);
    dialog.exec();
}

} // namespace kelvora
