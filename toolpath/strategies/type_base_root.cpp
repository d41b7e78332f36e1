/*
 * Turns an operation's settings and height grid into a tree of layers, chains and movements, then
 * flattens that tree into the result arrays. calculate drives the run: it takes over the settings,
 * lets the subclass prepare and build the layers, drops empty ones, links chains, and stores the
 * result unless the strategy is a child. Linking rests on decideLink, which compares travel
 * distance, surface height and retract height, and on linkOrRetract, which adds link points or
 * retracts accordingly. The tree's movements share one pool, so the tree has to be emptied before
 * the pool is.
 */
#include "toolpath/strategies/type_base_root.h"

#include "toolpath/core/calc_exception.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"

#include "drivers/cutter.h"
#include "foundation/math/line_cells.h"
#include "drivers/milling_machine.h"
#include "foundation/platform/huge_pages.h"
#include "foundation/platform/row_parallel.h"
#include "grid/number_arrays.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/operation/operation_pipeline_settings.h"
#include "model/part/part.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora::toolpath {

namespace {

// reset uses the same chunk size when it clears chains on several threads.
constexpr int kChainsPerCopy = 8; // chains a thread copies into the movement records at a time
// The records' huge pages a thread maps at a time: a few per thread on ten megabytes.
constexpr std::size_t kRecordPopulateSlice = std::size_t(2) << 20;

// The nodes that hold movements which clearing node would delete, each once: through the
// lists that own their nodes (a layer's chain order lists its chains again).
void collectOwnedBottoms(data::TreeComposite& node, std::vector<data::TreeComposite*>& bottoms)
{
    if (!node.children().ownsElements())
        return;
    // A composite that is itself recursive is searched further; one that is not goes into the
    // list. Children that are not composites are passed over.
    for (data::TreeComponent* child : node.children())
        if (data::TreeComposite* sub = child->asComposite())
            sub->isRecursive() ? collectOwnedBottoms(*sub, bottoms) : bottoms.push_back(sub);
}

} // namespace

TypeBaseRoot::TypeBaseRoot() = default;

TypeBaseRoot::~TypeBaseRoot()
{
    // chains tell the strategy when they go: empty the tree while the strategy is whole
    m_chainOrder.clear();
    // The qualified call is needed here: this class's clear() calls releaseData, which is pure
    // virtual at this level, and the derived part of the object is already gone. The pool is a
    // member, so it still exists while the movements go.
    ToolpathComposite::clear();
}

void TypeBaseRoot::setOperation(OperationBase* operation, Part* part)
{
    TypeRoot::setOperation(operation, part);
    // The strategy must already hang under its parent when the operation is set, because the flag
    // is not worked out again later. It decides about roughing layers in initCalculation and about
    // storing the result in calculate.
    m_isChildStrategy = ToolpathComposite::parent() != nullptr;
}

PipelineSettings TypeBaseRoot::readSettings() const
{
    // Without an operation the run goes on with default settings instead of failing.
    return operation() ? pipelineSettingsFrom(*operation()) : PipelineSettings{};
}

// Copies the settings into the members the later steps read. The grid is set before the visited
// cells are sized, since their size comes from its row and column counts.
void TypeBaseRoot::initCalculation(const PipelineSettings& settings)
{
    m_settings = settings;
    TCSingle::init(settings.root);
    setGrid(settings.grid);
    m_skipMask = settings.skipMask;
    m_visitedCells.clear();
    // The array stays empty when no collet check is wanted or there is no grid. registerLayerCells
    // and calculate take a row count of 0 as the sign to leave the cells alone.
    if (settings.checkColletCollision && m_gridRows > 0 && m_gridColumns > 0)
        m_visitedCells.resize(m_gridRows, m_gridColumns, false);
    // Among child strategies, just the one marked as first child may use roughing layers; a
    // strategy without a parent follows the setting alone.
    m_useRoughingLayers = settings.useRoughingLayers && (!m_isChildStrategy || m_isFirstChild);
    m_roundedFeedRate = settings.feedRate;
    // A plunge rate of 30 percent gives a plunge factor of 0.3 and an approach factor of 0.5. At
    // 90 percent the approach factor would be 1.1 and is capped at 1.0. Exactly 100 percent gives
    // 1.0, so m_plungeReduced stays false.
    m_plungeFactor = settings.plungeRatePercent / 100.0;
    // The slope falls at 30 degrees, about -0.577 in Z per unit of travel.
    m_plungeSlope = std::tan(-M_PI / 6.0);
    m_approachFactor = std::min(m_plungeFactor + 0.2, 1.0);
    m_plungeReduced = m_plungeFactor != 1.0;
    m_alwaysStayLow = settings.alwaysStayLow;
    m_neverStayLow = settings.neverStayLow;
    // Starting values for two protected flags that a subclass may change later. While
    // m_neverStayLow is set, mustLift answers before it reads either of them.
    m_liftOnRowChange = m_neverStayLow;
    m_liftOnColumnChange = m_neverStayLow;
    m_linkClearance = settings.freeMovementHeight;
    m_curveReferenceZ = settings.materialTopZ;
    m_materialTopZ = settings.materialTopZ;
    m_cutterIsConical = settings.cutterIsConical;
}

