// The part's zero point, ambient level, material block, rotation-axis and tilt switches, and
// the boxes every drawing, area, simulation and wizard reads, with the update cascade that
// keeps them, the block, the operation areas and the grids consistent after a change.

#include "model/part/part.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/math/angles.h"
#include "geometry/geometry_collection.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/part/drawing_scene.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part_geometry_settings.h"
#include "model/part/part_vector_host.h"
#include "model/vector/vector_operation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora {

// Turns the stored placement settings into the zero point, ambient level, material block and
// cached boxes, and passes changes on to what depends on them. updateBoundings is the centre: it
// measures the data, fits the block to them and then places the bitmap and vector boxes against
// the block's top. A new block goes through setMaterialBlock, whose follow-up renews areas,
// working curves, boxes and grids. Switching rotation or tilt marks the boxes stale and runs the
// same path. PartVectorHost gives the vector settings a narrow view of the part, and without a
// project it answers with an empty member collection.
VectorDataCollection& PartVectorHost::vectorDataCollection()
{
    return m_part.project() ? m_part.project()->vectorDataCollection() : m_none;
}

bool PartVectorHost::useVectorDataZValues() const
{
    return m_part.project() && m_part.project()->useVectorDataZValues();
}

bool PartVectorHost::usesRotationAxis() const
{
    return m_part.useRotationAxis();
}

bool PartVectorHost::usesPrewrappedVectorData() const
{
    return m_part.usesPrewrappedRotaryVectorData();
}

// Asks the part on each call, so the value follows a block that has been replaced since.
double PartVectorHost::materialTop() const
{
    return m_part.materialBlock().topZ();
}

// Marks the boxes stale without recomputing them; the next updateBoundings does the work.
void PartVectorHost::vectorPlacementChanged()
{
    m_part.setModified();
    m_part.onDataSettingsChanged(OperationBase::kVector, 3, false);
    m_part.invalidateBoundings();
}

namespace {

// This and the three helpers below treat a missing project as having no data, so callers need no
// null check of their own.
bool projectHasGeometry(const KvProject* project)
{
    return project && project->isGeometryDataPresent();
}

bool hasVectorData(const KvProject* project)
{
    return project && project->isVectorDataPresent();
}

bool hasBitmap(const KvProject* project)
{
    return project && project->isBitmapDataPresent();
}

bool usesVectorZ(const KvProject* project)
{
    return project && project->useVectorDataZValues();
}

// Takes the X range of other (rotary parts), or X and Y, or all three axes. Flat data that
// bring no Z of their own lie at Z 0.
void takeRanges(Box3D& target, const Box3D& other, bool onlyX, bool withZ)
{
    if (!other.isValid())
        return;
    if (onlyX) {
        target.uniteX(other);
        return;
    }
    if (withZ) {
        target.unite(other);
        return;
    }
    target.uniteXY(other);
    if (!target.isValidZ())
        target.setZRange(0.0, 0.0);
}

} // namespace

// ---- translation ----

void Part::setTranslation(int mx, int my, int mz, double x, double y, double z, double d)
{
    // A coordinate counts as a change just when its axis uses the fixed-value method 4, and the
    // distance when X uses method 5. With mx = 1, a different x alone leaves the part unmodified.
    // A method number outside its range does not count as a change either.
    const bool changed =
        (mx == 4 && x != m_translationX) || (my == 4 && y != m_translationY) || (mz == 4 && z != m_translationZ)
        || (mx == 5 && d != m_translationDist2Part) || (mx >= 0 && mx <= 6 && mx != m_translationMethodX)
        || (my >= 0 && my <= 5 && my != m_translationMethodY) || (mz >= 0 && mz <= 4 && mz != m_translationMethodZ);
    if (!changed)
        return;
    const bool distanceChanged = d != m_translationDist2Part;
    // For method 5 the stored X is derived from the distance: d = 100 and a block starting at X
    // -20 give 120. translation() computes it again from the current block, so the result follows
    // later block changes.
    m_translationX = mx == 5 ? d - m_materialBlock.box().minX : x;
    m_translationY = y;
    m_translationZ = z;
    m_translationDist2Part = d;
    m_translationMethodX = mx;
    m_translationMethodY = my;
    m_translationMethodZ = mz;
    setModified();
    // Grids of operations tilted about the axis are dropped when this distance changes; untilted
    // operations keep theirs.
    if (distanceChanged && useTiltOption())
        for (OperationBase* operation : allOperations())
            if (operation->axisTiltAngle() != 0.0)
                operation->invalidateGrids(false);
}

