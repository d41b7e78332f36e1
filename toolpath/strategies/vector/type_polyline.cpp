/*
 * Runs a vector operation from its settings to stored movements. The base strategy copies the
 * operation's values into m_vector and m_transfer, links chains and shifts the result back to part
 * coordinates; the polyline strategy turns the selected curves into the line pattern and hands it
 * to one layer. Control in buildLayers goes from collecting curves to line sources, then to depth
 * passes, then to the layer, and each step reads members set by the one before: the passes need
 * the V-carving depth measured while the line sources are built. The pattern and the curve groups
 * are shared with the layer until releaseData drops them.
 */
#include "toolpath/strategies/vector/type_polyline.h"

#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/vector/tc_layer_line_src.h"

#include "drivers/cutter.h"
#include "foundation/platform/free_heap.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/vector_settings.h"
#include "grid/operation_zgrid.h"
#include "vector/curve_list.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

// --- TypeBaseWithLineSrc --------------------------------------------------------------------------

TypeBaseWithLineSrc::TypeBaseWithLineSrc() = default;

TypeBaseWithLineSrc::~TypeBaseWithLineSrc() = default;

// Grows with the number of selected curves alone. A negative count is cut to zero first, as the
// unsigned conversion would turn it into a huge figure.
std::uint64_t TypeBaseWithLineSrc::estimatedMemoryUse(int) const
{
    return std::uint64_t(std::max(0, selectedCurveCount())) * 5 * 144;
}

int TypeBaseWithLineSrc::selectedCurveCount() const
{
    const auto* vop = dynamic_cast<const VectorOperation*>(operation());
    return vop ? vop->curveCount() : 0;
}

PipelineSettings TypeBaseWithLineSrc::readSettings() const
{
    PipelineSettings s = TypeBaseRoot::readSettings();
    const auto* vop = dynamic_cast<const VectorOperation*>(operation());
    if (!vop)
        return s;
    // curves wrapped onto the cylinder: a full turn of area makes the strategy wrap at the seam
    s.root.rotaryMachining = vop->usesRotationAxis();
    if (s.root.rotaryMachining) {
        double minA = 0.0;
        double maxA = 0.0;
        vop->getAreaAngleRange(minA, maxA);
        s.root.areaAngleRangeDeg = maxA - minA;
    }
    s.feedRate = vop->feedrate() * 60.0;
    s.cutterFlatWidth = vop->cutterFlatWidth();
    // A grid without rows is not passed on, so initCalculation, which tests settings.grid, leaves
    // projection switched off for it.
    if (vop->needsGeometry() && vop->interZGrid() && vop->interZGrid()->getNumRows() > 0)
        s.grid = vop->interZGrid();
    Box3D area;
    vop->getAreaBox(area);
    if (area.isValid())
        s.areaOrigin = Point2D(area.minX, area.minY);
    return s;
}

