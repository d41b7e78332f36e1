/*
 * Keeps one machining area in two forms, flat limits in m_box with optional polygons or rotary
 * limits as radii and angles, and m_blockShape decides which form holds. On a rotary part, Y and Z
 * of m_box are derived from the radii and angles by updateAngularBox. m_selectedMethod is the
 * choice to follow and m_method the way the present limits were made; they differ when the first
 * operation's area is followed. updateForOperation takes in the block first, then snaps a custom
 * area to it or derives the limits anew. Polygon edits drop the nesting, which points into
 * m_polygons, until finishPolygonEdit rebuilds it.
 */
#include "model/operation/operation_area.h"

#include "foundation/math/angles.h"
#include "foundation/math/matrix4x4.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "vector/curve_list.h"
#include "vector/curve_nesting.h"
#include "vector/curve_recognition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvora {

namespace {

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Removes small drift so that later comparisons with the target can be exact; a value outside the
// tolerance stays as it is.
void snapAreaValue(double& value, double target, double tolerance)
{
    if (near(value, target, tolerance))
        value = target;
}

// (y 0, z r) turned about X by -angle degrees.
Point2D turnedRadius(double r, double angle)
{
    const double a = -angle * DEG_TO_RAD;
    return {-r * std::sin(a), r * std::cos(a)};
}

// Compares pairwise by index, so the same outlines stored in another order count as different.
bool samePolygons(const std::vector<Polyline>& a, const std::vector<Polyline>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].equals(b[i]))
            return false;
    return true;
}

} // namespace

OperationArea::OperationArea(const MaterialBlock& block)
{
    setMaterialBlock(block);
}

// m_selectedMethod is not compared: an area that follows the first operation equals one that has
// the same method and limits by direct choice. Radii and angles must match exactly.
bool OperationArea::operator==(const OperationArea& o) const
{
    if (isCylindrical() != o.isCylindrical() || m_method != o.m_method)
        return false;
    if (isCylindrical())
        return m_box == o.m_box && m_minR == o.m_minR && m_maxR == o.m_maxR && m_minA == o.m_minA && m_maxA == o.m_maxA;
    // XY of the box is left out here because the polygons define it; only the Z range comes from
    // m_box.
    if (isFreeform())
        return near(m_box.minZ, o.m_box.minZ, 1e-6) && near(m_box.maxZ, o.m_box.maxZ, 1e-6)
               && samePolygons(m_polygons, o.m_polygons);
    return m_box == o.m_box;
}

// The method counts only as freeform or not, so a custom box with the block's limits matches the
// Block method. snapToBlockMethods depends on this.
bool OperationArea::isSameRegion(const OperationArea& o) const
{
    if (isCylindrical() != o.isCylindrical() || isFreeform() != o.isFreeform())
        return false;
    if (isCylindrical())
        return near(m_box.minX, o.m_box.minX, 1e-4) && near(m_box.maxX, o.m_box.maxX, 1e-4)
               && near(m_minR, o.m_minR, 1e-4) && near(m_maxR, o.m_maxR, 1e-4) && near(m_minA, o.m_minA, 1e-4)
               && near(m_maxA, o.m_maxA, 1e-4);
    Box3D mine, theirs;
    machiningBox(mine);
    o.machiningBox(theirs);
    if (!mine.isAlmostEqual(theirs))
        return false;
    return !isFreeform() || samePolygons(m_polygons, o.m_polygons);
}

void OperationArea::reset()
{
    m_blockShape.reset();
    m_box = Box3D();
    setBothMethods(0);
    m_minR = m_maxR = 0.0;
    m_minA = 0.0;
    m_maxA = 360.0;
    clearPolygons();
}

