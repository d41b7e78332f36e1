#pragma once
// The project dialog's Geometry tab: the project's 3D files (add, reload, remove, save) and the
// backface and normal flags. File operations act on the project at once. A geometry of the
// snapshot that is removed or replaced is held aside, not deleted, so that Cancel puts the
// snapshot back as it was without reading any file again (a file changed or deleted on disk
// since would otherwise be lost).

#include "dialogs/project/data_file_snapshot.h"
#include "dialogs/project/dlg_project_data_page.h"

class CheckBox;

class DlgProjectGeometry : public DlgProjectDataPage {
    Q_OBJECT

public:
    explicit DlgProjectGeometry(DlgProject* dialog);
    ~DlgProjectGeometry() override;

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void store(bool closing) override;
    void cancel() override;
    void setDefaults() override;

    // The project's geometries differ from the snapshot: in number, in object, path or placement.
    bool isChangedSinceSnapshot() const;

public slots:
    void onButtonAdd() override;
    void onChangeTransformation() override;
    void onButtonReload() override;
    void onButtonRemove() override;
    void onButtonFileInfo() override;

private:
    void bindFields();
    projectdata::DataFileSnapshot<projectdata::GeometryFiles> m_snapshot;
    CheckBox* m_checkSkipBackfaces = nullptr;
    CheckBox* m_checkFlipNormals = nullptr;
};
