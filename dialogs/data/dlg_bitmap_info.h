#pragma once
// Read-only facts about the project's bitmap: path, type, size, its pixels, resolution and
// colour depth, and its extent at the file's resolution.

#include "dialogs/data/dlg_data_info.h"

namespace kelvora {

class BitmapData;

class DlgBitmapInfo : public DlgDataInfo {
    Q_OBJECT

public:
    // Rows after path, type and size: 3 pixels, 4 resolution, 5 colours.
    // The bitmap is only read and must outlive the dialog.
    DlgBitmapInfo(BitmapData* bitmap, QWidget* parent = nullptr);
    ~DlgBitmapInfo() override;
};

} // namespace kelvora
