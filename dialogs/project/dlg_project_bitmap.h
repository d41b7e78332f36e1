#pragma once
// The project dialog's Bitmap tab: the project's one bitmap (browse for another, reload, remove,
// save). Changes act on the project at once; the snapshot's bitmap, once replaced or removed,
// is held aside so that Cancel puts it back without reading its file again.

#include "dialogs/project/dlg_project_data_files.h"
#include "dialogs/project/dlg_project_property_page.h"

#include <memory>

class LineEditCompactPath;

namespace kelvora {
class BitmapData;
} // namespace kelvora

class DlgProjectBitmap : public DlgProjectPropertyPage {
    Q_OBJECT

public:
    explicit DlgProjectBitmap(DlgProject* dialog);
    ~DlgProjectBitmap() override;

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void store(bool closing) override;
    void cancel() override;

    // Another bitmap object or another path than the snapshot's.
    bool isChangedSinceSnapshot() const;
    LineEditCompactPath* pathEdit() const { return m_editPath; }

public slots:
    void onButtonBrowse();
    void onButtonReload();
    void onButtonRemove();
    void onButtonSave();
    void onButtonFileInfo();

private:
    void takeSnapshot();
    void updateButtons();
    void showPath();
    // The project's bitmap leaves it: held aside when it is the snapshot's, else deleted.
    void releaseBitmap();

    kelvora::BitmapData* m_snapshotBitmap = nullptr;
    QString m_snapshotPath;
    std::unique_ptr<kelvora::BitmapData> m_heldAside;
    LineEditCompactPath* m_editPath = nullptr;
    projectdata::ButtonColumn m_buttons;
};