// Adapts the method to the new block before the limits are cleaned up: freeform has no place on a
// rotary part and BlockAboveAxis none on a flat one, so both fall back to the custom rectangle.
void OperationArea::setMaterialBlock(const MaterialBlock& block)
{
    // Must be read before m_blockShape is replaced, since isCylindrical() asks the stored block.
    const bool wasTurned = isCylindrical();
    m_blockShape = block;
    const bool turned = isCylindrical();
    if (turned && m_method == Freeform)
        setBothMethods(CustomRectangular);
    else if (!turned && m_method == BlockAboveAxis)
        setBothMethods(CustomRectangular);
    else if (turned && !wasTurned && m_method == Block)
        setBothMethods(BlockAboveAxis);
    // Also reached by a freeform area that was turned into a custom one just above. An area that
    // was already rotary keeps its own radii and angles.
    if (turned && !wasTurned && m_method == CustomRectangular)
        wrapAroundAxis();
    normalise();
}

// The lower radius stops at the axis: a block from Z -50 to 50 gives R 0..50. With a full turn, R
// -50..50 would sweep the same material twice.
void OperationArea::wrapAroundAxis()
{
    // A flat area has no radial limits (R 0..0 is no area at all): it keeps its X range and
    // reaches round the axis as the block above the axis does.
    m_minR = std::max(m_blockShape.bottomZ(), 0.0);
    m_maxR = m_blockShape.topZ();
    m_minA = 0.0;
    m_maxA = 360.0;
}

// The two custom methods take the present limits as their starting point and need no operation.
// The others derive the limits from the part, so without one they change nothing.
void OperationArea::setMethod(int method, OperationBase* operation)
{
    if (method == CustomRectangular || method == Freeform) {
        setBothMethods(method);
        normalise();
        // Comes after normalise(), which keeps the polygons now that the method is Freeform.
        // Without polygons the box keeps its earlier limits.
        if (method == Freeform)
            fitBoxToPolygons();
        return;
    }
    applyMethod(method, operation);
}

// An unlisted method, such as the custom ones, has nothing to derive and leaves the area
// untouched.
void OperationArea::applyMethod(int method, OperationBase* operation)
{
    Part* part = operation ? operation->part() : nullptr;
    if (!part)
        return;
    switch (method) {
    case Block: setFromBlock(part->materialBlock()); break;
    case BitmapArea: {
        const Box3D bitmap = part->bitmapAreaBox();
        if (bitmap.isValid()) {
            const BitmapSettings& settings = part->bitmapSettings();
            setFromBitmap(bitmap.minX, bitmap.minY, bitmap.sizeX(), bitmap.sizeY(), settings.zDepthLow(),
                          settings.zDepthHigh(), settings.projectOnGeometry(), part->materialBlock());
        } else {
            // No picture yet (a default project's operation): the choice stays, and the picture
            // loaded later gives the area.
            setBothMethods(BitmapArea);
        }
        break;
    }
    case GeometryArea: setFromGeometry(part->geometrySettings()); break;
    case FirstOperation: setFromFirstOperation(part, operation); break;
    case BlockAboveAxis: setFromBlockAboveAxis(part->materialBlock()); break;
    default: break;
    }
}

// Takes the block's full height, so on a rotary part the lower radius may be negative;
// setFromBlockAboveAxis cuts it at 0.
void OperationArea::setFromBlock(const MaterialBlock& block)
{
    setBothMethods(Block);
    m_blockShape = block;
    m_box = block.box();
    if (isCylindrical()) {
        m_minR = block.bottomZ();
        m_maxR = block.topZ();
        m_minA = 0.0;
        m_maxA = 360.0;
    }
    normalise();
}

// For a flat block the call has no effect, and even the method stays as it was.
void OperationArea::setFromBlockAboveAxis(const MaterialBlock& block)
{
    if (!block.isCylindrical())
        return;
    setBothMethods(BlockAboveAxis);
    m_blockShape = block;
    m_box = block.box();
    m_minR = std::max(block.bottomZ(), 0.0);
    m_maxR = block.topZ();
    m_minA = 0.0;
    m_maxA = 360.0;
    normalise();
}

