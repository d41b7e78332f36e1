#pragma once
// The base of the project dialog's geometry and vector pages: a list of the project's files
// beside the button column, the buttons' enabled states and their connections, the removal
// question and Save as.

#include "dialogs/project/dlg_project_data_files.h"
#include "dialogs/project/dlg_project_property_page.h"

#include <QStringList>

#include <string>

class FileListView;
class QHBoxLayout;

namespace kelvora {
class DlgTransformData;
} // namespace kelvora

class DlgProjectDataPage : public DlgProjectPropertyPage {
    Q_OBJECT

public:
    FileListView* fileList() const { return m_list; }

public slots:
    virtual void onButtonAdd() = 0;
    virtual void onChangeTransformation() = 0;
    virtual void onButtonReload() = 0;
    virtual void onButtonRemove() = 0;
    virtual void onButtonFileInfo() = 0;
    void onButtonSave();

protected:
    // dataKind: the operation kind of the page's data (OperationBase::kGeometry, kVector).
    DlgProjectDataPage(DlgProject* dialog, int dataKind);

    // The list (named listName) and its button column, in one row.
    QHBoxLayout* buildFileRow(const QString& listName);
    // The paths in order; the first one current.
    void fillFileList(const QStringList& paths);
    void connectFileButtons();
    void updateButtons();
    // The user confirms the removal of the file and, where a part has a simulation, its reset.
    bool confirmRemoval(const std::string& filePath);
    // After a file went in or out of the list: the page is modified, the views redraw and the
    // buttons follow the current row.
    void showFileListChanged();
    // Runs the placement dialog modally, the views following its preview; the dialog tells the
    // project of a new placement itself on OK.
    void runTransformation(kelvora::DlgTransformData& dialog);
    // The placement dialog (Dialog) over one file of the page; a changed placement marks the page.
    template <typename Dialog, typename Data>
    void transformFile(Data* data)
    {
        const auto before = data->getTransformSet();
        Dialog dialog(project(), data, this);
        runTransformation(dialog);
        if (data->getTransformSet().notEquals(before))
            setModified();
    }
    // A file added beside others is placed against them, unless the application switched the
    // placement dialogs off.
    static bool placesAddedFiles();

    FileListView* m_list = nullptr;
    projectdata::ButtonColumn m_buttons;

private:
    int m_dataKind;
};