// Takes one snapshot of the operation, the part and the cutter, so that later steps read m_vector
// instead of the model. Without a vector operation or a part the default settings come back, and
// without a cutter the cutter fields keep their defaults.
VectorStrategySettings TypeBaseWithLineSrc::readVectorSettings() const
{
    VectorStrategySettings v;
    const auto* vop = dynamic_cast<const VectorOperation*>(operation());
    const Part* part = vop ? vop->part() : nullptr;
    if (!vop || !part)
        return v;
    const MaterialBlock& blockOf = part->materialBlock();
    const Box3D block = blockOf.box();
    const bool rotary = part->useRotationAxis();
    v.blockTopZ = blockOf.topZ();
    v.blockBottomZ = blockOf.bottomZ();
    v.lowestAllowedZ = vop->lowestToolZ(false);
    v.machiningDepthZ = vop->machiningDepthZ();
    v.useStartDepth = vop->useStartDepth();
    v.startDepth = vop->startDepth();
    v.useVCarveMaxDepth = vop->vCarveUseMaxDepth();
    v.vCarveCurveDepth = vop->vCarveCurveDepth();
    v.vCarveTopOffset = vop->vCarveCurvesTopAboveBlock();
    v.roughingLayerMethod = vop->roughingLayerMethod();
    v.pocketingTourFlag = vop->pocketingTourFlag();
    v.profilingTourFlag = vop->profilingTourFlag();
    v.isLaser = vop->usesLaser();
    v.alwaysStayLow = vop->alwaysStayLow();
    v.linkClearance = vop->maximumStepDistance();
    v.xyStepValue = vop->toolpathDistanceFor();
    v.projectOnGeometry = vop->usesProjection();
    v.needsGeometry = vop->needsGeometry();
    v.toolpathDistance = vop->gridDistanceX();
    int rows = 0;
    int columns = 0;
    vop->projectionGridFrame(v.gridMarginRows, v.gridMarginColumns, rows, columns);

    // The machining area: the curves grown by what the cutter needs around them; the pattern
    // coordinates count from its minimum.
    Box3D area;
    vop->getAreaBox(area);
    if (!area.isValid())
        area = block;
    if (rotary) {
        // the strategist works on the unwrapped curves: their Y range, not the area's angle
        const Box3D& unwrapped = vop->machiningBox();
        if (unwrapped.isValid()) {
            area.minY = unwrapped.minY;
            area.maxY = unwrapped.maxY;
        }
        v.rotaryRadius = vop->referenceTopZ();
        v.startAngleDeg = vop->areaMinA();
        v.gridAngleStepDeg = vop->angleStep();
        int gridColumns = 0;
        vop->rotaryGridColumns(gridColumns, v.gridColumnsPerTurn);
    }
    StrategistSettings& s = v.strategist;
    s.areaRect = Rect2D::fromCorners(area.minX, area.minY, area.maxX, area.maxY);
    s.partOnRotationAxis = rotary;
    s.blockBorderMethodOne = vop->blockBorderMethod() == 1;
    s.usesCurveZ = vop->usesVectorDataZValues();
    s.xyAllowance = vop->xyAllowance();
    s.useFinishingProfile = vop->useFinishingProfile();
    s.finishingDirection = enumCode(vop->finishingProfileDirection());
    s.profilingStrategy = enumCode(vop->storedProfilingStrategy());
    s.profilingSide = enumCode(vop->profilingSide());
    s.profilingDirection = enumCode(vop->profilingDirection());
    // The order flag counts only for profiling on the curve itself; on either side of it the flag
    // is ignored.
    s.profilingDeepestFirst =
        vop->profilingOrderFlag() != 0 && vop->storedProfilingStrategy() == ProfilingSide::OnCurve;
    s.pocketingStrategy = enumCode(vop->pocketingStrategy());
    s.pocketingStepover = vop->pocketStepoverDistance();
    s.pocketingDirection = enumCode(vop->pocketingDirection());
    s.pocketOrder = enumCode(vop->pocketingOrder());
    s.parallelAngleDeg = vop->parallelPocketAngle();
    s.vCarvingDirection = enumCode(vop->vCarveDirection());
    s.vCarvingStepover = vop->vCarveStepoverDistance();
    s.vCarveFlatStepover = vop->vCarveLayerStepover();

    CollectSettings& collect = v.collect;
    collect.placement = part->vectorSettings().matrix();
    collect.usesCurveZ = s.usesCurveZ;
    collect.blockRect = Rect2D::fromCorners(block.minX, block.minY, block.maxX, block.maxY);
    collect.partOnRotationAxis = rotary;
    collect.blockBorderMethodOne = s.blockBorderMethodOne;
    collect.mirrorForUnderside = vop->isInverseMilling();
    collect.blockCentreY = (block.minY + block.maxY) / 2.0;

    if (const Cutter* c = vop->cutter()) {
        const bool conical = c->isConical();
        s.cutterIsConical = conical;
        s.fluteRadius = c->getFluteRadius();
        // The two radii differ for a cone with a sharp point: with a tip diameter of 0 the tool
        // radius is the tip's, while the corner radius falls back to the flute radius.
        s.toolRadius = conical ? c->getTipRadius() : c->getFluteRadius();
        s.cornerRadius = conical && c->getTipDiameter() > 0 ? c->getTipRadius() : c->getFluteRadius();
        s.coneHalfAngleDeg = conical ? c->getCuttingAngle() : 0.0;
        s.tipLift = vop->ballTipOffset();
        collect.cutterRadius = c->getFluteRadius();
        v.fluteDiameter = c->getFluteDiameter();
        v.tipDiameter = c->getTipDiameter();
        v.usableConeDepth = c->getUsableConeHeight();
    }

    // Tabs and dog-bones in part coordinates, where the profiling paths run.
    std::vector<kelvora::TabRecord> tabs;
    vop->effectiveTabs(tabs);
    for (const kelvora::TabRecord& t : tabs)
        v.tabs.push_back({t.offsetPosition});
    v.tabHeight = vop->tabHeight();
    v.tabWidth = vop->tabWidth();
    if (!rotary) {
        std::vector<DogboneRecord> bones;
        vop->effectiveDogbones(bones);
        for (const DogboneRecord& b : bones)
            v.dogBones.push_back({b.start, b.boneVector});
    }
    v.useRamping = vop->useRoughingRamping();
    v.rampAngleDeg = vop->roughingRampingAngle();
    v.peck.usePeckDrilling = vop->usePeckDrilling();
    v.peck.peckDepth = vop->peckDrillingDepth();
    v.peck.retractZ = vop->peckDrillingRetractionLevel();
    return v;
}

// Keeps only the pointer: the set stays with the caller and has to live until the curves have been
// collected.
void TypeBaseWithLineSrc::setWorkingSet(const VectorWorkingSet* set)
{
    m_workingSet = set;
}