void Part::setTranslationZ(double z)
{
    // Writing a Z also selects the fixed-value method, so the same number still counts as a change
    // when another method was active.
    if (z == m_translationZ && m_translationMethodZ == 4)
        return;
    m_translationZ = z;
    m_translationMethodZ = 4;
    setModified();
}

// DBL_MAX marks that no operation had a valid box, and both results then become 0 rather than a
// huge number.
void Part::operationsMinXY(double& minX, double& minY) const
{
    minX = DBL_MAX;
    minY = DBL_MAX;
    for (OperationBase* operation : allOperations()) {
        Box3D box;
        operation->getMachiningBox(box, false, false, true);
        if (!box.isValid())
            continue;
        minX = std::min(minX, box.minX);
        minY = std::min(minY, box.minY);
    }
    if (minX == DBL_MAX)
        minX = 0.0;
    if (minY == DBL_MAX)
        minY = 0.0;
}

// Computes the shift that brings the chosen reference to the origin, hence the minus signs: a
// block from X 10 to 50 gives -10 for its left edge, -30 for its centre and -50 for its right
// edge. It is worked out on each call from the current block, so nothing has to be refreshed when
// the block changes.
void Part::translation(double& x, double& y, double& z) const
{
    const Box3D block = m_materialBlock.box();
    const bool rotary = useRotationAxis();
    double opMinX = 0.0, opMinY = 0.0;
    // Walking through the operations' boxes is done just for method 2, the one that reads them.
    if (m_translationMethodX == 2 || m_translationMethodY == 2)
        operationsMinXY(opMinX, opMinY);
    switch (m_translationMethodX) {
    case 1: x = -block.minX; break;
    // Takes whichever starts further left, the operations or the block, so neither reaches below 0
    // after the shift.
    case 2: x = -std::min(opMinX, block.minX); break;
    case 3: x = -block.centerX(); break;
    case 4: x = m_translationX; break;
    case 5: x = m_translationDist2Part - block.minX; break;
    case 6: x = -block.maxX; break;
    default: x = 0.0; break;
    }
    // On a rotary part the Y method is ignored and Y stays 0, on the axis.
    switch (rotary ? 0 : m_translationMethodY) {
    case 1: y = -block.minY; break;
    case 2: y = -std::min(opMinY, block.minY); break;
    case 3: y = -block.centerY(); break;
    case 4: y = m_translationY; break;
    case 5: y = -block.maxY; break;
    default: y = 0.0; break;
    }
    switch (m_translationMethodZ) {
    case 0: z = 0.0; break;
    case 1: z = -block.maxZ; break;
    // The block's bottom and centre are no reference on a rotary part, where Z stays at the axis;
    // its top and a fixed value still work.
    case 2: z = rotary ? 0.0 : -block.minZ; break;
    case 3: z = rotary ? 0.0 : -block.centerZ(); break;
    case 4: z = m_translationZ; break;
    default: break;
    }
}

double Part::translationX() const
{
    return translationPoint().x;
}

double Part::translationY() const
{
    return translationPoint().y;
}

double Part::translationZ() const
{
    return translationPoint().z;
}

Point3D Part::translationPoint() const
{
    Point3D p;
    translation(p.x, p.y, p.z);
    return p;
}

// ---- ambient level ----

