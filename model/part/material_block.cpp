/*
 * Keeps a stock block's box, radii and fitting method in agreement. A block is a plain box or, for
 * a rotation axis along X, a cylindrical one: with kind 1 the radii lead and the Y and Z sides
 * follow, with the other kind the sides lead and the outer radius is the distance to the farthest
 * corner. Functions here that change a dimension finish in deriveRadius(), directly or through
 * update(), unless the caller defers it. updateForPart() is the entry after a change of the part:
 * it sets the shape first, then refits an automatic block or recentres and snaps a custom one.
 */
#include "model/part/material_block.h"

#include "foundation/math/angles.h"
#include "foundation/math/numeric.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// A range of no extent becomes size wide about its value; an empty range stays as it is.
void widenIfFlat(double& low, double& high, double size)
{
    if (low != high || !std::isfinite(low))
        return;
    low -= size / 2.0;
    high += size / 2.0;
}

// The axis at y = z = 0 needn't be in the middle of the section, so any corner may be the
// farthest. Y from -3 to 1 and Z from -4 to 2 give 5, from the corner (-3, -4).
double farthestCorner(double minY, double minZ, double maxY, double maxZ)
{
    return std::max({hypotenuse(maxY, maxZ), hypotenuse(maxY, minZ), hypotenuse(minY, minZ), hypotenuse(minY, maxZ)});
}

bool within(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

void snapBlockValue(double& value, double target, double tolerance)
{
    if (within(value, target, tolerance))
        value = target;
}

} // namespace

// Exact, and includes the method: two blocks of equal size fitted by different methods are unequal
// here, while isSameShape() ignores the method and allows a tolerance.
bool MaterialBlock::operator==(const MaterialBlock& o) const
{
    if (m_cylindrical != o.m_cylindrical || m_cylinderKind != o.m_cylinderKind || m_method != o.m_method
        || m_symmetric != o.m_symmetric || !(m_box == o.m_box))
        return false;
    return !m_cylindrical || (m_minR == o.m_minR && m_maxR == o.m_maxR);
}

bool MaterialBlock::isSameShape(const MaterialBlock& o) const
{
    constexpr double tol = 1e-4;
    if (m_cylindrical != o.m_cylindrical || m_cylinderKind != o.m_cylinderKind)
        return false;
    if (!m_cylindrical)
        return m_box.isAlmostEqual(o.m_box);
    // The Y and Z sides of this kind follow from the radius, so X and the radii decide.
    if (m_cylinderKind == 1)
        return within(m_box.minX, o.m_box.minX, tol) && within(m_box.maxX, o.m_box.maxX, tol)
               && within(m_minR, o.m_minR, tol) && within(m_maxR, o.m_maxR, tol);
    // For two symmetric blocks the low sides mirror the high ones, and comparing the high sides
    // below is enough.
    if (!isSymmetric() || !o.isSymmetric()) {
        if (!within(m_box.minY, o.m_box.minY, tol) || !within(m_box.minZ, o.m_box.minZ, tol))
            return false;
    }
    return within(m_box.minX, o.m_box.minX, tol) && within(m_box.maxX, o.m_box.maxX, tol)
           && within(m_box.maxY, o.m_box.maxY, tol) && within(m_box.maxZ, o.m_box.maxZ, tol);
}

double MaterialBlock::topZ() const
{
    return m_cylindrical ? m_maxR : m_box.maxZ;
}

// For a cylindrical block, Z is measured outward from the axis. With an outer radius of 25 and an
// inner one of 10 the range is 10 to 25, height 15; without an inner radius it is -25 to 25,
// height 50.
double MaterialBlock::bottomZ() const
{
    if (m_cylindrical)
        return m_minR != 0.0 ? m_minR : -m_maxR;
    return m_box.minZ;
}

double MaterialBlock::heightZ() const
{
    return m_cylindrical ? topZ() - bottomZ() : m_box.sizeZ();
}

double MaterialBlock::diameter() const
{
    return m_cylindrical ? 2.0 * m_maxR : 0.0;
}

double MaterialBlock::circumference() const
{
    return m_cylindrical ? TWO_PI * m_maxR : 0.0;
}

// Works out the dependent sides afresh without touching m_box, so the result also holds after
// setCylindrical() with a deferred update, when the low sides haven't been mirrored yet.
Box3D MaterialBlock::box() const
{
    Box3D b = m_box;
    if (isRadiusCylinder()) {
        b.minY = b.minZ = -m_maxR;
        b.maxY = b.maxZ = m_maxR;
    } else if (isBoxCylinder() && m_symmetric) {
        b.minY = -b.maxY;
        b.minZ = -b.maxZ;
    }
    return b;
}