void TypeBaseWithLineSrc::collectSelectedCurves(CurveGroups& pocketing, CurveGroups& vCarving, CurveGroups& profiling,
                                                CurveGroups& drilling) const
{
    // the calculation nested its working curves for this run; an empty list has no regions
    if (!m_workingSet)
        return;
    const VectorWorkingSet& set = *m_workingSet;
    set.nesting(VectorOperation::kPocket).groupCurves(pocketing, false, true, false);
    set.nesting(VectorOperation::kVCarve).groupCurves(vCarving, false, true, true);
    const int strategy = m_vector.strategist.profilingStrategy;
    set.nesting(VectorOperation::kProfile).groupCurves(profiling, strategy == 1, strategy != 0, false);
    // The list only borrows the curves, which stay in the working set when it goes out of scope.
    CurveList holeCurves(CurveList::Ownership::Borrowing);
    for (Polyline* c : set.drillCurves())
        holeCurves.addReference(c);
    std::vector<Point3D> centres;
    collectDistinctCentres(holeCurves, centres);
    groupDrillHoles(centres, drilling);
}

void TypeBaseWithLineSrc::storeResult()
{
    // The curve copies and the line pattern are freed by now; their pages go back to the system
    // before the movement records are filled beside the tree, the calculation's peak.
    platform::returnFreeHeapToSystem();
    TypeBaseRoot::storeResult();
    // the paths were built relative to the machining area's corner: back to part coordinates,
    // once, so drawing, simulation and NC output read the curves where they lie
    // (on a rotary part the start angle, nothing when wrapping: the angle is kept within a turn)
    const double dx = m_transfer.originX;
    // The same origin that initCalculation gave to the transfer is added here, so the two have to
    // agree: with an originX of 100, a movement built at 5 is stored at 105.
    const double dy = m_transfer.originY;
    if (dx == 0.0 && dy == 0.0)
        return;
    for (TCMovementBaseData& m : movements().movements()) {
        m.setX(m.x() + dx);
        m.setY(m.y() + dy);
    }
}

// Derives the run's heights and the transfer frame from the settings just read. The base class
// comes first, then m_vector, because everything below, including the heights set on the base, is
// computed from it.
void TypeBaseWithLineSrc::initCalculation(const PipelineSettings& settings)
{
    TypeBaseRoot::initCalculation(settings);
    m_vector = readVectorSettings();
    m_topReferenceZ = m_vector.blockTopZ + (m_vector.useStartDepth ? m_vector.startDepth : 0.0);
    m_freeMovementZ = settings.freeMovementHeight + m_vector.blockTopZ;
    setRetractHeights(m_freeMovementZ, m_freeMovementZ);
    m_alignChainDirections = isFullRotation() || useRoughingLayers();
    m_needsGeometry = m_vector.needsGeometry;
    setStepValue(m_vector.xyStepValue);
    m_transfer = TransferSettings{};
    m_transfer.originX = m_vector.strategist.areaRect.minX;
    m_transfer.originY = m_vector.strategist.areaRect.minY;
    if (isRotary() && m_vector.rotaryRadius > 0.0) {
        // pattern Y is the angle from the start angle; wrapping work keeps the angle within one
        // turn instead, less the start angle's whole turns
        m_transfer.rotary = true;
        // Turns arc length on the reference cylinder into degrees: at a radius of 10, one unit of
        // Y is about 5.73 degrees. The radius is a divisor, hence the test for a positive value
        // above.
        m_transfer.degreesPerUnit = 180.0 / M_PI / m_vector.rotaryRadius;
        m_transfer.wraps = isFullRotation();
        m_transfer.originY = m_vector.startAngleDeg;
        if (m_transfer.wraps) {
            // Rounds down to whole turns, also for negative angles: a start angle of 400 gives
            // 360, and -30 gives -360.
            m_transfer.startAngleTurns = std::floor(m_vector.startAngleDeg / 360.0) * 360.0;
            m_transfer.originY = 0.0;
        }
    }
    // The grid frame and the projection are switched on together or not at all. The toolpath
    // distance is tested because its inverse is taken below.
    if (m_vector.needsGeometry && settings.grid && m_vector.toolpathDistance > 0.0) {
        m_transfer.needsGeometry = true;
        m_transfer.project = m_vector.projectOnGeometry;
        m_transfer.inverseGridX = m_transfer.inverseGridY = 1.0 / m_vector.toolpathDistance;
        m_transfer.gridRowOffset = m_vector.gridMarginRows;
        m_transfer.gridColumnOffset = m_vector.gridMarginColumns;
        m_transfer.gridRows = settings.grid->getNumRows();
        m_transfer.gridColumns = settings.grid->getNumColumns();
        if (m_transfer.rotary && m_vector.gridAngleStepDeg > 0.0) {
            // columns are angle steps from the area's start angle; pattern Y is the angle less
            // originY and, when wrapping, less the start angle's whole turns
            m_transfer.inverseGridY = 1.0 / m_vector.gridAngleStepDeg;
            // Without wrapping originY is the start angle itself. When wrapping, a start angle of
            // 400 with steps of 2 degrees gives (0 + 360 - 400) / 2 = -20 columns.
            m_transfer.gridColumnOffset =
                (m_transfer.originY + m_transfer.startAngleTurns - m_vector.startAngleDeg) / m_vector.gridAngleStepDeg;
            m_transfer.gridColumnsPerTurn = m_transfer.wraps ? m_vector.gridColumnsPerTurn : 0;
        }
        // Both callbacks hold this strategy's address, so a copy of m_transfer must not be used
        // after the strategy is gone.
        m_transfer.heightAt = [this](double row, double column) { return heightAt(row, column); };
        m_transfer.isSkipped = [this](double row, double column) { return isSkippedNear(row, column); };
    }
    m_pattern.removeAll();
}

