#pragma once
// The curve picking tool of the curve selection: a click picks the first pickable curve near
// the mouse, a dragged rectangle picks the curves inside it (left to right) or touching it
// (right to left); Shift adds, Ctrl removes. It edits its controller's selection list in place
// and colours the curve drawings by their display state.

#include "views/edit/curve_pick.h"
#include "views/tools/abstract_tool.h"

#include <QAction>
#include <QColor>

#include <array>
#include <vector>

namespace kelvora {

class Drawing_Polyline;
class EditBaseControl;
class Polyline;

enum class CurveDisplayState { NotSelectable, Selectable, Selected, Hovered, Extra };

// Indexed by CurveDisplayState. The state also sets the drawing's layer: hovered curves lie on
// top, then selected, then selectable ones, and curves that cannot be picked at the bottom.
using CurveSelectionColours = std::array<QColor, 5>;

// From the colour preferences: the vector data colour, faded 70 % toward the background where a
// curve cannot be picked, the selection and hovering colours, and the selection colour faded
// for the extra curves.
CurveSelectionColours prepareCurveSelectionColours();
void setCurveDisplayState(Drawing_Polyline& drawing, CurveDisplayState state, const CurveSelectionColours& colours);

class CurveSelectTool final : public AbstractTool {
    Q_OBJECT

public:
    // curves and drawings run in parallel (one drawing per pickable curve); selection is the
    // controller's list, edited in place. None is owned; all outlive the tool.
    enum SelectionChange : int { CurveAdded = 1, CurveRemoved = 3, SelectionCleared = 4 };

    CurveSelectTool(EditBaseControl* control, std::vector<PickCurve>* curves, std::vector<Drawing_Polyline*> drawings,
                    std::vector<Polyline*>* selection, const CurveSelectionColours& colours);
    ~CurveSelectTool() override;

    void activate(GLBaseWindow* window) override;
    void deactivate() override;

    // A layer or file was hidden or shown: hidden curves cannot be picked.
    void refreshPickable();
    // Every selectable curve, also a hidden one.
    void selectAll();
    // Recolours every drawing from the selection.
    void refreshDisplay();

    // The rectangle being dragged, in device pixels; empty while none.
    QRect dragRect() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

signals:
    // One signal per change: CurveAdded, CurveRemoved or SelectionCleared.
    void selectionChanged(int changeType);

private slots:
    // Escape drops the rectangle being dragged.
    void onKeyPressed(int key);

private:
    QPoint devicePixel(const QMouseEvent& event) const;
    Point2D partPoint(const QPoint& pixel) const;
    void setHovered(int index);
    bool isSelected(int index) const;
    // Each emits its change; selecting a curve already in the list does nothing.
    bool selectCurve(int index);
    void deselectCurve(int index);
    void clearSelection();
    void finishClick(int index, Qt::KeyboardModifiers modifiers);
    void finishBand(const std::vector<int>& picked, Qt::KeyboardModifiers modifiers);

    EditBaseControl* m_control;
    std::vector<PickCurve>* m_curves;
    std::vector<Drawing_Polyline*> m_drawings;
    std::vector<Polyline*>* m_selection;
    CurveSelectionColours m_colours;
    QAction m_selectAll;
    int m_hovered = -1;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPixel;
    QPoint m_currentPixel;
};

} // namespace kelvora