// A block turning about X sweeps the circle through its farthest corner; this box encloses that
// circle. Half sides of 3 and 4 give -5 to 5 in both Y and Z.
Box3D MaterialBlock::enclosingBox() const
{
    Box3D b = box();
    if (isBoxCylinder()) {
        const double d = m_symmetric ? hypotenuse(b.maxY, b.maxZ) : farthestCorner(b.minY, b.minZ, b.maxY, b.maxZ);
        b.minY = b.minZ = -d;
        b.maxY = b.maxZ = d;
    }
    return b;
}

// Y keeps the full width while Z becomes the radial range, for instance 10 to 25 for a tube, so
// the two no longer describe one section.
Box3D MaterialBlock::boxWithRadialZ() const
{
    Box3D b = box();
    if (m_cylindrical) {
        b.minZ = bottomZ();
        b.maxZ = topZ();
    }
    return b;
}

bool MaterialBlock::radiiValid() const
{
    return m_maxR > 0.0 && m_minR >= 0.0 && m_minR <= m_maxR;
}

// Written as negated comparisons so that NaN fails as well. X and Y must have a real extent; Z has
// no such test of its own here.
bool MaterialBlock::isValid() const
{
    if (!m_box.isValid() || !(m_box.minX < m_box.maxX) || !(m_box.minY < m_box.maxY))
        return false;
    return !m_cylindrical || radiiValid();
}

// Compares the Z range alone, which is radial for a cylindrical block; an area that sticks out in
// X or Y still passes.
bool MaterialBlock::containsArea(const OperationArea& area, double tolerance) const
{
    if (m_cylindrical)
        return area.bottomZ() >= bottomZ() - tolerance && area.topZ() <= topZ() + tolerance;
    Box3D box;
    area.machiningBox(box);
    return box.minZ >= m_box.minZ - tolerance && box.maxZ <= m_box.maxZ + tolerance;
}

// On a kind 1 cylinder the new value doesn't last, because deriveRadius() sets the sides from the
// radius again. On a symmetric block the low side follows as the mirror image. setMaxZ() behaves
// alike.
void MaterialBlock::setMaxY(double v)
{
    m_box.maxY = v;
    deriveRadius();
}

void MaterialBlock::setMaxZ(double v)
{
    m_box.maxZ = v;
    deriveRadius();
}

// An inner radius lasts on a kind 1 cylinder; a cylindrical block of the other kind has it reset
// to 0 at once. A value above the outer radius is accepted here and reported by radiiValid().
void MaterialBlock::setMinR(double r)
{
    m_minR = std::max(0.0, r);
    deriveRadius();
}

void MaterialBlock::setMaxR(double r)
{
    m_maxR = std::max(0.0, r);
    deriveRadius();
}

void MaterialBlock::setDiameter(double d)
{
    m_minR = 0.0;
    m_maxR = std::max(0.0, d / 2.0);
    deriveRadius();
}

// Counterpart of bottomZ() and topZ(): a solid cylinder gives -25 to 25, and passing that back
// yields an inner radius of 0 and an outer one of 25, since negative radii are cut to 0.
void MaterialBlock::setRadialRange(double low, double high)
{
    if (m_cylindrical) {
        m_maxR = std::max(0.0, high);
        m_minR = std::max(0.0, low);
    } else {
        m_box.minZ = low;
        m_box.maxZ = high;
    }
    deriveRadius();
}

void MaterialBlock::setCylindrical(bool on, bool deferUpdate)
{
    const bool changed = on != m_cylindrical;
    m_cylindrical = on;
    if (on) {
        // A cylindrical block has no upper half to fit, so it moves to the whole geometry.
        if (m_method == UpperHalf)
            m_method = WholeGeometry;
        // Symmetry is imposed only on a real switch, so a repeated call keeps an asymmetric block
        // as it is. makeSymmetric() has to come before the update: deriveRadius() mirrors the high
        // side, and Y from -8 to 2 would otherwise shrink to -2 to 2.
        if (changed) {
            m_symmetric = true;
            makeSymmetric();
        }
    } else {
        m_cylinderKind = 0;
    }
    if (!deferUpdate)
        update();
}