// Keeps just the pointer, so the grid must outlive its use here. A null grid gives counts of 0 and
// last indices of -1, which cannot serve as clamp limits; code that clamps to them has to test
// m_grid first.
void TypeBaseRoot::setGrid(const DoubleArray2D* grid)
{
    m_grid = grid;
    m_gridRows = grid ? grid->getNumRows() : 0;
    m_gridColumns = grid ? grid->getNumColumns() : 0;
    m_lastRow = m_gridRows - 1;
    m_lastColumn = m_gridColumns - 1;
}

void TypeBaseRoot::reset()
{
    // The order list holds plain pointers to chains that are about to be deleted, so it is emptied
    // before the tree.
    m_chainOrder.clear();
    // A million movements go back to the pool chain by chain on the calculation's threads;
    // the emptied tree goes after.
    std::vector<data::TreeComposite*> bottoms;
    collectOwnedBottoms(*this, bottoms);
    // Since a bottom node is listed once, no two threads clear the same one.
    forEachChunk(int(bottoms.size()), kChainsPerCopy, defaultThreadCount(), [&bottoms](int first, int last) {
        for (int k = first; k <= last; ++k)
            bottoms[std::size_t(k)]->clear();
    });
    ToolpathComposite::clear();
}

void TypeBaseRoot::clear()
{
    releaseData();
    m_visitedCells.clear();
    reset();
    // The pool is emptied last, after reset has given back the movements that the tree took from
    // it.
    m_pool.clear();
}

// Takes a chain that is going away out of the flat order, so that no dangling pointer stays there.
// A chain that is not in the list changes nothing.
void TypeBaseRoot::forgetChain(TCChain* chain)
{
    auto it = std::find(m_chainOrder.begin(), m_chainOrder.end(), chain);
    if (it != m_chainOrder.end())
        m_chainOrder.erase(it);
}

int TypeBaseRoot::layerCount() const
{
    if (!m_useRoughingLayers)
        return 1;
    const double total = depthOfCut();
    const double step = layerStep();
    // a step of 0 (no layer height) would divide by zero: one layer then
    if (!(step > 0.0) || total == step)
        return 1;
    // The small subtraction keeps an even division from gaining a layer: depth 9 with step 3 gives
    // floor(2.999999) + 1 = 3 layers. Depth 10 with step 3 gives floor(3.33) + 1 = 4, the last one
    // thinner.
    return static_cast<int>(std::floor(total / step - 1e-6)) + 1;
}

// The step is no larger than the whole depth: a depth of 2 with a layer height of 3 gives 2, which
// layerCount then sees as equal to the depth and answers with one layer.
double TypeBaseRoot::layerStep() const
{
    const double total = depthOfCut();
    return m_useRoughingLayers ? std::min(total, m_settings.roughingLayerHeight) : total;
}

// Used at both outer ends of the tree: before the first chain and after the last one. The row is
// ignored here, but overrides receive it and may vary the height by row.
double TypeBaseRoot::retractHeightFirst(int) const
{
    return m_retractZFirst;
}

double TypeBaseRoot::retractHeight(int) const
{
    return m_retractZ;
}

// A position outside the mask, or a missing mask, counts as not skipped. The range tests come
// first, so the mask is not read out of bounds.
bool TypeBaseRoot::isSkippedCell(int row, int column) const
{
    return m_skipMask && row >= 0 && column >= 0 && row < m_skipMask->getNumRows()
           && column < m_skipMask->getNumColumns() && m_skipMask->get(row, column);
}

void TypeBaseRoot::setProgressWeights()
{
    // Percent shares for building, linking and storing. calculate reads the entries 0 to 2, so an
    // override must supply at least three.
    m_progressWeights = {85, 5, 10};
}

// Reads the step value and stay-low distance as they stand when it is called, which in calculate
// is before prepare. With a flat width of 6, step 0.5, stay-low distance 2 and cutter diameter 8,
// the extended distance is 6, the long-link limit max(2, 5, 8) = 8, and the tolerance 0.01, since
// 0.5 / 100 lies below that floor.
void TypeBaseRoot::prepareDistances()
{
    const double w = m_settings.cutterFlatWidth;
    const double s = m_stepValue;
    m_extendedStayLowDistance = std::max(w, m_stayLowDistance);
    m_longLinkLimit = std::max(m_stayLowDistance, std::max(std::min(10 * s, 10 * w), m_settings.cutterMaxDiameter));
    m_positionTolerance = std::max(s / 100.0, 0.01);
}

