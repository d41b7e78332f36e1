/*
 * Sets up a 3D operation with its defaults, copies one operation into another and carries changes
 * of area, part and roughing settings through to the grids. Edits compare the new value with the
 * stored one, then store it, mark the change and invalidate what was calculated from it. Area
 * edits pass through setArea to areaChanged, which also lets the part update its other geometry
 * operations when this one is its first non-vector operation. Code that writes m_area directly has
 * to compare and report the change itself.
 */
#include "model/operation/operation.h"

#include "drivers/cutter.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/numeric.h"
#include "grid/operation_zgrid.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/calc/operation_calc_state.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"

#include <cmath>

namespace kelvora {

// The pipeline receives this operation before initialise() has applied the defaults, so its
// construction cannot rely on them. Without a part the area starts from an empty material block.
Operation::Operation(Part* part, Cutter* cutter)
    : OperationBase(kGeometry, part, cutter), m_area(part ? part->materialBlock() : MaterialBlock()),
      m_pipeline(makePipeline(*this))
{
    setName("Geometry operation");
    initialise();
}

Operation::Operation(int type, Part* part, Cutter* cutter)
    : OperationBase(type, part, cutter), m_area(part ? part->materialBlock() : MaterialBlock()),
      m_pipeline(makePipeline(*this))
{
    initialise();
}

Operation::~Operation() = default;

// Runs inside the constructor, where virtual calls reach Operation's own versions even if a
// derived operation is being built.
void Operation::initialise()
{
    m_strategy = ParallelX;
    setToolpathRoot(createToolpathRoot(*this));
    setUseRoughingLayers(false);
    // Method 0 replaces the passed height with the default, so the 0.0 is not what gets stored.
    setRoughingLayerMethod(0, 0.0);
    setRoughingSkin(0.0);
    m_protectVerticalSurfaces = false;
    m_completePerIsland = false;
    // the stored values start at zero so that the defaults always count as a change
    m_toolpathSubsampling = 0;
    setToolpathStepsizeDistance(defaultToolpathStepsize(), defaultToolpathDistance(), 1);
    m_area.setMethod(OperationArea::Block, nullptr);
    setBorders(1, 0.0, 0.0, 0.0, 0.0);
    // Starts from a value other than the default so that the setter below sees a change; the chip
    // load rate and both ambient settings are primed the same way.
    m_direction = CuttingDirection::Conventional;
    setOperationDirection(CuttingDirection::Meander);
    m_highChipLoadRate = 0;
    setHighChipLoadRate(50);
    setFreeMovementHeight(defaultFreeMovementHeight(false));
    m_skipAmbientMethod = -1;
    setSkipAmbientMethod(0);
    m_skipAmbientIgnoreEnclosed = false;
    setSkipAmbientIgnoreEnclosed(true);
    m_checkVerticalSurfaces = false;
    m_verticalSurfacesRatio = 20;
    updateBorders(true);
    m_crosswiseFirstXThenY = true;
    m_parallelAngle = 0.0;
    m_useHelixRotation = false;
    m_machineCorners = false;
    m_centreMethod = 1;
    m_customCentre = Point2D();
    m_circularSpiral = false;
    m_waterlineDistance = defaultWaterlineDistance(false);
    m_fillHorizontal = m_fillHorizontalGeometryZ = m_ignoreEnclosedContours = false;
    m_smoothTransitions = m_fillGaps = false;
    m_contourOffset = 0.0;
    setDefaultFreeMovementHeight();
    invalidateGrids(true);
}

void Operation::copyParametersFrom(const OperationBase& source)
{
    // The first call is virtual, so a derived operation's override takes part; the qualified call
    // in the else branch copies the common parameters only.
    if (const Operation* other = source.asOperation())
        copyFrom(*other);
    else
        OperationBase::copyFrom(source);
}

void Operation::copyFrom(const Operation& other)
{
    // Copying onto itself would otherwise clear the calculated grid for nothing.
    if (&other == this)
        return;
    OperationBase::copyFrom(other);
    // The grid's contents belong to the old parameters; there may be no grid yet.
    if (operationZGrid())
        operationZGrid()->clear();
    invalidateGrids(true);
    // Plain assignments bypass the setters and their marks. The area override and the pipeline are
    // not copied: they belong to this operation's open editor and its own calculation.
    m_toolpathPrecision = other.m_toolpathPrecision;
    m_toolpathStepsize = other.m_toolpathStepsize;
    m_effectiveToolpathDistance = other.m_effectiveToolpathDistance;
    m_toolpathDistance = other.m_toolpathDistance;
    m_toolpathSubsampling = other.m_toolpathSubsampling;
    m_linesPerDistance = other.m_linesPerDistance;
    m_area = other.m_area;
    m_borderMethod = other.m_borderMethod;
    m_borderStartX = other.m_borderStartX;
    m_borderStartY = other.m_borderStartY;
    m_borderEndX = other.m_borderEndX;
    m_borderEndY = other.m_borderEndY;
    m_machineCorners = other.m_machineCorners;
    m_crosswiseFirstXThenY = other.m_crosswiseFirstXThenY;
    m_centreMethod = other.m_centreMethod;
    m_customCentre = other.m_customCentre;
    m_circularSpiral = other.m_circularSpiral;
    m_parallelAngle = other.m_parallelAngle;
    m_contourOffset = other.m_contourOffset;
    m_roughingSkin = other.m_roughingSkin;
    m_protectVerticalSurfaces = other.m_protectVerticalSurfaces;
    m_completePerIsland = other.m_completePerIsland;
    m_direction = other.m_direction;
    m_highChipLoadRate = other.m_highChipLoadRate;
    m_skipAmbientMethod = other.m_skipAmbientMethod;
    m_skipAmbientIgnoreEnclosed = other.m_skipAmbientIgnoreEnclosed;
    m_checkVerticalSurfaces = other.m_checkVerticalSurfaces;
    m_verticalSurfacesRatio = other.m_verticalSurfacesRatio;
    m_useHelixRotation = other.m_useHelixRotation;
    m_waterlineDistance = other.m_waterlineDistance;
    m_fillHorizontal = other.m_fillHorizontal;
    m_fillHorizontalGeometryZ = other.m_fillHorizontalGeometryZ;
    m_smoothTransitions = other.m_smoothTransitions;
    m_fillGaps = other.m_fillGaps;
    m_ignoreEnclosedContours = other.m_ignoreEnclosedContours;
    m_axisTiltAngle = other.m_axisTiltAngle;
    // an impossible stored value, so that the strategy object is always rebuilt and marked
    m_strategy = static_cast<StrategyType>(kStrategyTypeCount);
    setStrategy(other.m_strategy);
}

void Operation::setAreaOverride(const OperationArea* area)
{
    // Keeps its own copy, so later edits to the caller's area show only after another call. The
    // stored area and the grids are not touched.
    m_areaOverride = area ? std::make_unique<OperationArea>(*area) : nullptr;
}

void Operation::setArea(const OperationArea& area)
{
    // An equal area with another selected method is still stored below, though that alone does not
    // trigger areaChanged().
    if (area == m_area && area.selectedMethod() == m_area.selectedMethod())
        return;
    // Must be worked out before m_area is overwritten, or the areas would always match.
    const bool differs =
        area.isCylindrical() != m_area.isCylindrical() || area.isFreeform() != m_area.isFreeform() || area != m_area;
    m_area = area;
    if (differs)
        areaChanged();
}

void Operation::areaChanged()
{
    // Fitting comes first, so that the area the part passes on is the final one.
    if (m_area.isCustom())
        m_area.snapToBlock(0.001);
    setModified();
    invalidateGrids(false);
    // Only the first non-vector operation passes its area on; a change in a later one stays there.
    Part* owner = part();
    if (owner && owner->firstNonVectorOperation() == this)
        owner->updateAreasOfGeometryOperations(type());
}

void Operation::setAreaMaterialBlock(const MaterialBlock& block)
{
    // Edits a copy because setArea compares with m_area: changed in place, the area would match
    // itself and nothing would be invalidated.
    OperationArea copy = m_area;
    copy.setMaterialBlock(block);
    setArea(copy);
}

void Operation::setAreaMethod(int method)
{
    OperationArea copy = m_area;
    copy.setMethod(method, this);
    setArea(copy);
}

void Operation::updateAreaFromData()
{
    // The area recomputes itself in place, so a snapshot is needed to tell whether anything
    // changed; if not, the grids stay valid.
    const OperationArea before = m_area;
    m_area.updateForOperation(this);
    if (m_area == before)
        return;
    setModified();
    invalidateGrids(false);
    Part* owner = part();
    if (owner && owner->firstNonVectorOperation() == this)
        owner->updateAreasOfGeometryOperations(type());
    updateStrategyHelpers();
}

void Operation::setFreeformAreaPolygon(const std::string& text, bool first)
{
    // A script sends one polygon per call, the first with first set, then "END". Clearing comes
    // before adding, so the first call's own polygon is kept. Each call reports an area change.
    if (!m_area.isFreeformSelected())
        return;
    if (first)
        m_area.clearPolygons();
    if (text == "END")
        m_area.finishPolygonImport();
    else
        m_area.addPolygonFromText(text);
    areaChanged();
}

void Operation::transformAreaBox(const Matrix4x4& transform, const MaterialBlock* block)
{
    if (!m_area.isCustom())
        return;
    double radiusFactor = 1.0;
    // Radii have no single axis to scale by, so one factor is taken from the diagonals: a 30 x 40
    // block (diagonal 50) becoming 60 x 80 (diagonal 100) gives 2.
    if (usesRotationAxis() && part()) {
        // radii follow the block's XY diagonal through the transformation
        const Box3D before = part()->materialBlock().box();
        Box3D after = before;
        if (block) {
            after = block->box();
        } else {
            // Without a new block its size is estimated from the scale factors; the minimum corner
            // stays, as only the sizes are used.
            after.maxX = after.minX + before.sizeX() * transform.scaleX();
            after.maxY = after.minY + before.sizeY() * transform.scaleY();
        }
        const double was = std::hypot(before.sizeX(), before.sizeY());
        // A block without XY extent keeps the factor 1, avoiding a division by zero.
        if (was > 0.0)
            radiusFactor = std::hypot(after.sizeX(), after.sizeY()) / was;
    }
    m_area.transform(transform, radiusFactor);
}

void Operation::transformRoundStrategyCentre(const Matrix4x4& transform)
{
    // Only a custom centre (method 2) is moved. It is transformed as a point at Z 0, and the
    // resulting Z is dropped.
    if (!isRoundStrategy() || m_centreMethod != 2)
        return;
    Point3D centre(m_customCentre.x, m_customCentre.y, 0.0);
    centre.transform(transform);
    setRoundStrategyCentre(2, Point2D(centre.x, centre.y));
}

void Operation::transformArea(const Matrix4x4& transform, const MaterialBlock* block)
{
    // Call this while the part still holds its old block: the radius factor compares that block
    // with the new one and would come out as 1 if the part had already switched.
    const OperationArea before = m_area;
    transformAreaBox(transform, block);
    transformRoundStrategyCentre(transform);
    // Follows the transformation, so the new block is applied to an area that has already moved.
    if (block)
        m_area.setMaterialBlock(*block);
    if (!(m_area == before))
        areaChanged();
}

Box3D& Operation::getUnrolledBox(Box3D& box, bool fromZero) const
{
    Box3D area;
    m_area.boxWithRadialZ(area);
    area.maxZ = m_area.topZ();
    // Length of one degree on the circumference, with the area's top Z as radius: a top of 10 mm
    // gives about 0.1745 mm, so a full 360 degree span unrolls to about 62.8 mm.
    const double turn = 2.0 * std::acos(-1.0) * area.maxZ / 360.0;
    // With fromZero the box starts at Y 0 whatever the start angle; its length is the same either
    // way.
    area.minY = fromZero ? 0.0 : m_area.minA() * turn;
    area.maxY = area.minY + m_area.angleSpan() * turn;
    box = area;
    return box;
}

Box3D& Operation::getPlainBox(Box3D& box) const
{
    m_area.boxWithRadialZ(box);
    return box;
}

bool Operation::isDataPresent() const
{
    const KvProject* owner = project();
    return owner && owner->isGeometryDataPresent();
}

void Operation::onPartChanged(int changeKind, bool quiet)
{
    // Quiet skips the grid invalidation as well, leaving that to the caller.
    if (quiet)
        return;
    const KvProject* owner = project();
    // When no geometry remains, or there is no project, the area falls back to the block.
    if (changeKind == 9 && !(owner && owner->isGeometryDataPresent()))
        m_area.setMethod(OperationArea::Block, this);
    invalidateGrids(false);
}

void Operation::setUseRoughingLayers(bool on)
{
    assign(m_useRoughingLayers, on, parameter::kUseRoughingLayers);
}

void Operation::setRoughingLayerMethod(int method, double height)
{
    // The qualified call takes the base class's default height, not this class's override.
    if (method == 0)
        height = OperationBase::defaultRoughingLayerHeight();
    // Method and height are checked separately: method 5 with height 2.0 keeps the old method but
    // stores the height, and a negative height is ignored.
    if (method >= 0 && method <= 1)
        assign(m_roughingLayerMethod, method, parameter::kRoughingLayer);
    if (height >= 0.0)
        assign(m_roughingLayerHeight, height, parameter::kRoughingLayer);
}

void Operation::setRoughingRamping(bool on, double angle, bool force)
{
    // While ramping stays off, a new angle is ignored unless force is set; switching on or off
    // always goes through.
    if (on == m_useRoughingRamping && (angle == m_roughingRampingAngle || (!on && !force)))
        return;
    m_useRoughingRamping = on;
    // a value outside the range falls back to the default rather than the nearer limit
    m_roughingRampingAngle = angle >= 1.0 && angle <= 45.0 ? angle : 5.0;
    // Switch and angle share one bit, so they are marked and refreshed once together instead of
    // through assign().
    markChanged(parameter::kRoughingRamping.bit);
    refresh(parameter::kRoughingRamping.invalidates);
}

} // namespace kelvora