// Whether radii are needed is asked of the stored block, not of the settings, so m_blockShape has
// to be current before the call.
void OperationArea::setFromGeometry(const PartGeometrySettings& settings)
{
    setBothMethods(GeometryArea);
    m_box = settings.geometryBox().isValid() ? settings.geometryBox() : Box3D();
    if (isCylindrical()) {
        m_maxR = settings.geometryMaxRadius();
        // The radial range runs through the axis to the far side, so geometry on both sides of it
        // lies within the limits.
        m_minR = -m_maxR;
        m_minA = 0.0;
        m_maxA = 360.0;
    }
    normalise();
}

// Depths are relative to the block top: with the top at 50 and the bottom at 0, a low depth of -5
// gives 45. A projected bitmap reaches down to the bottom instead. The clamps need a bottom no
// higher than the top.
void OperationArea::setFromBitmap(double panX, double panY, double sizeX, double sizeY, double lowDepth,
                                  double highDepth, bool projected, const MaterialBlock& block)
{
    setBothMethods(BitmapArea);
    m_blockShape = block;
    m_box.minX = panX;
    m_box.maxX = panX + sizeX;
    if (isCylindrical()) {
        const double bottom = block.bottomZ();
        const double top = block.topZ();
        m_minR = projected ? bottom : std::clamp(lowDepth + top, bottom, top);
        m_maxR = std::clamp(highDepth + top, bottom, top);
        // Y in mm is laid around the surface at the block top: with a top of 50, 157.08 mm is half
        // the circumference and gives 180 degrees. A top near 0 would mean dividing by almost
        // nothing, so the full turn is used.
        if (std::abs(top) > 1e-4) {
            m_minA = panY * 180.0 / (PI * std::abs(top));
            m_maxA = (panY + sizeY) * 180.0 / (PI * std::abs(top));
            normaliseAngles();
        } else {
            m_minA = 0.0;
            m_maxA = 360.0;
        }
    } else {
        const Box3D b = block.box();
        m_box.minY = panY;
        m_box.maxY = panY + sizeY;
        m_box.minZ = projected ? b.minZ : std::clamp(lowDepth + b.maxZ, b.minZ, b.maxZ);
        m_box.maxZ = std::clamp(highDepth + b.maxZ, b.minZ, b.maxZ);
    }
    normalise();
}

// Returns the method in force afterwards. If there is no earlier operation of this type, or it is
// this one, the area and both methods stay as they were.
int OperationArea::setFromFirstOperation(Part* part, OperationBase* operation)
{
    const OperationBase* first = part && operation ? part->firstOperationOfType(operation->type(), false) : nullptr;
    const Operation* source = first ? first->asOperation() : nullptr;
    if (!source || source == operation)
        return m_method;
    const OperationArea& area = source->area();
    // Custom limits exist only in the source area, so they are copied whole, polygons included.
    // Other methods are derived again from this operation's part.
    if (area.isCustom()) {
        *this = area;
        normalise();
    } else {
        applyMethod(area.method(), operation);
    }
    // The steps above may have overwritten both fields. m_method keeps the way the limits were
    // made, while m_selectedMethod makes updateForOperation consult the first operation again next
    // time.
    m_method = area.method();
    m_selectedMethod = FirstOperation;
    return m_method;
}

// The caller may pass both box and rotary limits; normalise() discards what the stored block's
// shape does not use.
void OperationArea::setCustom(int method, const Box3D& box, double minR, double maxR, double minA, double maxA)
{
    setBothMethods(method);
    m_box = box;
    m_minR = minR;
    m_maxR = maxR;
    m_minA = minA;
    m_maxA = maxA;
    normalise();
}

void OperationArea::setCustomFromBlock(const MaterialBlock& block)
{
    setCustom(CustomRectangular, block.box(), block.bottomZ(), block.topZ(), 0.0, 360.0);
}

// The block shape goes first because setCustom decides by it which limits survive. A freeform
// source is reduced to the rectangle around its polygons.
void OperationArea::setCustomFromArea(const OperationArea& other)
{
    m_blockShape = other.m_blockShape;
    Box3D box;
    other.machiningBox(box);
    setCustom(CustomRectangular, box, other.m_minR, other.m_maxR, other.m_minA, other.m_maxA);
}