void Part::setAmbientLevel(int method, double level)
{
    // The old level is read first because changing the method can change it. Comparing results
    // rather than settings spares the grids when a new method yields the same level.
    const double before = ambientLevel();
    if (method != m_ambientLevelMethod) {
        // With method 0 ambientDepth depends on the cutter's ball height, so entering or leaving
        // it affects those grids even if the level stays equal.
        if (method == 0 || m_ambientLevelMethod == 0)
            invalidateGridsWithBallHeight();
        m_ambientLevelMethod = method;
        setModified();
    }
    // A level passed with another method is ignored, and the last fixed value stays stored for a
    // return to method 2.
    if (m_ambientLevelMethod == 2 && level != m_ambientLevel) {
        m_ambientLevel = level;
        setModified();
    }
    if (ambientLevel() != before)
        invalidateAllGrids(false);
}

double Part::ambientLevel() const
{
    switch (m_ambientLevelMethod) {
    case 0: return m_materialBlock.box().minZ;
    case 1: {
        double top = m_materialBlock.box().maxZ;
        // With inverse milling of geometry the level sits a hair below the block's top, so the two
        // do not coincide.
        if (m_geometrySettings->inverseMilling() && projectHasGeometry(m_project))
            top -= 1e-6;
        return top;
    }
    case 2: return m_ambientLevel;
    default: return 0.0;
    }
}

double Part::ambientLevelOr(double z) const
{
    switch (m_ambientLevelMethod) {
    // With method 0 the caller's own height stands in for the block's bottom; this is the
    // difference from ambientLevel().
    case 0: return z;
    case 1: return ambientLevel();
    case 2: return m_ambientLevel;
    default: return 0.0;
    }
}

double Part::ambientDepth(const Cutter* cutter, bool flag) const
{
    if (m_ambientLevelMethod == 0)
        return cutter ? cutter->getBallHeight() : 0.0;
    // Gives how far the fixed level lies below the block: a bottom at -10 and a level of -12 give
    // 2. A level above the bottom gives 0, not a negative depth.
    if (m_ambientLevelMethod == 2 && !m_useRotationAxis && flag)
        return std::max(0.0, m_materialBlock.box().minZ - m_ambientLevel);
    return 0.0;
}

// ---- material block ----

void Part::setMaterialBlock(const MaterialBlock& block, bool snap)
{
    // Copied by value before the assignment, because block may be m_materialBlock itself, as in
    // updateMaterialBlock, and the follow-up needs the earlier state to compare with.
    const MaterialBlock old = m_materialBlock;
    m_materialBlock = block;
    const int method = m_materialBlock.method();
    // Without geometry these two methods have no geometry to measure, so the block is fitted to
    // the vector data and bitmap instead. A project whose data are missing keeps the block as it
    // is.
    if (m_project && !m_project->isProjectDataMissing() && m_project->isAnyDataPresent()
        && !projectHasGeometry(m_project)
        && (method == MaterialBlock::WholeGeometry || method == MaterialBlock::UpperHalf))
        m_materialBlock.fitToAllCadData(blockFitDataOf(*this));
    m_materialBlock.updateForPart(this, snap);
    // Tab method 1 places the tabs afresh when the box really differs; an equal box leaves them
    // alone.
    if (m_geometryTabMethod == 1 && !(m_materialBlock.box() == old.box()))
        updateRegularTabs();
    afterMaterialBlockChange(old);
}

void Part::afterMaterialBlockChange(const MaterialBlock& old)
{
    const bool sameKind =
        m_materialBlock.isCylindrical() == old.isCylindrical() && m_materialBlock.cylinderKind() == old.cylinderKind();
    // Puts the old method on a copy of the new block, so that the comparison shows whether
    // anything besides the method differs.
    MaterialBlock sameMethod = m_materialBlock;
    sameMethod.setMethodOnly(old.method());
    const bool sameValues = sameMethod == old;
    // If just the method differs, the part is marked modified but areas, curves and grids stay.
    // This also makes the refit in updateBoundings cheap when the block comes out the same.
    if (sameKind && sameValues) {
        if (m_materialBlock.method() != old.method())
            setModified();
        return;
    }
    updateOperationAreas();
    updateVectorOperationsForBlock();
    m_boundingsValid = true;
    // Both boxes are placed against the block's top and so have to move with it.
    computeBitmapBox();
    computeVectorOperationsBox();
    invalidateAllGrids(true);
    setModified();
}

