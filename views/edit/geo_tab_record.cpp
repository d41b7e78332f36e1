/*
 * Turns a tab solid into an editable record and the record back into a matrix, leaving the solid
 * itself untouched. geoTabRecordFromTab reads the outline, Z range and angle, the edits change
 * those, and geoTabPlacement builds the matrix from the result. Resizing and turning work on the
 * outline and then call fitGeoTabBoxToOutline, whereas setGeoTabEdge goes the other way and
 * rebuilds the outline from the box. Heights live in the box alone, because the outline stays
 * flat. Setters that return bool test the value before they write.
 */
#include "views/edit/geo_tab_record.h"

#include "foundation/math/angles.h"
#include "geometry/geometry.h"
#include "geometry/tab_shape.h"
#include "model/part/geometry_tab_settings.h"
#include "model/part/orientation.h"

#include <cmath>

namespace kelvora {

namespace {

constexpr double kZeroSize = 1e-4;

// The outline's centre of its XY bounds.
Point3D outlineCentre(const Polyline& outline)
{
    Polyline copy = outline;
    copy.updateBounds();
    const Box3D& b = copy.bounds();
    return {b.centerX(), b.centerY(), 0.0};
}

// Scales the outline about its XY centre in the frame turned by angle.
void scaleInTabFrame(Polyline& outline, double angle, double sx, double sy)
{
    // Turning is about the origin, so the centre is moved there first. Once turned back by the
    // angle, the tab's width and length lie along X and Y, where scaleXY can stretch one without
    // skewing the other.
    const Point3D c = outlineCentre(outline);
    outline.translate(-c.x, -c.y, 0.0);
    outline.rotateZ(-angle);
    outline.scaleXY(sx, sy);
    outline.rotateZ(angle);
    outline.translate(c.x, c.y, 0.0);
}

// Sets the outline's size along one local axis; a degenerate outline cannot be stretched.
bool setLocalSize(GeoTabRecord& record, double value, bool alongX, bool axisAligned)
{
    // Written as a negation so that NaN is refused too; value <= 0.0 would let it through.
    if (!(value > 0.0))
        return false;
    const double angle = axisAligned ? 0.0 : record.angle;
    Polyline turned = record.outline;
    turned.rotateZ(-angle);
    turned.updateBounds();
    const double current = alongX ? turned.bounds().sizeX() : turned.bounds().sizeY();
    if (current <= 0.0)
        return false;
    // A local X size of 20 set to 30 gives f = 1.5 along X and leaves Y at 1.0.
    const double f = value / current;
    scaleInTabFrame(record.outline, angle, alongX ? f : 1.0, alongX ? 1.0 : f);
    fitGeoTabBoxToOutline(record);
    return true;
}

} // namespace

Box3D GeoTabRecord::localBox() const
{
    Polyline turned = outline;
    turned.rotateZ(-angle);
    turned.updateBounds();
    return turned.bounds();
}

bool GeoTabRecord::isAxisParallel() const
{
    // Rounding can leave the remainder just below a quarter turn as well as just above 0, so both
    // ends are tested.
    const double r = std::fmod(std::abs(angle), HALF_PI);
    return r <= 1e-6 || HALF_PI - r <= 1e-6;
}

bool GeoTabRecord::hasZeroDimension() const
{
    // Width and length come from the outline turned back, since the box of a slanted tab is larger
    // than the tab; the height is in the box alone.
    const Box3D local = localBox();
    return local.sizeX() <= kZeroSize || local.sizeY() <= kZeroSize || box.sizeZ() <= kZeroSize;
}

bool GeoTabRecord::sameAs(const GeoTabRecord& other) const
{
    // source, transform and zRule don't count, so records that differ only in their Z rule are the
    // same. Angles compare exactly: 0 and a full turn differ.
    return shape == other.shape && box == other.box && angle == other.angle && tabType == other.tabType
           && outline == other.outline;
}

GeoTabRecord geoTabRecordFromTab(const Geometry& tab)
{
    GeoTabRecord record;
    record.shape = tab.getTabShape();
    record.source = &tab;
    record.tabType = tab.getTabType();
    record.transform = tab.getMatrix();
    GeometryTabSettings::tabOutline(record.outline, tab);
    record.outline.setZ(0.0);
    record.outline.updateBounds();
    const Box3D& solid = tab.getBoundingBox();
    record.box = record.outline.bounds();
    record.box.minZ = solid.minZ;
    record.box.maxZ = solid.maxZ;
    // Row 0 is the image of the X axis; a tab whose X axis stands upright has no turn about Z.
    Point3D xAxis = record.transform.row(0);
    // The length is divided out because the matrix can carry the tab's scale as well as its turn.
    // An X axis of (0, 2, 0) gives 90 degrees; an upright one leaves the angle at 0.
    const double len = xAxis.length();
    if (len > 0.0 && std::abs(xAxis.z / len) < 1.0)
        record.angle = std::atan2(xAxis.y, xAxis.x);
    return record;
}

Matrix4x4 geoTabPlacement(const GeoTabRecord& record)
{
    const Point3D centre = record.box.center();
    Polyline copy = record.outline;
    copy.translate(-centre.x, -centre.y, 0.0);
    // Sizes are measured after turning the outline back: a 10 x 10 tab at 45 degrees has a box
    // about 14.1 wide. The Y size, the length, is passed first.
    if (record.tabType == GeoTabRegular) {
        copy.rotateZ(-record.angle);
        copy.updateBounds();
        return regularTabMatrix(copy.bounds().sizeY(), copy.bounds().sizeX(), record.box.sizeZ(),
                                record.angle * RAD_TO_DEG, centre);
    }
    copy.updateBounds();
    // The world sizes carried into the tab's own frame, whose turn stays as it was.
    const Point3D angles = Orientation::anglesOfMatrix(record.transform);
    // Unit sizes and no move leave the bare turn, whose inverse carries world directions into the
    // tab's frame.
    const Matrix4x4 turn = specialTabMatrix(1.0, 1.0, 1.0, angles.x, angles.y, angles.z, Point3D());
    Matrix4x4 unturn;
    turn.inverted(unturn);
    double sx = copy.bounds().sizeX();
    double sy = copy.bounds().sizeY();
    double sz = record.box.sizeZ();
    unturn.transformVector(sx, sy, sz);
    // The inverse turn can swap sizes and flip their signs: under a quarter turn about Z, world
    // sizes 30, 10, 5 become 10, 30, 5 apart from sign, hence the absolute values.
    return specialTabMatrix(std::abs(sx), std::abs(sy), std::abs(sz), angles.x, angles.y, angles.z, centre);
}

Polyline geoTabRectangle(const Rect2D& rect, double angle)
{
    Polyline outline;
    GeometryTabSettings::rectangleOutline(rect, outline, angle);
    outline.updateBounds();
    return outline;
}

double drawnGeoTabAngle(const Rect2D& rect, const Box3D& reference, bool rotaryPart)
{
    // The order decides at corners: a rectangle that sticks out both to the left and below gets
    // 270, not 0. One that lies inside the reference box of a non-rotary part ends at 180.
    if (rect.minX < reference.minX)
        return 270.0;
    if (rect.maxX > reference.maxX)
        return 90.0;
    if (rotaryPart)
        return 270.0;
    if (rect.minY < reference.minY)
        return 0.0;
    return 180.0;
}

GeoTabRecord drawnGeoTab(const Rect2D& rect, const Box3D& reference, bool rotaryPart, double height,
                         const std::string& shape)
{
    GeoTabRecord record;
    record.shape = shape;
    record.angle = drawnGeoTabAngle(rect, reference, rotaryPart) * DEG_TO_RAD;
    record.outline = geoTabRectangle(rect, record.angle);
    double centreZ = reference.centerZ();
    if (rotaryPart) {
        // A tab of a rotary part sits on the axis.
        record.outline.translate(0.0, -(rect.minY + rect.maxY) / 2.0, 0.0);
        // The height and the box are both read from these bounds, so they must be current after
        // the move. A rectangle from Y 10 to 30 ends up at Y -10 to 10, with height 20 and Z -10
        // to 10, whatever height was passed in.
        record.outline.updateBounds();
        height = record.outline.bounds().sizeY();
        centreZ = 0.0;
    }
    record.box = record.outline.bounds();
    record.box.minZ = centreZ - height / 2.0;
    record.box.maxZ = centreZ + height / 2.0;
    return record;
}

GeoTabRecord clickedGeoTab(double angle, double length, double width, double height, const Point3D& centre,
                           bool axisAligned, const std::string& shape)
{
    GeoTabRecord record;
    record.shape = shape;
    // Rounds to the nearest quarter turn: 100 degrees is 1.11 quarter turns and becomes 90.
    if (axisAligned)
        angle = std::round(angle / HALF_PI) * HALF_PI;
    record.angle = angle;
    // Built around the origin, turned, then moved; turning after the move would swing the tab away
    // from centre.
    record.outline = geoTabRectangle(Rect2D{-width / 2.0, -length / 2.0, width / 2.0, length / 2.0}, 0.0);
    record.outline.rotateZ(angle);
    record.outline.translate(centre.x, centre.y, 0.0);
    record.outline.updateBounds();
    record.box = record.outline.bounds();
    record.box.minZ = centre.z - height / 2.0;
    record.box.maxZ = centre.z + height / 2.0;
    return record;
}

bool setGeoTabEdge(GeoTabRecord& record, GeoTabEdge edge, double value)
{
    Box3D& b = record.box;
    switch (edge) {
    case EdgeMinX:
        // An edge that meets the opposite one is refused as well, so this edit can't flatten the
        // box.
        if (!(value < b.maxX))
            return false;
        b.minX = value;
        break;
    case EdgeMaxX:
        if (!(value > b.minX))
            return false;
        b.maxX = value;
        break;
    case EdgeMinY:
        if (!(value < b.maxY))
            return false;
        b.minY = value;
        break;
    case EdgeMaxY:
        if (!(value > b.minY))
            return false;
        b.maxY = value;
        break;
    }
    // The new outline has its sides along X and Y, and the angle only picks its first corner. This
    // suits tabs for which isAxisParallel() holds.
    record.outline = geoTabRectangle(Rect2D{b.minX, b.minY, b.maxX, b.maxY}, record.angle);
    return true;
}

bool setGeoTabMinZ(GeoTabRecord& record, double value, bool rotaryPart)
{
    // The two ends may meet on an ordinary part, giving height 0, but not on a rotary one.
    if (rotaryPart ? !(value < record.box.maxZ) : !(value <= record.box.maxZ))
        return false;
    record.box.minZ = value;
    return true;
}

bool setGeoTabMaxZ(GeoTabRecord& record, double value, bool rotaryPart)
{
    if (rotaryPart ? !(value > record.box.minZ) : !(value >= record.box.minZ))
        return false;
    record.box.maxZ = value;
    return true;
}

bool setGeoTabLength(GeoTabRecord& record, double value, bool axisAligned)
{
    // The first flag picks the axis to stretch, the second the frame: axis-aligned tabs are
    // measured at angle 0, whatever record.angle says.
    return setLocalSize(record, value, axisAligned, axisAligned);
}

bool setGeoTabWidth(GeoTabRecord& record, double value, bool axisAligned)
{
    return setLocalSize(record, value, !axisAligned, axisAligned);
}

bool setGeoTabHeight(GeoTabRecord& record, double value, bool rotaryPart)
{
    if (rotaryPart ? !(value > 0.0) : !(value >= 0.0))
        return false;
    // Grows evenly from the centre: Z 0 to 10 set to height 20 becomes -5 to 15.
    const double c = record.box.centerZ();
    record.box.minZ = c - value / 2.0;
    record.box.maxZ = c + value / 2.0;
    return true;
}

void setGeoTabZCentre(GeoTabRecord& record, double centreZ)
{
    const double h = record.box.sizeZ();
    record.box.minZ = centreZ - h / 2.0;
    record.box.maxZ = centreZ + h / 2.0;
}

void translateGeoTab(GeoTabRecord& record, double dx, double dy, double dz)
{
    record.outline.translate(dx, dy, 0.0);
    record.outline.updateBounds();
    record.box.minX += dx;
    record.box.maxX += dx;
    record.box.minY += dy;
    record.box.maxY += dy;
    record.box.minZ += dz;
    record.box.maxZ += dz;
}

void rotateGeoTab(GeoTabRecord& record, double angle)
{
    const Point3D c = outlineCentre(record.outline);
    record.outline.translate(-c.x, -c.y, 0.0);
    record.outline.rotateZ(angle);
    record.outline.translate(c.x, c.y, 0.0);
    // The sum isn't brought back into one turn here; geoTabResizeFrame does that for the angle it
    // returns.
    record.angle += angle;
    fitGeoTabBoxToOutline(record);
}

double geoTabResizeFrame(const GeoTabRecord& record, bool axisAligned)
{
    if (axisAligned)
        return 0.0;
    // fmod keeps the sign of its first argument, so -90 degrees stays negative and needs a full
    // turn added to become 270.
    double a = std::fmod(record.angle, TWO_PI);
    if (a < 0.0)
        a += TWO_PI;
    return a;
}

Box3D geoTabFrameBounds(const GeoTabRecord& record, double frameAngle)
{
    Polyline turned = record.outline;
    turned.rotateZ(-frameAngle);
    turned.updateBounds();
    return turned.bounds();
}

void resizeGeoTabInFrame(GeoTabRecord& record, double frameAngle, double width, double height, bool turnWhenMirroredY)
{
    // Turning back and forth about the same origin cancels out, so unlike scaleInTabFrame this
    // needs no move to the centre.
    record.outline.rotateZ(-frameAngle);
    record.outline.updateBounds();
    record.outline.resize(width, height);
    record.outline.rotateZ(frameAngle);
    if (turnWhenMirroredY && height < 0.0) {
        // A tab at 30 degrees goes to 210, and one at 270 to 90.
        record.angle = std::fmod(record.angle + PI, TWO_PI);
        if (record.angle < 0.0)
            record.angle += TWO_PI;
    }
    fitGeoTabBoxToOutline(record);
}

void moveGeoTabSide(GeoTabRecord& record, int side, double x, double y)
{
    const int n = record.outline.count();
    if (side < 0 || side >= n || n < 3)
        return;
    // The index wraps, so side 3 of a rectangle runs from point 3 to point 0.
    record.outline.moveEdgeThrough(record.outline.getPoint(side), record.outline.getPoint((side + 1) % n), x, y);
    fitGeoTabBoxToOutline(record);
}

void fitGeoTabBoxToOutline(GeoTabRecord& record)
{
    record.outline.updateBounds();
    const Box3D& b = record.outline.bounds();
    // Z is left out on purpose: copying it from the flat outline would wipe out the tab's height.
    record.box.minX = b.minX;
    record.box.maxX = b.maxX;
    record.box.minY = b.minY;
    record.box.maxY = b.maxY;
}

} // namespace kelvora