void OperationArea::setCustomMethod()
{
    setBothMethods(CustomRectangular);
    normalise();
}

void OperationArea::setXRange(double minX, double maxX)
{
    m_box.minX = minX;
    m_box.maxX = maxX;
}

// Ignored on a rotary part, where the next updateAngularBox would overwrite the value; the same
// holds for the other Y and Z setters.
void OperationArea::setMinY(double v)
{
    if (!isCylindrical())
        m_box.minY = v;
}

void OperationArea::setMaxY(double v)
{
    if (!isCylindrical())
        m_box.maxY = v;
}

void OperationArea::setMinZ(double v)
{
    if (!isCylindrical())
        m_box.minZ = v;
}

void OperationArea::setMaxZ(double v)
{
    if (!isCylindrical())
        m_box.maxZ = v;
}

void OperationArea::setMinR(double v)
{
    m_minR = v;
    updateAngularBox();
}

void OperationArea::setMaxR(double v)
{
    m_maxR = v;
    updateAngularBox();
}

void OperationArea::setMinA(double v)
{
    m_minA = v;
    updateAngularBox();
}

void OperationArea::setMaxA(double v)
{
    m_maxA = v;
    updateAngularBox();
}

// Z of a rotary area is its radius, so callers can set the height without asking for the shape.
void OperationArea::setLowerZ(double v)
{
    if (isCylindrical())
        m_minR = v;
    else
        m_box.minZ = v;
    updateAngularBox();
}

void OperationArea::setUpperZ(double v)
{
    if (isCylindrical())
        m_maxR = v;
    else
        m_box.maxZ = v;
    updateAngularBox();
}

// On a rotary part Z is the radial direction, so d.z moves both radii. Polygons move in X and Y
// only, which keeps their points at Z 0.
void OperationArea::translate(const Point3D& d)
{
    if (isCylindrical()) {
        m_box.minX += d.x;
        m_box.maxX += d.x;
        m_box.minY += d.y;
        m_box.maxY += d.y;
        m_minR += d.z;
        m_maxR += d.z;
    } else {
        m_box.translate(d);
        for (Polyline& polygon : m_polygons)
            for (int i = 0; i < polygon.count(); ++i)
                polygon.getPoint(i)->translate(d.x, d.y, 0.0);
        for (Polyline& polygon : m_polygons)
            polygon.updateBounds();
    }
    updateAngularBox();
}

void OperationArea::shiftZ(double dz)
{
    if (isCylindrical()) {
        m_minR += dz;
        m_maxR += dz;
        updateAngularBox();
    } else {
        m_box.translateZ(dz);
    }
}

// The box is fitted to the polygons before either is changed, so both start from the same XY range
// and go through the same matrix.
void OperationArea::transform(const Matrix4x4& m, double radiusFactor)
{
    if (isFreeform()) {
        fitBoxToPolygons();
        for (Polyline& polygon : m_polygons) {
            for (int i = 0; i < polygon.count(); ++i) {
                Point3D* p = polygon.getPoint(i);
                m.transformXYPoint(p->x, p->y);
            }
            polygon.updateBounds();
        }
    }
    m_box.transform(m);
    // Only custom radii are scaled here; for the other methods updateForOperation derives them
    // anew from the part.
    if (isCylindrical() && isCustom() && radiusFactor != 1.0) {
        m_minR *= radiusFactor;
        m_maxR *= radiusFactor;
    }
    normalise();
}

// Needs to run after the block or the source of the limits changes. The selected method is read
// after setMaterialBlock, because that call may replace it.
void OperationArea::updateForOperation(OperationBase* operation)
{
    Part* part = operation ? operation->part() : nullptr;
    if (!part)
        return;
    setMaterialBlock(part->materialBlock());
    if (isCustomSelected())
        snapToBlock(0.001);
    else
        applyMethod(m_selectedMethod, operation);
}

