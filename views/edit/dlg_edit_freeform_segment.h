#pragma once
// The freeform area dialog: its own view of the part with the view buttons, the polygon tools,
// undo and redo, import and contour generation, the material block and the area as values, and
// the area's Z range as the two fields the user types. Every value lives in the controller.

#include "ui/toolkit/dlg_base.h"

#include <vector>

class LabelCoord;
class LineEditDoubleDistance;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kelvora {
class GLBaseWindow;
class EditDialogFrame;
class EditFreeformSegmentControl;
class OperationArea;
} // namespace kelvora

class DlgEditFreeformSegment : public DlgBase {
    Q_OBJECT

public:
    // Indices of the value rows: the block's (read only) and the area's.
    enum Axis : int { AxisX = 0, AxisY = 1, AxisZ = 2 };

    DlgEditFreeformSegment(kelvora::EditFreeformSegmentControl* control, QWidget* parent);
    ~DlgEditFreeformSegment() override;

    kelvora::GLBaseWindow* glWindow() const { return m_view; }
    kelvora::EditFreeformSegmentControl* control() const { return m_control; }
    void showArea(const kelvora::OperationArea& area);
    void setCoordinateOffset(double x, double y, double z);
    int numberOfPoints() const;
    void setNumberOfPointsShown(bool shown);
    // Only where the view looks along Z.
    void setPolygonToolsEnabled(bool enabled);
    // Whether one of the tools that work only along Z is the checked one.
    bool hasTopViewToolChecked() const;

    LineEditDoubleDistance* areaMinEdit(int axis) const { return m_areaMin[axis]; }
    LineEditDoubleDistance* areaMaxEdit(int axis) const { return m_areaMax[axis]; }
    QToolButton* drawPolygonButton() const { return m_buttonDrawPolygon; }
    QToolButton* resizeBoundaryButton() const { return m_buttonResizeBoundary; }
    QToolButton* newPointButton() const { return m_buttonNewPoint; }
    QToolButton* deletePointButton() const { return m_buttonDeletePoint; }
    QToolButton* drawRectangleButton() const { return m_buttonDrawRectangle; }
    QToolButton* drawEllipseButton() const { return m_buttonDrawEllipse; }
    QToolButton* deletePolygonButton() const { return m_buttonDeletePolygon; }
    QToolButton* movePolygonButton() const { return m_buttonMovePolygon; }
    QToolButton* selectFromProjectButton() const { return m_buttonSelectPolylineFromProject; }
    QToolButton* undoButton() const { return m_buttonUndo; }
    QToolButton* redoButton() const { return m_buttonRedo; }
    QPushButton* importButton() const { return m_buttonImport; }
    QPushButton* exportButton() const { return m_buttonExport; }
    QPushButton* generateContourButton() const { return m_buttonGenerateContour; }
    QSpinBox* numberOfPointsSpin() const { return m_spinNumPoints; }
    QToolButton* viewButton(int viewpoint) const;

protected:
    bool checkValues(bool showMessages) override;
    void updateControls() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<QToolButton*> topViewTools() const;
    void addTools(kelvora::EditDialogFrame& frame);
    QGridLayout* buildValueGrid(QWidget* side);
    void connectControls(QToolButton* items);

    kelvora::EditFreeformSegmentControl* m_control;
    kelvora::GLBaseWindow* m_view = nullptr; // owned by its container
    QToolButton* m_viewButtons[6] = {};
    QToolButton* m_buttonDrawPolygon = nullptr;
    QToolButton* m_buttonResizeBoundary = nullptr;
    QToolButton* m_buttonNewPoint = nullptr;
    QToolButton* m_buttonDeletePoint = nullptr;
    QToolButton* m_buttonDrawRectangle = nullptr;
    QToolButton* m_buttonDrawEllipse = nullptr;
    QToolButton* m_buttonDeletePolygon = nullptr;
    QToolButton* m_buttonMovePolygon = nullptr;
    QToolButton* m_buttonSelectPolylineFromProject = nullptr;
    bool m_projectHasContours = false;
    QToolButton* m_buttonUndo = nullptr;
    QToolButton* m_buttonRedo = nullptr;
    QPushButton* m_buttonGenerateContour = nullptr;
    QPushButton* m_buttonImport = nullptr;
    QPushButton* m_buttonExport = nullptr;
    QLabel* m_labelNumPoints = nullptr;
    QSpinBox* m_spinNumPoints = nullptr;
    LineEditDoubleDistance* m_blockMin[3] = {};
    LineEditDoubleDistance* m_blockMax[3] = {};
    LineEditDoubleDistance* m_areaMin[3] = {};
    LineEditDoubleDistance* m_areaMax[3] = {};
    LabelCoord* m_mouse[3] = {};
    QCheckBox* m_checkTranslated = nullptr;
};
