/*
 * Holds the parameters of a vector operation and derives from them the depths, widths and step
 * distances its calculation works with. Setters compare a new value with the stored one, store it
 * and then invalidate as much as the change touches: the whole operation, its grids or the part's
 * bounds. Many readers return an effective value instead of the stored one, since a laser cutter,
 * a rotary part or missing geometry can overrule a setting that stays stored. Code that needs what
 * will really be machined must therefore go through the readers, not the fields. Copying carries
 * over some of these effective values, and checks the custom tabs and dog-bones last.
 */
#include "model/vector/vector_operation.h"

#include "drivers/cutter.h"
#include "foundation/core/constants.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Rounds to six decimals with halves going up, also below zero: 1.2345675 is meant to give
// 1.234568, while -0.0000005 goes to 0.
double round6(double v)
{
    return std::floor(v * 1e6 + 0.5) / 1e6;
}

// Cuts to six decimals towards minus infinity, so a positive width never grows by it, while
// -0.0000012 becomes -0.000002.
double floor6(double v)
{
    return std::floor(v * 1e6) / 1e6;
}

} // namespace

// The calculation receives a reference to this object while the constructor still runs. It is the
// last member declared, so the other members already have their initial values by then. The cutter
// may be null; the projection precision then starts at 0 instead of a ninth of the flute diameter.
VectorOperation::VectorOperation(Part* part, Cutter* cutter)
    : OperationBase(kVector, part, cutter), m_calculation(makeCalculation(*this))
{
    setToolpathRoot(createToolpathRoot(*this));
    m_tabSettings = ProfilingTabSettings::defaultTabSettings();
    m_dogboneSettings = DogboneSettings::defaultDogboneSettings();
    m_projectionPrecision = cutter ? cutter->getFluteDiameter() / 9.0 : 0.0;
    setUseRoughingLayers(false);
    // Method 0 replaces the 0.0 by the cutter's maximum layer depth when there is a cutter.
    setRoughingLayerMethod(0, 0.0);
    setName("Vector operation");
    // Called within the constructor, this runs the version of this class, which also sets the
    // machining depth and the drill-hole tolerance for the unit in use.
    setDefaultFreeMovementHeight();
}

VectorOperation::~VectorOperation() = default;

// The common end of setters whose value shapes the toolpath. Setters with a narrower effect call
// setModified themselves and invalidate only what they touch.
void VectorOperation::changed()
{
    setModified();
    parametersChanged(false);
}

void VectorOperation::copyParametersFrom(const OperationBase& source)
{
    if (const VectorOperation* other = source.asVectorOperation())
        copyFrom(*other);
    else
        OperationBase::copyFrom(source);
}