void OperationArea::snapToBlock(double tolerance)
{
    const Box3D block = m_blockShape.box();
    if (isFreeform()) {
        const Rect2D rect = block.rectXY();
        for (Polyline& polygon : m_polygons) {
            for (int i = 0; i < polygon.count(); ++i) {
                Point3D* p = polygon.getPoint(i);
                snapAreaValue(p->x, rect.minX, tolerance);
                snapAreaValue(p->x, rect.maxX, tolerance);
                snapAreaValue(p->y, rect.minY, tolerance);
                snapAreaValue(p->y, rect.maxY, tolerance);
            }
            polygon.updateBounds();
        }
        fitBoxToPolygons();
        return;
    }
    snapAreaValue(m_box.minX, block.minX, tolerance);
    snapAreaValue(m_box.maxX, block.maxX, tolerance);
    if (isCylindrical()) {
        snapAreaValue(m_minR, m_blockShape.bottomZ(), tolerance);
        snapAreaValue(m_maxR, m_blockShape.topZ(), tolerance);
        snapAreaValue(m_minA, 0.0, tolerance);
        snapAreaValue(m_maxA, 360.0, tolerance);
        // The radii and angles may have moved, so the derived Y and Z have to follow.
        updateAngularBox();
        return;
    }
    snapAreaValue(m_box.minY, block.minY, tolerance);
    snapAreaValue(m_box.maxY, block.maxY, tolerance);
    snapAreaValue(m_box.minZ, block.minZ, tolerance);
    snapAreaValue(m_box.maxZ, block.maxZ, tolerance);
}

// Turns an area that covers the block back into the matching block method, so that it follows
// later block changes. The full block is tried first and therefore wins when the block has nothing
// below the axis. A freeform area matches neither.
void OperationArea::snapToBlockMethods()
{
    OperationArea candidate(m_blockShape);
    candidate.setFromBlock(m_blockShape);
    if (isSameRegion(candidate)) {
        *this = candidate;
        return;
    }
    if (!isCylindrical())
        return;
    candidate.setFromBlockAboveAxis(m_blockShape);
    if (isSameRegion(candidate))
        *this = candidate;
}

// Asks the part, not the stored block, which form is wanted. For a flat part the angles must still
// hold the rotary limits, as normalise() on a flat block resets them to 0..360.
void OperationArea::convertCustomRotaryLimits(OperationBase* operation, double radiusForY, double radiusForAngles)
{
    if (m_method != CustomRectangular || !operation || !operation->part())
        return;
    if (!operation->part()->useRotationAxis()) {
        // Rolls the angles out into a Y width at the given radius; the branch below does the
        // reverse.
        setYRangeFromAngles(radiusForY, 0.0);
    } else if (std::abs(radiusForAngles) > 1e-4) {
        setAnglesFromYRange(radiusForAngles, 0.0);
    } else {
        m_minA = 0.0;
        m_maxA = 360.0;
    }
}

// The order matters: unused limits are reset first, then the derived box is built from what
// remains.
void OperationArea::normalise()
{
    normaliseForShape();
    updateAngularBox();
}

void OperationArea::normaliseForShape()
{
    if (!isCylindrical()) {
        m_minR = m_maxR = 0.0;
        m_minA = 0.0;
        m_maxA = 360.0;
    }
    // m_keepPolygons lets the polygons outlast a change to another method; otherwise they go as
    // soon as the area is not freeform.
    if (m_method != Freeform && !m_keepPolygons)
        clearPolygons();
}