void MaterialBlock::setCylinderKind(int kind, bool symmetric)
{
    // The symmetry flag matters for kind 0 only, so a different flag with another unchanged kind
    // counts as no change.
    if (kind == m_cylinderKind && (kind != 0 || symmetric == m_symmetric))
        return;
    const int oldKind = m_cylinderKind;
    m_cylinderKind = kind;
    m_symmetric = symmetric;
    if (m_cylindrical) {
        if (kind == 1) {
            m_minR = 0.0;
            // The cylinder passes through the corner of the high sides: 3 and 4 give a radius of
            // 5.
            m_maxR = hypotenuse(m_box.maxY, m_box.maxZ);
        } else if (oldKind == 1) {
            // the square inscribed in the cylinder, centred on the axis
            const double half = m_maxR / std::sqrt(2.0);
            m_box.minY = m_box.minZ = -half;
            m_box.maxY = m_box.maxZ = half;
        } else {
            containAxis();
        }
    }
    update();
}

void MaterialBlock::setMethodOnly(int method)
{
    m_method = method;
    update();
}

// The custom methods keep the present dimensions as their starting values; the others go on to a
// fit.
void MaterialBlock::setMethod(int method, const BlockFitData& data)
{
    if (method == CustomBoundaries || method == CustomSizes)
        m_method = method;
    else
        applyMethod(method, data);
}

// Without a part the fit still runs, on default data, whereas updateForPart() and recentreOnData()
// do nothing then.
void MaterialBlock::setMethod(int method, Part* part)
{
    setMethod(method, part ? blockFitDataOf(*part) : BlockFitData());
}

// The fit functions set m_method themselves. A method without a fit changes nothing, not even
// m_method.
void MaterialBlock::applyMethod(int method, const BlockFitData& data)
{
    switch (method) {
    case WholeGeometry: fitToWholeGeometry(data); break;
    case UpperHalf: fitToUpperHalf(data); break;
    case AllCadData: fitToAllCadData(data); break;
    default: break;
    }
}

void MaterialBlock::applyMethod(int method, Part* part)
{
    applyMethod(method, part ? blockFitDataOf(*part) : BlockFitData());
}

// The given radii last on a kind 1 cylinder only, which in turn ignores the Y and Z of b. update()
// clears them for a plain box and derives them from the sides for the other kind.
void MaterialBlock::setCustom(bool boundaries, const Box3D& b, double minR, double maxR)
{
    m_method = boundaries ? CustomBoundaries : CustomSizes;
    m_box = b;
    m_minR = std::max(0.0, minR);
    m_maxR = std::max(0.0, maxR);
    update();
}

void MaterialBlock::ensureCustomBoundaries()
{
    if (m_method != CustomBoundaries)
        m_method = CustomBoundaries;
}

// Kind 1 takes its radius from the geometry's largest distance to the axis, not from the corners
// of the box; the other cylindrical kind widens the box until it reaches the axis.
void MaterialBlock::fitToWholeGeometry(const BlockFitData& data)
{
    m_method = WholeGeometry;
    m_box = data.geometryBox.isValid() ? data.geometryBox : Box3D();
    if (isRadiusCylinder()) {
        m_minR = 0.0;
        m_maxR = data.geometryMaxRadius;
    } else if (isBoxCylinder()) {
        containAxis();
    }
    update();
}

void MaterialBlock::fitToUpperHalf(const BlockFitData& data)
{
    m_method = UpperHalf;
    m_box = data.geometryBox.isValid() ? data.geometryBox : Box3D();
    if (!m_cylindrical) {
        // Geometry from z 0 to 20 leaves a block from 10 to 20. The cylindrical branches below fit
        // the whole geometry instead.
        m_box.minZ = m_box.centerZ();
    } else if (isRadiusCylinder()) {
        m_minR = 0.0;
        m_maxR = data.geometryMaxRadius;
    } else {
        containAxis();
    }
    update();
}

