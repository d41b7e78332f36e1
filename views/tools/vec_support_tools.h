#pragma once
// The mouse tools of the tab and dog-bone editors. While a tool lives, the curves it may use (the
// operation's curves with at least two points) are drawn in the active colour over the others,
// which are faded; the curve, tab or dog-bone under the pointer is highlighted, and a left click
// adds or deletes a tab or a dog-bone, or a left drag slides a tab along its own curve. The tools
// measure in part coordinates and leave the lists to their controller.

#include "foundation/math/point2d.h"
#include "model/vector/dogbones.h"
#include "vector/curve_list.h"
#include "vector/polyline_segment_data.h"
#include "views/tools/abstract_tool.h"

#include <QColor>
#include <QCursor>

#include <cmath>

#include <vector>

namespace kelvora {

class CompositeDrawing;
class Drawing_Polyline;
class EditBaseControl;
class EditCurveDogBonesControl;
class EditCurveProfilingTabsControl;
class Polyline;
class TabRecord;

// The drawn state of a curve while a tool lives; it is also the curve's drawing layer.
enum VecCurveState : int { VecCurveInactive = 0, VecCurveActive = 1, VecCurveHovered = 2 };

struct VecToolColours {
    QColor hover;
    QColor active;
    QColor inactive;
};

// hover: the hovering colour; active: the selection colour; inactive: the vector data colour
// mixed 70 % toward black on a dark background, toward white on a light one.
VecToolColours vecToolColoursFromPreferences();

// What both tool families share: the curve states, the usable curves and the two cursors.
class VecSupportTool : public AbstractTool {
    Q_OBJECT

public:
    // The curve drawings go back to plain list order.
    ~VecSupportTool() override;
    void activate(GLBaseWindow* window) override;
    void deactivate() override;

    // Per curve drawing, in order: its curve when the tool may use it, else null.
    const std::vector<Polyline*>& usableCurves() const { return m_usableCurves; }
    const QCursor& actionCursor() const { return m_actionCursor; }
    const QCursor& selectCursor() const { return m_selectCursor; }

protected:
    VecSupportTool(EditBaseControl* control, CompositeDrawing* curveDrawings, const QCursor& actionCursor);
    // supports: whether the controller edits records on that curve. Run once by each concrete
    // constructor; the states are not recomputed while the tool lives.
    void updateCurveStates(const std::vector<Polyline*>& supports, void (*setState)(Drawing_Polyline*, int));
    Point2D partPoint(QMouseEvent* event) const;
    Drawing_Polyline* drawingOf(const Polyline* curve) const;
    // The pointer shows the action cursor over something the click would act on.
    void showCursorFor(bool overTarget);

    EditBaseControl* m_control;
    CompositeDrawing* m_curveDrawings;

private:
    QCursor m_selectCursor;
    QCursor m_actionCursor;
    std::vector<Polyline*> m_usableCurves;
};

class VecTabToolBase : public VecSupportTool {
    Q_OBJECT

public:
    static void initColors();
    static const VecToolColours& colors();
    static void setCurveState(Drawing_Polyline* drawing, int state);

    // -1 when no tab is hovered.
    int hoveredTab() const { return m_hoveredTab; }

protected:
    VecTabToolBase(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                   std::vector<TabRecord>* tabs, const QCursor& actionCursor);
    int tabAt(const Point2D& at) const;
    // False when it was the hovered one already; otherwise highlights it and repaints.
    bool setHoveredTab(int tab);

    EditCurveProfilingTabsControl* m_controller;
    std::vector<TabRecord>* m_tabs;

private:
    int m_hoveredTab = -1;
};

class VecBoneToolBase : public VecSupportTool {
    Q_OBJECT

public:
    static void initColors();
    static const VecToolColours& colors();
    // For the hovered state with highlightSegment the line keeps its colour and the segment from
    // point segment to segment + 1 is highlighted instead.
    static void setCurveState(Drawing_Polyline* drawing, int state, bool highlightSegment = false, int segment = -1);

    int hoveredBone() const { return m_hoveredBone; }

protected:
    VecBoneToolBase(EditCurveDogBonesControl* controller, CompositeDrawing* curveDrawings, const QCursor& actionCursor);
    int boneAt(const Point2D& at) const;
    bool setHoveredBone(int bone);

    EditCurveDogBonesControl* m_controller;

private:
    int m_hoveredBone = -1;
};

class AddVecTabTool final : public VecTabToolBase {
    Q_OBJECT

public:
    AddVecTabTool(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                  std::vector<TabRecord>* tabs);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    Drawing_Polyline* hoveredCurve() const { return m_hoveredCurve; }

signals:
    void tabListSizeChanged();

private:
    void setHoveredCurve(Drawing_Polyline* drawing);

    Drawing_Polyline* m_hoveredCurve = nullptr;
};

class DeleteVecTabTool final : public VecTabToolBase {
    Q_OBJECT

public:
    DeleteVecTabTool(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                     std::vector<TabRecord>* tabs);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

signals:
    void tabListSizeChanged();
};

class MoveVecTabTool final : public VecTabToolBase {
    Q_OBJECT

public:
    MoveVecTabTool(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                   std::vector<TabRecord>* tabs);
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

signals:
    // On every step of a drag, for the repaint; the end when the button is released over a tab.
    void tabPositionChanged();
    void tabPositionChangeEnded();
};

class AddVecBoneTool final : public VecBoneToolBase {
    Q_OBJECT

public:
    AddVecBoneTool(EditCurveDogBonesControl* controller, CompositeDrawing* curveDrawings);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    Drawing_Polyline* hoveredCurve() const { return m_hoveredCurve; }
    // The corners a click would give dog-bones; curveIndex -1 when none.
    const PolylineSegmentData& candidate() const { return m_candidate; }

signals:
    void boneListSizeChanged();

private:
    bool findCandidate(const Point2D& at);
    void hoverAt(const Point2D& at);
    void setHoveredCurve(Drawing_Polyline* drawing, bool highlightSegment, int segment);

    Drawing_Polyline* m_hoveredCurve = nullptr;
    // The usable curves as the part places them, made once: the states do not change while the
    // tool lives.
    CurveList m_placedCurves;
    PolylineSegmentData m_candidate;
    DogboneSettings m_settings;
    Point2D m_hoverPoint{std::nan(""), std::nan("")};
};

class DeleteVecBoneTool final : public VecBoneToolBase {
    Q_OBJECT

public:
    DeleteVecBoneTool(EditCurveDogBonesControl* controller, CompositeDrawing* curveDrawings);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

signals:
    void boneListSizeChanged();
};

} // namespace kelvora
