/*
 * Turns a pattern of lines and a list of depth passes into the tours, chains and movements of one
 * layer. setPasses supplies the list, then build makes the movements, shapes and links the chains,
 * adds ramps and sets the feed factors, in that order because the later steps read points and
 * flags left by the earlier ones. Pattern tours are made on several threads and joined in pattern
 * order, while the extra V-carving passes are made before them on the calling thread. The lowest
 * and highest Z gathered on the way set the layer's levels and later decide whether tabs matter.
 */
#include "toolpath/strategies/vector/tc_layer_line_src.h"

#include "toolpath/strategies/grid/ramp.h"
#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "toolpath/strategies/vector/tc_line_src.h"
#include "toolpath/strategies/vector/type_polyline.h"

#include "foundation/core/process_exception.h"
#include "foundation/platform/row_parallel.h"
#include "toolpath/core/calc_exception.h"
#include "toolpath/strategies/batch_allocator.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

namespace {

constexpr int kToursPerTask = 16; // pattern tours a thread turns into chains at a time

} // namespace

TCLayerLineSrc::TCLayerLineSrc(TypePolyline* strategy) : TCLayer(strategy), m_polyline(strategy) {}

TCLayerLineSrc::~TCLayerLineSrc() = default;

// The list is kept by pointer and not copied, so it has to outlive the build. A pass that cuts
// both kinds adds to both counts. makeTour uses the counts as positions from the front of the
// list, so the passes that cut a kind have to come before those that do not.
void TCLayerLineSrc::setPasses(const std::vector<DepthPass>* passes)
{
    m_passes = passes;
    m_current = 0;
    m_vCarvePasses = 0;
    m_otherPasses = 0;
    for (const DepthPass& p : *passes) {
        m_vCarvePasses += p.cutsVCarve ? 1 : 0;
        m_otherPasses += p.cutsOther ? 1 : 0;
    }
    // The two shares add up to 100 progress steps. Layered V-carving makes more movements in the
    // first stage, which then gets 95 of them instead of 80.
    const bool layered = !m_polyline->vCarveGroups().empty() && m_polyline->vCarveNeedsLayers();
    m_buildShare = layered ? 95 : 80;
    m_finishShare = 100 - m_buildShare;
}

const DepthPass& TCLayerLineSrc::pass() const
{
    return (*m_passes)[std::size_t(m_current)];
}

double TCLayerLineSrc::floorFor(int tourLineType, int lineType) const
{
    return floorFor(pass(), tourLineType, lineType);
}

// The result is added to the Z of a line's points. Inside a V-carving tour the line's own type
// decides: the carving lines take the shift, while flat pocket and flat contour lines take the
// flat floor.
double TCLayerLineSrc::floorFor(const DepthPass& depth, int tourLineType, int lineType)
{
    if (tourLineType != kLineVCarving)
        return depth.floorOther;
    return lineType == kLineVCarving ? depth.floorVCarveShift : depth.floorVCarveFlat;
}

// The levels come out in ascending order, one more than there are passes: a first top of 0 with
// bottoms at -2 and -4 gives -4, -2, 0. Equal levels are kept, and no passes give an empty list.
std::vector<double> TCLayerLineSrc::passZLevels() const
{
    std::vector<double> z;
    if (!m_passes || m_passes->empty())
        return z;
    z.push_back(m_passes->front().topAbs);
    for (const DepthPass& p : *m_passes)
        z.push_back(p.bottomAbs);
    std::sort(z.begin(), z.end());
    return z;
}

int TCLayerLineSrc::build(CalcProgressor& parent)
{
    CalcProgressor steps(parent, 100);
    steps.beginStep(m_buildShare);
    if (const int result = makeMovements(steps); result != 0)
        return result;
    steps.beginStep(m_finishShare);
    // finishChains may reverse chains and change their points, so it has to run before the links
    // join chain ends. Ramps come after the links, because the ramp grid skips movements flagged
    // as links.
    if (m_polyline->linksChains()) {
        CalcProgressor finish(steps, 10);
        finishChains();
        finish.advanceOrThrow(2);
        linkChains();
        finish.advanceOrThrow(1);
        removeEmptyChildren();
        prepareRamps();
        finish.advanceOrThrow(1);
    }
    // The feed factors depend on link, ramp and full-feed flags and on the movement before, so
    // they are set once the sequence is complete.
    applyPlungeFeed();
    finalize();
    return 0;
}