void Part::setMaterialBlockCylinderKind(int kind)
{
    // Edits a copy because setMaterialBlock detects changes by comparing with the member. Changing
    // the member directly would make old and new equal and skip the whole follow-up.
    MaterialBlock copy = m_materialBlock;
    copy.setCylinderKind(kind, true);
    copy.updateForPart(this, true);
    setMaterialBlock(copy, true);
}

void Part::setMaterialBlockMethod(int method)
{
    // The copy serves the same purpose as in setMaterialBlockCylinderKind.
    MaterialBlock copy = m_materialBlock;
    copy.setMethod(method, this);
    setMaterialBlock(copy, true);
}

void Part::updateMaterialBlock()
{
    // Looks like a self-assignment but runs the fit to the current data and the follow-up of any
    // difference.
    setMaterialBlock(m_materialBlock, true);
}

void Part::updateOperationAreas()
{
    // Two separate passes: every geometry operation gets its area renewed, then tilted operations
    // of any type lose their grids.
    for (OperationBase* operation : allOperations())
        if (auto* geometry = operation->asOperation())
            geometry->updateAreaFromData();
    if (useTiltOption())
        for (OperationBase* operation : allOperations())
            if (operation->axisTiltAngle() != 0.0)
                operation->invalidateGrids(false);
}

void Part::updateVectorOperationsForBlock()
{
    // their extra curves along the block's edge were made for the old block
    for (VectorOperation* operation : operationsOfExactClassVector())
        operation->rebuildAllWorkingCurves();
}

std::string Part::materialBlockShapeName() const
{
    return m_useRotationAxis ? "Cylinder" : "Block";
}

// ---- boxes ----

void Part::updateBoundings(bool updateBlock)
{
    // The order matters. The block is fitted to the data boxes, so those come first; bitmap and
    // vector boxes hang from the block's top, so they come last. computeDataBoxes already sets the
    // valid flag, so a nested call made while the block is updated returns here at once.
    if (m_boundingsValid)
        return;
    // computeDataBoxes may renew the transform, so the old one is saved for the check at the end.
    const Matrix4x4 oldTransform = m_geometrySettings->transform();
    computeDataBoxes();
    computeRawDataBox();
    if (updateBlock)
        updateMaterialBlock();
    computeBitmapBox();
    computeVectorOperationsBox();
    // regular tabs follow a new geometry placement once its boxes are known
    if (m_geometryTabMethod == 1 && m_geometrySettings->transform() != oldTransform)
        setGeometryTabMethod(1, true, false);
}

// Lies flat at Z 0, before any shift to the block or wrapping: a panning of 10 and a size of 50
// give X 10 to 60. Without a bitmap the box is empty.
Box3D Part::bitmapAreaBox() const
{
    if (!hasBitmap(m_project))
        return Box3D::emptyBox();
    const BitmapSettings& s = *m_bitmapSettings;
    if (s.sizeX() > 0.0 && s.sizeY() > 0.0)
        return Box3D::fromValues(s.panningX(), s.panningY(), 0.0, s.panningX() + s.sizeX(), s.panningY() + s.sizeY(),
                                 0.0);
    // Not sized yet: the picture at its file's resolution.
    return Box3D::fromRect(m_project->bitmapSizeInMm(), 0.0, 0.0);
}