void MaterialBlock::fitToAllCadData(const BlockFitData& data)
{
    m_method = AllCadData;
    m_box = data.dataBox;
    if (data.hasGeometry || data.hasVectorData || data.hasBitmap) {
        // flat 2D data get a block of a default thickness
        double t = 0.0;
        // t stays 0 as soon as there is geometry, and that turns off the default sizes further
        // down.
        if (!data.hasGeometry && (data.hasVectorData || data.hasBitmap))
            t = data.inch ? 12.7 : 10.0;
        const double r = data.dataMaxRadius;
        if (m_cylindrical) {
            // Used as a radius from here on, so that the full thickness becomes the diameter.
            t /= 2.0;
            m_box = data.dataBox;
            if (m_cylinderKind == 1) {
                m_minR = 0.0;
                m_maxR = std::max(r, t);
            } else if (data.hasGeometry) {
                double minY = m_box.minY, maxY = m_box.maxY, minZ = m_box.minZ, maxZ = m_box.maxZ;
                if (m_symmetric) {
                    const double absY = std::max(std::fabs(minY), std::fabs(maxY));
                    const double absZ = std::max(std::fabs(minZ), std::fabs(maxZ));
                    minY = -absY;
                    maxY = absY;
                    minZ = -absZ;
                    maxZ = absZ;
                }
                const double corner = farthestCorner(minY, minZ, maxY, maxZ);
                // The data reach farther from the axis than the box's corners, so the section
                // grows about its own centre. Sides of -3 to 3 and -4 to 4 have a corner at 5; a
                // radius of 10 doubles them to -6 to 6 and -8 to 8. The test for a positive corner
                // prevents a division by zero.
                if (r > corner && corner > 0.0) {
                    const double s = r / corner;
                    const double cy = (minY + maxY) / 2.0, cz = (minZ + maxZ) / 2.0;
                    minY = cy + (minY - cy) * s;
                    maxY = cy + (maxY - cy) * s;
                    minZ = cz + (minZ - cz) * s;
                    maxZ = cz + (maxZ - cz) * s;
                }
                m_box.minY = minY;
                m_box.maxY = maxY;
                m_box.minZ = minZ;
                m_box.maxZ = maxZ;
                containAxis();
            } else {
                // A square centred on the axis whose corners lie at the wanted radius, so
                // deriveRadius() gets that radius back.
                const double half = std::max(r, t) / std::sqrt(2.0);
                m_box.minY = m_box.minZ = -half;
                m_box.maxY = m_box.maxZ = half;
            }
        } else if (t > 0.0 && t > m_box.sizeZ()) {
            // Thickness is added downwards and the top stays at the drawing: flat data at z = 0
            // get a block from -10 to 0.
            m_box.minZ = m_box.maxZ - t;
        }
        // A drawing of one straight line (or of curves on one line) has no extent across it:
        // that side takes the default thickness, centred on the drawing, so that it can be cut.
        if (t > 0.0) {
            // Set anew because t has been halved for a cylindrical block. Y is left out for such a
            // block, whose section already has a width.
            const double side = data.inch ? 12.7 : 10.0;
            widenIfFlat(m_box.minX, m_box.maxX, side);
            if (!m_cylindrical)
                widenIfFlat(m_box.minY, m_box.maxY, side);
        }
    }
    update();
}

void MaterialBlock::updateForPart(bool usesRotationAxis, const BlockFitData& data, bool snap)
{
    // Comes first because the fits below depend on the shape, and because it may replace the
    // upper-half method.
    setCylindrical(usesRotationAxis, false);
    if (!isCustom()) {
        applyMethod(m_method, data);
        return;
    }
    if (m_method == CustomSizes)
        recentreOnData(data);
    if (!snap)
        return;
    // custom values within 0.001 of an automatic block become exactly equal to it
    MaterialBlock allData(m_cylindrical);
    allData.fitToAllCadData(data);
    // Each side snaps by itself, so 50.0004 becomes 50 even if the other sides are far off. The
    // fits are tried in turn, and a later one can take over a value that is close to both.
    snapTo(allData, 0.001);
    MaterialBlock whole(m_cylindrical);
    whole.fitToWholeGeometry(data);
    snapTo(whole, 0.001);
    // For a cylindrical block this fit equals the one to the whole geometry, so there is nothing
    // more to compare.
    if (!m_cylindrical) {
        MaterialBlock upper(false);
        upper.fitToUpperHalf(data);
        snapTo(upper, 0.001);
    }
}

void MaterialBlock::updateForPart(Part* part, bool snap)
{
    if (!part)
        return;
    updateForPart(part->useRotationAxis(), blockFitDataOf(*part), snap);
}

// Moves a block of fixed sizes over the data and tells whether it really moved, beyond the
// tolerance of isSameShape(). Size 100 and a data centre at 30 give -20 to 80.
bool MaterialBlock::recentreOnData(const BlockFitData& data)
{
    if (m_method != CustomSizes)
        return false;
    const MaterialBlock old = *this;
    const Box3D& d = data.dataBox;
    // Read before m_box is changed, as the sides are rewritten one after another.
    const double sx = sizeX(), sy = sizeY(), sz = sizeZ();
    m_box.minX = d.centerX() - sx / 2.0;
    m_box.maxX = d.centerX() + sx / 2.0;
    auto centre = [&](double c, double size) {
        if (isRadiusCylinder())
            return 0.0;
        // Half the size is the upper limit for the centre, so the low side never lies above the
        // axis: size 10 with data centred at 8 gets centre 5 and runs from 0 to 10.
        if (isBoxCylinder())
            return m_symmetric ? 0.0 : std::min(c, size / 2.0);
        return c;
    };
    const double cy = centre(d.centerY(), sy);
    m_box.minY = cy - sy / 2.0;
    m_box.maxY = cy + sy / 2.0;
    // A plain block without geometry hangs below z = 0 with its top at 0, whatever the Z of the
    // data.
    if (!data.hasGeometry && !m_cylindrical) {
        m_box.minZ = -sz;
        m_box.maxZ = 0.0;
    } else {
        const double cz = centre(d.centerZ(), sz);
        m_box.minZ = cz - sz / 2.0;
        m_box.maxZ = cz + sz / 2.0;
    }
    deriveRadius();
    return !isSameShape(old);
}