// Brings a point into the frame of the pattern lines; the turn number the transfer reports is
// dropped, so on wrapping work the whole turns are lost.
Point2D TypeBaseWithLineSrc::toPatternXY(const Point2D& p) const
{
    int turn = 0;
    const Point3D q = CurveTransfer(m_transfer).toPatternPoint(Point3D{p.x, p.y, 0.0}, turn);
    return {q.x, q.y};
}

// Depths are negative Z values: -5 gives a depth of 5, and a Z above zero counts as no depth.
double TypeBaseWithLineSrc::depthOfCut() const
{
    return std::max(0.0, -m_vector.machiningDepthZ);
}

// The stay-low distance is set before the base class prepares its own distances, and the three
// limits are read back afterwards. They are kept as a set because linkChains swaps them for single
// links.
void TypeBaseWithLineSrc::prepareDistances()
{
    setStayLowDistance(std::min(1.5 * m_vector.xyStepValue, m_vector.fluteDiameter));
    TypeBaseRoot::prepareDistances();
    m_normalLinks = {stayLowDistance(), extendedStayLowDistance(), longLinkLimit()};
    m_conicalLinks = m_normalLinks;
    if (!cutterIsConical())
        return;
    // Between the rings of a pocket a V cutter may stay low over what its cone has already cut:
    // as far as its width at a quarter of the flute diameter's depth, within the link clearance.
    const StrategistSettings& s = m_vector.strategist;
    const double t = 2.0 * std::tan(s.coneHalfAngleDeg * M_PI / 180.0);
    // The cone's width at a height is the tip diameter plus t per unit of height. A sharp 90
    // degree cone without tip lift has t = 2, so a flute diameter of 6 gives 0.25 * 6 * 2 = 3. The
    // result is capped below, but never falls under the normal stay-low distance.
    double h = m_vector.tipDiameter - s.tipLift * t + 0.25 * m_vector.fluteDiameter * t;
    h = std::min({h, m_vector.linkClearance, m_vector.fluteDiameter});
    const double stay = std::max(h, m_normalLinks.stayLow);
    m_conicalLinks = {stay, 1.25 * stay, std::max({m_normalLinks.stayLow, 10.0 * stay, settings().cutterMaxDiameter})};
}

// True only from one pocket ring to its direct neighbour in cutting order, where both chains are
// of the same kind and have a level of at least 1. Any other pair keeps the normal distances.
bool TypeBaseWithLineSrc::usesConicalLinks(const TCChain& previous, const TCChain& next) const
{
    if (!cutterIsConical() || previous.kind() != next.kind())
        return false;
    const int type = previous.kind();
    if (type != kLinePocketing && type != kLineFlatPocket)
        return false;
    const auto* a = dynamic_cast<const TCChainLineSrc*>(&previous);
    const auto* b = dynamic_cast<const TCChainLineSrc*>(&next);
    if (!a || !b || a->level() < 1 || b->level() < 1)
        return false;
    // flat areas and inside-out pockets run from the inner rings outwards
    const bool outwards = type == kLineFlatPocket || (type == kLinePocketing && m_vector.strategist.pocketOrder == 1);
    // Levels fall by one on the way outwards and rise by one on the way inwards: with outwards
    // set, a ring of level 3 may link this way to level 2, but not to level 1 or 4.
    return a->level() == b->level() + (outwards ? 1 : -1);
}

void TypeBaseWithLineSrc::linkHeights(const TCMovement& a, const TCMovement& b, double ha, double hb, double& low,
                                      double& high, bool* exact) const
{
    TypeBaseRoot::linkHeights(a, b, ha, hb, low, high, exact);
    // without projection onto the geometry nothing lower than the two ends is known to be free
    low = std::max(low, std::max(ha, hb));
    high = std::max(high, std::max(ha, hb));
}