void Part::computeDataBoxes()
{
    // Here a collects the data, b the geometry with its tabs, c the data that are machined through
    // a grid or bitmap operation, and r the largest radius. They are locals, so the members change
    // together at the end.
    Box3D a = Box3D::emptyBox();
    Box3D b = Box3D::emptyBox();
    Box3D c = Box3D::emptyBox();
    double r = 0.0;
    const bool rotary = useRotationAxis();
    if (projectHasGeometry(m_project)) {
        // The transform has to be current before the boxes are measured with it.
        m_geometrySettings->updateTransform();
        m_geometrySettings->updateBoxes();
        a = m_geometrySettings->geometryBox();
        b = m_geometrySettings->geometryWithTabsBox();
        r = std::max(0.0, m_geometrySettings->geometryMaxRadius());
        // Geometry that needs no grid stays out of the machined box, as does a bitmap without a
        // bitmap operation further down. Vector data never enter it.
        if (needsGeometryGrid())
            c = a;
    } else if (m_geometryTabs.count() > 0) {
        // Tabs can exist without geometry; then they count in the box with tabs but not in the
        // data box.
        m_geometrySettings->updateBoxes();
        b = m_geometrySettings->geometryWithTabsBox();
    }
    m_vectorSettings->updateMatrix();
    if (hasVectorData(m_project)) {
        m_vectorSettings->updateBounds();
        const Box3D v = m_vectorSettings->getBoundingBox();
        const bool withZ = usesVectorZ(m_project);
        // On a rotary part just the X range is taken, since Y runs round the cylinder; the radius
        // carries the extent across the axis.
        takeRanges(a, v, rotary, withZ);
        r = std::max(r, m_vectorSettings->radialExtent());
        // Data with their own Z may reach further from the axis than the radial extent, on either
        // side, hence the absolute values.
        if (withZ && v.isValid())
            r = std::max(r, std::max(std::abs(v.maxZ), std::abs(v.minZ)));
    }
    if (hasBitmap(m_project)) {
        // sizes that follow an operation's distance or the file's resolution are current again
        m_bitmapSettings->update();
        const Box3D m = bitmapAreaBox();
        takeRanges(a, m, rotary, false);
        if (hasBitmapOperation())
            takeRanges(c, m, rotary, false);
        r = std::max(r, m_bitmapSettings->reliefRadius());
    }
    // Saved before the data are united into b, so this member holds geometry and tabs alone;
    // sceneCentre relies on that.
    m_geometryAndTabsBox = b;
    b.unite(a);
    m_dataBox = a;
    m_dataAndTabsBox = b;
    m_machinedDataBox = c;
    m_maxDataRadius = r;
    m_boundingsValid = true;
}

// The same sources as the data box but without tabs and without the rotary case: X and Y are taken
// as the data lie flat, even if they are to be wrapped.
void Part::computeRawDataBox()
{
    Box3D raw = Box3D::emptyBox();
    if (projectHasGeometry(m_project))
        raw.unite(m_geometrySettings->geometryBox());
    if (hasVectorData(m_project))
        takeRanges(raw, m_vectorSettings->getBoundingBox(), false, usesVectorZ(m_project));
    if (hasBitmap(m_project))
        takeRanges(raw, bitmapAreaBox(), false, false);
    m_rawDataBox = raw;
}

void Part::computeBitmapBox()
{
    m_bitmapBox = bitmapAreaBox();
    if (!m_bitmapBox.isValid())
        return;
    m_bitmapBox.maxZ = 0.0;
    m_bitmapBox.minZ = std::min(m_bitmapBox.minZ, 0.0);
    // The area box lies at Z 0, so this shift puts the picture's upper side on the block's top.
    m_bitmapBox.translateZ(m_materialBlock.topZ());
    // round the cylinder the picture's Y is an angle
    const double radius = m_bitmapSettings->reliefRadius();
    if (useRotationAxis() && radius > 0.0) {
        // Arc length divided by radius gives radians, here turned into degrees: Y 31.4 at radius
        // 20 becomes about 90.
        m_bitmapBox.minY *= 180.0 / PI / radius;
        m_bitmapBox.maxY *= 180.0 / PI / radius;
    }
}

