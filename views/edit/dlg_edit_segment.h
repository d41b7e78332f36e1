#pragma once
// The set-graphically dialog of a segment (the part's material block or an operation's area):
// its own view of the part with the view buttons, the resize, move and draw tools, and the
// segment's limits as editable values. Every value lives in EditSegmentControl.

#include "ui/toolkit/dlg_base.h"

class LabelCoord;
class LineEditDouble;
class QCheckBox;
class QGridLayout;
class QToolButton;

namespace kelvora {
class GLBaseWindow;
class EditSegmentControl;
struct EditSegment;
} // namespace kelvora

class DlgEditSegment : public DlgBase {
    Q_OBJECT

public:
    // Indices of the limit rows.
    enum Row : int { RowX = 0, RowY = 1, RowZ = 2, RowR = 3, RowA = 4, RowCount = 5 };

    DlgEditSegment(kelvora::EditSegmentControl* control, QWidget* parent);
    ~DlgEditSegment() override;

    kelvora::GLBaseWindow* glWindow() const { return m_view; }
    kelvora::EditSegmentControl* control() const { return m_control; }
    void showSegment(const kelvora::EditSegment& segment);
    // The enclosing limits; an empty Z range leaves the Z fields empty.
    void showParentLimits(const kelvora::EditSegment& limits);
    // A cylinder's Y, Z and radius, which its own rules may have changed together.
    void showCylinderFields(const kelvora::EditSegment& segment);
    void setCoordinateOffset(double x, double y, double z);
    // The shown fields hold numbers in order; no message.
    bool checkValues() const;

    LineEditDouble* minEdit(int row) const { return m_min[row]; }
    LineEditDouble* maxEdit(int row) const { return m_max[row]; }
    // Rows X to R only.
    LineEditDouble* parentMinEdit(int row) const { return m_parentMin[row]; }
    LineEditDouble* parentMaxEdit(int row) const { return m_parentMax[row]; }
    bool isRowShown(int row) const { return m_rowShown[row]; }
    bool isMinEnabled(int row) const { return m_minEnabled[row]; }
    bool isMaxEnabled(int row) const { return m_maxEnabled[row]; }
    QToolButton* resizeButton() const { return m_buttonResize; }
    QToolButton* moveButton() const { return m_buttonMove; }
    QToolButton* drawButton() const { return m_buttonDraw; }
    QToolButton* viewButton(int viewpoint) const;
    QCheckBox* translatedCheck() const { return m_checkTranslated; }

protected:
    bool checkValues(bool showMessages) override;
    void storeData() override;
    void updateControls() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void decideEditableRows();
    QGridLayout* buildLimitGrid(QWidget* side);
    void limitCylinderBlockRanges();
    void connectControls(QToolButton* items);

    kelvora::EditSegmentControl* m_control;
    kelvora::GLBaseWindow* m_view = nullptr; // owned by its container
    QToolButton* m_buttonResize = nullptr;
    QToolButton* m_buttonMove = nullptr;
    QToolButton* m_buttonDraw = nullptr;
    QToolButton* m_viewButtons[6] = {};
    LineEditDouble* m_min[RowCount] = {};
    LineEditDouble* m_max[RowCount] = {};
    LineEditDouble* m_parentMin[RowCount] = {};
    LineEditDouble* m_parentMax[RowCount] = {};
    bool m_rowShown[RowCount] = {};
    bool m_minEnabled[RowCount] = {};
    bool m_maxEnabled[RowCount] = {};
    LabelCoord* m_mouse[3] = {};
    QCheckBox* m_checkTranslated = nullptr;
};