// Returns a fresh list, so callers can erase layers from the tree while they walk it. Children of
// other types are left out.
std::vector<TCLayer*> TypeBaseRoot::layerNodes() const
{
    std::vector<TCLayer*> layers;
    for (auto* c : children())
        if (auto* l = dynamic_cast<TCLayer*>(c))
            layers.push_back(l);
    return layers;
}

void TypeBaseRoot::registerLayerCells(TCLayer& layer)
{
    if (!m_settings.checkColletCollision || m_visitedCells.getNumRows() == 0)
        return;
    // Every cell a movement passes over, not only its ends: a holder contact between two
    // movement ends is met all the same.
    std::vector<std::pair<int, int>> cells;
    // Movements may lie outside the grid; their cells are dropped here instead of being clamped to
    // the border.
    auto mark = [&](int row, int column) {
        if (row >= 0 && row < m_gridRows && column >= 0 && column < m_gridColumns)
            m_visitedCells.setBit(row, column);
    };
    // The layer itself remembers where this walk stands, so the loop body must not start another
    // walk over the same layer's chains.
    for (TCChain* chain = layer.firstChain(); chain; chain = layer.nextChain()) {
        const TCMovement* previous = nullptr;
        for (auto* c : chain->children()) {
            const auto* m = static_cast<const TCMovement*>(c);
            // The first movement of a chain has no predecessor and marks just its own cell. The
            // travel from the previous chain is therefore not registered.
            if (!previous) {
                mark(m->gridRow(), m->gridColumn());
            } else {
                cells.clear();
                gridLineCells(previous->gridRow(), previous->gridColumn(), m->gridRow(), m->gridColumn(), cells);
                for (const auto& [r, col] : cells)
                    mark(r, col);
            }
            previous = m;
        }
    }
}

// Returns kDone, kNoToolpath when prepare declines, the code buildLayers stopped with, or the code
// of a caught CalcException. In that last case the tree is cleared and the failure text is set.
int TypeBaseRoot::calculate(IProgress* progressTarget)
{
    setFailureText({});
    try {
        if (progressTarget && progress().progress() != progressTarget)
            initProgress(progressTarget, 0.0, 100.0);
        else
            // a new run on the same target starts its range again instead of at its end; a run
            // without one reports nowhere rather than into the previous run's progress
            initProgress(progressTarget, progress().percentAt(0), progress().percentAt(progress().count()));
        setProgressWeights();
        // The settings must be in place before prepareDistances, which reads the cutter sizes from
        // them.
        initCalculation(readSettings());
        prepareDistances();
        int result = kDone;
        if (!prepare()) {
            releaseData();
            result = kNoToolpath;
        } else {
            progress().beginStep(m_progressWeights[0]);
            result = buildLayers();
            if (result != kDone) {
                releaseData();
            } else {
                // Empty nodes go before the cells are registered and the chains linked, so that
                // later steps meet layers that hold movements.
                removeEmptyChildren();
                for (TCLayer* layer : layerNodes())
                    if (layer->leafCount() == 0)
                        eraseAt(find(layer));
                for (TCLayer* layer : layerNodes())
                    registerLayerCells(*layer);
                // The callback is optional and is tested before use. It receives the visited cells
                // once all layers have been registered, and before linking begins.
                if (m_settings.checkColletCollision && m_settings.restrictHolderContacts
                    && m_visitedCells.getNumRows() > 0)
                    m_settings.restrictHolderContacts(m_visitedCells);
                progress().beginStep(m_progressWeights[1]);
                // A strategy that does not link its chains gets the chain starts marked instead.
                if (linksChains())
                    finishLayers();
                else
                    for (TCLayer* layer : layerNodes())
                        layer->markChainStarts();
                progress().beginStep(m_progressWeights[2]);
                releaseData();
                // Runs before storeResult, so a throw here leads to the catch block while the
                // result has not been written yet.
                progress().setStepOrThrow(progress().count());
                // A child strategy keeps its finished tree; flattening would also empty it through
                // reset.
                if (!m_isChildStrategy)
                    storeResult();
            }
        }
        setCalculated();
        return result;
    } catch (const CalcException& e) {
        clear();
        setFailureText(e.userText());
        return e.code();
    }
}

// The layer values come first because that step also stamps layer numbers on the nodes, which must
// be done before the movements are copied. Both steps read the tree, so reset has to follow them.
void TypeBaseRoot::storeResult()
{
    fillLayerValues();
    fillMovements();
    reset();
    // recycled movements would hold their pool chunks until the next calculation
    m_pool.clear();
}