// Unites the curves, with their extra curves and depths, of the vector operations that have
// something to machine. Without any the box ends up empty.
void Part::computeVectorOperationsBox()
{
    Box3D box = Box3D::emptyBox();
    const bool withZ = usesVectorZ(m_project);
    for (VectorOperation* operation : operationsOfExactClassVector()) {
        if (!operation->hasCurvesToMachine())
            continue;
        // the curves' boxes follow the placement the data boxes have just taken
        operation->updateBoxes();
        const Box3D& extras = operation->curvesBoxWithExtras();
        if (extras.isValid()) {
            double low = 0.0;
            double high = 0.0;
            // The extras give X and Y; their depth range comes from the operation itself.
            operation->zRangeOfBox(low, high, extras);
            box.extend(extras.minX, extras.minY, low);
            box.extend(extras.maxX, extras.maxY, high);
        }
        Box3D curves = operation->curvesBox();
        // Without Z values of their own the curves are laid at 0, which the shift below turns into
        // the block's top.
        if (curves.isValid() && !withZ)
            curves.minZ = curves.maxZ = 0.0;
        box.unite(curves);
    }
    if (!withZ) {
        // the cuts hang below the block's top
        if (box.isValid()) {
            // Heights are first capped at 0, then moved: a range from -3 to 2 under a top at 12
            // becomes 9 to 12.
            box.minZ = std::min(box.minZ, 0.0);
            box.maxZ = std::min(box.maxZ, 0.0);
            box.translateZ(m_materialBlock.topZ());
        } else {
            box = Box3D::emptyBox();
        }
    }
    if (box.isValid() && useRotationAxis()) {
        // Converts Y to degrees as for the bitmap but with the vector data's radius. A radius of 0
        // would divide by zero, so Y then stays a length.
        const double radius = m_vectorSettings->radialExtent();
        if (radius > 0.0) {
            box.minY *= 180.0 / PI / radius;
            box.maxY *= 180.0 / PI / radius;
        }
    }
    m_vectorOperationsBox = box;
}

Point3D Part::sceneCentre() const
{
    // Narrowed, the vector data and the bitmap count only through the operations chosen below.
    const bool narrowed = m_extentOperation || !m_extentIncludesVectorData || !m_extentIncludesBitmapData;
    // The unnarrowed box already holds vector data and bitmap; using it while narrowed would bring
    // back what the options exclude.
    Box3D extent = narrowed ? m_geometryAndTabsBox : m_dataAndTabsBox;
    extent.unite(m_materialBlock.box());
    const bool bitmaps = hasBitmap(m_project) && m_extentIncludesBitmapData;
    for (OperationBase* operation : allOperations()) {
        if (m_extentOperation && operation != m_extentOperation)
            continue;
        Box3D box = Box3D::emptyBox();
        if (operation->type() == OperationBase::kBitmap && bitmaps) {
            box = bitmapAreaBox();
        } else if (operation->type() == OperationBase::kVector && m_extentIncludesVectorData) {
            const auto* vector = static_cast<const VectorOperation*>(operation);
            if (vector->hasCurvesToMachine())
                box = vector->curvesBox();
        }
        if (!box.isValid())
            continue;
        // Operations widen X and, on flat parts, Y. Z comes from the data and the block alone.
        extent.extendX(box.minX);
        extent.extendX(box.maxX);
        if (!useRotationAxis()) {
            extent.extendY(box.minY);
            extent.extendY(box.maxY);
        } else if (!projectHasGeometry(m_project)) {
            // A rotary part without geometry has Y 0 drawn into the extent, because the axis lies
            // there.
            extent.extendY(0.0);
        }
    }
    return extent.center();
}

void Part::setSceneExtentOptions(bool vectorData, bool bitmapData, OperationBase* onlyOperation)
{
    m_extentIncludesVectorData = vectorData;
    m_extentIncludesBitmapData = bitmapData;
    // Stored without ownership; removeOperationAt clears it when that operation goes.
    m_extentOperation = onlyOperation;
}

void Part::sceneCentre(double& x, double& y, double& z) const
{
    const Point3D c = sceneCentre();
    x = c.x;
    y = c.y;
    z = c.z;
}

