#pragma once
// The common form of the data file information dialogs (vector, geometry, bitmap): caption and
// value rows from the top (path, type and size first), the extent as Min, Max and Delta per
// axis in the user's unit, and OK. Everything is worked out once, when the dialog is built.

#include "foundation/math/box3d.h"
#include "ui/toolkit/dlg_base.h"

#include <QStringList>

#include <string>

class Label;
class LabelDoubleDistance;

namespace kelvora {

class DlgDataInfo : public DlgBase {
    Q_OBJECT

public:
    ~DlgDataInfo() override;

    // Rows: 0 path, 1 type, 2 size, then the form's own rows.
    Label* valueLabel(int row) const { return m_values.at(row); }
    Label* unitCaption() const { return m_unitCaption; }
    // axis 0..2 (X, Y, Z), column 0 min, 1 max, 2 delta.
    LabelDoubleDistance* dimension(int axis, int column) const { return m_dimensions[axis][column]; }

protected:
    // moreCaptions: the rows after path, type and size.
    DlgDataInfo(const QString& title, const QString& windowKey, const QStringList& moreCaptions, QWidget* parent);

    // Path, type (the suffix) and size of the file as it is on disk now (0 when it is gone).
    void showFile(const std::string& utf8Path);
    void showExtent(const Box3D& box);
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_windowKey;
    std::vector<Label*> m_values;
    Label* m_unitCaption = nullptr;
    LabelDoubleDistance* m_dimensions[3][3] = {};
};

} // namespace kelvora