// Joins the end of one chain to the start of the next, either directly or over a retract. Nothing
// is added when a chain is empty or the two ends already meet.
void TypeBaseWithLineSrc::linkChains(TCChain& previous, TCChain& next, bool withinLayer)
{
    TCMovement* end = previous.lastMovement();
    TCMovement* start = next.firstMovement();
    if (!end || !start)
        return;
    if (samePosition(end->base(), start->base()))
        return;
    const std::int32_t drill = CalcDrillStart | CalcDrillPeck;
    const TCMovement* previousFirst = previous.firstMovement();
    if (!previousFirst->hasAnyCalcFlag(drill) && !start->hasAnyCalcFlag(drill)) {
        bool differentPasses = false;
        if (withinLayer) {
            const auto* a = dynamic_cast<const TCChainLineSrc*>(&previous);
            const auto* b = dynamic_cast<const TCChainLineSrc*>(&next);
            // Only links inside a layer tell decideLink about a change of depth pass; between
            // layers the flag stays false.
            differentPasses = a && b && a->passIndex() != b->passIndex();
        }
        double h1 = 0.0;
        double h2 = 0.0;
        const bool conical = usesConicalLinks(previous, next);
        // The link distances are state of the strategy, not arguments, so the wider set is put in
        // for this one decision and the normal set restored before the next link is judged.
        if (conical)
            setLinkDistances(m_conicalLinks.stayLow, m_conicalLinks.extended, m_conicalLinks.longLink);
        const bool direct = decideLink(*end, *start, h1, h2, !m_needsGeometry, true, differentPasses, nullptr);
        if (conical)
            setLinkDistances(m_normalLinks.stayLow, m_normalLinks.extended, m_normalLinks.longLink);
        linkOrRetract(direct, previous, next, h1, h2);
        return;
    }
    // Drill chains never ask decideLink. They either travel directly at the free movement height
    // or retract, so a link from a hole's bottom is not judged by distance.
    if (m_vector.alwaysStayLow)
        linkOrRetract(true, previous, next, m_freeMovementZ, m_freeMovementZ);
    else
        linkOrRetract(false, previous, next, 0.0, 0.0);
}

void TypeBaseWithLineSrc::linkChainsInLayer(TCChain& previous, TCChain& next)
{
    linkChains(previous, next, true);
}

void TypeBaseWithLineSrc::linkChainsBetweenLayers(TCChain& previous, TCChain& next)
{
    linkChains(previous, next, false);
}

// Links are made before the layers are finished, and nodes left without children are removed last.
void TypeBaseWithLineSrc::finishLayers()
{
    CalcProgressor steps(progress(), 10);
    steps.advanceOrThrow(1);
    linkLayers();
    steps.advanceOrThrow(1);
    steps.advanceOrThrow(1);
    finishEachLayer();
    removeEmptyChildren();
}

void TypeBaseWithLineSrc::releaseData()
{
    // the line sources of every curve: the finished tree no longer reads them
    m_pattern.removeAll();
    m_vCarveGroups.clear();
    m_conicalPocketGroups.clear();
}

// --- TypePolyline ---------------------------------------------------------------------------------

TypePolyline::TypePolyline() = default;

TypePolyline::~TypePolyline()
{
    // the layers reach back into the passes: empty the tree first
    ToolpathComposite::clear();
}

void TypePolyline::reset()
{
    TypeBaseRoot::reset();
    m_passes.clear();
}

// Valid only after makeDepthPasses has set m_vCarveDepth. With V-carving alone its depth counts;
// mixed with other work the deeper one does, so 4 and 10 give 10.
double TypePolyline::depthOfCut() const
{
    const double base = TypeBaseWithLineSrc::depthOfCut();
    if (!m_hasVCarving)
        return base;
    return m_hasNonVCarving ? std::max(m_vCarveDepth, base) : m_vCarveDepth;
}

void TypePolyline::setProgressWeights()
{
    m_progressWeights = {90, 5, 5};
}

void TypePolyline::releaseData()
{
    TypeBaseWithLineSrc::releaseData();
    m_selected = SelectedCurves{};
}

bool TypePolyline::vCarveDeeperThanCutter() const
{
    return !useRoughingLayers() && m_vCarveDepth > m_vector.usableConeDepth;
}

// With layer method 0 the limit is the usable height of the cone, otherwise the roughing layer
// height. Without roughing layers the answer is false, and vCarveDeeperThanCutter makes the
// comparison instead.
bool TypePolyline::vCarveExceedsLayer() const
{
    if (!useRoughingLayers())
        return false;
    const double limit = m_vector.roughingLayerMethod == 0 ? m_vector.usableConeDepth : settings().roughingLayerHeight;
    return m_vCarveDepth > limit;
}

void TypePolyline::collectCurves(CurveGroups& pocketing, CurveGroups& vCarving, CurveGroups& profiling,
                                 CurveGroups& drilling) const
{
    collectSelectedCurves(pocketing, vCarving, profiling, drilling);
}