Box3D Part::displayBox(bool symmetric, bool withOperations, bool withZeroPoint) const
{
    // Without data there is nothing to show, so the box stays empty and callers have to test it
    // for validity.
    if (!m_project || !m_project->isAnyDataPresent())
        return Box3D::emptyBox();
    const bool rotary = useRotationAxis();
    Box3D box = m_materialBlock.box();
    MaterialBlock automatic(m_materialBlock.isCylindrical(), m_materialBlock.cylinderKind(),
                            m_materialBlock.isSymmetric());
    // The fitted block is added to the current one, so data outside a block that was set smaller
    // still fit in the view.
    automatic.fitToAllCadData(blockFitDataOf(*this));
    box.unite(automatic.box());
    const double freeHeight = maxFreeMovementHeight();
    if (rotary) {
        // The free height counts all round the cylinder: a diameter of 80 and a height of 5 give
        // -45 to 45 in Y and Z.
        const double g = m_materialBlock.diameter() / 2.0 + freeHeight;
        box.extend(box.minX, -g, -g);
        box.extend(box.maxX, g, g);
    } else {
        box.extendZ(m_materialBlock.box().maxZ + freeHeight);
    }
    auto addData = [&](const Box3D& data, double radius) {
        if (!data.isValid())
            return;
        // Flat Y and Z mean nothing once the data are wrapped, so the radius replaces them at both
        // ends of the X range.
        if (rotary) {
            box.extend(data.minX, -radius, -radius);
            box.extend(data.maxX, radius, radius);
        } else {
            box.unite(data);
        }
    };
    if (projectHasGeometry(m_project))
        box.unite(m_geometrySettings->geometryWithTabsBox());
    if (hasBitmap(m_project))
        addData(bitmapAreaBox(), m_bitmapSettings->reliefRadius());
    if (hasVectorData(m_project))
        addData(m_vectorSettings->getBoundingBox(), m_vectorSettings->radialExtent());
    if (withOperations) {
        for (OperationBase* operation : allOperations()) {
            if (m_extentOperation && operation != m_extentOperation)
                continue;
            // An operation counts when the data of its own kind exist, and vector operations when
            // they have curves. The extent options can exclude bitmap and vector operations but
            // not geometry ones.
            const bool present =
                (operation->type() == OperationBase::kGeometry && projectHasGeometry(m_project))
                || (operation->type() == OperationBase::kBitmap && m_extentIncludesBitmapData && hasBitmap(m_project))
                || (operation->type() == OperationBase::kVector && m_extentIncludesVectorData
                    && static_cast<const VectorOperation*>(operation)->hasCurvesToMachine());
            if (!present)
                continue;
            Box3D own;
            operation->getDisplayBox(own);
            if (own.isValid())
                box.unite(own);
        }
    }
    // A box shrunk to a point would have no size to scale a view by, so it grows by at least 5.
    if (box.isPoint())
        box.grow(std::max(5.0, freeHeight));
    // The translation moves the zero point to the origin, so its negative is where that point lies
    // in part coordinates.
    if (withZeroPoint)
        box.extend(-translationPoint());
    if (symmetric) {
        // Mirrors the box through the scene centre: X -10 to 50 about 30 first becomes -10 to 70,
        // and the second call then adds nothing. If the other side is the longer one, the second
        // call does the widening.
        const Point3D c = sceneCentre();
        box.extend(2.0 * c.x - box.minX, 2.0 * c.y - box.minY, 2.0 * c.z - box.minZ);
        box.extend(2.0 * c.x - box.maxX, 2.0 * c.y - box.maxY, 2.0 * c.z - box.maxZ);
    }
    return box;
}

double Part::dataTopZ() const
{
    // On a rotary part heights are distances from the axis, so the largest radius is the top.
    if (useRotationAxis())
        return m_geometrySettings->geometryMaxRadius();
    return m_geometrySettings->geometryBox().maxZ;
}

double Part::topZ(bool ofData) const
{
    return ofData ? dataTopZ() : m_materialBlock.box().maxZ;
}

void Part::zRange(bool limitToData, double& bottom, double& top) const
{
    const Box3D block = m_materialBlock.box();
    if (!limitToData) {
        bottom = block.minZ;
        top = block.maxZ;
        return;
    }
    if (!needsGeometryGrid()) {
        // Bottom above top marks an empty range, which callers must expect when no geometry grid
        // is needed.
        bottom = DBL_MAX;
        top = -DBL_MAX;
        return;
    }
    bottom = block.minZ;
    top = block.maxZ;
    const double data = dataTopZ();
    // Data can lower the top but not below the bottom: for a block from -20 to 0, data ending at
    // -5 give -5 and data ending at -30 give -20.
    if (data < top)
        top = std::max(bottom, data);
}