// Adds a chain to node for each line of the tour that is not done yet, at the height of one depth
// pass, and returns true while some line still has something left for a deeper pass. Finished
// lines are marked in the pattern itself, so a later call for the same tour skips them. Calls for
// one tour therefore have to go from the top pass down.
bool TCLayerLineSrc::makeChains(TCTourLineSrc& node, ToolpathStrategyPatternTour& tour, const DepthPass& depth,
                                int passNumber, bool alternate, double limit, bool vCarve, ZSpan& span) const
{
    // With alternating order, passes 1, 3, 5 and so on run a pocketing tour backwards. The tour is
    // reversed again before the return, so that the next pass starts from the original order.
    const bool reversed = tour.lineType() == kLinePocketing && alternate && passNumber % 2 == 1;
    if (reversed)
        tour.reverse();
    const bool roughing = m_polyline->useRoughingLayers();
    const int passCount = int(m_passes->size());
    bool open = false;
    for (ToolpathStrategyPatternLine& line : tour.lines()) {
        if (line.isDone() || line.empty())
            continue;
        line.updateBounds();
        const double f = floorFor(depth, tour.lineType(), line.lineType());
        auto* chain = new TCChainLineSrc(m_polyline);
        chain->setLevel(int(line.source()));
        chain->setKind(line.lineType());
        chain->setPass(passNumber, depth.topAbs);
        for (const ToolpathStrategyPatternPoint& p : line) {
            TCMovement m = TCMovement::atPosition(p.position.x, p.position.y, p.position.z + f, 0);
            m.setGridIndex(p.cell.row, p.cell.column);
            if (!vCarve && p.isMissing())
                m.setZ(limit); // no surface there: the floor, not a slope down to it
            // The span takes the height after the clamp to the limit, because the chain is raised
            // to that limit further down. V-carving is not clamped here; its limit goes to the
            // node instead.
            const double z = vCarve ? m.z() : std::max(m.z(), limit);
            span.widen(z);
            // The extra value counts the passes still to come: with three passes it is 2, 1 and 0.
            if (roughing)
                m.setExtraValue(true, std::uint16_t(std::max(0, passCount - passNumber - 1)));
            chain->appendMovement(m);
        }
        if (reversed)
            chain->reverse();
        // never below the lowest allowed Z; a slope through that level keeps its shape down to it
        if (!vCarve && limit > line.bounds().minZ + f)
            chain->raiseTo(limit);
        chain->finishChain();
        node.append(chain);
        // The line is done once even its highest point would lie below the limit. With a limit of
        // -5 and a highest point at 0, a floor of -6 ends the line, while a floor of exactly -5
        // leaves it open.
        if (limit > line.bounds().maxZ + f)
            line.setDone(true);
        else
            open = true;
    }
    if (vCarve)
        node.setLimitZ(limit);
    if (reversed)
        tour.reverse();
    return open;
}