// Everything a former run left behind is cleared first, as the line sources add to the pattern and
// the groups and take minima over what is there. Curves that yield neither pattern lines nor
// V-carving groups end the run before a layer is made.
int TypePolyline::buildLayers()
{
    CalcProgressor steps(progress(), 100);
    m_passes.clear();
    m_vCarveGroups.clear();
    m_pattern.removeAll();
    m_vCarveMaxHalfWidth = m_vCarveMaxDepth = m_vCarveDepth = 0.0;
    m_vCarveTopOffset = 0.0;
    // Stands for no curve seen yet; makeDepthPasses tests for this value before using the height.
    m_lowestCurveZ = DBL_MAX;
    m_vCarveHasNestedRegions = false;
    collectLineSourceCurves();
    const int share = lineSourceShare();
    steps.beginStep(share);
    buildLineSources(steps);
    if (m_pattern.isEmpty() && m_vCarveGroups.empty())
        return kNoToolpath;
    makeDepthPasses();
    auto* layer = new TCLayerLineSrc(this);
    append(layer);
    // The layer keeps the address of m_passes, not a copy, so the vector must stay unchanged while
    // the layer is in use.
    layer->setPasses(&m_passes);
    steps.beginStep(100 - share);
    const int result = layer->build(steps);
    if (result != kDone && result != kNoToolpath)
        return result;
    // The layer's own "no toolpath" is not final: whether the tree holds any leaves decides. Other
    // results are passed on as they are.
    return leafCount() > 0 ? kDone : kNoToolpath;
}

// Splits the depth into passes, first relative to the top and then, through placePass, as absolute
// heights. It has to follow buildLineSources, which measures m_vCarveMaxDepth and sets
// m_vCarveTopOffset.
void TypePolyline::makeDepthPasses()
{
    const double depthZ = m_vector.machiningDepthZ;
    const double d = std::max(0.0, -depthZ);
    const double h =
        (m_vector.blockTopZ - m_vector.blockBottomZ) + (m_vector.strategist.usesCurveZ ? m_vCarveTopOffset : 0.0);
    if (m_hasVCarving) {
        // The depth the curves ask for, less the curve depth, limited by the machining depth or by
        // the block: a measured depth of 6, a curve depth of 1 and a limit of 4 give min(5, 4) =
        // 4.
        m_vCarveDepth =
            std::max(0.0, std::min(m_vCarveMaxDepth - m_vector.vCarveCurveDepth, m_vector.useVCarveMaxDepth ? d : h));
        m_bottomZ = m_hasNonVCarving ? std::min(-m_vCarveDepth, depthZ) : -m_vCarveDepth;
    } else {
        m_vCarveDepth = 0.0;
        m_bottomZ = depthZ;
    }
    m_lowestZ = m_topReferenceZ + std::min(m_bottomZ, 0.0);
    if (m_vector.strategist.usesCurveZ && m_lowestCurveZ != DBL_MAX)
        m_lowestZ = std::min(depthZ, 0.0) + m_lowestCurveZ;
    // never below what the operation allows; projected paths follow the surface down to it
    m_lowestZ = std::min(m_lowestZ, m_vector.lowestAllowedZ);

    const int count = layerCount();
    const double t = layerStep();
    m_passes.clear();
    for (int i = 0; i < count; ++i) {
        DepthPass p;
        // Each pass starts where the one before ended, and the last is cut short at the bottom:
        // for a bottom of -5 and a step of 2, three passes run from 0 to -2, -2 to -4 and -4 to
        // -5.
        p.bottom = std::max(m_bottomZ, -(i + 1) * t);
        p.top = std::max(p.bottom, -i * t);
        // Each kind of work stops at its own depth. If V-carving goes to -5 and the rest to -3,
        // the second pass of step 2 ends at -3 for the rest, and the third, with its top at -4,
        // does not cut it.
        p.bottomOther = std::max(p.bottom, depthZ);
        p.bottomVCarve = std::max(p.bottom, -m_vCarveDepth);
        // The first pass is kept even without height, so that work at depth zero still gets one
        // pass; later passes need more than 0.0001 of real height.
        auto cuts = [i](double top, double bottom) {
            const bool near = std::fabs(top - bottom) <= 1e-4;
            return i == 0 ? (top >= bottom || near) : (top > bottom && !near);
        };
        p.cutsOther = cuts(p.top, p.bottomOther);
        p.cutsVCarve = cuts(p.top, p.bottomVCarve);
        placePass(p);
        m_passes.push_back(p);
    }
}