// Finds the Y and Z extents of a ring sector. For R 10..20 and angles 45..135, the corners give Y
// 7.07..14.14 and Z -14.14..14.14; the quarter turn at 90 then widens Y to 20.
void OperationArea::updateAngularBox()
{
    // A zero box stands for an area without limits yet, and deriving Y and Z would make it look
    // set.
    if (!isCylindrical() || m_box.isZero())
        return;
    const double r = std::max(std::abs(m_minR), std::abs(m_maxR));
    if (near(angleSpan(), 360.0, 1e-4)) {
        m_box.minY = m_box.minZ = -r;
        m_box.maxY = m_box.maxZ = r;
        return;
    }
    Rect2D yz;
    yz.setEmpty();
    for (double angle : {m_minA, m_maxA}) {
        yz.extend(turnedRadius(m_minR, angle));
        yz.extend(turnedRadius(m_maxR, angle));
    }
    // Between the corners an arc reaches furthest where it crosses an axis, so each multiple of 90
    // degrees within the range adds a point at the larger absolute radius.
    for (int i = static_cast<int>(std::ceil(m_minA / 90.0)); i <= static_cast<int>(std::floor(m_maxA / 90.0)); ++i)
        yz.extend(turnedRadius(r, i * 90.0));
    // The first coordinate of yz is Y and the second is Z, as turnedRadius returns them.
    m_box.minY = yz.minX;
    m_box.maxY = yz.maxX;
    m_box.minZ = yz.minY;
    m_box.maxZ = yz.maxY;
    const Box3D block = m_blockShape.box();
    snapAreaValue(m_box.minY, block.minY, 1e-4);
    snapAreaValue(m_box.maxY, block.maxY, 1e-4);
    snapAreaValue(m_box.minZ, block.minZ, 1e-4);
    snapAreaValue(m_box.maxZ, block.maxZ, 1e-4);
    // the turned corners carry rounding noise around the axis
    for (double* v : {&m_box.minY, &m_box.maxY, &m_box.minZ, &m_box.maxZ})
        snapAreaValue(*v, 0.0, 1e-9);
}

void OperationArea::normaliseAngles()
{
    if (m_maxA > 360.0) {
        m_minA -= 360.0;
        m_maxA -= 360.0;
    }
    // Also catches a full turn with rounding noise: 0..360.00005 is first moved to -360..0.00005
    // and is brought back here.
    if (m_maxA < 0.0 || near(m_maxA, 0.0, 1e-4)) {
        m_minA += 360.0;
        m_maxA += 360.0;
    }
}

// An arc of length Y at this radius spans Y * 180 / (PI * radius) degrees: at radius 50, Y
// 0..78.54 gives 0..90. The radius must not be 0; convertCustomRotaryLimits checks that before
// calling.
void OperationArea::setAnglesFromYRange(double radius, double offset)
{
    const double perMm = 180.0 / (PI * std::abs(radius));
    m_minA = (m_box.minY + offset) * perMm;
    m_maxA = (m_box.maxY + offset) * perMm;
    normaliseAngles();
}

// Inverse of setAnglesFromYRange apart from whole turns, hence the offset is subtracted here.
void OperationArea::setYRangeFromAngles(double radius, double offset)
{
    m_box.minY = m_minA * PI / 180.0 * std::abs(radius) - offset;
    m_box.maxY = m_maxA * PI / 180.0 * std::abs(radius) - offset;
}

// The lower radius can be the larger one across the axis: -30..20 gives 30.
double OperationArea::maxAbsR() const
{
    return std::max(std::abs(m_minR), std::abs(m_maxR));
}

double OperationArea::circumference() const
{
    return TWO_PI * maxAbsR();
}

double OperationArea::topZ() const
{
    return isCylindrical() ? m_maxR : m_box.maxZ;
}

double OperationArea::bottomZ() const
{
    return isCylindrical() ? m_minR : m_box.minZ;
}

double OperationArea::heightZ() const
{
    return isCylindrical() ? m_maxR - m_minR : m_box.sizeZ();
}

Box3D OperationArea::polygonBounds() const
{
    Box3D bounds = Box3D::emptyBox();
    for (const Polyline& polygon : m_polygons)
        for (int i = 0; i < polygon.count(); ++i)
            bounds.extend(*polygon.getPoint(i));
    return bounds;
}

// Polygons are the authority for XY while the area is freeform, even when m_box is wider, as it
// can be after a rotation. Z comes from m_box because the polygons are flat.
Box3D OperationArea::xyBox() const
{
    if (!isFreeform())
        return m_box;
    Box3D box = polygonBounds();
    box.setZRange(m_box.minZ, m_box.maxZ);
    return box;
}