void TypeBaseRoot::fillMovements()
{
    auto& records = movements().movements();
    records.clear();
    m_rampRecords.clear();
    // The chains in machining order: the strategy's own order, or bottom node by bottom node,
    // where the walk asks each layer for its chains (in its chain order), up to the leaf count.
    std::vector<const data::TreeComposite*> chains;
    // Running totals with one entry more than there are chains: chains of 3, 5 and 2 movements
    // give 0, 3, 8, 10. Chain k fills the records from entry k up to, but not including, entry k +
    // 1.
    std::vector<std::size_t> firstRecord{0};
    // A flat order of fewer than two chains is ignored, and the tree order is used.
    if (m_chainOrder.size() >= 2) {
        for (const TCChain* chain : m_chainOrder) {
            chains.push_back(chain);
            firstRecord.push_back(firstRecord.back() + chain->children().size());
        }
    } else {
        const long long n = leafCount();
        // With no movements the method ends here, and both the records and the ramp list stay
        // empty.
        if (n < 1)
            return;
        for (data::TreeComposite* bottom = firstBottom(); bottom && firstRecord.back() < std::size_t(n);
             bottom = nextBottom()) {
            chains.push_back(bottom);
            firstRecord.push_back(std::min(std::size_t(n), firstRecord.back() + bottom->children().size()));
        }
    }
    const std::size_t total = firstRecord.back();
    // room for the points a guard against steep cuts may add (untouched, it costs no memory)
    records.reserve(total + total / 8 + 64);
    platform::adviseHugePages(records.data(), records.capacity() * sizeof(TCMovementBaseData));
    // faulted in on the worker threads, not one page after the other on this one
    platform::populateWithHugePages(records.data(), total * sizeof(TCMovementBaseData), kRecordPopulateSlice);
    // This stays within the reserved capacity, so the buffer does not move and the pages prepared
    // above remain the ones in use.
    records.resize(total);
    // Each chain's movements are copied to their own places on the calculation's threads: the
    // movements lie apart on the heap, and one thread would wait on every one of them.
    std::vector<std::vector<std::size_t>> ramps(chains.size());
    // A chunk writes just its own chains' record ranges and their own entries in ramps, so the
    // threads need no lock.
    forEachChunk(int(chains.size()), kChainsPerCopy, defaultThreadCount(), [&](int first, int last) {
        for (int k = first; k <= last; ++k) {
            std::size_t at = firstRecord[std::size_t(k)];
            const std::size_t end = firstRecord[std::size_t(k) + 1];
            const auto& list = chains[std::size_t(k)]->children();
            for (auto it = list.begin(); it != list.end() && at < end; ++at) {
                const auto& m = *static_cast<const TCMovement*>(*it);
                // The iterator moves on early so that the next movement can be fetched into the
                // cache while this one is copied.
                if (++it != list.end())
                    __builtin_prefetch(*it);
                TCMovementBaseData& record = records[at];
                record = m.base();
                // Link movements count as not cutting even when they run at feed rate, so the mark
                // is set on the record and the movement in the tree stays as it was.
                if (m.isRapid() || m.base().hasFlags(NoCut) || m.hasAnyCalcFlag(CalcLink | CalcLinkPoint))
                    record.setNoCut();
                if (m.hasAnyCalcFlag(CalcRampPoint))
                    ramps[std::size_t(k)].push_back(at);
            }
        }
    });
    // Joining the lists in chain order keeps the indices ascending, as rampRecords promises,
    // whichever thread finished first.
    for (const std::vector<std::size_t>& chainRamps : ramps)
        m_rampRecords.insert(m_rampRecords.end(), chainRamps.begin(), chainRamps.end());
}

// For n layers this gives n + 1 values: the first layer's zAt(0), then the upper height of each
// layer. Without layers the list is empty, but the tilt is still set.
void TypeBaseRoot::fillLayerValues()
{
    auto& values = layers().values();
    values.clear();
    const auto nodes = layerNodes();
    if (!nodes.empty()) {
        values.push_back(roundZ(nodes.front()->zAt(0)));
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            values.push_back(roundZ(nodes[i]->upperZAt(0)));
            nodes[i]->stampLayerNumber(m_useRoughingLayers, static_cast<int>(i));
        }
    }
    layers().setTilt(m_settings.tiltAngleDeg, m_settings.tiltPivotX, m_settings.tiltPivotZ);
}

// The tests go by rank: m_neverStayLow decides alone, and a plane-only link then ignores the row
// and column flags. If both flags are set, just the row change is looked at.
bool TypeBaseRoot::mustLift(const TCMovement& a, const TCMovement& b, bool planeOnly) const
{
    if (m_neverStayLow)
        return true;
    if (planeOnly)
        return false;
    if (m_liftOnRowChange)
        return a.gridRow() != b.gridRow();
    if (m_liftOnColumnChange)
        return a.gridColumn() != b.gridColumn();
    return false;
}

bool TypeBaseRoot::isPlainLink(const TCMovement& a, const TCMovement& b) const
{
    if (a.hasCalcFlags(CalcLink) && b.hasCalcFlags(CalcLink))
        return false;
    // on the rotation axis a step that unwinds whole turns is no plain step between two angles
    const OperationBase* op = operation();
    // The angle test needs a rotary operation; in other cases two movements that are not both
    // links count as plain.
    return !isRotary() || !op || op->wrapAngle(b.base(), a.base(), rotationRange()) == 0.0;
}

