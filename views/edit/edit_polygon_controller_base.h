#pragma once
// The base of the editors whose items are closed outlines in the plane of a top or bottom view
// (the freeform area's polygons, the support tabs' rectangles): which outline the tool works on,
// which lies under the pointer and which is selected, how they are drawn over the scene, a map of
// the pixels that hold a corner for the tools' hit tests, the block the points stay in, Alt's
// snap to the geometry, and the steps that end every change.

#include "foundation/math/point2d.h"
#include "grid/bit_array.h"
#include "views/edit/edit_base_control.h"

#include <QColor>
#include <QPoint>
#include <QRect>

#include <vector>

namespace kelvora {

class Polyline;

class EditPolygonControllerBase : public EditBaseControl {
    Q_OBJECT

public:
    enum class LineStyle : int { Plain, Hovered, Selected, SelectedHovered };
    struct OverlayLine {
        QPoint from;
        QPoint to;
        LineStyle style = LineStyle::Plain;
    };

    explicit EditPolygonControllerBase(Part* part);
    ~EditPolygonControllerBase() override;

    // Whether the view looks along Z, where outlines are drawn and picked.
    bool isTopOrBottomView() const;

    // The outlines, in plane coordinates of a top or bottom view.
    virtual int polygonCount() const = 0;
    virtual const Polyline& polygonOutline(int index) const = 0;

    // -1 for none. The current one is what the active tool works on, the hovered one lies under
    // the pointer; a change repaints.
    int hoveredPolygon() const { return m_hovered; }
    int selectedPolygon() const { return m_selected; }
    void setCurrent(int index);
    void setCurrentAndHovered(int index);
    virtual void setSelected(int index);
    void clearCurrent();

    // Turns the outline about the centre of its bounds (radians, counter-clockwise); the turns
    // add up until the change ends.
    void rotatePolygon(int index, double angle);
    // The turns since the last change ended; an editor whose outlines keep an angle of their own
    // answers that.
    virtual double rotationAngle() const { return m_rotation; }

    bool isInsideMaterialBlock(double x, double y) const;
    // How many of the coordinates were changed.
    int clampToMaterialBlockXY(double& x, double& y) const;
    int clampToMaterialBlockZ(double& z) const;
    // Alt's snap: the nearest vertex (in plan) of the part's placed geometry closer than
    // geometrySnapDistance replaces (x, y). True when one did.
    bool snapToGeometryVertex(double& x, double& y) const;

    // The edges of a box's rectangle on the screen in a side view (device pixels, the tolerance
    // edgeTolerancePixels): a top or bottom edge is hit only between the points that lie the
    // tolerance inside the sides, the top winning; the left and right edges likewise between the
    // top and the bottom. So the corners themselves belong to no edge.
    static bool hitRectTopBottom(const QPoint& devicePixel, const QRect& rect, bool& isTop);
    static bool hitRectLeftRight(const QPoint& devicePixel, const QRect& rect, bool& isLeft);

    // Plane coordinates of a top or bottom view and device pixels, by the last screen mapping.
    Point2D toPlane(const QPoint& devicePixel) const;
    QPoint toPixel(double x, double y) const;

    // One bit per view pixel that holds a corner of an outline, as the overlay last drew them.
    void rebuildVertexGrid();
    // The corners within the square of half-width radius pixels around the pixel.
    int verticesNear(const QPoint& devicePixel, int radius) const;

    // The lines the overlay draws, in device pixels, with their styles.
    std::vector<OverlayLine> overlayLines() const;
    // The GL colour of rubber bands drawn over the outlines, and back to the overlay's white.
    static void setRubberBandColour();
    static void setWhite();

    // A change of the outlines shown at once on the screen without redrawing the scene: begin
    // erases what the view shows of them by drawing it again (XOR, on the front buffer), end
    // draws them as they are now. Every step of a drag is bracketed so. While what the front
    // buffer holds is not known (a repaint is due, or the last frame was not copied there, as at
    // a drag's first step) the change repaints instead, and the paints copy to the front until
    // the change ends.
    void beginOverlay();
    void endOverlay();

protected:
    void setSelectionHighlight(bool on) { m_selectionHighlight = on; }
    // The style an outline (or its box in a side view) is drawn with.
    LineStyle styleOf(int index) const;
    // The closed loop of one outline; a subclass may add marks of its own.
    virtual void appendOutlineLines(int index, std::vector<OverlayLine>& lines) const;
    // What a view that does not look along Z shows.
    virtual void appendSideViewLines(std::vector<OverlayLine>& lines) const = 0;
    // Drawn before the outlines in a top or bottom view.
    virtual void appendExtraLines(std::vector<OverlayLine>& /*lines*/) const {}
    static void appendRect(const QRect& r, LineStyle style, std::vector<OverlayLine>& lines);

    void drawOverlay() override;
    void setWindow(GLBaseWindow* window) override;

    // The end of every change: the current outline tidied, the subclass's own step, the corner
    // map, the dialog, an undo state, and no current or hovered outline until the pointer moves
    // again.
    void finishChange();
    // Points of the outline that coincide with their neighbour merge (and a closed one's last
    // points equal to its first go while more than three remain).
    virtual void removeDuplicatePoints(int /*index*/) {}
    virtual void rotateOutline(int index, double angle) = 0;
    virtual void commitModel() {}
    virtual void updateDialog() = 0;
    virtual void storeUndoState() {}
    void repaintView();
    void forgetPolygon(int index);

private:
    // In the overlay's pixel projection; leaves white at width 1.
    void drawPolygonOverlay(const std::vector<OverlayLine>& lines) const;
    void drawOnScreen(const std::vector<OverlayLine>& lines) const;
    void frameShown();

    int m_current = -1;
    int m_hovered = -1;
    int m_selected = -1;
    bool m_selectionHighlight = false;
    double m_rotation = 0.0;
    QColor m_hoveringColour;
    QColor m_selectionColour;
    BitBooleanArray2D m_vertexGrid;
    // The outlines the last paint drew (and whether it copied them to the front buffer), those
    // the front buffer shows, and whether that is known.
    std::vector<OverlayLine> m_paintedLines;
    bool m_painted = false;
    std::vector<OverlayLine> m_shownLines;
    bool m_shownKnown = false;
    bool m_repaintDue = false;
    // From the first bracket of a change to its end the paints copy their picture to the front.
    bool m_frontNeeded = false;
    bool m_bracketOnScreen = false;
};

} // namespace kelvora