// Makes the flat pockets or flat contours that go with V-carving too deep for one pass, with one
// tour per curve group. The tours go straight into this layer, ahead of those made from the
// pattern.
void TCLayerLineSrc::makeVCarvePasses(CalcProgressor& progress)
{
    const VectorStrategySettings& v = m_polyline->vectorSettings();
    PolylineStrategist strategist(v.strategist);
    const double k = strategist.coneCotangent();
    // The depth is divided by k below. Written as a negation, the test also turns away a value
    // that is not a number.
    if (!(k > 0.0))
        return;
    const double t = v.tipDiameter * 0.5;
    const double c = v.vCarveCurveDepth;
    const bool roughing = m_polyline->useRoughingLayers();
    const std::vector<DepthPass>* saved = m_passes;
    std::vector<DepthPass> own;
    int count = m_vCarvePasses;
    if (m_polyline->vCarveDeeperThanCutter() && m_polyline->vCarveStepDown() > 0.0 && !m_passes->empty()) {
        // the cone cannot take the whole depth at once: passes of the cone's step
        const double b = std::fabs(m_passes->back().bottom);
        // The depth is split into equal steps no larger than the cone's step: a depth of 5 with a
        // step of 2 gives 3 passes of about 1.67. The clamps to -b keep rounding from taking the
        // last pass below the full depth.
        const int n = std::max(1, int(std::ceil(b / m_polyline->vCarveStepDown())));
        const double step = b / n;
        for (int i = 0; i < n; ++i) {
            DepthPass p;
            p.bottom = std::max(-b, -(i + 1) * step);
            p.top = std::max(p.bottom, -i * step);
            p.bottomVCarve = std::max(p.bottom, -m_polyline->vCarveDepth());
            p.bottomOther = p.bottom;
            m_polyline->placePass(p);
            p.cutsVCarve = true;
            own.push_back(p);
        }
        // pass() and makeChains read the list through m_passes, so the local passes stand in for
        // the layer's own while the groups are worked.
        m_passes = &own;
        count = n;
    }
    CalcProgressor steps(progress, std::max<int>(1, int(m_polyline->vCarveGroups().size()) * count));
    int index = 0;
    for (const auto& group : m_polyline->vCarveGroups()) {
        // Numbers from -1 downwards keep these tours apart from the pattern's tours, which are
        // numbered from 0 up.
        auto* node = new TCTourLineSrc(m_polyline, -1 - index++);
        node->setKind(kLineVCarving);
        append(node);
        bool finished = false;
        for (int i = 0; i < count && !finished; ++i) {
            setCurrentPass(i);
            // The bottom is negative, so a deeper pass lies further in from the curves. With c 0,
            // bottom -2, k 1 and t 0.5 the offset is 2.5.
            const double offset = (c - pass().bottom) / k + t;
            const bool lastPass = i == count - 1;
            // The strategist changes the groups it is given, and the next pass needs the original
            // curves again, so it works on a copy.
            CurveGroups copy;
            addGroupCopy(copy, *group);
            int lineType = 0;
            bool kindFlag = false;
            // A flat pocket is made in roughing passes before the last when the carving exceeds a
            // layer, and in the last pass when a flat area is needed. Without roughing, the passes
            // before the last get one contour. In the remaining cases the line type stays 0 and
            // the pass makes nothing, but still counts as progress.
            if ((roughing && !lastPass && m_polyline->vCarveExceedsLayer())
                || (lastPass && m_polyline->vCarveNeedsFlatArea())) {
                strategist.flatAreaPocket(nullptr, copy, offset, lastPass, m_polyline->vCarveExceedsLayer(),
                                          m_polyline->vCarveHasNestedRegions());
                lineType = kLineFlatPocket;
                kindFlag = true;
            } else if (!roughing && !lastPass) {
                strategist.flatAreaContour(copy, offset);
                lineType = kLineFlatContour;
            }
            if (lineType != 0) {
                openAll(copy);
                ToolpathStrategyPattern pattern;
                CurveTransfer transfer(m_polyline->transferSettings());
                transfer.transferCurves(pattern, copy, kindFlag, kLineVCarving, lineType, true);
                bool open = false;
                ZSpan span{m_minZ, m_maxZ};
                // makeChains stands before the || so that it runs for every tour; the other way
                // round, the first open tour would stop the rest from being made.
                for (auto it = pattern.begin(); it != pattern.end(); ++it)
                    open = makeChains(*node, *pattern.tourAt(it), pass(), roughing ? i : 0, false,
                                      m_polyline->vectorSettings().blockBottomZ, true, span)
                           || open;
                m_minZ = span.low;
                m_maxZ = span.high;
                // Deeper passes stop when no line is left open. An empty pattern does not count as
                // finished, so the next pass is still tried.
                finished = !open && !pattern.isEmpty();
            }
            steps.advanceOrThrow(1);
        }
        if (node->isEmpty())
            eraseAt(find(node));
    }
    m_passes = saved;
}