double TypeBaseRoot::heightAt(double row, double column) const
{
    // The lowest possible value drops out of any maximum it is compared in.
    if (!m_grid)
        return -DBL_MAX;
    // A position within 1e-4 of a node snaps to it, so rounding noise does not bring in the next
    // cell: row 4.00005 gives 4 for both bounds, while 4.3 gives 4 and 5.
    auto index = [](double v, bool upper) {
        const double rounded = std::floor(v + 0.5);
        if (std::fabs(v - rounded) <= 1e-4)
            return int(rounded);
        return int(upper ? std::ceil(v) : std::floor(v));
    };
    const int r0 = index(row, false);
    const int r1 = index(row, true);
    const int c0 = index(column, false);
    const int c1 = index(column, true);
    return m_grid->interpolate(row, column, isSkippedCell(r0, c0), isSkippedCell(r1, c0), isSkippedCell(r0, c1),
                               isSkippedCell(r1, c1));
}

bool TypeBaseRoot::isSkippedNear(double row, double column) const
{
    return isSkippedCell(int(std::floor(row + 0.5)), int(std::floor(column + 0.5)));
}

void TypeBaseRoot::linkHeights(const TCMovement& a, const TCMovement& b, double ha, double hb, double& low,
                               double& high, bool* exact) const
{
    // Without a grid, exact keeps the value the caller put in.
    if (!m_grid) {
        low = high = m_curveReferenceZ;
        return;
    }
    auto cellValue = [this](const TCMovement& m) {
        const int r = std::clamp(m.gridRow(), 0, m_lastRow);
        const int c = std::clamp(m.gridColumn(), 0, m_lastColumn);
        return m_grid->get(r, c);
    };
    // The start node may be left out of the maximum when an end has been moved off its node. It
    // counts if neither end was moved, or if both heights reach their nodes' values.
    bool includeStart = (!a.isXYChanged() && !b.isXYChanged()) || (ha >= cellValue(a) && hb >= cellValue(b));
    if (!includeStart) {
        // Tells whether both ends were moved towards each other along the rows. With a in row 3
        // moved by +0.2 and b in row 6 moved by -0.2, the link begins past node 3. The start is
        // left out just when this holds for rows and columns alike; a shift of 0 fits either
        // direction.
        const bool rowsToward = (b.gridRow() >= a.gridRow() && a.dxFromInitial() >= 0 && b.dxFromInitial() <= 0)
                                || (b.gridRow() <= a.gridRow() && a.dxFromInitial() <= 0 && b.dxFromInitial() >= 0);
        const bool columnsToward =
            (b.gridColumn() >= a.gridColumn() && a.dyFromInitial() >= 0 && b.dyFromInitial() <= 0)
            || (b.gridColumn() <= a.gridColumn() && a.dyFromInitial() <= 0 && b.dyFromInitial() >= 0);
        includeStart = !(rowsToward && columnsToward);
    }
    int aColumn = a.gridColumn();
    // Across the seam of a full turn the two columns mean the same angle. With a in column 359 and
    // b in column 0, the maximum is taken along column 0 instead of over all columns between them.
    if (isRotary() && isFullRotation() && b.sameYSeam(a, true)) {
        aColumn = b.gridColumn();
        includeStart = true;
    }
    const int r0 = std::clamp(a.gridRow(), 0, m_lastRow);
    const int c0 = std::clamp(aColumn, 0, m_lastColumn);
    const int r1 = std::clamp(b.gridRow(), 0, m_lastRow);
    const int c1 = std::clamp(b.gridColumn(), 0, m_lastColumn);
    bool allEqual = exact ? *exact : false;
    double m = m_grid->maxAlongLine(r0, c0, r1, c1, includeStart, exact ? &allEqual : nullptr);
    if (exact) {
        // If both ends fall on one node there is no line to compare, and the caller's value
        // stands. When the start was left out, its height must still equal the maximum for the
        // answer to remain true.
        if (r0 != r1 || c0 != c1)
            *exact = allEqual;
        if (*exact && !includeStart)
            *exact = ha == m;
    }
    // The nodes drawn through stand on one side of the straight line where it crosses a row
    // or column between two: the higher of the two bounds the drop height there.
    const double beside = maxBesideLine(r0, c0, r1, c1);
    if (beside > m) {
        m = beside;
        if (exact)
            *exact = false;
    }
    low = high = m;
}