void TypePolyline::placePass(DepthPass& p) const
{
    // projected paths get the surface height when they are transferred; without a surface
    // grid they stay below the top as unprojected paths do, never near Z = 0
    const double ref = m_transfer.project ? 0.0 : m_topReferenceZ;
    if (m_vector.strategist.usesCurveZ && !m_transfer.project) {
        // the paths carry the curves' own heights; V-carving paths lie flat and start at the
        // highest V-carving curve
        p.topAbs = p.top;
        p.bottomAbs = p.bottom;
        p.bottomOtherAbs = p.bottomOther;
        p.bottomVCarveAbs = m_vCarveTopOffset + m_vector.blockTopZ + p.bottomVCarve;
    } else {
        p.topAbs = p.top + ref;
        p.bottomAbs = p.bottom + ref;
        p.bottomOtherAbs = p.bottomOther + ref;
        p.bottomVCarveAbs = p.bottomVCarve + ref;
    }
    p.floorOther = p.bottomOtherAbs;
    // This is added to lines that carry their own depth and puts their deepest points on the
    // pass's bottom. With a bottom of 16, a depth of 4 and a curve depth of 1 the shift is 21, so
    // a point at -5 lands on 16. Flat lines have no depth of their own and take the bottom
    // directly.
    p.floorVCarveShift = p.bottomVCarveAbs + m_vCarveDepth + m_vector.vCarveCurveDepth;
    p.floorVCarveFlat = p.bottomVCarveAbs;
}

int TypePolyline::lineSourceShare() const
{
    // the line sources take the share their kinds usually need; layered V-carving of a deep and
    // wide area spends more of its time in the layer's passes
    double w = 90.0;
    if (useRoughingLayers() && m_hasVCarving) {
        const Rect2D& area = m_vector.strategist.areaRect;
        const double q = std::min(area.width(), area.height()) * 0.5 / 5.0;
        const double d = m_vector.useVCarveMaxDepth ? std::max(0.0, -m_vector.machiningDepthZ) : q;
        const double height = settings().roughingLayerHeight;
        const double layers = d > 0.0 && height > 0.0 ? std::floor(d / height) : 0.0;
        const double stepover = m_vector.strategist.vCarvingStepover;
        const double across = stepover > 0.0 ? std::floor(q / stepover) : 0.0;
        // A 100 by 60 area without a depth limit has q = 6. With layers of 2 and a stepover of 0.5
        // that makes 3 layers and 12 steps across, so c is 3.6 and w drops from 90 to 25.
        const double c = std::max(1.0, 0.1 * std::max(1.0, layers) * std::max(1.0, across));
        w = std::max(4.0, 90.0 / c);
    }
    double sum = 0.0;
    int kinds = 0;
    const std::pair<bool, double> weights[] = {{m_hasProfiling, 0.05},
                                               {m_hasPocketing, m_vector.strategist.pocketingStrategy == 1 ? 0.9 : 0.1},
                                               {m_hasVCarving, 0.8}};
    for (const auto& [present, weight] : weights) {
        if (present) {
            sum += weight;
            ++kinds;
        }
    }
    // Averages the weights of the kinds present: profiling with unlayered V-carving gives 90 *
    // 0.85 / 2 = 38.25, so 38 percent. The small addend keeps a product just under a whole number
    // from losing a percent. Drilling has no weight, so holes alone leave the whole range to the
    // layer.
    return kinds > 0 ? static_cast<int>(std::floor(w * sum / kinds + 1e-9)) : 0;
}

// Fills m_selected and the flags that steer the later steps. The list table points into
// m_selected, so preparing and clipping change the stored groups themselves.
void TypePolyline::collectLineSourceCurves()
{
    SelectedCurves& l = m_selected;
    l = SelectedCurves{};
    collectCurves(l.pocketing, l.vCarving, l.profiling, l.drilling);
    const CollectSettings& collect = m_vector.collect;
    const std::pair<CurveGroups*, CurveKind> lists[] = {{&l.pocketing, CurveKind::Pocketing},
                                                        {&l.vCarving, CurveKind::VCarving},
                                                        {&l.profiling, CurveKind::Profiling},
                                                        {&l.drilling, CurveKind::Drilling}};
    for (const auto& [list, kind] : lists) {
        prepareCurves(*list, collect);
        clipCurvesToBlock(*list, kind, collect);
    }
    // Counted after clipping, so a kind whose curves were all clipped away counts as absent and
    // gets no line sources.
    m_hasPocketing = curveCount(l.pocketing) > 0;
    m_hasVCarving = curveCount(l.vCarving) > 0;
    m_hasProfiling = curveCount(l.profiling) > 0;
    m_hasDrilling = curveCount(l.drilling) > 0;
    m_hasNonVCarving = m_hasPocketing || m_hasProfiling || m_hasDrilling;
    for (const auto& g : l.vCarving)
        for (const Polyline* curve : *g)
            if (curve->mark() > 1)
                m_vCarveHasNestedRegions = true;
    for (const auto& [list, kind] : lists)
        for (const auto& g : *list)
            for (const Polyline* curve : *g)
                m_lowestCurveZ = std::min(m_lowestCurveZ, curve->bounds().minZ);
}