// Runs on worker threads, so it leaves the layer alone and hands back its results through the
// node, lastPass and span. lastPass keeps its old value when no pass applies, and the result is
// null when no chain was made.
std::unique_ptr<TCTourLineSrc> TCLayerLineSrc::makeTour(ToolpathStrategyPatternTour& tour, int index, bool alternate,
                                                        double lowest, int& lastPass, ZSpan& span) const
{
    auto node = std::make_unique<TCTourLineSrc>(m_polyline, index);
    node->setKind(tour.lineType());
    node->setKindFlag(tour.kind() != 0);
    const int type = tour.lineType();
    if (type == kLineVCarving || type == kLineDrilling) {
        // V-carving and drilling go down at once, in their last pass (one layer makes all passes)
        const int last = (type == kLineVCarving ? m_vCarvePasses : m_otherPasses) - 1;
        if (last >= 0) {
            lastPass = last;
            const bool vCarve = type == kLineVCarving;
            if (vCarve)
                node->setClipLevel(!m_polyline->isFullRotation(), m_polyline->materialTopZ());
            makeChains(*node, tour, (*m_passes)[std::size_t(last)], last, alternate,
                       vCarve ? m_polyline->vectorSettings().blockBottomZ : lowest, vCarve, span);
        }
    } else {
        // The passes go down until a call reports no open line. lastPass then names the pass that
        // finished the tour.
        for (int i = 0; i < m_otherPasses; ++i) {
            lastPass = i;
            if (!makeChains(*node, tour, (*m_passes)[std::size_t(i)], i, alternate, lowest, false, span))
                break;
        }
    }
    if (node->isEmpty())
        node.reset();
    return node;
}

int TCLayerLineSrc::makeMovements(CalcProgressor& progress)
{
    // The inverted bounds let the first real height replace both. If they are still inverted at
    // the end, nothing was cut and no levels are set.
    m_minZ = DBL_MAX;
    m_maxZ = -DBL_MAX;
    ToolpathStrategyPattern& pattern = m_polyline->pattern();
    CalcProgressor steps(progress, 2);
    steps.beginStep(1);
    if (!m_polyline->vCarveGroups().empty()
        && (m_polyline->vCarveDeeperThanCutter() || m_polyline->vCarveNeedsLayers()))
        makeVCarvePasses(steps);
    steps.beginStep(1);
    const bool alternate = m_polyline->vectorSettings().strategist.pocketOrder == 2;
    const double lowest = m_polyline->lowestZ();
    std::vector<ToolpathStrategyPatternTour*> list;
    for (auto it = pattern.begin(); it != pattern.end(); ++it)
        list.push_back(pattern.tourAt(it));
    // Each tour is made on the calculation's threads (a drawing of many curves has a tour per
    // curve, millions of movements in all); they join the layer in the pattern's order.
    struct Made {
        std::unique_ptr<TCTourLineSrc> node;
        int lastPass = -1;
        ZSpan span;
    };
    std::vector<Made> made(list.size());
    CalcProgressor tours(steps, std::max<int>(1, int(list.size())));
    try {
        forEachChunk(
            int(list.size()), kToursPerTask, defaultThreadCount(),
            [&](int first, int last) {
                const data::PrivateAllocationScope privateAllocation;
                for (int k = first; k <= last; ++k) {
                    // A worker writes to the slots of its own index range. The layer's bounds,
                    // current pass and children are updated after the threads have finished.
                    Made& m = made[std::size_t(k)];
                    m.node = makeTour(*list[std::size_t(k)], k, alternate, lowest, m.lastPass, m.span);
                }
            },
            [&tours](int) { return !tours.isCancelled(); });
    } catch (const ProcessException&) {
        throw CalcException(1);
    }
    tours.advanceOrThrow(int(list.size()));
    for (Made& m : made) {
        m_minZ = std::min(m_minZ, m.span.low);
        m_maxZ = std::max(m_maxZ, m.span.high);
        // The current pass ends up as that of the last tour in the pattern that had one.
        if (m.lastPass >= 0)
            setCurrentPass(m.lastPass);
        if (m.node)
            append(m.node.release());
    }
    if (m_minZ <= m_maxZ)
        setLevels(m_minZ, m_maxZ, true, 0);
    removeEmptyChildren();
    // A layer left without any movement returns 3, which build passes on to its caller before any
    // finishing step.
    return leafCount() == 0 ? 3 : 0;
}