// Steps along the longer axis, so each crossing lies on a row or column of that axis. From (0,0)
// to (2,4), the crossing at (0.5,1) reads rows 0 and 1 of column 1. Straight neighbours and
// identical nodes have nothing between them and give -DBL_MAX.
double TypeBaseRoot::maxBesideLine(int r0, int c0, int r1, int c1) const
{
    const int n = std::max(std::abs(r1 - r0), std::abs(c1 - c0));
    double m = -DBL_MAX;
    auto besides = [&](double r, double c) {
        for (const int row : {int(std::floor(r)), int(std::ceil(r))})
            for (const int column : {int(std::floor(c)), int(std::ceil(c))})
                m = std::max(m, m_grid->get(std::clamp(row, 0, m_lastRow), std::clamp(column, 0, m_lastColumn)));
    };
    for (int k = 1; k < n; ++k)
        besides(r0 + double(r1 - r0) * k / n, c0 + double(c1 - c0) * k / n);
    // A diagonal meets its rows and columns at nodes only: between two of them it passes the
    // corner of four cells, where the two nodes beside it bound the drop height as well.
    if (r0 != r1 && std::abs(r1 - r0) == std::abs(c1 - c0))
        for (int k = 0; k < n; ++k)
            besides(r0 + double(r1 - r0) * (k + 0.5) / n, c0 + double(c1 - c0) * (k + 0.5) / n);
    return m;
}

// The exact test makes sense just for a level link, so unequal heights answer false at once. In
// that case the extended distance cannot make a link count as close.
void TypeBaseRoot::linkHeightsAlong(const LinkQuery& q, double& u, double& e, bool& exact) const
{
    const bool test = q.exactTest && q.ha == q.hb;
    if (q.exactTest && q.ha != q.hb)
        exact = false;
    double low;
    double high;
    if (q.planeOnly) {
        low = high = m_curveReferenceZ;
        if (test)
            exact = q.ha == m_curveReferenceZ;
    } else {
        linkHeights(*q.a, *q.b, q.ha, q.hb, low, high, test ? &exact : nullptr);
    }
    u = std::max({q.ha, q.hb, low});
    e = high;
}

// A close link runs at u. A longer one must also clear the surface: with e = 5 and a clearance of
// 2, u = 5 rises to 7, while u = 10 stays. A close plane-only link takes the higher end and
// disregards the reference level.
void TypeBaseRoot::setLinkHeights(double& h1, double& h2, double u, double e, bool close, bool planeOnly) const
{
    if (close) {
        if (planeOnly)
            u = std::max(h1, h2);
    } else {
        u = std::max(u, e + m_linkClearance);
    }
    h1 = h2 = u;
}

