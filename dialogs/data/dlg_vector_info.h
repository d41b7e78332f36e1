#pragma once
// Read-only facts about one loaded vector file: path, type, size, the curves split into open,
// closed and single points, the point count and the extent. Everything is worked out once,
// when the dialog is built.

#include "ui/toolkit/dlg_base.h"

class Label;
class LabelDoubleDistance;

namespace kelvora {

class VectorData;

class DlgVectorInfo : public DlgBase {
    Q_OBJECT

public:
    // The vector data is only read and must outlive the dialog.
    DlgVectorInfo(VectorData* vectorData, QWidget* parent = nullptr);
    ~DlgVectorInfo() override;

    // Rows: 0 path, 1 type, 2 size, 3 curves, 4 points.
    Label* valueLabel(int row) const { return m_values[row]; }
    Label* unitCaption() const { return m_unitCaption; }
    // axis 0..2 (X, Y, Z), column 0 min, 1 max, 2 delta.
    LabelDoubleDistance* dimension(int axis, int column) const { return m_dimensions[axis][column]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VectorData* m_vectorData;
    Label* m_values[5] = {};
    Label* m_unitCaption = nullptr;
    LabelDoubleDistance* m_dimensions[3][3] = {};
};

} // namespace kelvora