// Reverses a chain whose end, but not its start, lies where the previous chain ended. After a
// chain that stops at (10,0), one running from (0,0) to (10,0) is turned round. A closed chain
// that starts at that point stays as it is. The previous chain carries over from one tour to the
// next.
void TCLayerLineSrc::alignDirections()
{
    TCChainLineSrc* previous = nullptr;
    for (auto* t : children()) {
        auto* tour = dynamic_cast<TCTourLineSrc*>(t);
        if (!tour)
            continue;
        for (auto* c : tour->children()) {
            auto* chain = static_cast<TCChainLineSrc*>(c);
            // Tours without the kind flag keep their directions, and so does a pocketing chain
            // that begins a new pass. Skipped chains still become the previous chain for the next
            // comparison.
            const bool skip =
                !tour->kindFlag()
                || (tour->kind() == kLinePocketing && previous && previous->passIndex() != chain->passIndex());
            if (previous && !skip && chain->firstMovement() && previous->lastMovement()) {
                const bool full = m_polyline->isFullRotation();
                const auto& end = previous->lastMovement()->base();
                if (!chain->firstMovement()->base().sameXY(end, full, true, 360.0)
                    && chain->lastMovement()->base().sameXY(end, full, true, 360.0))
                    chain->reverse();
            }
            previous = chain;
        }
    }
}

void TCLayerLineSrc::markChainStartsForWrap()
{
    // a chain that goes on where the previous one left the seam (angle 360 and 0) continues the
    // turn: the link sees one position and the output keeps counting the angle
    for (auto* t : children())
        if (auto* tour = dynamic_cast<TCTourLineSrc*>(t))
            for (auto* c : tour->children())
                if (TCMovement* first = static_cast<TCChainLineSrc*>(c)->firstMovement())
                    first->setWrapAround();
}