double Part::maxClearanceDiameter(bool alongX) const
{
    double diameter = 0.0;
    for (OperationBase* operation : allOperations())
        diameter = std::max(diameter, operation->clearanceDiameter(alongX));
    return diameter;
}

// ---- rotation axis and tilt ----

bool Part::useRotationAxis() const
{
    // The stored switch counts while the current machine has the axis. With another machine the
    // answer can change although the switch does not.
    const MillingMachine* machine = m_project ? m_project->millingMachine() : nullptr;
    return m_useRotationAxis && machine && machine->getHasRotationAxis();
}

bool Part::useTiltOption() const
{
    const MillingMachine* machine = m_project ? m_project->millingMachine() : nullptr;
    return m_useTiltOption && machine && machine->getHas5thAxis();
}

bool Part::usesPrewrappedRotaryVectorData() const
{
    return useRotationAxis() && m_project && m_project->usesPrewrappedVectorDataForRotational();
}

void Part::setUseRotationAxis(bool on, bool keepSimulation)
{
    const MillingMachine* machine = m_project ? m_project->millingMachine() : nullptr;
    const bool flag = on && machine && machine->getHasRotationAxis();
    if (flag == m_useRotationAxis)
        return;
    // The other simulation takes over: the old one is dropped, the resolution carried over.
    const int oldKind = simulationPresetKind();
    if (!keepSimulation)
        resetSimulation(true);
    m_useRotationAxis = flag;
    setSimulationResolution(convertResolution(simulationResolution(), oldKind, simulationPresetKind()));
    m_vectorSettings->updateMatrix();
    if (keepSimulation) {
        // Keeping the simulation changes the block in place, without the follow-up of
        // setMaterialBlock.
        m_materialBlock.setCylindrical(flag, true);
    } else {
        hideSimulationDrawings();
        MaterialBlock copy = m_materialBlock;
        copy.setCylindrical(flag, false);
        setMaterialBlock(copy, true);
    }
    // setMaterialBlock leaves the boxes marked valid, so they must be marked stale after it, or
    // updateBoundings would return without measuring the data in their new form.
    invalidateBoundings();
    updateBoundings(true);
    if (flag)
        for (auto& scene : m_scenes)
            scene->hideDownwardFaces();
    invalidateAllGrids(false);
    setModified();
}

void Part::setUseTiltOption(bool on)
{
    const MillingMachine* machine = m_project ? m_project->millingMachine() : nullptr;
    // A request the machine cannot meet is stored as off, so the switch is not set for a machine
    // without the fifth axis.
    const bool flag = on && machine && machine->getHas5thAxis();
    if (flag == m_useTiltOption)
        return;
    m_useTiltOption = flag;
    // Just switching tilt on drops the simulation; switching it off keeps it.
    if (flag) {
        hideSimulationDrawings();
        resetSimulation(true);
    }
    invalidateBoundings();
    updateBoundings(true);
    // Called explicitly because updateBoundings reaches the areas solely through a block that
    // changed, and the tilt switch can leave the block as it was.
    updateOperationAreas();
    invalidateAllGrids(false);
    setModified();
}

// Gathers the inputs of the block's fit into one value, so the block need not know the part. They
// come from the data boxes, which is why updateBoundings computes those first.
BlockFitData blockFitDataOf(const Part& part)
{
    BlockFitData data;
    data.dataBox = part.dataBox();
    data.dataMaxRadius = part.maxDataRadius();
    data.geometryBox = part.geometrySettings().geometryBox();
    data.geometryMaxRadius = part.geometrySettings().geometryMaxRadius();
    if (const KvProject* project = part.project()) {
        data.hasGeometry = project->isGeometryDataPresent();
        data.hasVectorData = project->isVectorDataPresent();
        data.hasBitmap = project->isBitmapDataPresent();
    }
    data.inch = usesInchUnits();
    return data;
}

} // namespace kelvora