bool MaterialBlock::recentreOnData(Part* part)
{
    return part ? recentreOnData(blockFitDataOf(*part)) : false;
}

void MaterialBlock::snapTo(const MaterialBlock& other, double tolerance)
{
    snapBlockValue(m_box.minX, other.m_box.minX, tolerance);
    snapBlockValue(m_box.minY, other.m_box.minY, tolerance);
    snapBlockValue(m_box.minZ, other.m_box.minZ, tolerance);
    snapBlockValue(m_box.maxX, other.m_box.maxX, tolerance);
    snapBlockValue(m_box.maxY, other.m_box.maxY, tolerance);
    snapBlockValue(m_box.maxZ, other.m_box.maxZ, tolerance);
    if (m_cylindrical) {
        snapBlockValue(m_minR, other.m_minR, tolerance);
        snapBlockValue(m_maxR, other.m_maxR, tolerance);
    }
    // Sides and radii were snapped separately, so the dependent ones are derived again from the
    // leading ones.
    deriveRadius();
}

void MaterialBlock::transform(const Matrix4x4& m)
{
    const double a = hypotenuse(m_box.sizeY(), m_box.sizeZ());
    m_box.transform(m);
    const double b = hypotenuse(m_box.sizeY(), m_box.sizeZ());
    // The radii of a custom block grow with the diagonal of its section: from 10 to 20 they
    // double. On a kind 1 cylinder update() would otherwise write the old radius over the
    // transformed Y and Z sides.
    if (m_cylindrical && isCustom() && a != b && a > 0.0) {
        m_minR *= b / a;
        m_maxR *= b / a;
    }
    update();
}

void MaterialBlock::update()
{
    if (!m_cylindrical)
        m_minR = m_maxR = 0.0;
    deriveRadius();
}

// The one place where sides and radii are brought together. A plain box is left alone; kind 1 sets
// the sides from the outer radius and keeps the inner one.
void MaterialBlock::deriveRadius()
{
    if (!m_cylindrical)
        return;
    if (m_cylinderKind == 1) {
        m_box.minY = m_box.minZ = -m_maxR;
        m_box.maxY = m_box.maxZ = m_maxR;
        return;
    }
    // The high sides lead and the low ones are overwritten, so a larger low side must have gone
    // through makeSymmetric() before. High sides of 3 and 4 give low sides of -3 and -4 and a
    // radius of 5.
    if (m_symmetric) {
        m_box.minY = -m_box.maxY;
        m_box.minZ = -m_box.maxZ;
        m_maxR = hypotenuse(m_box.maxY, m_box.maxZ);
    } else {
        m_maxR = farthestCorner(m_box.minY, m_box.minZ, m_box.maxY, m_box.maxZ);
    }
    // A block whose sides lead has no bore, so an inner radius left from kind 1 ends here.
    m_minR = 0.0;
}

// Sets the high sides only, to the larger distance from the axis: Y from -8 to 2 gets a high side
// of 8. The low sides follow in deriveRadius().
void MaterialBlock::makeSymmetric()
{
    if (!m_cylindrical || !m_symmetric)
        return;
    m_box.maxY = std::max(std::fabs(m_box.maxY), std::fabs(m_box.minY));
    m_box.maxZ = std::max(std::fabs(m_box.maxZ), std::fabs(m_box.minZ));
}

// A symmetric block contains the axis once it is mirrored. An asymmetric one has just the side
// facing the axis pulled out to it: Y from 5 to 12 becomes 0 to 12. A plain box is left unchanged,
// since makeSymmetric() returns at once.
void MaterialBlock::containAxis()
{
    if (!m_cylindrical || m_symmetric) {
        makeSymmetric();
        return;
    }
    if (m_box.minY > 0.0)
        m_box.minY = 0.0;
    if (m_box.minZ > 0.0)
        m_box.minZ = 0.0;
    if (m_box.maxY < 0.0)
        m_box.maxY = 0.0;
    if (m_box.maxZ < 0.0)
        m_box.maxZ = 0.0;
}

} // namespace kelvora
