/*
 * Turns unit shapes into solids that hold a part in its block: a shape is loaded, transformed by a
 * placement matrix and handed to the part. New tabs pass through finishTab; the automatic block
 * and cylinder runs first find an anchor on the geometry for a side and get there through
 * addSideTab. A tab's vertices are already in their final position, and its stored matrix records
 * how they got there. Whatever moves the vertices must therefore move the matrix too, since a
 * later change of placement starts by inverting it. Automatic lengths derive from the clearance
 * diameter D, and heights are kept in relation to supportBox().
 */
#include "model/part/geometry_tab_settings.h"

#include "foundation/math/angles.h"
#include "geometry/cad_io_controller.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/tab_shape.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/settings/context_access.h"
#include "vector/polyline.h"

#include <cfloat>
#include <cmath>

namespace kelvora {

namespace {

// A regular tab bridges the groove of width D that the cutter mills around the part.
constexpr double kTabLengthFactor = 1.35;
// With D = 10 a tab reaches 13.5 beyond its anchor and 1.5 behind it, so addSideTab models a solid
// 15 long.
constexpr double kTabOverlapFactor = 0.15;

// Takes the controller's route when the project has a controller, else lets the builder make the
// geometry; reloadBuffers makes the same choice for later updates. The result can be null, which
// finishTab checks.
std::unique_ptr<Geometry> makeGeometry(GeometryBuilder& builder, const KvProject* project)
{
    ICadIOController* controller = project ? project->cadIOController() : nullptr;
    return controller ? controller->loadGeoToGraphicsCard(&builder) : builder.createGeometry();
}

void reloadBuffers(Geometry& tab, const KvProject* project)
{
    ICadIOController* controller = project ? project->cadIOController() : nullptr;
    if (controller)
        controller->updateGeoOnGraphicsCard(&tab);
    else
        tab.reloadBuffers();
}

bool partHasGeometry(const Part& part)
{
    return part.project() && part.project()->isGeometryDataPresent();
}

// The DBL_MAX values mark a range without a point yet, so the first x sets both ends. After that
// an end moves only for a gain above 1e-4: with minX = 5, an x of 4.99995 changes nothing.
void widen(double x, double& minX, double& maxX)
{
    if (minX == DBL_MAX || x < minX - 1e-4)
        minX = x;
    if (maxX == -DBL_MAX || x > maxX + 1e-4)
        maxX = x;
}

// Works on its own copy of tab, so one template with the sizes filled in can serve two opposite
// sides.
SideTab placedAt(SideTab tab, const Point3D& anchor, double dirX, double dirY)
{
    tab.anchor = anchor;
    tab.dirX = dirX;
    tab.dirY = dirY;
    return tab;
}

} // namespace

bool GeometryTabSettings::addTab(const std::string& shapeName, const Matrix4x4& placement, const std::string& name)
{
    GeometryBuilder shape;
    if (loadTabShape(shapeName, shape) != LoadResult::Loaded)
        return false;
    finishTab(shape, shapeName, placement, name);
    return true;
}

// Transforms the caller's shape in place, so a builder that has been through here can't serve for
// a second tab. The matrix is stored as a record of that transform and must not be applied to the
// vertices again.
void GeometryTabSettings::finishTab(GeometryBuilder& shape, const std::string& shapeName, const Matrix4x4& placement,
                                    const std::string& name)
{
    shape.transform(placement);
    std::unique_ptr<Geometry> tab = makeGeometry(shape, m_part.project());
    if (!tab)
        return;
    tab->setMatrix(placement);
    tab->setTabShape(shapeName);
    tab->setName(name);
    tab->updateBounds();
    // release() gives up the pointer, so matrix, shape name, name and bounds are set before the
    // part receives the tab.
    m_part.addGeometryTab(tab.release());
}

// Copies the unit shape into a builder of its own, because finishTab transforms what it is given
// and the caller uses the same unit shape for the other sides. The direction must have length 1,
// as it scales the offset of the centre.
void GeometryTabSettings::addSideTab(const GeometryBuilder& unitShape, const SideTab& tab, const std::string& shapeName,
                                     const std::string& name)
{
    GeometryBuilder shape;
    shape.appendVertexRecords(unitShape);
    // The solid covers both sides of the anchor, so its centre isn't at the anchor. For length
    // 13.5 and overlap 1.5, full is 15 and reach is 6: the tab runs from 1.5 behind the anchor to
    // 13.5 in front of it.
    const double full = tab.length + tab.overlap;
    const double reach = full / 2.0 - tab.overlap;
    const Point3D centre(tab.anchor.x + reach * tab.dirX, tab.anchor.y + reach * tab.dirY, tab.anchor.z);
    const Matrix4x4 placement =
        tabPlacementMatrix(full, tab.width, tab.height, directionRotation({tab.dirX, tab.dirY, 0.0}), centre);
    finishTab(shape, shapeName, placement, name);
}

// An unchanged shape is moved in place and the Geometry object stays. A changed shape replaces the
// object, so after that path the caller's pointer no longer stands for a tab of the part.
int GeometryTabSettings::setTabShapeAndPlacement(Geometry* tab, const Matrix4x4* placement,
                                                 const std::string& shapeName)
{
    if (!tab)
        return 0;
    // Held by value, because it may come from the tab itself and is needed again after the tab has
    // been removed.
    const Matrix4x4 target = placement ? *placement : tab->getMatrix();
    if (shapeName == tab->getTabShape()) {
        if (target == tab->getMatrix())
            return 0;
        // The vertices already contain the old matrix, so the move first undoes it and then
        // applies the target; multiply appends the later step. From x = 10 to x = 30 without a
        // turn this gives a shift of 20.
        Matrix4x4 move;
        tab->getMatrix().inverted(move);
        move.multiply(target);
        tab->transform(move);
        tab->updateBounds();
        tab->setMatrix(target);
        reloadBuffers(*tab, m_part.project());
        m_part.invalidateBoundings();
        return 1;
    }
    // Loaded before the old tab is removed, so that a missing shape returns -1 with the part
    // unchanged.
    GeometryBuilder shape;
    if (loadTabShape(shapeName, shape) != LoadResult::Loaded)
        return -1;
    const std::string name = tab->getName();
    m_part.removeGeometryTab(tab);
    finishTab(shape, shapeName, target, name);
    return 1;
}

// Applies m to each tab and then turns the tab back about its new centre. Under a quarter turn
// about Z, a tab centred at (10, 0) ends at (0, 10) but still points the way it did.
void GeometryTabSettings::moveAllTabs(const Matrix4x4& m)
{
    GeometryCollection& tabs = m_part.geometryTabs();
    for (int i = 0; i < tabs.count(); ++i) {
        Geometry* tab = tabs.get(i);
        // Read before the tab is transformed, then carried through m: c is the place where the
        // centre lands and the pivot for the turn back.
        Point3D c = tab->getBoundingBox().center();
        c.transform(m);
        Matrix4x4 toCentre;
        toCentre.translate(c);
        Matrix4x4 fromCentre;
        fromCentre.translate(-c);
        Matrix4x4 unturn;
        m.rotationPart().inverted(unturn);
        // The steps act in the order they are appended: m, shift of the new centre to the origin,
        // inverse rotation, shift back. Without the two shifts the inverse rotation would swing
        // the tab about the origin and undo its change of place.
        Matrix4x4 move = m;
        move.multiply(fromCentre);
        move.multiply(unturn);
        move.multiply(toCentre);
        tab->transform(move);
        tab->updateBounds();
        // The stored matrix gets the same move as the vertices; otherwise the inverse taken in
        // setTabShapeAndPlacement would no longer undo the real placement.
        Matrix4x4 matrix = tab->getMatrix();
        matrix.multiply(move);
        tab->setMatrix(matrix);
        reloadBuffers(*tab, m_part.project());
    }
    m_part.invalidateBoundings();
}

double GeometryTabSettings::clearance(bool alongX) const
{
    return m_part.maxClearanceDiameter(alongX);
}

// A block from z 0 to 20 and geometry from z 5 to 30 give a support range of 5 to 20. The block
// box is kept in its own variable for the case where the two don't meet.
Box3D GeometryTabSettings::supportBox() const
{
    const Box3D block = m_part.materialBlock().box();
    Box3D support = block;
    if (!support.intersect(m_part.geometrySettings().geometryBox()))
        return block;
    return support;
}

// Puts up to four tabs on the extreme points in X and Y. A side is left out when its axis has no
// clearance or no point was found there, and the result is still 0.
int GeometryTabSettings::addBlockTabs()
{
    if (!partHasGeometry(m_part))
        return -1;
    GeometryBuilder block;
    if (const LoadResult code = loadTabShape("Block", block); code != LoadResult::Loaded)
        return loadResultCode(code);
    const double dx = clearance(true);
    const double dy = clearance(false);
    const double lengthX = kTabLengthFactor * dx;
    const double lengthY = kTabLengthFactor * dy;
    const double overlapX = kTabOverlapFactor * dx;
    const double overlapY = kTabOverlapFactor * dy;
    const Box3D g = m_part.geometrySettings().geometryBox();
    const Box3D b = supportBox();
    // A part of 200 by 80 gets tabs 8 wide and 4 high; if the support box is only 3 thick, the
    // height drops to 3.
    const double width = std::min(g.sizeX(), g.sizeY()) / 10.0;
    const double height = std::min(b.sizeZ(), width / 2.0);

    Point3D left, right, front, back;
    const Box3D blockBox = m_part.materialBlock().box();
    m_part.geometrySettings().extremePoints(&left, &right, &front, &back, &blockBox);
    // An anchor too near the top or bottom shifts by half a tab height rather than to the limit
    // itself. With height 4 and a support range of 0 to 20, an anchor at z = 19 goes to 17 and one
    // at z = 1 goes to 3.
    auto adjust = [&](Point3D& anchor) {
        if (anchor.z + height / 2.0 > b.maxZ)
            anchor.z -= height / 2.0;
        if (b.minZ > anchor.z - height / 2.0)
            anchor.z += height / 2.0;
    };
    // This also runs for sides without a point. It changes z alone, so the DBL_MAX markers tested
    // below in x and y survive.
    for (Point3D* anchor : {&left, &right, &front, &back})
        adjust(*anchor);
    const SideTab alongX{.length = lengthX, .width = width, .height = height, .overlap = overlapX, .anchor = {}};
    const SideTab alongY{.length = lengthY, .width = width, .height = height, .overlap = overlapY, .anchor = {}};
    if (lengthX > 0.0) {
        // A marker still in place means that no extreme point was found: positive for the low
        // sides, negative for the high sides, as in a search for a minimum and a maximum.
        if (left.x != DBL_MAX)
            addSideTab(block, placedAt(alongX, left, -1.0, 0.0), "Block", "left");
        if (right.x != -DBL_MAX)
            addSideTab(block, placedAt(alongX, right, 1.0, 0.0), "Block", "right");
    }
    if (lengthY > 0.0) {
        if (front.y != DBL_MAX)
            addSideTab(block, placedAt(alongY, front, 0.0, -1.0), "Block", "front");
        if (back.y != -DBL_MAX)
            addSideTab(block, placedAt(alongY, back, 0.0, 1.0), "Block", "back");
    }
    return 0;
}

// Puts two tabs on the X axis, one at each end of the stretch where the geometry meets a square
// tube around that axis. Each facet is tested by its corners and by the points where its edges
// cross the tube's sides.
int GeometryTabSettings::addCylinderTabs()
{
    if (!partHasGeometry(m_part))
        return -1;
    GeometryBuilder cylinder;
    if (const LoadResult code = loadTabShape("Cylinder", cylinder); code != LoadResult::Loaded)
        return loadResultCode(code);
    const double dx = clearance(true);
    const double length = kTabLengthFactor * dx;
    const double overlap = kTabOverlapFactor * dx;
    if (length <= 0.0)
        return 0;
    const PartGeometrySettings& settings = m_part.geometrySettings();
    // The tube has the cross-section of the tabs: a largest radius of 30 gives d = 10 and h = 5,
    // so y and z run from -5 to 5.
    const double d = settings.geometryMaxRadius() / 3.0;
    const double h = d / 2.0;
    const Box3D block = m_part.materialBlock().box();
    auto inBlockX = [&](double x) { return x >= block.minX && x <= block.maxX; };
    auto inTube = [&](const Point3D& p) { return std::abs(p.y) <= h && std::abs(p.z) <= h; };

    double minX = DBL_MAX, maxX = -DBL_MAX;
    Facet facet;
    const std::size_t count = settings.geometryFacetCount();
    for (std::size_t i = 0; i < count; ++i) {
        settings.facet(i, facet, false);
        const Point3D* corners[3] = {&facet.vertex0, &facet.vertex1, &facet.vertex2};
        for (const Point3D* p : corners)
            if (inTube(*p) && inBlockX(p->x))
                widen(p->x, minX, maxX);
        // A point on an edge can't lie outside the x range of its facet, so a facet within the
        // range found so far can be skipped before the costlier edge tests.
        const double fMin = std::min({facet.vertex0.x, facet.vertex1.x, facet.vertex2.x});
        const double fMax = std::max({facet.vertex0.x, facet.vertex1.x, facet.vertex2.x});
        // only facets that could widen the range found so far
        if (minX != DBL_MAX && fMin >= minX - 1e-4 && fMax <= maxX + 1e-4)
            continue;
        if (fMax < block.minX || fMin > block.maxX)
            continue;
        for (int k = 0; k < 3; ++k) {
            const Point3D& a = *corners[k];
            const Point3D& b = *corners[(k + 1) % 3];
            // crossings of the tube's four side planes, inside its cross-section
            for (int axis = 1; axis <= 2; ++axis) {
                for (double plane : {-h, h}) {
                    const double va = a.coordinate(axis), vb = b.coordinate(axis);
                    // A positive product means both ends lie on the same side of the plane. An
                    // edge with va == vb runs parallel to it and would divide by zero below.
                    if ((va - plane) * (vb - plane) > 0.0 || va == vb)
                        continue;
                    // For a plane at 5 and an edge from 2 to 8, t is 0.5, the middle of the edge.
                    const double t = (plane - va) / (vb - va);
                    const Point3D p = a + (b - a) * t;
                    // The coordinate that lies on the plane is replaced by 0, because rounding
                    // could put it just beyond h and reject a true crossing. The test then
                    // concerns the other coordinate.
                    if (inTube(Point3D(p.x, axis == 1 ? 0.0 : p.y, axis == 2 ? 0.0 : p.z)) && inBlockX(p.x))
                        widen(p.x, minX, maxX);
                }
            }
        }
    }
    // With nothing found near the axis, the tabs start from the ends of the block.
    if (minX == DBL_MAX) {
        minX = block.minX;
        maxX = block.maxX;
    }
    // Each tab must cross the rest of the block and still stand out by length. For a block from 0
    // to 100, geometry from 12 to 90 and length 13.5, the left tab gets 25.5 and ends at -13.5,
    // the right one 23.5 and ends at 113.5.
    const double leftLength = length + (minX - block.minX);
    const double rightLength = block.maxX + length - maxX;
    const SideTab left{.length = leftLength, .width = d, .height = d, .overlap = overlap, .anchor = {}};
    const SideTab right{.length = rightLength, .width = d, .height = d, .overlap = overlap, .anchor = {}};
    addSideTab(cylinder, placedAt(left, {minX, 0.0, 0.0}, -1.0, 0.0), "Cylinder", "left");
    addSideTab(cylinder, placedAt(right, {maxX, 0.0, 0.0}, 1.0, 0.0), "Cylinder", "right");
    return 0;
}

// With a rotation axis the length is the part beyond the anchor and the section is that of
// addCylinderTabs. Without one, the length includes the overlap.
TabSize GeometryTabSettings::defaultTabSize() const
{
    TabSize size;
    const double dx = clearance(true);
    if (m_part.useRotationAxis()) {
        size.length = kTabLengthFactor * dx;
        size.width = size.height = m_part.geometrySettings().geometryMaxRadius() / 3.0;
        return size;
    }
    const Box3D g = m_part.geometrySettings().geometryBox();
    // 1.5 is the sum of the length and overlap factors. The smaller clearance decides: diameters
    // of 10 and 8 give 12.
    size.length = std::min(1.5 * dx, 1.5 * clearance(false));
    size.width = std::min(g.sizeX(), g.sizeY()) / 10.0;
    size.height = std::min(supportBox().sizeZ(), size.width / 2.0);
    return size;
}

double GeometryTabSettings::defaultTabLength(bool alongX) const
{
    return kTabLengthFactor * clearance(alongX);
}

double GeometryTabSettings::tabHeightPosition(int mode, const Box3D& tabBox, double height) const
{
    const Box3D b = supportBox();
    // Limiting the height keeps bottom from passing top; a tab taller than the box gets its middle
    // for both. For a box from 0 to 20 and height 4, bottom is 2 and top is 18.
    const double h = std::min(b.sizeZ(), height);
    const double bottom = b.minZ + h / 2.0;
    const double top = b.maxZ - h / 2.0;
    switch (mode) {
    case 0: {
        const Box3D block = m_part.materialBlock().box();
        Point3D support;
        // Without a support under the tab's centre, the tab keeps its present height.
        if (!m_part.geometrySettings().findSupport(tabBox.center().toPoint2D(), support, nullptr, &block))
            return tabBox.centerZ();
        return std::clamp(support.z, std::min(bottom, top), std::max(bottom, top));
    }
    case 1: return top;
    case 2: return b.centerZ();
    case 3: return bottom;
    default: return tabBox.centerZ();
    }
}

// On false, centre and orientation are left as the caller had them. An orientation of 0 belongs to
// the direction (0, -1), so a tab pointing to +X has a quarter turn.
bool GeometryTabSettings::newTabPosition(const Point2D& click, double length, double height, Point3D& centre,
                                         double& orientationRadians) const
{
    const Box3D b = supportBox();
    if (m_part.useRotationAxis()) {
        // Only the click's x counts here: it picks the nearer end of the support box, and the tab
        // sits on the axis.
        const bool right = click.x > b.centerX();
        orientationRadians = right ? HALF_PI : -HALF_PI;
        centre = right ? Point3D(b.maxX + 0.4 * length, 0.0, 0.0) : Point3D(b.minX - 0.4 * length, 0.0, 0.0);
        return true;
    }
    const Box3D block = m_part.materialBlock().box();
    Point3D support;
    Point2D direction;
    if (!m_part.geometrySettings().findSupport(click, support, &direction, &block))
        return false;
    // The height isn't limited here, so low can exceed high: a height of 6 in a box from 0 to 4
    // gives 3 and 1. std::clamp needs ordered bounds, hence the min and max.
    const double low = b.minZ + height / 2.0;
    const double high = b.maxZ - height / 2.0;
    support.z = std::clamp(support.z, std::min(low, high), std::max(low, high));
    orientationRadians = direction.angle() + HALF_PI;
    // Here length is the whole tab. Its centre lies 0.4 of that outside the support point, which
    // leaves 0.1 inside: for 15, 6 out and 1.5 in, the same split as in addSideTab.
    centre = Point3D(support.x + 0.4 * length * direction.x, support.y + 0.4 * length * direction.y, support.z);
    return true;
}

// Adds nothing to the part: the caller gets the loaded shape, its matrix and the load code. Kinds
// 1 and 2 know two sides and kind 0 four, with an unmatched name taken as the last one; kind 3
// ignores the name.
OldSupportTab GeometryTabSettings::tabFromOldSupport(int kind, const std::string& sideName, const Point3D corners[8],
                                                     const Matrix4x4& m, GeometryBuilder& shape) const
{
    OldSupportTab result;
    result.shapeName = kind == 0 ? "Block" : "Cylinder";
    Point3D direction;
    switch (kind) {
    case 1: direction = sideName == "LeftBridge" ? Point3D(-1, 0, 0) : Point3D(1, 0, 0); break;
    case 2: direction = sideName == "FrontBridge" ? Point3D(0, -1, 0) : Point3D(0, 1, 0); break;
    case 3: direction = Point3D(0, 0, 1); break;
    default:
        direction = sideName == "LeftBridge"    ? Point3D(-1, 0, 0)
                    : sideName == "FrontBridge" ? Point3D(0, -1, 0)
                    : sideName == "RightBridge" ? Point3D(1, 0, 0)
                                                : Point3D(0, 1, 0);
        break;
    }
    Box3D box = Box3D::emptyBox();
    for (int i = 0; i < 8; ++i)
        box.extend(corners[i]);
    // m moves the centre only. The sizes and the direction are taken from the corners and the side
    // name as they stand.
    Point3D centre = box.center();
    centre.transform(m);
    if (kind == 3) {
        result.placement = tabPlacementMatrix(box.sizeZ(), box.sizeX(), box.sizeY(), Matrix4x4(), centre);
    } else {
        // the angle of the direction measured from (0, -1)
        const double angle = std::atan2(direction.y, direction.x) - std::atan2(-1.0, 0.0);
        // Turning the corners back by the angle brings the tab's direction onto the Y axis, so
        // sizeY is its length and sizeX its width. For a right-hand support of 12 in X by 4 in Y
        // the angle is 90 degrees, and the turned box gives length 12 and width 4.
        Box3D turned = Box3D::emptyBox();
        for (int i = 0; i < 8; ++i) {
            Point3D p = corners[i];
            p.rotateAroundZ(-angle * RAD_TO_DEG);
            turned.extend(p);
        }
        result.placement =
            tabPlacementMatrix(turned.sizeY(), turned.sizeX(), turned.sizeZ(), directionRotation(direction), centre);
    }
    // The placement is filled in even when the load fails, so loadCode has to be checked before
    // the shape is used.
    result.loadCode = loadResultCode(loadTabShape(result.shapeName, shape));
    return result;
}

// For type 1 the outline is the unit shape's middle rectangle at y = 0 put through the tab's
// matrix, so it turns with the tab. Other types get their bounding box in XY, which stays parallel
// to the axes.
void GeometryTabSettings::tabOutline(Polyline& outline, const Geometry& tab)
{
    outline.clear();
    if (tab.getTabType() == 1) {
        for (const Point3D& corner :
             {Point3D(-0.5, 0, 0.5), Point3D(-0.5, 0, -0.5), Point3D(0.5, 0, -0.5), Point3D(0.5, 0, 0.5)}) {
            Point3D p = corner;
            p.transform(tab.getMatrix());
            outline.addPoint(p);
        }
    } else {
        const Box3D& b = tab.getBoundingBox();
        outline.addPoint(b.minX, b.maxY, 0.0);
        outline.addPoint(b.minX, b.minY, 0.0);
        outline.addPoint(b.maxX, b.minY, 0.0);
        outline.addPoint(b.maxX, b.maxY, 0.0);
    }
    outline.mergeEndPoints(true, 1e-4);
}

// The angle doesn't turn the rectangle; it chooses the corner the outline starts from, while the
// order around it stays the same. Angles other than the three quarter turns start at (x0, y0).
void GeometryTabSettings::rectangleOutline(double x0, double y0, double x1, double y1, Polyline& outline,
                                           double angleRadians)
{
    Point2D corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    int start = 0;
    if (angleRadians != 0.0) {
        // fmod keeps the sign of its argument, so a negative angle is lifted by a full turn: -90
        // degrees becomes 270 and starts at (x0, y1).
        double a = std::fmod(angleRadians, TWO_PI);
        if (a < 0.0)
            a += TWO_PI;
        if (std::abs(a - ONE_AND_HALF_PI) <= 1e-6)
            start = 1;
        else if (std::abs(a - PI) <= 1e-6)
            start = 2;
        else if (std::abs(a - HALF_PI) <= 1e-6)
            start = 3;
    }
    outline.clear();
    for (int i = 0; i < 4; ++i)
        outline.addPoint(corners[(start + i) % 4], 0.0);
    outline.mergeEndPoints(true, 1e-4);
}

void GeometryTabSettings::rectangleOutline(const Rect2D& rect, Polyline& outline, double angleRadians)
{
    rectangleOutline(rect.minX, rect.minY, rect.maxX, rect.maxY, outline, angleRadians);
}

} // namespace kelvora
