#pragma once
// Read-only facts about one loaded vector file: path, type, size, the curves split into open,
// closed and single points, the point count and the extent.

#include "dialogs/data/dlg_data_info.h"

namespace kelvora {

class VectorData;

class DlgVectorInfo : public DlgDataInfo {
    Q_OBJECT

public:
    // Rows after path, type and size: 3 curves, 4 points.
    // The vector data is only read and must outlive the dialog.
    DlgVectorInfo(VectorData* vectorData, QWidget* parent = nullptr);
    ~DlgVectorInfo() override;
};

} // namespace kelvora