// Copies the common parameters first, then those of the vector operation. The fields are assigned
// directly, without the setters, so no setter's side effects run for each value.
void VectorOperation::copyFrom(const VectorOperation& other)
{
    if (&other == this)
        return;
    OperationBase::copyFrom(other);
    m_laserPassCount = other.m_laserPassCount;
    // The effective values are taken here, not the stored ones: a laser source hands over depth 0,
    // and a source that cannot project at present hands over false even if its flag is set.
    m_machiningDepth = other.machiningDepthZ();
    m_projectOnGeometry = other.usesProjection();
    m_projectionPrecision = other.m_projectionPrecision;
    m_cutterGridWithoutProjection = other.m_cutterGridWithoutProjection;
    m_useStartDepth = other.m_useStartDepth;
    m_startDepth = other.m_startDepth;
    m_customCurves = other.m_customCurves;
    m_selectMethod = other.m_selectMethod;
    m_selectedLayer = other.m_selectedLayer;
    for (std::size_t i = 0; i < 3; ++i)
        m_selection[i].assign(other.m_selection[i]);
    m_profileDirection = other.m_profileDirection;
    m_profileStrategy = other.m_profileStrategy;
    m_profileCurveOrder = other.m_profileCurveOrder;
    m_profileTabMethod = other.m_profileTabMethod;
    m_tabSettings = other.m_tabSettings;
    m_customTabs = other.m_customTabs;
    m_profileDogboneMethod = other.m_profileDogboneMethod;
    m_dogboneSettings = other.m_dogboneSettings;
    m_customDogbones = other.m_customDogbones;
    m_pocketDirection = other.m_pocketDirection;
    m_pocketStrategy = other.m_pocketStrategy;
    m_pocketOrder = other.m_pocketOrder;
    m_pocketStepover = other.m_pocketStepover;
    m_parallelPocketAngle = other.m_parallelPocketAngle;
    m_vCarveDirection = other.m_vCarveDirection;
    m_vCarveUseMaxDepth = other.m_vCarveUseMaxDepth;
    m_vCarveStepover = other.m_vCarveStepover;
    m_vCarveCurveDepth = other.m_vCarveCurveDepth;
    m_usePeckDrilling = other.m_usePeckDrilling;
    m_peckDrillingDepth = other.m_peckDrillingDepth;
    m_peckDrillingRetractionLevel = other.m_peckDrillingRetractionLevel;
    m_drillholeDiameterTolerance = other.m_drillholeDiameterTolerance;
    m_useAllowance = other.m_useAllowance;
    m_xyAllowance = other.m_xyAllowance;
    m_finishingProfileDirection = other.m_finishingProfileDirection;
    m_useFinishingProfile = other.m_useFinishingProfile;
    m_blockBorderMethod = other.m_blockBorderMethod;
    // The checks come after the curves and selections are copied, because tabs and dog-bones refer
    // to curves.
    checkCustomTabs();
    checkCustomDogbones();
}

// --- Parameters ----------------------------------------------------------------------------------

bool VectorOperation::setLaserPassCount(int count)
{
    const bool laser = usesLaser();
    const int value = laser && count >= 1 ? count : 1;
    if (value != m_laserPassCount) {
        m_laserPassCount = value;
        setModified();
    }
    return laser;
}

int VectorOperation::laserPassCount() const
{
    return usesLaser() ? m_laserPassCount : 1;
}

// A laser forces the depth to 0 before the comparison, so on a laser with 0 stored, any depth
// passed in is no change. The part's bounds are invalidated before changed() announces the new
// depth.
void VectorOperation::setMachiningDepthZ(double depth)
{
    if (usesLaser())
        depth = 0.0;
    if (depth == m_machiningDepth)
        return;
    m_machiningDepth = depth;
    if (part())
        part()->invalidateBoundings();
    changed();
}

double VectorOperation::machiningDepthZ() const
{
    return usesLaser() ? 0.0 : m_machiningDepth;
}

bool VectorOperation::isPrewrappedRotary() const
{
    const KvProject* owner = project();
    return part() && part()->useRotationAxis() && owner && owner->usesPrewrappedVectorDataForRotational();
}

// Projection needs geometry data and a geometry operation that comes before this one in the part.
// With the geometry operation at index 0 and this one at 1 it is possible; with the two exchanged,
// 1 < 0 fails and it is not. Moving operations within the part can thus change the result without
// any setter being called.
bool VectorOperation::isProjectionPossible() const
{
    const Part* p = part();
    const KvProject* owner = project();
    if (!p || !owner || !owner->isGeometryDataPresent() || isPrewrappedRotary())
        return false;
    const Operation* first = p->firstGeometryOperation();
    return first && p->indexOfOperation(first) < p->indexOfOperation(this);
}

bool VectorOperation::isStartDepthPossible() const
{
    return !isPrewrappedRotary();
}

bool VectorOperation::usesProjection() const
{
    return m_projectOnGeometry && isProjectionPossible();
}

bool VectorOperation::needsGeometry() const
{
    if (usesProjection())
        return true;
    // Staying low needs the geometry too, if the part has a geometry operation. Unlike projection,
    // the order of the operations does not count here.
    if (!alwaysStayLow() || !part())
        return false;
    for (int i = 0; i < part()->numberOfOperations(); ++i)
        if (part()->operation(i)->type() == kGeometry)
            return true;
    return false;
}