void OperationArea::machiningBox(Box3D& out) const
{
    out = xyBox();
}

// Replaces the derived Z extent by the radial limits; for angles 0..360 and R 10..20, Z becomes
// 10..20 rather than -20..20.
void OperationArea::boxWithRadialZ(Box3D& out) const
{
    machiningBox(out);
    if (isCylindrical())
        out.setZRange(m_minR, m_maxR);
}

bool OperationArea::isValid() const
{
    Box3D box;
    machiningBox(box);
    // The negated comparisons also reject NaN. Rotary limits of R 0..0 fail here too, since their
    // derived Y range has no width.
    if (!box.isValid() || !(box.minX < box.maxX) || !(box.minY < box.maxY))
        return false;
    return !isCylindrical() || m_maxR >= m_minR;
}

// The tolerance lets a full turn with rounding noise pass.
bool OperationArea::isAngleSpanAtMost360() const
{
    return angleSpan() < 360.0 || near(angleSpan(), 360.0, 1e-6);
}

bool OperationArea::isFullTurn() const
{
    return near(angleSpan(), 360.0, 1e-4);
}

bool OperationArea::areAnglesOutOfRange() const
{
    return m_minA < -360.0 || m_minA > 360.0 || m_maxA < -360.0 || m_maxA > 360.0;
}

bool OperationArea::containsXY(double x, double y) const
{
    if (!isFreeform())
        return m_box.containsXY(x, y);
    const Box3D bounds = polygonBounds();
    // A cheap rejection before every polygon edge is walked.
    if (!bounds.containsXY(Point2D(x, y), 1e-6))
        return false;
    return insidePolygons(m_polygons, x, y);
}

// Defined here because the header only declares CurveList and CurveNesting, and unique_ptr needs
// the complete types to delete them.
OperationArea::NestingHolder::NestingHolder() = default;
OperationArea::NestingHolder::~NestingHolder() = default;

// Copies nothing: the source's nesting points at the source's polygons, and the target's own
// describes polygons that the assignment replaces. The nesting goes before the curves it was built
// on.
OperationArea::NestingHolder& OperationArea::NestingHolder::operator=(const NestingHolder&)
{
    nesting.reset();
    curves.reset();
    return *this;
}

void OperationArea::clearPolygons()
{
    m_nesting = NestingHolder();
    m_polygons.clear();
}

// The curve list borrows pointers to the elements of m_polygons, so the vector must not grow or
// shrink while the nesting exists.
void OperationArea::updatePolygonNesting()
{
    m_nesting = NestingHolder();
    if (m_polygons.empty())
        return;
    m_nesting.curves = std::make_unique<CurveList>(CurveList::Ownership::Borrowing);
    for (Polyline& polygon : m_polygons)
        m_nesting.curves->addReference(&polygon);
    m_nesting.nesting = std::make_unique<CurveNesting>(m_nesting.curves.get(), false);
    m_nesting.nesting->calculate();
}

// Does not look at the method. With update false, several polygons can be added and the box fitted
// once, by finishPolygonEdit.
bool OperationArea::addPolygon(const Polyline& curve, bool update)
{
    if (!curve.isClosed() || curve.count() <= 2)
        return false;
    // The nesting's references would not survive the list growing.
    m_nesting = NestingHolder();
    Polyline flat(curve);
    for (int i = 0; i < flat.count(); ++i)
        flat.getPoint(i)->z = 0.0;
    flat.updateBounds();
    m_polygons.push_back(std::move(flat));
    if (update)
        fitBoxToPolygons();
    return true;
}

// Moves outlying points onto the edge instead of cutting the outline, so the point count stays: x
// 120 becomes 100 for a maxX of 100. The rectangle's minimum must not exceed its maximum, as
// std::clamp requires.
void OperationArea::clampPolygonsToRect(const Rect2D& rect)
{
    if (!isFreeform())
        return;
    for (Polyline& polygon : m_polygons) {
        for (int i = 0; i < polygon.count(); ++i) {
            Point3D* p = polygon.getPoint(i);
            p->x = std::clamp(p->x, rect.minX, rect.maxX);
            p->y = std::clamp(p->y, rect.minY, rect.maxY);
        }
        polygon.updateBounds();
    }
    fitBoxToPolygons();
}