// False means that the caller must retract. On true, h1 and h2 are the heights at which the link
// leaves a and reaches b; they may differ for a direct link. After a false answer they should not
// be used, as they may be untouched or half worked out.
bool TypeBaseRoot::decideLink(const TCMovement& a, const TCMovement& b, double& h1, double& h2, bool planeOnly,
                              bool allowDirect, bool keepLevel, const BitBooleanArray2D* skipMask) const
{
    const double fa = retractHeight(a.gridRow());
    const double fb = retractHeight(b.gridRow());
    // An end already at or above its retract height has no low link to gain.
    if (a.z() >= fa || b.z() >= fb)
        return false;

    auto* la = a.parent() ? dynamic_cast<const TCChain*>(a.parent()) : nullptr;
    auto* lb = b.parent() ? dynamic_cast<const TCChain*>(b.parent()) : nullptr;
    const TCLayer* layerA = la ? la->layer() : nullptr;
    const TCLayer* layerB = lb ? lb->layer() : nullptr;
    // An end is raised to at least its layer's level. Between different layers the higher level
    // holds for both ends, so layers at -4 and -2 both give -2. An end without a layer contributes
    // -DBL_MAX, which leaves its own z in force.
    double m = layerA ? layerA->zAt(a.gridRow()) : -DBL_MAX;
    double o = layerB ? layerB->zAt(b.gridRow()) : -DBL_MAX;
    if (layerA != layerB)
        m = o = std::max(m, o);
    h1 = std::max(m, a.z());
    h2 = std::max(o, b.z());

    const bool conicalProfile =
        m_cutterIsConical
        && ((la && (la->kind() == 2 || la->kind() == 7)) || (lb && (lb->kind() == 2 || lb->kind() == 7)));
    bool direct = false;
    if (isRotary()) {
        double u = 0.0;
        double e = 0.0;
        bool unusedExact = false;
        linkHeightsAlong({.a = &a, .b = &b, .ha = h1, .hb = h2, .planeOnly = planeOnly}, u, e, unusedExact);
        // Ends at the same position, whole turns disregarded, link directly without any distance
        // or lift test.
        direct = b.sameXYWrapped(a, isFullRotation());
        bool allowed = direct;
        bool near = direct;
        if (!direct && !mustLift(a, b, planeOnly)) {
            if (!planeOnly && b.isNeighbourCell(a, isFullRotation(), m_lastColumn)) {
                direct = allowed = near = true;
            } else {
                const double d = isFullRotation() && b.sameYSeam(a, true) ? std::fabs(b.x() - a.x())
                                                                          : travelAtHeight(a.base(), b.base(), u);
                allowed = m_alwaysStayLow || withinLimit(d, m_longLinkLimit);
                near = withinLimit(d, m_stayLowDistance);
            }
            // The link may still be allowed, but then it runs with clearance above the surface,
            // not directly or close to it.
            if (conicalProfile)
                direct = near = false;
        }
        // m_allowStayLow stops just the links that are not direct; a direct one does not look at
        // allowed.
        allowed = allowed && m_allowStayLow;
        if (direct) {
            // A step across the seam of a full turn moves along X at one angle, over whatever
            // rises or falls between the two lines: it keeps to the higher end.
            if (keepLevel || (isFullRotation() && b.sameYSeam(a, true)))
                h1 = h2 = std::max(h1, h2);
        } else {
            if (!allowed)
                return false;
            setLinkHeights(h1, h2, u, e, near, planeOnly);
        }
    } else {
        // True while m_alwaysStayLow is off. When it is on, neither the long-link limit nor the
        // skipped-cell test can refuse a link below.
        const bool stayLowPermitted = !m_alwaysStayLow;
        const double d = planarLength(a.base(), b.base());
        const bool same = !planeOnly && m_longLinkLimit != 0.0 ? a.sameCell(b) : a.samePlainXY(b);
        direct = same;
        bool near = same;
        bool extended = same;
        bool allowed = same;
        if (!same && !mustLift(a, b, planeOnly)) {
            allowed = !stayLowPermitted || withinLimit(d, m_longLinkLimit);
            bool candidate = false;
            // A link beyond the limit is settled already: the branches below are skipped and it
            // ends in a retract.
            bool decided = !allowed;
            if (!allowed) {
                near = extended = false;
            }
            const bool levelSplit = separatesLevels() && layerA != layerB;
            if (!decided && !planeOnly && b.isNeighbourCell(a, false, 0)) {
                near = extended = true;
                // A diagonal hop passes beside two other nodes, which may stand above it.
                const bool diagonal = a.gridRow() != b.gridRow() && a.gridColumn() != b.gridColumn();
                const bool straight = !diagonal && !checksStraightNeighbourHops();
                // A neighbour hop is refused as direct if it changes height between separated
                // layers. A plain straight hop then needs just the cheaper dip test; diagonal ones
                // go through the full surface test.
                candidate = !(a.z() != b.z() && levelSplit)
                            && (straight ? !straightHopDipsUnderDrop(a, b) : directLinkClearsSurface(a, b));
            } else if (!decided && !planeOnly && stayLowPermitted && skipMask && [&] {
                           // the straight path between the cells touches a skipped cell
                           const int steps = std::max(a.rowDistance(b), a.columnDistance(b));
                           // Samples one point per step of the longer axis, both ends included: 2
                           // rows and 5 columns apart gives 6 samples. For a single shared cell,
                           // steps is 0 and t stays 0, which avoids a division by zero.
                           for (int i = 0; i <= steps; ++i) {
                               const double t = steps ? double(i) / steps : 0.0;
                               const int r = int(std::lround(a.gridRow() + (b.gridRow() - a.gridRow()) * t));
                               const int c = int(std::lround(a.gridColumn() + (b.gridColumn() - a.gridColumn()) * t));
                               if (r >= 0 && c >= 0 && r < skipMask->getNumRows() && c < skipMask->getNumColumns()
                                   && skipMask->get(r, c))
                                   return true;
                           }
                           return false;
                       }()) {
                allowed = near = extended = false;
                decided = true;
            } else if (!decided) {
                near = withinLimit(d, m_stayLowDistance);
                extended = withinLimit(d, m_extendedStayLowDistance);
                // A direct link must not pass through a wall or ridge between the two cells.
                candidate =
                    near
                    && !(!planeOnly
                         && (levelSplit || !mayLinkDirectly(a.gridRow(), a.gridColumn(), b.gridRow(), b.gridColumn())))
                    && (planeOnly || directLinkClearsSurface(a, b));
            }
            if (!decided) {
                // These cases take away the direct and close forms, but not the permission: the
                // link may still run at the clearance height. A plane-only link goes direct just
                // when the caller allows it.
                if (m_noNearLinks || (planeOnly && !allowDirect) || conicalProfile) {
                    near = extended = false;
                    direct = false;
                } else {
                    direct = candidate;
                }
            }
        }
        allowed = allowed && m_allowStayLow;
        if (direct) {
            if (keepLevel)
                h1 = h2 = std::max(h1, h2);
        } else {
            if (!allowed)
                return false;
            double u = 0.0;
            double e = 0.0;
            bool exact = true;
            linkHeightsAlong({.a = &a, .b = &b, .ha = h1, .hb = h2, .planeOnly = planeOnly, .exactTest = extended}, u,
                             e, exact);
            // Beyond the stay-low distance but within the extended one, the link may do without
            // clearance if the exact test held.
            setLinkHeights(h1, h2, u, e, near || (extended && exact), planeOnly);
        }
    }
    // A link that comes within 1e-4 of the retract height at either end saves nothing, so it
    // becomes a retract unless m_alwaysStayLow is set. With a retract height of 20, a link at
    // 19.99995 is refused and one at 19 is kept.
    if (h1 < fa - 1e-4 && h2 < fb - 1e-4)
        return true;
    return m_alwaysStayLow;
}

