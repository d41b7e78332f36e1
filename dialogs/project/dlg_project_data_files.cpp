/*
 * Builds the button column of the data pages and wraps a data change with a question before it and
 * a refresh after it. The builder fills the caller's struct, through which a page then connects
 * and enables its buttons. The other two functions keep no state: one answers whether a change may
 * go ahead, the other passes the refresh to the application shell.
 */
#include "dialogs/project/dlg_project_data_files.h"

#include "dialogs/project/dlg_project_property_page.h"

#include "model/project/kv_project.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace projectdata {

namespace {

// The texts belong to the project dialog's context, as on its other pages.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DlgProject)
};

QPushButton* button(QWidget* page, QVBoxLayout* column, const QString& text, const char* name)
{
    auto* created = new QPushButton(text, page);
    created->setObjectName(QString::fromLatin1(name));
    column->addWidget(created);
    return created;
}

} // namespace

QVBoxLayout* buildButtonColumn(QWidget* page, ButtonColumn& buttons, const QString& addText, bool withTransform)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    // The flag also picks the object name, buttonAdd or buttonBrowse. When it is false,
    // buttons.transform stays as the caller passed it, null in a fresh struct, and must not be
    // connected.
    buttons.add = button(page, column, addText, withTransform ? "buttonAdd" : "buttonBrowse");
    buttons.reload = button(page, column, Text::tr("Reload"), "buttonReload");
    buttons.remove = button(page, column, Text::tr("Remove"), "buttonRemove");
    if (withTransform)
        buttons.transform = button(page, column, Text::tr("Transform..."), "buttonChangeTransformation");
    buttons.save = button(page, column, Text::tr("Save as..."), "buttonSave");
    buttons.fileInfo = button(page, column, Text::tr("File info"), "buttonFileInfo");
    column->addStretch(1);
    return column;
}

// Returns at once without a question when no part has a simulation.
bool confirmResetSimulation(DlgProjectPropertyPage* page)
{
    if (!page->project()->anyPartHasSimulation())
        return true;
    return Messenger::confirmOptional(
        page, QStringLiteral("ResetSimulationOnEditProject"),
        Text::tr("Changes that apply to a simulation will cause the simulation to be reset."));
}

void refreshAfterDataEdit()
{
    // Without an application shell there is nothing to refresh and the call does nothing.
    if (kelvora::IAppShell* shell = kelvora::appShell())
        shell->refreshAfterDataEdit();
}

} // namespace projectdata
