#pragma once
// The controller behind the freeform area dialog: it edits the closed polygons and the Z range
// of a working copy of an operation's area, drawn with the mouse, imported from a vector file
// or generated as a contour, and keeps the last ten states of the area for undo and redo.

#include "views/edit/curve_pick.h"
#include "views/edit/edit_polygon_controller_base.h"
#include "views/edit/freeform_history.h"
#include "views/edit/freeform_polygon_edit.h"

#include <memory>

class DlgEditFreeformSegment;

namespace kelvora {

class Drawing_Matrix;
class OperationArea;
class OperationBase;

class EditFreeformSegmentControl final : public EditPolygonControllerBase {
    Q_OBJECT

public:
    // area: the working copy (freeform method) the caller reads back on OK.
    EditFreeformSegmentControl(OperationArea* area, Part* part, OperationBase* operation);
    ~EditFreeformSegmentControl() override;

    // QDialog::Accepted when the dialog was accepted.
    int exec(QWidget* parent);
    DlgEditFreeformSegment* dialog() const { return m_dialog.get(); }
    OperationBase* operation() const { return m_operation; }
    OperationArea* area() const { return m_area; }
    const FreeformHistory& history() const { return m_history; }

    // The index of the polygon under a device pixel of a top or bottom view, else -1.
    int polygonAt(const QPoint& devicePixel) const;
    void deletePolygon(int index);
    // Moves one polygon by (dx, dy) mm, no further than the block's XY extent lets it; the
    // change ends with commitChange.
    void translatePolygon(int index, double dx, double dy);
    // Side views, where Move takes the whole area: 0 while the pixel lies on the area's box,
    // else -1.
    int areaAt(const QPoint& devicePixel) const;
    // Side views: every polygon moves along the view's horizontal axis and the Z range along its
    // vertical one (plane mm), no further than the block lets them; commitChange ends it.
    void translateArea(double du, double dv);
    // Ends a change: the edited polygon (when one is named) without repeated points, bounds,
    // dialog, an undo state, repaint.
    void commitChange(int edited = -1);
    void storeUndoState() override;

    int polygonCount() const override;
    const Polyline& polygonOutline(int index) const override;

    // The point tools' view of the polygons, in plane coordinates of a top or bottom view.
    const std::vector<Polyline>& polygons() const;
    // Puts edited polygons into the area while a drag goes on (no undo state); commitChange
    // ends the edit.
    void setPolygons(std::vector<Polyline> polygons);
    // The polygon point nearest to a pixel within the square of half-width radius pixels.
    PolygonVertex pointNear(const QPoint& devicePixel, int radius) const;
    // The first polygon with an edge within the edge tolerance of the pixel, and that edge's
    // first point.
    PolygonVertex edgeNear(const QPoint& devicePixel) const;
    // A triangle's point takes the polygon with it once the user agrees. True when changed.
    bool deletePoint(const PolygonVertex& vertex);
    // Side views: the area's box on the screen; a top or bottom edge moved to z, kept inside the
    // block's Z range and short of the other edge. True when the area changed.
    QRect areaScreenRect() const;
    bool setAreaZEdge(bool top, double z);

    // The polygon being drawn corner by corner, whose last point follows the mouse. It joins
    // the area only when finished.
    bool isSketching() const { return m_sketching; }
    const Polyline& sketch() const { return m_sketch; }
    void startSketch(double x, double y);
    // Fixes the moving point at (x, y) and starts a new one there; nothing when (x, y) is the
    // last corner already.
    void addSketchCorner(double x, double y);
    void moveSketchPoint(double x, double y);
    // The moving point goes; three or more corners make a closed polygon of the area, fewer are
    // dropped (unless silent, after the user's OK: false when they keep drawing).
    bool finishSketch(bool silent);
    int numberOfPoints() const;

    // Whether the project's vector data holds a curve that can become a polygon (closed, more
    // than two points).
    bool hasProjectContours() const;
    // While "Select contour from project" runs: the project's curves not yet polygons of the
    // area, as the picking tool sees them.
    const std::vector<PickCurve>& projectCurves() const { return m_pickCurves; }
    bool isPickingProjectCurves() const { return m_curveOverlay != nullptr; }

public slots:
    void onButtonUndo();
    void onButtonRedo();
    void onButtonDrawRectangle(bool checked);
    void onButtonDrawEllipse(bool checked);
    void onButtonDeletePolygon(bool checked);
    void onButtonMovePolygon(bool checked);
    void onButtonDrawPolygon(bool checked);
    void onButtonResizeBoundary(bool checked);
    void onButtonNewPoint(bool checked);
    void onButtonDeletePoint(bool checked);
    void onButtonImport();
    void onButtonExport();
    void onButtonGenerateContour();
    void onButtonToggledSelectPolylineFromProject(bool checked);
    // A picked curve becomes a polygon and leaves the overlay.
    void onChangeSelection(int changeType);
    void onChangeEditSegmentZMin(double value);
    void onChangeEditSegmentZMax(double value);

    // CameraControl: drawing and deleting polygons happen only where the view looks along Z.
    int setViewpoint(int code) override;

protected:
    void setCoordinateOffset(double x, double y, double z) override;
    void showItemsVisible() override;
    void appendSideViewLines(std::vector<OverlayLine>& lines) const override;
    // The polygon being drawn corner by corner.
    void appendExtraLines(std::vector<OverlayLine>& lines) const override;
    void removeDuplicatePoints(int index) override;
    void rotateOutline(int index, double angle) override;
    void commitModel() override;
    void updateDialog() override;

private:
    void showNumberOfPoints(bool shown);
    // Undo and redo put the history's state into the area and show it.
    void restoreState(const OperationArea* state);
    void installTool(std::unique_ptr<AbstractTool> tool, bool numberOfPointsShown);
    // The curve as the area would take it: placed on the part.
    Polyline placedCurve(const Polyline& curve) const;
    void endCurvePick();

    OperationArea* m_area;
    OperationBase* m_operation;
    FreeformHistory m_history;
    std::unique_ptr<DlgEditFreeformSegment> m_dialog;
    Polyline m_sketch;
    bool m_sketching = false;
    // The project-curve pick: the overlay (owned by the scene), its curves in parallel with its
    // drawings, and the tool's selection list.
    Drawing_Matrix* m_curveOverlay = nullptr;
    std::vector<PickCurve> m_pickCurves;
    std::vector<Polyline*> m_pickedCurves;
    bool m_vectorDataWasVisible = true;
};

// The freeform area's editor for the operation dialog's "Set freeform..." button.
bool editOperationFreeformArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                               bool& showTranslated);

} // namespace kelvora