// Z is left alone because the polygons carry none, and without polygons the earlier box remains.
void OperationArea::fitBoxToPolygons()
{
    const Box3D bounds = polygonBounds();
    if (!bounds.isValid())
        return;
    m_box.minX = bounds.minX;
    m_box.maxX = bounds.maxX;
    m_box.minY = bounds.minY;
    m_box.maxY = bounds.maxY;
}

// Ends a series of point edits or additions. Pass true if points were moved without refreshing
// their polygon's bounds.
void OperationArea::finishPolygonEdit(bool updateBounds)
{
    if (updateBounds)
        for (Polyline& polygon : m_polygons)
            polygon.updateBounds();
    updatePolygonNesting();
    fitBoxToPolygons();
}

// Imported outlines get a wider snap than the 0.001 of updateForOperation; it has to happen before
// the nesting is calculated from the final points.
void OperationArea::finishPolygonImport()
{
    snapToBlock(0.01);
    finishPolygonEdit(true);
}

bool OperationArea::addPolygonFromText(const std::string& text)
{
    // Tests the selected method, so an area that merely follows a freeform first operation takes
    // no polygons of its own.
    if (m_selectedMethod != Freeform)
        return false;
    Polyline curve;
    polylineFromText(text, curve);
    // addPolygon refuses open curves, so ends that lie close together are joined first.
    curve.mergeEndPoints(false, 1e-4);
    return addPolygon(curve, true);
}

std::string OperationArea::polygonText(int index) const
{
    if (!isFreeform() || index < 0 || index >= static_cast<int>(m_polygons.size()))
        return "END";
    std::string text;
    polylineToText(m_polygons[static_cast<std::size_t>(index)], text);
    return text;
}

// Starts a walk that nextPolygonText continues until it returns END. The cursor belongs to the
// area, so two walks cannot overlap.
std::string OperationArea::firstPolygonText()
{
    m_polygonCursor = 1;
    return polygonText(0);
}

std::string OperationArea::nextPolygonText()
{
    return polygonText(m_polygonCursor++);
}

// Counts the edges to the right of the point. In a square 0..10, (5, 5) has one, at x 10, and is
// inside; an island 4..6 around it adds a second, at x 6, and puts it outside.
bool insidePolygons(const std::vector<Polyline>& polygons, double x, double y)
{
    bool inside = false;
    for (const Polyline& polygon : polygons) {
        const int n = polygon.count();
        // j trails i and starts at the last point, so the closing edge is tested as well.
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const Point3D& a = *polygon.getPoint(i);
            const Point3D& b = *polygon.getPoint(j);
            // The one-sided comparison counts a corner shared by two edges once when the outline
            // passes through that height. It also skips level edges, so b.y - a.y is not 0 in the
            // division.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

// Testing the ends alone is not enough: in a square 0..10 with an island 4..6, the stretch 2..8 at
// y 5 has both ends inside but meets the island's edge at x 4.
bool stretchInsidePolygons(const std::vector<Polyline>& polygons, double x0, double x1, double y)
{
    if (x1 < x0)
        std::swap(x0, x1);
    if (!insidePolygons(polygons, x0, y) || !insidePolygons(polygons, x1, y))
        return false;
    for (const Polyline& polygon : polygons) {
        const int n = polygon.count();
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const Point3D& a = *polygon.getPoint(i);
            const Point3D& b = *polygon.getPoint(j);
            if ((a.y > y) == (b.y > y))
                continue;
            const double x = (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x;
            // Strict on both sides, so an edge that passes exactly through an end of the stretch
            // does not break it.
            if (x > x0 && x < x1)
                return false;
        }
    }
    return true;
}

} // namespace kelvora
