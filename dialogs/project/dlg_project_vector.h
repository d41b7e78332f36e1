#pragma once
// The project dialog's Vector tab: the project's 2D files (add, reload, remove, save) and the
// flags of their Z values, of rotary wrapping and of the curve direction. File operations act on
// the project at once; vector data of the snapshot that are removed or replaced are held aside
// with their identifier and placement, so that Cancel puts them back without reading any file
// again. The custom curve selections of the vector operations are remembered while the dialog
// runs and matched to the curves again after a reload.

#include "dialogs/project/dlg_project_data_files.h"
#include "dialogs/project/dlg_project_property_page.h"

#include "geometry/transform_set.h"

#include <cstdint>
#include <memory>
#include <vector>

class CheckBox;
class FileListView;

namespace kelvora {
class VectorData;
}

class DlgProjectVector : public DlgProjectPropertyPage {
    Q_OBJECT

public:
    explicit DlgProjectVector(DlgProject* dialog);
    ~DlgProjectVector() override;

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void store(bool closing) override;
    void cancel() override;
    void setDefaults() override;

    bool isChangedSinceSnapshot() const;
    FileListView* fileList() const { return m_list; }

public slots:
    void onButtonAdd();
    void onChangeTransformation();
    void onButtonReload();
    void onButtonRemove();
    void onButtonSave();
    void onButtonFileInfo();
    void onCheckUseZValues();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Entry {
        kelvora::VectorData* data; // the project's, or held aside
        std::uint64_t id;
        kelvora::TransformSet transform;
        QString path;
    };

    void takeSnapshot();
    void updateButtons();
    void loadUseZValues();
    bool anyCustomCurveSelection() const;
    // Reads the data's file again into the same place, identifier and placement. False when
    // the read failed or was cancelled (the old data stay).
    bool reloadVectorData(kelvora::VectorData* data, int index);
    void applyUseZValuesChange();
    // Out of the project: held aside when the snapshot holds them, else deleted.
    void release(kelvora::VectorData* data, bool keepBoundings);
    bool inSnapshot(const kelvora::VectorData* data) const;

    bool m_snapshotUseZValues = false;
    bool m_snapshotUseZValuesSet = false;
    std::vector<Entry> m_snapshot;
    std::vector<std::unique_ptr<kelvora::VectorData>> m_heldAside;
    FileListView* m_list = nullptr;
    projectdata::ButtonColumn m_buttons;
    CheckBox* m_checkUseZValues = nullptr;
    CheckBox* m_checkPrewrapped = nullptr;
    CheckBox* m_checkPreserveCurveDirection = nullptr;
};
