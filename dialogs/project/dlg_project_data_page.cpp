/*
 * Provides the file list, button handling and shared steps on which a page for one kind of data
 * file builds its own add, reload and remove actions. A derived page first builds the file row,
 * then fills the list and connects the buttons, since the later steps use widgets created by the
 * first. After a change the page is marked modified, the views are refreshed and the buttons
 * follow the list's current row.
 */
#include "dialogs/project/dlg_project_data_page.h"

#include "dialogs/data/dlg_transform_data.h"

#include "foundation/text/path_utils_qt.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/small_widgets.h"

#include <QHBoxLayout>
#include <QPushButton>

DlgProjectDataPage::DlgProjectDataPage(DlgProject* dialog, int dataKind)
    : DlgProjectPropertyPage(dialog), m_dataKind(dataKind)
{
}

QHBoxLayout* DlgProjectDataPage::buildFileRow(const QString& listName)
{
    auto* row = new QHBoxLayout;
    m_list = new FileListView(this);
    m_list->setObjectName(listName);
    row->addWidget(m_list, 1);
    row->addLayout(projectdata::buildButtonColumn(this, m_buttons, tr("Add..."), true));
    return row;
}

void DlgProjectDataPage::fillFileList(const QStringList& paths)
{
    m_list->setFiles(paths);
    if (!paths.isEmpty())
        m_list->setCurrentFile(paths.front());
}

void DlgProjectDataPage::connectFileButtons()
{
    connect(m_buttons.add, &QPushButton::clicked, this, &DlgProjectDataPage::onButtonAdd);
    connect(m_buttons.reload, &QPushButton::clicked, this, &DlgProjectDataPage::onButtonReload);
    connect(m_buttons.remove, &QPushButton::clicked, this, &DlgProjectDataPage::onButtonRemove);
    connect(m_buttons.transform, &QPushButton::clicked, this, &DlgProjectDataPage::onChangeTransformation);
    connect(m_buttons.save, &QPushButton::clicked, this, &DlgProjectDataPage::onButtonSave);
    connect(m_buttons.fileInfo, &QPushButton::clicked, this, &DlgProjectDataPage::onButtonFileInfo);
    connect(m_list, &FileListView::fileDoubleClicked, this, &DlgProjectDataPage::onChangeTransformation);
}

// Adding depends on the mode alone and is off while defaults are edited. The other actions work on
// the current file and need a row.
void DlgProjectDataPage::updateButtons()
{
    m_buttons.add->setEnabled(!isDefaultsMode());
    const bool current = m_list->currentRow() >= 0;
    m_buttons.reload->setEnabled(current);
    m_buttons.remove->setEnabled(current);
    m_buttons.save->setEnabled(current);
    m_buttons.transform->setEnabled(current);
    m_buttons.fileInfo->setEnabled(current);
}

void DlgProjectDataPage::runTransformation(kelvora::DlgTransformData& dialog)
{
    // The connection ends with the dialog, which the caller owns. The refresh after exec runs
    // however the dialog was closed, so the views leave the last preview.
    connect(&dialog, &kelvora::DlgTransformData::previewUpdated, this, [] { projectdata::refreshAfterDataEdit(); });
    dialog.exec();
    projectdata::refreshAfterDataEdit();
}

bool DlgProjectDataPage::placesAddedFiles()
{
    kelvora::IAppShell* shell = kelvora::appShell();
    // Placement is the default when there is no shell to ask.
    return !shell || shell->placesAddedDataFiles();
}

bool DlgProjectDataPage::confirmRemoval(const std::string& filePath)
{
    // The simulation question comes second and is skipped when the user already declined the
    // removal.
    return Messenger::question(this, tr("Are you sure you want to remove %1?").arg(kelvora::fileNameOf(filePath)))
           && projectdata::confirmResetSimulation(this);
}

void DlgProjectDataPage::showFileListChanged()
{
    setModified();
    projectdata::refreshAfterDataEdit();
    updateButtons();
}

void DlgProjectDataPage::onButtonSave()
{
    const int row = m_list->currentRow();
    kelvora::IAppShell* shell = kelvora::appShell();
    // The row is passed as the index of the data file, so the list must keep the project's order.
    if (row >= 0 && shell)
        shell->saveDataFile(*project(), m_dataKind, row, this);
}