bool VectorOperation::useStartDepth() const
{
    return m_useStartDepth && isStartDepthPossible();
}

// The start depth is added with its sign: a block top at 0 and a start depth of -2 give a
// reference of -2. Without a part the top counts as 0.
double VectorOperation::referenceTopZ() const
{
    const double top = part() ? part()->materialBlock().topZ() : 0.0;
    return top + (useStartDepth() ? m_startDepth : 0.0);
}

// The curves' own Z values apply only while nothing else fixes the height: projection, an
// effective start depth and a laser each switch them off.
bool VectorOperation::usesVectorDataZValues() const
{
    const KvProject* owner = project();
    return owner && owner->useVectorDataZValues() && !usesProjection() && !useStartDepth() && !usesLaser();
}

// The flag follows the effective projection, not the stored setting, so it has to be refreshed
// after the setting has been assigned.
void VectorOperation::updateCutterGridKind()
{
    m_cutterGridWithoutProjection = !usesProjection();
}

void VectorOperation::setProjectOnGeometry(bool on)
{
    if (on == m_projectOnGeometry)
        return;
    m_projectOnGeometry = on;
    updateCutterGridKind();
    setModified();
    if (part())
        part()->invalidateBoundings();
    invalidateGrids(on);
}

void VectorOperation::setAlwaysStayLow(bool on)
{
    OperationBase::setAlwaysStayLow(on);
    updateCutterGridKind();
}

void VectorOperation::setProjectionPrecision(double precision)
{
    // Differences up to 0.0005 count as no change, which spares the grids: from 0.5, a value of
    // 0.5004 is ignored and 0.501 is stored. The comparison is with the stored value, so ignored
    // small steps do not add up unnoticed.
    if (std::fabs(precision - m_projectionPrecision) <= 0.0005)
        return;
    m_projectionPrecision = precision;
    setModified();
    invalidateGrids(true);
}

void VectorOperation::setStartDepth(bool use, double depth)
{
    // While the start depth is off and stays off, a different depth is ignored and not stored.
    // Switching it off does store the depth passed along.
    if (use == m_useStartDepth && (!use || depth == m_startDepth))
        return;
    m_useStartDepth = use;
    m_startDepth = depth;
    setModified();
    invalidateGrids(false);
}

void VectorOperation::setProfilingStrategy(ProfilingSide strategy)
{
    if (strategy == m_profileStrategy)
        return;
    if (strategy != ProfilingSide::OnCurve)
        setProfilingDogbonesMethod(0, nullptr);
    m_profileStrategy = strategy;
    changed();
}

// The exchange happens on reading only; the stored side stays as set, and machining on the curve
// is unaffected.
ProfilingSide VectorOperation::profilingSide() const
{
    if (m_profileStrategy != ProfilingSide::OnCurve && part() && part()->useRotationAxis()
        && m_selection[0].extraCurveAtBlockEdge())
        return m_profileStrategy == ProfilingSide::OutsideLeft ? ProfilingSide::InsideRight
                                                               : ProfilingSide::OutsideLeft;
    return m_profileStrategy;
}