void TCLayerLineSrc::finishChains()
{
    const VectorStrategySettings& v = m_polyline->vectorSettings();
    if (m_polyline->alignChainDirections())
        alignDirections();
    if (m_polyline->isFullRotation())
        markChainStartsForWrap();
    const Point2D origin = m_polyline->patternOrigin();
    auto forChainsOf = [this](int tourKind, auto&& f) {
        for (auto* t : children())
            if (auto* tour = dynamic_cast<TCTourLineSrc*>(t); tour && tour->kind() == tourKind)
                for (auto* c : tour->children())
                    f(*tour, *static_cast<TCChainLineSrc*>(c));
    };
    // paths on the geometry or at the curves' own Z have no flat bottom for tabs or dog-bones
    const bool ownHeights = v.strategist.usesCurveZ || v.projectOnGeometry;
    if (!ownHeights && !v.tabs.empty()) {
        // With the block's bottom at -10, a tab height of 3 and the top reference at 0, the tabs
        // reach -7; a higher tab stops at the top reference. If the layer's lowest movement is not
        // below that height, there is nothing to lift and the step is skipped, except for a laser.
        const double tabTop = v.isLaser ? m_polyline->freeMovementZ()
                                        : std::min(m_polyline->topReferenceZ(), v.blockBottomZ + v.tabHeight);
        if (tabTop > m_minZ || v.isLaser) {
            // on a rotary part the tabs lie on the unwrapped curves: their angles, as the paths'
            // and their lengths are arcs on the material's cylinder, a degree of the paths' Y
            // being R pi / 180 of it
            std::vector<TabRecord> tabs = v.tabs;
            Point2D tabOrigin = origin;
            double yScale = 1.0;
            if (m_polyline->transferSettings().rotary) {
                for (TabRecord& t : tabs)
                    t.centre = m_polyline->toPatternXY(t.centre);
                // The centres have just been converted to pattern coordinates, so the pattern's
                // origin must not be applied a second time. The scale for a cylinder radius of 50
                // mm is about 0.873 mm per degree.
                tabOrigin = Point2D{0.0, 0.0};
                yScale = m_polyline->materialTopZ() * M_PI / 180.0;
            }
            forChainsOf(kLineProfiling, [&](TCTourLineSrc&, TCChainLineSrc& chain) {
                chain.applyTabs(tabs, tabOrigin, v.fluteDiameter + v.tabWidth, tabTop, v.tabWidth * 0.5, v.isLaser,
                                yScale);
            });
        }
    }
    if (!ownHeights && !v.isLaser && !m_polyline->isRotary() && !v.excludeDogBones && !v.dogBones.empty())
        forChainsOf(kLineProfiling,
                    [&](TCTourLineSrc&, TCChainLineSrc& chain) { chain.applyDogBones(v.dogBones, origin); });
    if (m_polyline->hasDrilling()) {
        // The retract height in the settings is relative to the material's top: 2 above a top at
        // 10 becomes 12. The change is made on a copy, so the setting itself stays relative.
        PeckSettings peck = v.peck;
        peck.startZ = m_polyline->topReferenceZ();
        peck.retractZ = v.peck.retractZ + m_polyline->materialTopZ();
        forChainsOf(kLineDrilling, [&](TCTourLineSrc& tour, TCChainLineSrc& chain) {
            if (tour.children().size() == 1 && chain.kind() == kLineDrilling)
                chain.addPeckSteps(peck);
        });
    }
    TCLayer::finishChains();
}

// Movements at the free height keep the full feed, and a first movement below it is treated as a
// plunge. Later ones take their factor from the descent since the previous movement.
double TCLayerLineSrc::feedFactor(const TCMovement& m, const TCMovement* previous) const
{
    const double freeZ = m_polyline->freeMovementZ();
    if (std::fabs(m.z() - freeZ) <= 1e-6)
        return 1.0;
    // the layer's first cut starts straight down from the free movement height
    if (!previous)
        return m_polyline->plungeReduced() && m.z() < freeZ - 0.001 ? m_polyline->plungeFactor() : 1.0;
    double f = descentFeedFactor(m, previous);
    // Between two ramp points the factor cannot rise, so a flat piece within a ramp keeps the
    // slower feed. This reads the factor already set on the previous movement, which is why
    // movements have to be visited in order.
    if (m.hasAnyCalcFlag(CalcRampPoint) && previous->hasAnyCalcFlag(CalcRampPoint))
        f = std::min(f, previous->feedFactor());
    return f;
}

void TCLayerLineSrc::applyPlungeFeed()
{
    const TCMovement* previous = nullptr;
    for (auto* t : children()) {
        auto* tour = dynamic_cast<TCTour*>(t);
        if (!tour)
            continue;
        for (auto* c : tour->children()) {
            for (auto* leaf : static_cast<TCChain*>(c)->children()) {
                auto* m = static_cast<TCMovement*>(leaf);
                if (!m->isNonCuttingLink() && !m->hasAnyCalcFlag(CalcFullFeed))
                    m->setFeedFactor(feedFactor(*m, previous));
                // Links and full-feed movements keep their factor but still become the previous
                // movement, as the next descent starts from them. The value also carries over
                // chain and tour borders.
                previous = m;
            }
        }
    }
}

