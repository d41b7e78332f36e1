#pragma once
// Read-only facts about one loaded geometry file: path, type, size, its triangles and
// vertices, and its extent as placed in the project.

#include "dialogs/data/dlg_data_info.h"

namespace kelvora {

class Geometry;

class DlgGeometryInfo : public DlgDataInfo {
    Q_OBJECT

public:
    // Rows after path, type and size: 3 triangles, 4 vertices.
    // The geometry is only read and must outlive the dialog.
    DlgGeometryInfo(Geometry* geometry, QWidget* parent = nullptr);
    ~DlgGeometryInfo() override;
};

} // namespace kelvora