// Copies the end's position to height h and marks the copy as a rapid link. The const_cast is
// needed because taking a movement changes the pool, while the method itself is const.
TCMovement* TypeBaseRoot::makeRetract(const TCMovement& end, double h) const
{
    auto* m = const_cast<TypeBaseRoot*>(this)->m_pool.acquire(TCMovement(end, h, 0));
    m->setRapidLink();
    return m;
}

// An empty chain is left alone. The retract is skipped just if the start is at the height and is
// already rapid: a cutting move at that height still gets one. The height test is exact.
void TypeBaseRoot::retractAtChainStart(TCChain& chain, bool first)
{
    const TCMovement* start = chain.firstMovement();
    if (!start)
        return;
    const double h = first ? retractHeightFirst(start->gridRow()) : retractHeight(start->gridRow());
    if (start->z() == h && start->isRapid())
        return;
    chain.prepend(makeRetract(*start, h));
}

// Unlike at the start, being at the height is enough here, whatever the kind of the last movement.
void TypeBaseRoot::retractAtChainEnd(TCChain& chain, bool last)
{
    const TCMovement* end = chain.lastMovement();
    if (!end)
        return;
    const double h = last ? retractHeightFirst(end->gridRow()) : retractHeight(end->gridRow());
    if (end->z() == h)
        return;
    chain.append(makeRetract(*end, h));
}

void TypeBaseRoot::linkOrRetract(bool direct, TCChain& previous, TCChain& next, double h1, double h2)
{
    if (!direct) {
        retractAtChainEnd(previous, false);
        retractAtChainStart(next, false);
        return;
    }
    // With a tolerance of 0.01, an end at -3 and h1 = -1 gets an extra point at -1. A start at
    // -1.005 with h2 = -1 is close enough and is just marked as the link point, which avoids a
    // tiny vertical step.
    if (const TCMovement* end = previous.lastMovement(); end && std::fabs(end->z() - h1) > m_positionTolerance)
        previous.appendMovement(TCMovement(*end, h1, CalcLinkPoint | CalcFullFeed));
    if (TCMovement* start = next.firstMovement()) {
        if (std::fabs(start->z() - h2) <= m_positionTolerance)
            start->addCalcFlags(CalcLinkPoint | CalcOwnLinkPoint);
        else
            next.prependMovement(TCMovement(*start, h2, CalcLinkPoint));
    }
}

void TypeBaseRoot::linkLayers()
{
    auto layers = layerNodes();
    if (layers.empty())
        return;
    for (std::size_t i = 1; i < layers.size(); ++i) {
        TCChain* last = layers[i - 1]->lastChain();
        TCChain* first = layers[i]->firstChain();
        if (last && first)
            linkChainsBetweenLayers(*last, *first);
    }
    // Linking can leave nodes empty, so they are removed and the layer list is read again before
    // the outermost chains are looked up; the old pointers may be gone.
    removeEmptyChildren();
    layers = layerNodes();
    if (layers.empty())
        return;
    if (TCChain* first = layers.front()->firstChain())
        retractAtChainStart(*first, true);
    if (TCChain* last = layers.back()->lastChain())
        retractAtChainEnd(*last, true);
}

// Goes through the layers in order, so the previous layer has been split by the time its last
// movement is read. The steps across the gap go in at the front of the later layer's first chain.
void TypeBaseRoot::splitRotaryStepsBetweenLayers()
{
    const auto layers = layerNodes();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        layers[i]->splitRotarySteps();
        if (i == 0)
            continue;
        const auto* end = dynamic_cast<const TCMovement*>(layers[i - 1]->lastDeep());
        TCChain* first = layers[i]->firstChain();
        if (end && first && first->firstMovement()) {
            const TCMovement previous = *end;
            first->insertRotarySteps(previous, *first->firstMovement(), first->begin());
        }
    }
}

void TypeBaseRoot::finishEachLayer()
{
    const auto layers = layerNodes();
    // The count is at least 1, so that a tree without layers does not give the progress range zero
    // steps.
    CalcProgressor sub(progress(), std::max<int>(1, int(layers.size())));
    for (TCLayer* layer : layers) {
        sub.advanceOrThrow(1);
        layer->finishLayer(sub);
    }
    if (isRotary() && m_settings.subdivideLargeAngles)
        splitRotaryStepsBetweenLayers();
    // Finishing may have emptied a layer, so the list is taken anew and such layers are erased.
    for (TCLayer* layer : layerNodes())
        if (layer->leafCount() == 0)
            eraseAt(find(layer));
}

} // namespace kelvora::toolpath