// Turns each kind of curve into pattern lines in a fixed order: pockets, V-carving, profiles,
// holes. The strategist works on the groups in place, so whatever is needed of the original curves
// has to be copied or measured before it is called.
void TypePolyline::buildLineSources(CalcProgressor& parent)
{
    // the curves collectLineSourceCurves took; they become the strategist's paths here
    SelectedCurves l = std::move(m_selected);
    // A moved-from object has no guaranteed content, so the member is set back to a known empty
    // state.
    m_selected = SelectedCurves{};
    auto& [pocketing, vCarving, profiling, drilling] = l;
    if (!m_hasVCarving && !m_hasNonVCarving)
        return;
    const int a = curveCount(pocketing);
    const int b = curveCount(vCarving);
    const int c = curveCount(profiling);
    const int d = curveCount(drilling);

    // shares in percent by the work each kind usually needs
    const int e = 100 * a + 200 * b + 10 * c + (d > 0 ? 1 : 0);
    int pocketShare = 100 * 100 * a / e;
    int vCarveShare = 100 * 200 * b / e;
    int profileShare = 100 * 10 * c / e;
    int drillShare = 100 * (d > 0 ? 1 : 0) / e;
    // Integer division loses a few percent, which go to a kind that is present. One pocket, one
    // V-carving and one profile curve give 32, 64 and 3 of 310 parts, and the missing 1 makes
    // V-carving 65. Holes come first when their share was rounded to nothing.
    const int rest = 100 - pocketShare - vCarveShare - profileShare - drillShare;
    if (d > 0 && drillShare == 0)
        drillShare += rest;
    else if (b > 0)
        vCarveShare += rest;
    else if (a > 0)
        pocketShare += rest;
    else if (c > 0)
        profileShare += rest;
    else
        drillShare += rest;
    CalcProgressor progress(parent, 100);

    PolylineStrategist strategist(m_vector.strategist);
    CurveTransfer transfer(m_transfer);
    if (m_hasPocketing) {
        progress.beginStep(pocketShare);
        // Copied before the strategist replaces the pocket's outlines by its rings.
        if (cutterIsConical())
            appendGroupCopies(pocketing, m_conicalPocketGroups);
        bool inner = false;
        for (const auto& g : pocketing)
            inner = inner || g->size() > 2;
        // Read before the strategist runs, since the highest Z belongs to the selected curves and
        // not to the paths made from them.
        const double pocketTopZ = groupsBounds(pocketing).maxZ;
        strategist.pocket(&progress, pocketing, m_vector.isLaser, inner);
        openAll(pocketing);
        // the pocket's floor lies below its highest curve
        if (m_vector.strategist.usesCurveZ)
            setZAll(pocketing, pocketTopZ);
        transfer.transferCurves(m_pattern, pocketing, m_vector.pocketingTourFlag, kLinePocketing, 0, true);
    }
    if (m_hasVCarving) {
        progress.beginStep(vCarveShare);
        // V-carving depths count from zero, so the curves are flattened first. The copies for
        // m_vCarveGroups are taken after flattening, merging and ordering, but before vCarve puts
        // paths in their place.
        setZAll(vCarving, 0.0);
        mergeEndPointsAll(vCarving, 1e-4);
        PolylineStrategist::orderGroups(vCarving, true, false);
        appendGroupCopies(vCarving, m_vCarveGroups);
        strategist.vCarve(&progress, vCarving, m_vCarveMaxHalfWidth, m_vCarveMaxDepth);
        openAll(vCarving);
        // Has to be set before z0, which uses it when no depth limit is on; makeDepthPasses and
        // placePass read it later.
        m_vCarveTopOffset = m_vector.strategist.usesCurveZ ? m_vector.vCarveTopOffset : 0.0;
        const double blockHeight = m_vector.blockTopZ - m_vector.blockBottomZ;
        const double z0 = m_vector.useVCarveMaxDepth ? m_vector.machiningDepthZ : -(blockHeight + m_vCarveTopOffset);
        // Paths are cut off at the depth limit plus the curve depth: a limit of -4 and a curve
        // depth of 1 trim at -5, which floorVCarveShift later places on the lowest pass.
        trimBelowZ(vCarving, z0 - m_vector.vCarveCurveDepth);
        transfer.transferCurves(m_pattern, vCarving, true, kLineVCarving, 0, false);
    }
    if (m_hasProfiling) {
        strategist.profile(profiling);
        openAll(profiling);
        transfer.transferCurves(m_pattern, profiling, m_vector.profilingTourFlag, kLineProfiling, 0, false);
        // The strategist gets no progress object for profiles, so the whole share is added once
        // they are done.
        progress.advanceOrThrow(profileShare);
    }
    if (m_hasDrilling) {
        // Holes need no strategist: the groups are put in order and go to the pattern as they are.
        PolylineStrategist::orderGroups(drilling, false, false);
        transfer.transferCurves(m_pattern, drilling, false, kLineDrilling, 0, false);
        progress.advanceOrThrow(drillShare);
    }
    m_pattern.updateBounds();
}

} // namespace kelvora::toolpath
