#pragma once
// The support-tab builder bound to one part: it makes tab solids from the application
// context's unit shapes, places, reshapes and moves them, builds the automatic block and
// cylinder tabs around the part's placed geometry, and gives the default sizes, the click
// placement, the conversion of old supports and the outlines the tab editors draw.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/point3d.h"

#include <string>

namespace kelvora {

class Geometry;
class GeometryBuilder;
class Part;
class Polyline;

struct TabSize {
    double length = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// A tab at one side of the part: it reaches overlap into the part behind anchor and length
// beyond it along (dirX, dirY).
struct SideTab {
    double length = 0.0;  // mm beyond the anchor
    double width = 0.0;   // mm
    double height = 0.0;  // mm
    double overlap = 0.0; // mm into the part
    Point3D anchor;
    double dirX = 0.0;
    double dirY = 0.0;
};

struct OldSupportTab {
    std::string shapeName;
    Matrix4x4 placement;
    int loadCode = 0;
};

class GeometryTabSettings {
public:
    explicit GeometryTabSettings(Part& part) : m_part(part) {}
    GeometryTabSettings(const GeometryTabSettings&) = delete;
    GeometryTabSettings& operator=(const GeometryTabSettings&) = delete;

    bool addTab(const std::string& shapeName, const Matrix4x4& placement, const std::string& name);
    void finishTab(GeometryBuilder& shape, const std::string& shapeName, const Matrix4x4& placement,
                   const std::string& name);
    void addSideTab(const GeometryBuilder& unitShape, const SideTab& tab, const std::string& shapeName,
                    const std::string& name);
    // 1 changed, 0 nothing to do, -1 the new shape is missing. Without a placement the
    // tab's own matrix is used.
    int setTabShapeAndPlacement(Geometry* tab, const Matrix4x4* placement, const std::string& shapeName);
    // Moves every tab by m while keeping its orientation.
    void moveAllTabs(const Matrix4x4& m);

    // -1 without geometry in the project, the shape's load code when it is missing, else 0.
    int addBlockTabs();
    int addCylinderTabs();

    TabSize defaultTabSize() const;
    double defaultTabLength(bool alongX) const;
    // The z of a tab's centre: 0 on the support found below it, 1 top, 2 middle, 3 bottom of
    // the support box; other modes the tab box's centre.
    double tabHeightPosition(int mode, const Box3D& tabBox, double height) const;
    double tabHeightPosition(int mode, const Box3D& tabBox) const
    {
        return tabHeightPosition(mode, tabBox, tabBox.sizeZ());
    }
    bool newTabPosition(const Point2D& click, double length, double height, Point3D& centre,
                        double& orientationRadians) const;
    // A support of an older project file as a tab; the shape is loaded into shape.
    OldSupportTab tabFromOldSupport(int kind, const std::string& sideName, const Point3D corners[8], const Matrix4x4& m,
                                    GeometryBuilder& shape) const;

    // The footprint of the tab for the editors, closed.
    static void tabOutline(Polyline& outline, const Geometry& tab);
    static void rectangleOutline(double x0, double y0, double x1, double y1, Polyline& outline, double angleRadians);
    static void rectangleOutline(const Rect2D& rect, Polyline& outline, double angleRadians);

    // D: the part's largest clearance diameter across X (alongX) or Y.
    double clearance(bool alongX) const;
    // B: the block box cut to the placed geometry's box (the block box when they miss).
    Box3D supportBox() const;

private:
    Part& m_part;
};

} // namespace kelvora