// Links neighbouring chains inside a tour first, then the last chain of one tour to the first of
// the next.
void TCLayerLineSrc::linkChains()
{
    TCChain* previousTourEnd = nullptr;
    for (auto* t : children()) {
        auto* tour = dynamic_cast<TCTour*>(t);
        if (!tour)
            continue;
        TCChain* previous = nullptr;
        for (auto* c : tour->children()) {
            auto* chain = static_cast<TCChain*>(c);
            if (previous)
                m_polyline->linkChainsInLayer(*previous, *chain);
            previous = chain;
        }
        // Empty chains go before the front and back are read, so the link between two tours joins
        // chains that remain in the layer. A tour left empty is passed over, and its neighbours
        // are linked to each other.
        tour->removeEmptyChildren();
        if (tour->isEmpty())
            continue;
        auto* first = static_cast<TCChain*>(tour->children().front());
        if (previousTourEnd)
            m_polyline->linkChainsInLayer(*previousTourEnd, *first);
        previousTourEnd = static_cast<TCChain*>(tour->children().back());
    }
    removeEmptyChildren();
}

// Turns the point into the frame of the parallel lines and rounds to the nearest cell; shift moves
// it along a line. At x 1.0, origin 0 and cell width 0.6 the column is 2. Row and column are set
// even when the result is false, and may then lie outside the grid.
bool TCLayerLineSrc::cellAt(double x, double y, double shift, int& row, int& column) const
{
    if (m_ramp.angleDeg != 0.0) {
        const double a = -m_ramp.angleDeg * M_PI / 180.0;
        const double rx = x * std::cos(a) - y * std::sin(a);
        y = x * std::sin(a) + y * std::cos(a);
        x = rx;
    }
    column = int(std::floor((x - m_ramp.originX + shift) / m_ramp.cellX + 0.5));
    row = int(std::floor((y - m_ramp.originY) / m_ramp.cellY + 0.5));
    return row >= 0 && column >= 0 && row < m_ramp.cells.getNumRows() && column < m_ramp.cells.getNumColumns();
}

// A chain can start without a ramp where the pass has already cut: in the start cell, within one
// flute diameter to either side on the same row, or in that same stretch of the neighbouring row.
// With cells a tenth of the flute wide, the stretch reaches ten columns each way.
bool TCLayerLineSrc::needsRamp(const TCMovement& m) const
{
    int row = 0;
    int column = 0;
    if (cellAt(m.x(), m.y(), 0.0, row, column) && m_ramp.cells.get(row, column))
        return false;
    const double flute = m_polyline->vectorSettings().fluteDiameter;
    int r0 = 0;
    int c0 = 0;
    int r1 = 0;
    int c1 = 0;
    const bool in0 = cellAt(m.x(), m.y(), -flute, r0, c0);
    const bool in1 = cellAt(m.x(), m.y(), flute, r1, c1);
    // If the stretch sticks out of the grid on either side, the chain ramps in without a look at
    // the cells. Past this point both columns are valid, so the loops can read the cells directly.
    if (!in0 || !in1)
        return true;
    for (int c = c0; c <= c1; ++c)
        if (m_ramp.cells.get(r0, c))
            return false;
    // the line before in the direction the pocket advances
    const int back = r0 - m_ramp.advance;
    if (back < 0 || back >= m_ramp.cells.getNumRows())
        return true;
    for (int c = c0; c <= c1; ++c)
        if (m_ramp.cells.get(back, c))
            return false;
    return true;
}

void TCLayerLineSrc::markSegment(const TCMovement& a, const TCMovement& b)
{
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Samples lie at most half the smaller cell size apart, so that a line leaves no gaps along
    // its row. A length of 3.1 with cells of 0.6 by 2 takes 11 steps and 12 samples. A segment of
    // no length still marks its cell.
    const int steps = std::max(1, int(std::ceil(length / (0.5 * std::min(m_ramp.cellX, m_ramp.cellY)))));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        int row = 0;
        int column = 0;
        if (cellAt(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, 0.0, row, column))
            m_ramp.cells.setBit(row, column);
    }
}