namespace {

// Returns whether the field changed, so that setters invalidate only on a real change. The
// comparison is exact, also for doubles: the smallest difference counts. Both arguments must have
// the same type, or the template cannot be deduced.
template <typename T>
bool assignIfDifferent(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void VectorOperation::setProfilingDirection(ProfilingDirection direction)
{
    if (assignIfDifferent(m_profileDirection, direction))
        changed();
}

void VectorOperation::setPocketingStrategy(PocketingStrategy strategy)
{
    if (assignIfDifferent(m_pocketStrategy, strategy))
        changed();
}

void VectorOperation::setPocketingDirection(CuttingDirection direction)
{
    if (assignIfDifferent(m_pocketDirection, direction))
        changed();
}

void VectorOperation::setPocketingOrder(PocketOrder order)
{
    if (assignIfDifferent(m_pocketOrder, order))
        changed();
}

void VectorOperation::setPocketStepoverPercentage(int percent)
{
    if (assignIfDifferent(m_pocketStepover, percent))
        changed();
}

void VectorOperation::setParallelPocketAngle(double degrees)
{
    if (assignIfDifferent(m_parallelPocketAngle, degrees))
        changed();
}

void VectorOperation::setVCarveDirection(CuttingDirection direction)
{
    if (assignIfDifferent(m_vCarveDirection, direction))
        changed();
}

void VectorOperation::setVCarveUseMaxDepth(bool on)
{
    if (assignIfDifferent(m_vCarveUseMaxDepth, on))
        changed();
}

void VectorOperation::setVCarveStepoverPercentage(int percent)
{
    if (assignIfDifferent(m_vCarveStepover, percent))
        changed();
}

void VectorOperation::setVCarveCurveDepth(double depth)
{
    if (assignIfDifferent(m_vCarveCurveDepth, depth))
        changed();
}

void VectorOperation::setUsePeckDrilling(bool on)
{
    if (assignIfDifferent(m_usePeckDrilling, on))
        changed();
}

// The stored flag survives while a laser is fitted, so peck drilling comes back with another
// cutter.
bool VectorOperation::usePeckDrilling() const
{
    return m_usePeckDrilling && !usesLaser();
}

void VectorOperation::setPeckDrillingDepth(double depth)
{
    if (assignIfDifferent(m_peckDrillingDepth, depth))
        changed();
}

void VectorOperation::setPeckDrillingRetractionLevel(double z)
{
    if (assignIfDifferent(m_peckDrillingRetractionLevel, z))
        changed();
}

void VectorOperation::setDrillholeDiameterTolerance(double tolerance)
{
    // Negative tolerances are stored as 0, so passing -0.2 when 0 is stored is no change.
    if (!assignIfDifferent(m_drillholeDiameterTolerance, std::max(tolerance, 0.0)))
        return;
    setModified();
    if (m_selectMethod[kDrill] == kSelectAll) {
        std::vector<Polyline*> drills;
        getDrillholeCurves(drills, false);
        if (!drills.empty())
            parametersChanged(false);
    }
}

void VectorOperation::setUseAllowance(bool on)
{
    if (assignIfDifferent(m_useAllowance, on))
        changed();
}

void VectorOperation::setXYAllowance(double allowance)
{
    if (assignIfDifferent(m_xyAllowance, allowance))
        changed();
}

void VectorOperation::setUseFinishingProfile(bool on)
{
    if (assignIfDifferent(m_useFinishingProfile, on))
        changed();
}

void VectorOperation::setFinishingProfileDirection(ProfilingDirection direction)
{
    if (assignIfDifferent(m_finishingProfileDirection, direction))
        changed();
}

int VectorOperation::blockBorderMethod() const
{
    return usesLaser() ? 0 : m_blockBorderMethod;
}

void VectorOperation::setBlockBorderMethod(int method)
{
    // a changed border is a change of the operation: it must be saved and validated again
    if (assignIfDifferent(m_blockBorderMethod, method))
        changed();
}

// --- Derived values ------------------------------------------------------------------------------

double VectorOperation::effectiveCuttingDiameter() const
{
    const Cutter* c = cutter();
    if (!c)
        return 0.0;
    return c->getSpecialCutterWidth() > 0.0 ? c->getSpecialCutterWidth() : c->getFluteDiameter();
}

// The stepover is a percentage of the flute diameter: 50 percent of a 6 mm cutter is 3 mm.
double VectorOperation::pocketStepoverDistance() const
{
    return cutter() ? cutter()->getFluteDiameter() * 0.01 * m_pocketStepover : 0.0;
}

double VectorOperation::vCarveStepoverDistance() const
{
    return cutter() ? cutter()->getFluteDiameter() * 0.01 * m_vCarveStepover : 0.0;
}

// Keeps neighbouring paths no further apart than the width really cut. A 6 mm flute at 50 percent
// asks for 3 mm, but a special cutter width of 2 mm limits it to 2 mm.
double VectorOperation::pocketStepoverClamped() const
{
    return std::min(pocketStepoverDistance(), effectiveCuttingDiameter());
}

double VectorOperation::vCarveStepoverClamped() const
{
    return std::min(vCarveStepoverDistance(), effectiveCuttingDiameter());
}

// Depths are negative downwards. Without the limit the full block height counts, so a 20 mm block
// gives -20.
double VectorOperation::vCarveMaxDepth() const
{
    if (m_vCarveUseMaxDepth)
        return machiningDepthZ();
    return part() ? -part()->materialBlock().heightZ() : 0.0;
}

bool VectorOperation::hasZeroAllowanceOrFinishing() const
{
    return xyAllowance() == 0.0 || useFinishingProfile();
}

// The direction is free only if nothing fixes it: the pocketing must meander, and an active
// finishing profile must itself take the shortest route. useFinishingProfile is false while the
// allowance is off, so a stored finishing direction has no say then.
bool VectorOperation::isFreeDirectionPocketing() const
{
    return pocketingCurveCount() > 0 && m_pocketDirection == CuttingDirection::Meander
           && !(useFinishingProfile() && m_finishingProfileDirection != ProfilingDirection::ShortestRoute);
}

bool VectorOperation::isFreeDirectionProfiling() const
{
    return profilingCurveCount() > 0 && m_profileDirection == ProfilingDirection::ShortestRoute
           && !(useFinishingProfile() && m_finishingProfileDirection != ProfilingDirection::ShortestRoute);
}

// The stepover between V-carving layers, as a whole percentage of the flute diameter, at most 95.
// For a conical 6 mm cutter with tip diameter 0, angle 45 and maximum layer depth 2, the width is
// about 4 mm, the ratio 0.6667 is cut to 66 percent and the result is 3.96 mm. Other cutters start
// from the full diameter and, at the default layer height, end at 95 percent, or 5.7 mm.
double VectorOperation::vCarveLayerStepover() const
{
    const Cutter* c = cutter();
    if (!c || c->getFluteDiameter() <= 0.0)
        return 0.0;
    const double d = c->getFluteDiameter();
    double w = d;
    if (c->isConical()) {
        const double a = c->getCuttingAngle() * PI / 180.0;
        // The angle is measured from the cutter's axis, so the tangent times the depth is the
        // growth on one side and is doubled. The flute diameter bounds the width.
        w = std::min(d, c->getTipDiameter() + 2.0 * floor6(floor6(std::tan(a)) * c->getMaximumLayerDepth()));
    }
    // Layers lower than the default narrow the stepover in proportion: half the default height
    // turns the 66.67 percent above into 33 percent. The check on the default height prevents a
    // division by 0.
    double r = 1.0;
    if (useRoughingLayers() && defaultRoughingLayerHeight() > 0.0)
        r = roughingLayerHeight() / defaultRoughingLayerHeight();
    const double p = std::min(95.0, std::trunc(round6(w / d) * r * 100.0));
    return d * 0.01 * p;
}

double VectorOperation::vCarveCleanupAllowance() const
{
    const Cutter* c = cutter();
    return c ? cleanupXYAllowance(*c, vCarveMaxDepth(), m_vCarveCurveDepth, xyAllowance()) : 0.0;
}

// Converts the height between the curve and the limited depth into a sideways distance along the
// flank. Curve depth 0, limited depth -3, angle 45 and no allowance give 3 mm. Depths are signed,
// so a deeper limit gives a larger allowance.
double VectorOperation::cleanupXYAllowance(const Cutter& c, double limitedDepth, double curveDepth, double allowance)
{
    const double a = c.getCuttingAngle() * PI / 180.0;
    double v = (curveDepth - limitedDepth) * std::tan(a) + allowance;
    // The ball tip adds its own term. With flute radius 3, tip radius 1 and angle 45, the cone
    // height is 2 and the ball offset 0.414214, so 3 - 2.414214 = 0.585786 is added and the 3 mm
    // above become 3.585786. A tangent of 0 is kept out because the cone height divides by it.
    if (c.getType() == CutterType::ConicalBallTip && std::tan(a) > 0.0) {
        const double fr = c.getFluteRadius();
        const double tr = c.getTipRadius();
        const double coneHeight = (fr - tr) / std::tan(a);
        const double ballOffset = tr / std::cos(a) - tr * std::tan(a);
        v += fr - (coneHeight + ballOffset) * std::tan(a);
    }
    return round6(v);
}

// Takes the largest step among projection, pocketing and V-carving and allows half as much again:
// a pocket stepover of 3 mm gives 4.5 mm. A kind counts as soon as its selection method is not 0,
// even if it yields no curves. If no step remains, half the flute diameter is used, without the
// factor.
double VectorOperation::maximumStepDistance() const
{
    double s = usesProjection() ? std::max(0.0, outerDistance(m_projectionPrecision)) : 0.0;
    if (m_selectMethod[kPocket] != 0)
        s = std::max(s, pocketStepoverDistance());
    if (m_selectMethod[kVCarve] != 0)
        s = std::max(s, vCarveStepoverDistance());
    if (s == 0.0)
        return cutter() ? cutter()->getFluteDiameter() / 2.0 : 0.0;
    return 1.5 * s;
}

const std::set<std::string>& VectorOperation::editorDataFilter(int kind) const
{
    // Reading clamps the kind, so 7 gives the filter of kind 3 and a reference can always be
    // returned. The setters ignore a kind out of range instead, so a wrong index overwrites
    // nothing.
    return m_editorDataFilter[static_cast<std::size_t>(std::clamp(kind, 0, 3))];
}

const std::set<std::string>& VectorOperation::editorLayerFilter(int kind) const
{
    return m_editorLayerFilter[static_cast<std::size_t>(std::clamp(kind, 0, 3))];
}

void VectorOperation::setEditorDataFilter(int kind, const std::set<std::string>& names)
{
    if (kind >= 0 && kind < 4)
        m_editorDataFilter[static_cast<std::size_t>(kind)] = names;
}

void VectorOperation::setEditorLayerFilter(int kind, const std::set<std::string>& names)
{
    if (kind >= 0 && kind < 4)
        m_editorLayerFilter[static_cast<std::size_t>(kind)] = names;
}

// Returns false with both limits 0 when the curves' Z values are not in use or there are no
// curves. Callers must tell that from a real range at 0 by the return value.
bool VectorOperation::curvesZRange(const std::vector<Polyline*>& curves, double& low, double& high) const
{
    low = high = 0.0;
    if (!usesVectorDataZValues() || curves.empty())
        return false;
    Box3D box = Box3D::emptyBox();
    for (const Polyline* c : curves)
        box.unite(c->bounds());
    const double scale = part() ? part()->vectorSettings().signedScaleZ() : 1.0;
    // A negative scale swaps the ends, hence the minimum and maximum of both products: Z from 1 to
    // 4 with scale -2 gives low -8 and high -2.
    low = std::min(box.minZ * scale, box.maxZ * scale);
    high = std::max(box.minZ * scale, box.maxZ * scale);
    return true;
}

bool VectorOperation::areCurvesFlat(const std::vector<Polyline*>& curves) const
{
    double low = 0.0;
    double high = 0.0;
    // The result can be ignored here: without a usable range both limits are 0, so the curves
    // count as flat.
    curvesZRange(curves, low, high);
    return low == high;
}

double VectorOperation::curvesTopAboveBlock(const std::vector<Polyline*>& curves) const
{
    double low = 0.0;
    double high = 0.0;
    if (!curvesZRange(curves, low, high) || !part())
        return 0.0;
    // Negative when the curves lie below the block top: a top curve at 3 and a block top at 5 give
    // -2. The 0 returned above also stands for curves whose Z values are not used.
    return high - part()->materialBlock().topZ();
}

double VectorOperation::vCarveCurvesTopAboveBlock() const
{
    std::vector<Polyline*> curves;
    getVCarveCurves(curves, false);
    return curvesTopAboveBlock(curves);
}

// --- Operation interface -------------------------------------------------------------------------

double VectorOperation::setDefaultFreeMovementHeight()
{
    const double height = OperationBase::setDefaultFreeMovementHeight();
    const bool inch = usesInchUnits();
    m_machiningDepth = usesLaser() ? 0.0 : defaultMachiningDepthZ(inch);
    m_drillholeDiameterTolerance = defaultDrillholeTolerance(inch);
    return height;
}

// Translates a jump of Y across the seam of a full turn into an angle: from fullTurn to 0 is 360,
// from 0 to fullTurn is -360. The comparisons are exact, so the moves must carry precisely these
// two values; a flagged move with others gives 0.
double VectorOperation::wrapAngle(const toolpath::TCMovementBaseData& move,
                                  const toolpath::TCMovementBaseData& previous, double fullTurn) const
{
    if (!move.hasFlags(toolpath::TCMovementBaseData::kWrapAround))
        return 0.0;
    if (previous.y() == fullTurn && move.y() == 0.0)
        return 360.0;
    if (previous.y() == 0.0 && move.y() == fullTurn)
        return -360.0;
    return 0.0;
}

// This is the height of the block, not the depth set for the operation, which machiningDepthZ
// returns.
double VectorOperation::machiningDepth() const
{
    return part() ? part()->materialBlock().heightZ() : 0.0;
}

bool VectorOperation::isDataPresent() const
{
    const KvProject* owner = project();
    return owner && owner->isVectorDataPresent();
}

int VectorOperation::toolpathSize() const
{
    // The base counts one pass; the laser repeats it, so three passes triple the size. For other
    // cutters the factor is 1.
    return OperationBase::toolpathSize() * laserPassCount();
}

int VectorOperation::plungeRate() const
{
    return usesLaser() ? 100 : OperationBase::plungeRate();
}

bool VectorOperation::isInverseMilling() const
{
    // without projection the curves are machined from the top whatever the part's setting
    return part() && part()->geometrySettings().inverseMilling() && usesProjection();
}

// Compares with the stored flag, not with useRoughingLayers, which is false for a laser whatever
// is stored.
void VectorOperation::setUseRoughingLayers(bool on)
{
    if (on == m_useRoughingLayers)
        return;
    m_useRoughingLayers = on;
    changed();
}

bool VectorOperation::useRoughingLayers() const
{
    return !usesLaser() && m_useRoughingLayers;
}

void VectorOperation::setRoughingLayerMethod(int method, double height)
{
    // Method 0 follows the cutter, so the height passed in is replaced before it is checked;
    // without a cutter the given height stays. A method above 1 or a negative height is then
    // dropped silently, leaving the old setting in place.
    if (method == 0 && cutter())
        height = cutter()->getMaximumLayerDepth();
    if (method > 1 || height < 0.0)
        return;
    if (method == m_roughingLayerMethod && height == m_roughingLayerHeight)
        return;
    m_roughingLayerMethod = method;
    m_roughingLayerHeight = height;
    changed();
}

void VectorOperation::setRoughingRamping(bool on, double angle, bool force)
{
    // While ramping is off and stays off, a new angle is stored only with force. Turning ramping
    // on or off stores the angle in either case.
    if (on == m_useRoughingRamping && (angle == m_roughingRampingAngle || (!on && !force)))
        return;
    m_useRoughingRamping = on;
    // Angles outside 1 to 45 degrees are replaced by 5, not moved to the nearest limit: 60 becomes
    // 5, not 45.
    m_roughingRampingAngle = angle >= 1.0 && angle <= 45.0 ? angle : 5.0;
    changed();
}

bool VectorOperation::useRoughingRamping() const
{
    return !usesLaser() && m_useRoughingRamping;
}

} // namespace kelvora
