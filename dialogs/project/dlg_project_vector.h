#pragma once
// The project dialog's Vector tab: the project's 2D files (add, reload, remove, save) and the
// flags of their Z values, of rotary wrapping and of the curve direction. File operations act on
// the project at once; vector data of the snapshot that are removed or replaced are held aside
// with their identifier and placement, so that Cancel puts them back without reading any file
// again. The custom curve selections of the vector operations are remembered while the dialog
// runs and matched to the curves again after a reload.

#include "dialogs/project/data_file_snapshot.h"
#include "dialogs/project/dlg_project_data_page.h"

class CheckBox;

namespace kelvora {
class VectorData;
} // namespace kelvora

class DlgProjectVector : public DlgProjectDataPage {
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

public slots:
    void onButtonAdd() override;
    void onChangeTransformation() override;
    void onButtonReload() override;
    void onButtonRemove() override;
    void onButtonFileInfo() override;
    void onCheckUseZValues();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bindFields();
    void takeSnapshot();
    void loadUseZValues();
    bool anyCustomCurveSelection() const;
    // Reads the data's file again into the same place, identifier and placement. False when
    // the read failed or was cancelled (the old data stay).
    bool reloadVectorData(kelvora::VectorData* data, int index);
    void applyUseZValuesChange();

    bool m_snapshotUseZValues = false;
    bool m_snapshotUseZValuesSet = false;
    projectdata::DataFileSnapshot<projectdata::VectorFiles> m_snapshot;
    CheckBox* m_checkUseZValues = nullptr;
    CheckBox* m_checkPrewrapped = nullptr;
    CheckBox* m_checkPreserveCurveDirection = nullptr;
};