// Gives chains a ramped entry. For parallel pocketing, a grid of the cells cut so far in the pass
// tells which chains start in open space and can do without one; chains of other kinds of work
// ramp in, drilling excepted.
void TCLayerLineSrc::prepareRamps()
{
    const VectorStrategySettings& v = m_polyline->vectorSettings();
    if (!v.useRamping || v.isLaser)
        return;
    const StrategistSettings& s = v.strategist;
    m_ramp = RampGrid{};
    // These conditions also keep both cell sizes above zero, which the divisions in cellAt and
    // markSegment rely on.
    m_ramp.use = s.pocketingStrategy == 0 && v.fluteDiameter > 0.0 && s.pocketingStepover > 0.0
                 && s.pocketingStepover < v.fluteDiameter;
    m_ramp.cellX = v.fluteDiameter / 10.0;
    m_ramp.cellY = s.pocketingStepover;
    m_ramp.angleDeg = s.parallelAngleDeg;
    m_ramp.advance = s.pocketOrder == 1 ? -1 : 1;
    RampSettings ramp;
    ramp.rampAngleDeg = v.rampAngleDeg;
    ramp.fluteDiameter = v.fluteDiameter;
    const TCChain* previous = nullptr;
    for (auto* t : children()) {
        auto* tour = dynamic_cast<TCTourLineSrc*>(t);
        if (!tour || tour->kind() == kLineDrilling)
            continue;
        const bool grid = m_ramp.use && tour->kind() == kLinePocketing;
        if (grid) {
            // the grid over the tour's bounds, in the frame of the parallel lines
            Rect2D bounds;
            bounds.setEmpty();
            for (auto* c : tour->children())
                for (auto* leaf : static_cast<TCChain*>(c)->children()) {
                    const auto* m = static_cast<const TCMovement*>(leaf);
                    double x = m->x();
                    double y = m->y();
                    if (m_ramp.angleDeg != 0.0) {
                        // This has to be the same rotation as in cellAt, or the origin found here
                        // would belong to another frame than the points looked up later.
                        const double a = -m_ramp.angleDeg * M_PI / 180.0;
                        x = m->x() * std::cos(a) - m->y() * std::sin(a);
                        y = m->x() * std::sin(a) + m->y() * std::cos(a);
                    }
                    bounds.extend(Point2D(x, y));
                }
            m_ramp.originX = bounds.minX;
            m_ramp.originY = bounds.minY;
            const int columns = int(std::floor((bounds.maxX - bounds.minX) / m_ramp.cellX + 0.5));
            const int rows = int(std::floor((bounds.maxY - bounds.minY) / m_ramp.cellY + 0.5));
            // The extra row and column hold the far edge: a width of 30 with cells of 0.6 gives 50
            // steps and 51 columns.
            m_ramp.cells.resize(rows + 1, columns + 1, false);
        }
        int pass = -1;
        for (auto* c : tour->children()) {
            auto* chain = static_cast<TCChainLineSrc*>(c);
            if (!chain->firstMovement())
                continue;
            bool ramped = true;
            if (grid) {
                // A new pass cuts at a new depth, so what the pass above it cleared does not
                // count. Starting from -1 makes the first chain clear the grid too.
                if (chain->passIndex() != pass)
                    m_ramp.cells.clearAll();
                pass = chain->passIndex();
                // The start is tested before the chain's own segments are marked; otherwise its
                // first cell would count as cut and no chain would ramp in.
                ramped = needsRamp(*chain->firstMovement());
                const TCMovement* last = nullptr;
                for (auto* leaf : chain->children()) {
                    const auto* m = static_cast<const TCMovement*>(leaf);
                    // Movements flagged as links are not marked, but they still move the point
                    // from which the next segment starts.
                    if (last && !m->hasAnyCalcFlag(CalcLink))
                        markSegment(*last, *m);
                    last = m;
                }
            }
            if (ramped) {
                ramp.topZ = chain->passTop();
                ChainRamp(*chain, ramp).rampIn(false, previous);
            }
            previous = chain;
        }
        if (grid)
            m_ramp.cells.clear();
    }
    m_ramp.cells.clear();
}

} // namespace kelvora::toolpath
