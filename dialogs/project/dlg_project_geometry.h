#pragma once
// The project dialog's Geometry tab: the project's 3D files (add, reload, remove, save) and the
// backface and normal flags. File operations act on the project at once. A geometry of the
// snapshot that is removed or replaced is held aside, not deleted, so that Cancel puts the
// snapshot back as it was without reading any file again (a file changed or deleted on disk
// since would otherwise be lost).

#include "dialogs/project/dlg_project_data_files.h"
#include "dialogs/project/dlg_project_property_page.h"

#include "geometry/transform_set.h"

#include <memory>
#include <string>
#include <vector>

class CheckBox;
class FileListView;

namespace kelvora {
class Geometry;
}

class DlgProjectGeometry : public DlgProjectPropertyPage {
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
    FileListView* fileList() const { return m_list; }

public slots:
    void onButtonAdd();
    void onChangeTransformation();
    void onButtonReload();
    void onButtonRemove();
    void onButtonSave();
    void onButtonFileInfo();

private:
    struct Entry {
        kelvora::Geometry* geometry; // the project's, or one held aside
        kelvora::TransformSet transform;
        QString path;
    };

    void takeSnapshot();
    void updateButtons();
    // Out of the project: held aside when the snapshot holds it, else deleted.
    void release(kelvora::Geometry* geometry);
    bool inSnapshot(const kelvora::Geometry* geometry) const;

    std::vector<Entry> m_snapshot;
    std::vector<std::unique_ptr<kelvora::Geometry>> m_heldAside;
    FileListView* m_list = nullptr;
    projectdata::ButtonColumn m_buttons;
    CheckBox* m_checkSkipBackfaces = nullptr;
    CheckBox* m_checkFlipNormals = nullptr;
};
