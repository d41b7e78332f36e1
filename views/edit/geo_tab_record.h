#pragma once
// One support tab while the tab editor works on it: its footprint in XY, its box and its turn
// about Z, kept apart from the part's tab solid until the editor applies. The arithmetic here
// (footprint from a tab, placement back into a tab matrix, the new tabs of a click or a drawn
// rectangle, the edits of the dialog's fields) needs no view, so it is tested on its own.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/rect2d.h"
#include "vector/polyline.h"

#include <string>

namespace kelvora {

class Geometry;

// The tab types a tab solid reports: 1 upright (width, length, height), 2 turned so that the
// editor can only resize it, 3 turned in a way the editor cannot show.
enum GeoTabType : int { GeoTabRegular = 1, GeoTabResizeOnly = 2, GeoTabFree = 3 };

struct GeoTabRecord {
    std::string shape;
    Box3D box = Box3D::emptyBox(); // machine coordinates
    double angle = 0.0;            // radians about Z
    int tabType = GeoTabRegular;
    const Geometry* source = nullptr; // the part's tab it came from; null for a new tab
    Polyline outline;                 // closed, in XY at z 0
    Matrix4x4 transform;              // of the source; identity for a new tab
    // The Z position rule the tab was placed with in the editor (the controller's ids), -1 when
    // none is known: the part keeps no rule, so a tab read from it has none.
    int zRule = -1;

    // The outline turned back by -angle: its X size is the width, its Y size the length.
    Box3D localBox() const;
    double width() const { return localBox().sizeX(); }
    double length() const { return localBox().sizeY(); }
    // Whether the angle is a multiple of 90 degrees, where the box edges are the tab's edges.
    bool isAxisParallel() const;
    // Width, length or height 0 within 1e-4.
    bool hasZeroDimension() const;
    bool sameAs(const GeoTabRecord& other) const;
};

// The record of an existing tab solid.
GeoTabRecord geoTabRecordFromTab(const Geometry& tab);

// The placement of the unit shape that makes the record's solid: for a regular tab a scale by
// (width, height, length), a turn of 90 degrees about X, a turn by the angle about Z and the move
// to the box centre; otherwise the sizes go into the source's own frame and its turn is kept.
Matrix4x4 geoTabPlacement(const GeoTabRecord& record);

// The closed rectangle (x0, y0)-(x1, y1) whose first corner is chosen by angle, so that the
// direction mark drawn over corners 0 to 3 points from the tab towards the geometry.
Polyline geoTabRectangle(const Rect2D& rect, double angle);

// The turn, in degrees, of a tab drawn as rect around the reference box: a rectangle sticking
// out to the left points right (270), to the right left (90), below up (0), else down (180);
// a tab on a rotary part is held along X (270).
double drawnGeoTabAngle(const Rect2D& rect, const Box3D& reference, bool rotaryPart);

// A tab drawn as the model rectangle rect: on a rotary part centred on Y = 0 with the Y size as
// height about Z = 0, else with height about the reference box's Z centre.
GeoTabRecord drawnGeoTab(const Rect2D& rect, const Box3D& reference, bool rotaryPart, double height,
                         const std::string& shape);

// A tab placed by a click: width across and length along the tab's direction, turned by angle
// (snapped to 90 degrees when axisAligned) about centre.
GeoTabRecord clickedGeoTab(double angle, double length, double width, double height, const Point3D& centre,
                           bool axisAligned, const std::string& shape);

// Edits of the selected tab from the dialog's fields. Each returns false and changes nothing for
// a value the Part's rules refuse (an inverted range, a size not above 0).
enum GeoTabEdge : int { EdgeMinX = 0, EdgeMaxX, EdgeMinY, EdgeMaxY };
bool setGeoTabEdge(GeoTabRecord& record, GeoTabEdge edge, double value);
bool setGeoTabMinZ(GeoTabRecord& record, double value, bool rotaryPart);
bool setGeoTabMaxZ(GeoTabRecord& record, double value, bool rotaryPart);
// Length runs along the tab's local Y (axis-aligned: the X size), width along local X (Y size).
bool setGeoTabLength(GeoTabRecord& record, double value, bool axisAligned);
bool setGeoTabWidth(GeoTabRecord& record, double value, bool axisAligned);
bool setGeoTabHeight(GeoTabRecord& record, double value, bool rotaryPart);
// The box takes a new Z centre and keeps its height.
void setGeoTabZCentre(GeoTabRecord& record, double centreZ);

void translateGeoTab(GeoTabRecord& record, double dx, double dy, double dz);
// Turns the outline about its centre; the box follows the outline.
void rotateGeoTab(GeoTabRecord& record, double angle);

// The frame in which a mouse drag resizes a tab: its own turn, or the plan's axes in axis-aligned
// mode, whose tabs may carry a turn their outline (the bounds of the solid) does not show.
double geoTabResizeFrame(const GeoTabRecord& record, bool axisAligned);

// The outline's bounds in that frame (the outline turned by -frameAngle about the origin).
Box3D geoTabFrameBounds(const GeoTabRecord& record, double frameAngle);

// Scales the outline in that frame about its bounds' centre to width x height, where a negative
// size mirrors it; the box follows. With turnWhenMirroredY a tab mirrored across its frame's X
// axis (height < 0) turns half round, so that its solid points where its direction mark does.
void resizeGeoTabInFrame(GeoTabRecord& record, double frameAngle, double width, double height, bool turnWhenMirroredY);

// Moves side i of the outline (from point i to point i + 1) parallel to itself through (x, y);
// both neighbouring sides keep their directions, so a rectangle stays one. The box follows.
void moveGeoTabSide(GeoTabRecord& record, int side, double x, double y);

// The outline's XY bounds into the box (Z kept).
void fitGeoTabBoxToOutline(GeoTabRecord& record);

} // namespace kelvora
