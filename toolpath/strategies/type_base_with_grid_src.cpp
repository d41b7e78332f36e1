#include "toolpath/strategies/type_base_with_grid_src.h"

#include "toolpath/strategies/area_outline.h"
#include "toolpath/strategies/grid/chord_dip.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/tc_subarea.h"

#include "foundation/platform/thread_budget.h"
#include "grid/number_arrays.h"
#include "model/operation/operation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace kelvora::toolpath {

namespace {

// mm: a layer's floor and the next layer's top are one height
constexpr double kLayerCutTolerance = 1e-4;

// Grid lines per millimetre step, rounded; a step below half the grid distance would round to
// 0 and stall every walk over the grid, so it is at least 1.
int linesPerStep(double stepMm, double gridDistanceMm)
{
    if (!(gridDistanceMm > 0.0) || !(stepMm > 0.0))
        return 1;
    const double lines = std::floor(stepMm / gridDistanceMm + 0.5);
    return lines < 1.0 ? 1 : lines > 1e6 ? 1000000 : static_cast<int>(lines);
}

} // namespace

TypeBaseWithGridSrc::TypeBaseWithGridSrc() = default;

TypeBaseWithGridSrc::~TypeBaseWithGridSrc()
{
    reset();
}

GridSourceSettings TypeBaseWithGridSrc::readGridSettings() const
{
    // Without the grid inputs a calculation prepares there are no grid values; the grid
    // strategies answer theirs from those inputs.
    return {};
}

TypeBaseWithGridSrc::EstimateFigures TypeBaseWithGridSrc::estimateFigures(int rows) const
{
    // The estimate is asked before the calculation starts: the operation's figures as they
    // stand now count, not those the last calculation left here.
    const auto* op = dynamic_cast<const Operation*>(operation());
    if (!op)
        return {m_gridRows > 0 ? m_gridRows : rows,
                m_gridColumns,
                m_gridLinesPerStep,
                m_pathStep,
                m_gridSettings.gridDistanceX,
                1};
    EstimateFigures f;
    op->getOperationGridSize(f.rows, f.columns);
    // The operation's own counts of cells between two points of a path and between two paths:
    // a parallel grid already spaces its cells by the step across and along.
    f.pointStep = op->cellsPerStepsize();
    f.pathStep = op->linesPerToolpathDistance();
    f.cellMm = std::max(op->gridDistanceX(), op->gridDistanceY());
    // Every layer stays in the tree until the end, with the movements that survive its clean-up.
    f.depthMm = std::min(op->effectiveAreaTop() - op->effectiveAreaBottom(), 1e7);
    if (op->useRoughingLayers()) {
        const double depth = f.depthMm;
        const double step = op->roughingLayerHeight();
        if (step > 0.0 && depth > step)
            f.layers = std::uint64_t(std::min(std::floor(depth / step - 1e-6) + 1.0, 1e9));
    }
    if (f.layers > 1 && !isRotary() && op->cutter())
        f.cutterRadiusMm = op->cutter()->getFluteDiameter() / 2;
    return f;
}

std::uint64_t TypeBaseWithGridSrc::calculationBaseMemory()
{
    // Measured on finishings of 10,000 to 1.3 million cells on 1 to 15 threads: 1.5 MB that no
    // grid size changes, and some 50 KB for each thread's stack, heap and pool chunk.
    constexpr std::uint64_t kBaseBytes = 1536 * 1024;
    constexpr std::uint64_t kThreadBytes = 128 * 1024;
    return kBaseBytes + std::uint64_t(std::max(platform::calculationThreads(), 1)) * kThreadBytes;
}

std::uint64_t TypeBaseWithGridSrc::tracedBytesPerPoint() const
{
    // The point's node and its share of the layer's working grids, whatever the shape: measured
    // on finishings of 0.1 to 0.4 mm steps on parts of 25 to 100 mm.
    return 224;
}

double TypeBaseWithGridSrc::estimatedPathLength(const EstimateFigures& f, double points) const
{
    // Rows and columns: a path's points lie pointStep cells apart.
    return points * double(std::max(f.pointStep, 1)) * std::max(f.cellMm, 0.0);
}

double TypeBaseWithGridSrc::keptBytesPerPathMm() const
{
    // What the traced paths keep follows their length, not their points: a ball's bend between
    // two nodes is held up by points of its own, so that a coarse grid keeps more movements than
    // it has points. Up to 12 movements a millimetre of path over a curved part, 60 bytes each
    // with their share of the flat result.
    return 730.0;
}

std::uint64_t TypeBaseWithGridSrc::estimatedMemoryUse(int rows) const
{
    const EstimateFigures f = estimateFigures(rows);
    const std::uint64_t rowCount = std::uint64_t(std::max(f.rows, 0));
    const std::uint64_t columnCount = std::uint64_t(std::max(f.columns, 1));
    const std::uint64_t pointStep = std::uint64_t(std::max(f.pointStep, 1));
    const std::uint64_t pathStep = std::uint64_t(std::max(f.pathStep, 1));
    // A path that climbs a wall and comes down again keeps the wall's steps too, one every few
    // millimetres of height: 20 bytes per millimetre of the operation's depth and path line
    // (rows plus columns), measured on a needle as high as a metre-wide block.
    constexpr std::uint64_t kWallBytesPerLineMm = 20;
    // A finished layer keeps only its surviving movements: the turns at its floor's edges, its
    // walls and the band of the surface it cut, so what it keeps grows with its path lines, not
    // with their length. Lines are counted both ways (rows plus columns), whatever the
    // strategy's direction: 2.5 MB a layer and 4 KB per line so counted cover steep and flat
    // roughings of 4 to 192 layers on grids of 221 to 646 lines on one thread, where the
    // finished layers hold the most (on four threads they held half as much).
    constexpr std::uint64_t kFinishedBytesPerLayer = 2560 * 1024;
    constexpr std::uint64_t kFinishedBytesPerLine = 4096;
    const std::uint64_t points = rowCount * columnCount / (pointStep * pathStep);
    const double pathMm = estimatedPathLength(f, double(points));
    const std::uint64_t lines = (rowCount + columnCount) / pathStep;
    const std::uint64_t walls = lines * std::uint64_t(std::max(f.depthMm, 0.0)) * kWallBytesPerLineMm;
    return calculationBaseMemory() + points * tracedBytesPerPoint() + std::uint64_t(pathMm * keptBytesPerPathMm())
           + walls + (f.layers - 1) * (kFinishedBytesPerLayer + lines * kFinishedBytesPerLine) + layerCutRecordBytes(f);
}

std::uint64_t TypeBaseWithGridSrc::layerCutRecordBytes(const EstimateFigures& f)
{
    if (f.cutterRadiusMm <= 0.0)
        return 0;
    // The layers' cut record keeps a cell an eighth of the cutter's radius wide wherever a cut's
    // centre ran: about the grid's area over the cell times the larger of the cell and the path
    // distance, some 48 bytes a cell in its hash map.
    constexpr double kBytesPerCell = 48.0;
    const double cell = std::max(f.cutterRadiusMm, 0.01) / 8.0;
    const double areaMm2 = double(std::max(f.rows, 0)) * double(std::max(f.columns, 0)) * f.cellMm * f.cellMm;
    const double pathMm = double(std::max(f.pathStep, 1)) * f.cellMm;
    return std::uint64_t(std::min(areaMm2 / (cell * std::max(cell, pathMm)) * kBytesPerCell, 1e18));
}

void TypeBaseWithGridSrc::initCalculation(const PipelineSettings& settings)
{
    TypeBaseRoot::initCalculation(settings);
    const GridSourceSettings g = readGridSettings();
    m_gridSettings = g;
    m_layerTopZ = g.areaTopZ;
    m_layerBottomZ = g.gridMinZ;
    m_firstLayerUpperZ = g.areaTopZ + g.roughingSkin;
    setRetractHeights(g.freeMovementZ, g.linkZ);
    m_useSubareas = !g.partUsesTilt && g.completeRoughingPerIsland && settings.useRoughingLayers;
    m_gridLinesPerStep = linesPerStep(g.toolpathStepsize, g.gridDistanceX);
    m_pathStep = linesPerStep(g.toolpathDistance, g.gridDistanceX);
    m_pathRowStep = m_pathStep;
    // Grids whose columns lie farther apart than their rows (lines along X) step by their own spacing.
    m_pathColumnStep = linesPerStep(g.toolpathDistance, g.gridDistanceY);
    m_entryClearance = std::max(1.0, settings.freeMovementHeight);
    const double d = g.fluteDiameter;
    const double c = g.highChipLoadRatePercent / 100.0;
    m_fluteDiameter = d;
    m_twiceFluteDiameter = 2 * d;
    m_tenthFluteDiameter = 0.1 * d;
    m_highChipLoadFactor = c;
    m_chipLoadFactorNear = c <= 0.57 ? 1.5 * c : c + (1 - c) * 0.6666666666666666;
    m_chipLoadFactorFar = c <= 0.57 ? 1.25 * c : c + (1 - c) * 0.3333333333333333;
    m_verticalSurfaceRatioDepth = g.toolpathStepsize * g.verticalSurfacesRatio;
    // chip-load reduction only where the whole cutter width can engage; the second child of a
    // Crosswise pair follows paths the first has cleared
    m_chipLoadOnWaterline = false;
    if (c == 1.0 || (isChildStrategy() && !m_isFirstChild)) {
        m_reduceFeedForChipLoad = false;
        m_shapeEntries = plungeReduced();
    } else if (g.mainStrategy == 6 || g.mainStrategy == 7) {
        m_reduceFeedForChipLoad = false;
        m_shapeEntries = plungeReduced();
    } else {
        m_reduceFeedForChipLoad = true;
        m_shapeEntries = true;
    }
    if (c != 1.0 && !(isChildStrategy() && !m_isFirstChild))
        m_chipLoadOnWaterline = g.mainStrategy == 6;
    m_wrapRoughingLayers = isRotary() && useRoughingLayers()
                           && (g.strategyType == 0 || (g.strategyType == 4 && g.crosswiseFirstXThenY && m_isFirstChild)
                               || g.mainStrategy == 2);
    m_mainGrid = settings.grid;
    m_perColumnYOffsets = true;
    m_constantYOffset = 0.0;
    setStayLowDistance(g.toolpathDistance);
    setStepValue(g.toolpathDistance);
    m_processedCells.clear();
    if (m_gridRows > 0 && m_gridColumns > 0)
        m_processedCells.resize(m_gridRows, m_gridColumns, false);
}

bool TypeBaseWithGridSrc::prepare()
{
    return m_gridRows > 0 && m_gridColumns > 0;
}

double TypeBaseWithGridSrc::totalDepth() const
{
    return std::max(m_layerTopZ - m_layerBottomZ, 0.0);
}

void TypeBaseWithGridSrc::gridXY(int row, int column, double& x, double& y) const
{
    x = row * m_gridSettings.gridDistanceX;
    y = column * m_gridSettings.gridDistanceY + m_constantYOffset;
    const auto& offsets = m_gridSettings.perColumnYOffsets;
    if (m_perColumnYOffsets && column >= 0 && std::size_t(column) < offsets.size())
        y += offsets[std::size_t(column)];
}

void TypeBaseWithGridSrc::gridPointXY(int cellRow, int cellColumn, double row, double column, double& x,
                                      double& y) const
{
    gridXY(cellRow, cellColumn, x, y);
    x += (row - cellRow) * m_gridSettings.gridDistanceX;
    y += (column - cellColumn) * m_gridSettings.gridDistanceY;
}

double TypeBaseWithGridSrc::topZ(int, int column) const
{
    const auto& tops = m_gridSettings.materialTopByColumn;
    if (column >= 0 && std::size_t(column) < tops.size())
        return std::min(m_firstLayerUpperZ, tops[std::size_t(column)]);
    return m_firstLayerUpperZ;
}

double TypeBaseWithGridSrc::materialTopAt(int, int column) const
{
    const auto& tops = m_gridSettings.materialTopByColumn;
    if (column >= 0 && std::size_t(column) < tops.size())
        return tops[std::size_t(column)];
    return materialTopZ();
}

double TypeBaseWithGridSrc::rowTopZ(int) const
{
    return m_firstLayerUpperZ;
}

double TypeBaseWithGridSrc::linkZAt(int) const
{
    return m_gridSettings.linkZ;
}

bool TypeBaseWithGridSrc::boundaryCorrection(int row, int column, double& dx, double& dy) const
{
    if (!m_gridSettings.hasBoundaryCorrection)
        return false;
    if (const auto& cells = m_gridSettings.boundaryCells; !cells.empty()) {
        const auto it = std::lower_bound(cells.begin(), cells.end(), std::pair(row, column),
                                         [](const GridSourceSettings::BoundaryCell& c, const std::pair<int, int>& at) {
                                             return std::pair(c.row, c.column) < at;
                                         });
        if (it == cells.end() || it->row != row || it->column != column)
            return false;
        dx = it->dx;
        dy = it->dy;
        return true;
    }
    const auto& s = m_gridSettings.boundaryShifts;
    dx = row == 0 ? s[0] : row == m_lastRow ? s[2] : 0.0;
    dy = column == 0 ? s[1] : column == m_lastColumn ? s[3] : 0.0;
    return dx != 0.0 || dy != 0.0;
}

void TypeBaseWithGridSrc::selectZGrid(const DoubleArray2D* grid)
{
    setGrid(grid ? grid : m_mainGrid);
}

void TypeBaseWithGridSrc::setRotaryYOffset(bool perColumn, double constant)
{
    m_perColumnYOffsets = perColumn;
    m_constantYOffset = constant;
}

namespace {

// The largest power of two not above trunc(v); 1 for values below 2.
int powerOfTwoBelow(double v)
{
    if (!(v >= 2.0))
        return 1;
    const double t = std::trunc(std::min(v, 1e9));
    int p = 1;
    while (p * 2 <= t)
        p *= 2;
    return p;
}

} // namespace

void TypeBaseWithGridSrc::adaptColumnStepToLayer(double z, double upperZ)
{
    const bool outer = upperZ > 0.0;
    const bool inner = z < 0.0;
    const int c = outer ? powerOfTwoBelow(m_firstLayerUpperZ / upperZ) : 1;
    const int d = inner ? powerOfTwoBelow(m_layerBottomZ / z) : 1;
    const int factor = outer && inner ? std::min(c, d) : std::max(c, d);
    m_pathColumnStep = factor * m_pathStep;
    const int minimumPaths = int(std::ceil(settings().root.areaAngleRangeDeg / 45.0 - 1e-9));
    if (minimumPaths > 0 && m_gridColumns / m_pathColumnStep < minimumPaths)
        m_pathColumnStep = std::max(1, m_gridColumns / minimumPaths);
    relayPattern(m_gridColumns, m_gridColumns % m_pathColumnStep);
    prepareStrategy();
}

void TypeBaseWithGridSrc::relayPattern(int, int) {}

void TypeBaseWithGridSrc::createLayers()
{
    const double d = layerBuildStep();
    const int n = layerCount();
    double upper = m_firstLayerUpperZ;
    double lastRounded = DBL_MAX;
    for (int i = 0; i < n; ++i) {
        const double planned = m_layerTopZ - (i + 1) * d;
        const double z = planned > m_layerBottomZ ? planned : m_layerBottomZ;
        const double rounded = roundZ(z);
        // two levels the NC output cannot tell apart give one layer
        if (rounded == lastRounded)
            continue;
        TCLayer* layer = createLayer();
        append(layer);
        layer->setLevels(z, upper, i == n - 1 && std::fabs(z - planned) <= 1e-6, n - 1 - i);
        upper = z;
        lastRounded = rounded;
    }
}

int TypeBaseWithGridSrc::buildLayers()
{
    createLayers();
    const auto layers = layerNodes();
    CalcProgressor progressOfLayers(progress(), std::max<int>(1, int(layers.size())));
    prepareStrategy();
    return calculateLayers(layers, progressOfLayers);
}

int TypeBaseWithGridSrc::calculateLayers(const std::vector<TCLayer*>& layers, CalcProgressor& steps,
                                         const std::function<void(TCLayer&)>& before)
{
    m_layerCuts.reset();
    m_firstLayer = nullptr;
    if (useRoughingLayers() && layers.size() > 1 && !isRotary()) {
        m_layerCuts = std::make_unique<LayerCutRecord>(m_fluteDiameter / 2);
        m_firstLayer = layers.front();
    }
    bool anyDone = false;
    for (TCLayer* layer : layers) {
        steps.advanceOrThrow(1);
        if (before)
            before(*layer);
        const int r = layer->calculate(steps);
        if (r == kDone)
            anyDone = true;
        else if (r != kNoToolpath) {
            m_layerCuts.reset();
            reset();
            return r;
        }
        if (m_layerCuts)
            m_layerCuts->addLayer(*layer);
    }
    m_layerCuts.reset();
    return anyDone ? kDone : kNoToolpath;
}

double TypeBaseWithGridSrc::stockTopOver(const TCMovement& m, double layerTop) const
{
    if (!m_layerCuts || m_layerCuts->cutDownTo(m.x(), m.y(), layerTop + kLayerCutTolerance))
        return layerTop;
    return std::max(layerTop, m_firstLayer->upperZAt(m.gridRow()));
}

void TypeBaseWithGridSrc::releaseData()
{
    m_pattern.removeAll();
    m_processedCells.clear();
    m_workPoints.clear();
    m_workPoints.shrink_to_fit();
}

void TypeBaseWithGridSrc::linkChainsInLayer(TCChain& a, TCChain& b)
{
    linkChains(a, b, true);
}

void TypeBaseWithGridSrc::linkChainsBetweenLayers(TCChain& a, TCChain& b)
{
    linkChains(a, b, false);
}

void TypeBaseWithGridSrc::linkChains(TCChain& a, TCChain& b, bool)
{
    TCMovement* end = a.lastMovement();
    TCMovement* start = b.firstMovement();
    if (!end || !start)
        return;
    if (samePosition(end->base(), TCMovementBaseData(start->x(), start->y(), end->z()))) {
        if (std::fabs(end->z() - start->z()) <= 1e-6)
            a.eraseAndRecycle(a.lastNode());
        return;
    }
    const std::int32_t rings = CalcRingStart | CalcRingEnd;
    const bool ringLink = end->hasAnyCalcFlag(rings) || start->hasAnyCalcFlag(rings);
    const DoubleArray2D* ringGrid = nullptr;
    if (end->hasCalcFlags(CalcRingStart) && start->hasCalcFlags(CalcRingStart))
        ringGrid = m_gridSettings.alternateGridA;
    else if (end->hasCalcFlags(CalcRingEnd) && start->hasCalcFlags(CalcRingEnd))
        ringGrid = m_gridSettings.alternateGridB;
    if ((ringLink && !ringGrid) || crossesOutsideArea(*end, *start)) {
        // from a ring onto the helix or back: the two grids do not meet, so lift; and a link
        // that would leave the area, even when staying low always, lifts over what lies outside
        linkOrRetract(false, a, b, 0.0, 0.0);
        return;
    }
    double h1 = 0.0;
    double h2 = 0.0;
    bool low = false;
    if (ringGrid) {
        // a ring was traced on its own grid: its links are decided there
        selectZGrid(ringGrid);
        try {
            low = decideLink(*end, *start, h1, h2, false, true, false, nullptr);
        } catch (...) {
            selectZGrid(nullptr);
            throw;
        }
        selectZGrid(nullptr);
    } else {
        low = decideLink(*end, *start, h1, h2, false, true, false, nullptr);
    }
    linkOrRetract(low, a, b, h1, h2);
}

void TypeBaseWithGridSrc::verticalWallStep(const TCMovement& from, const TCMovement& to, bool checkLayerTop,
                                           bool& steepInside, bool& steepAbove, double& extraHeight) const
{
    if (!(to.z() > from.z()))
        return;
    steepInside = false;
    steepAbove = false;
    const double rise = to.z() - from.z();
    auto steep = [&](double height) {
        extraHeight = height;
        const auto* chain = dynamic_cast<const TCChain*>(to.parent());
        const TCLayer* layer = chain ? chain->layer() : nullptr;
        if (checkLayerTop && layer && to.z() > layer->upperZAt(to.gridRow()))
            steepAbove = true;
        else
            steepInside = true;
    };
    if (m_gridSettings.protectVerticalSurfaces) {
        const double horizontal = from.gridRow() != to.gridRow()
                                      ? std::abs(to.gridRow() - from.gridRow()) * m_gridSettings.gridDistanceX
                                      : std::abs(to.gridColumn() - from.gridColumn()) * m_gridSettings.gridDistanceY;
        if (horizontal < rise)
            steep(to.z());
        return;
    }
    if (!m_gridSettings.checkVerticalSurfacesRatio || rise < m_verticalSurfaceRatioDepth)
        return;
    int r = to.gridRow();
    int c = to.gridColumn();
    if (from.gridRow() == to.gridRow())
        c += to.gridColumn() > from.gridColumn() ? 1 : -1;
    else
        r += to.gridRow() > from.gridRow() ? 1 : -1;
    if (m_grid && r >= 0 && c >= 0 && r <= m_lastRow && c <= m_lastColumn) {
        const double d = m_grid->get(r, c) - to.z();
        if (d > 0.0) {
            if (d >= m_verticalSurfaceRatioDepth)
                return;
            const auto* chain = dynamic_cast<const TCChain*>(from.parent());
            const TCLayer* layer = chain ? chain->layer() : nullptr;
            steep(std::max(layer ? layer->zAt(from.gridRow()) : -DBL_MAX, to.z() - d));
            return;
        }
    }
    steep(to.z());
}

void TypeBaseWithGridSrc::protectWallLink(TCChain* a, TCChain* b)
{
    if (!a || !b || !a->lastMovement() || !b->firstMovement())
        return;
    TCMovement* p = a->lastMovement();
    TCMovement* q = b->firstMovement();
    bool inside = false;
    bool above = false;
    double extra = 0.0;
    verticalWallStep(*q, *p, false, inside, above, extra);
    if (inside || above) {
        b->prependMovement(TCMovement(*q, extra, CalcWallStep));
        return;
    }
    inside = above = false;
    verticalWallStep(*p, *q, false, inside, above, extra);
    if (inside || above)
        a->appendMovement(TCMovement(*p, extra, CalcWallStep));
}

double TypeBaseWithGridSrc::feedFactorForEngagement(double width) const
{
    if (width <= m_tenthFluteDiameter)
        return 1.0;
    if (width <= m_fluteDiameter)
        return m_chipLoadFactorNear;
    if (width <= m_twiceFluteDiameter)
        return m_chipLoadFactorFar;
    return m_highChipLoadFactor;
}

int TypeBaseWithGridSrc::nextPathIndex(int index, int limit, bool backwards, bool alongColumns) const
{
    return stepTowards(index, limit, backwards, alongColumns ? m_pathColumnStep : m_pathRowStep);
}

int TypeBaseWithGridSrc::stepTowards(int index, int limit, bool backwards, int step)
{
    if (index == limit)
        return kNoIndex;
    const int s = std::max(step, 1);
    if (!backwards)
        return std::min(index + s, limit);
    const int mod = ((index % s) + s) % s;
    const int previous = mod == 0 ? index - s : index - mod;
    return std::max(previous, limit);
}

void TypeBaseWithGridSrc::finishLayers()
{
    connect();
}

std::pair<int, int> TypeBaseWithGridSrc::nextPathPoint(double a, double b, double f, double g, int signA, int signB,
                                                       double slopeA, double slopeB) const
{
    const bool aDone = std::fabs(a - f) <= 1e-4;
    const bool bDone = std::fabs(b - g) <= 1e-4;
    if (aDone && bDone)
        return {kNoIndex, kNoIndex};
    const int n = m_gridLinesPerStep;
    const double absA = std::fabs(slopeA);
    const double absB = std::fabs(slopeB);
    const double larger = std::max(absA, absB);
    const double smaller = std::min(absA, absB);
    const double ratio = smaller > 0.0 ? std::floor(larger / smaller + 0.5) : 1e300;
    double na = a;
    double nb = b;
    if (aDone || bDone || (ratio < 2.0 && std::fabs(ratio - 2.0) > 1e-4 && n > 1)) {
        na = a + n * slopeA;
        nb = b + n * slopeB;
    } else if (std::fabs(absA - absB) <= 1e-4) {
        na = a + signA * n;
        nb = b + signB * n;
    } else if (absA < absB) {
        na = a + n * slopeA / absB;
        nb = b + signB * n;
    } else {
        na = a + signA * n;
        nb = b + n * slopeB / absA;
    }
    auto clampTo = [](double v, double from, double limit) {
        return from <= limit ? std::min(v, limit) : std::max(v, limit);
    };
    na = clampTo(na, a, f);
    nb = clampTo(nb, b, g);
    return {int(std::floor(na + 0.5)), int(std::floor(nb + 0.5))};
}

namespace {

// The one or two indices around a fractional coordinate (one when it is integral).
std::pair<int, int> around(double v)
{
    const double lo = std::floor(v);
    return {int(lo), v == lo ? int(lo) : int(lo) + 1};
}

} // namespace

double TypeBaseWithGridSrc::lowestZAround(double row, double column) const
{
    const auto [r0, r1] = around(row);
    const auto [c0, c1] = around(column);
    double z = DBL_MAX;
    for (int r : {r0, r1})
        for (int c : {c0, c1})
            if (m_grid && r >= 0 && c >= 0 && r <= m_lastRow && c <= m_lastColumn)
                z = std::min(z, m_grid->get(r, c));
    return z;
}

double TypeBaseWithGridSrc::highestZAround(double row, double column) const
{
    const auto [r0, r1] = around(row);
    const auto [c0, c1] = around(column);
    double z = -DBL_MAX;
    for (int r : {r0, r1})
        for (int c : {c0, c1})
            if (m_grid && r >= 0 && c >= 0 && r <= m_lastRow && c <= m_lastColumn)
                z = std::max(z, m_grid->get(r, c));
    return z;
}

bool TypeBaseWithGridSrc::isStraightLineClear(int row0, int column0, int row1, int column1) const
{
    const double step = m_gridSettings.toolpathStepsize;
    const double distance = m_gridSettings.toolpathDistance;
    if (step <= distance || std::fabs(step - distance) <= 1e-4 || !m_grid)
        return true;
    return m_grid->isLineClear(row0, column0, row1, column1, 0.02);
}

void TypeBaseWithGridSrc::placeMovement(TCMovement& movement) const
{
    if (movement.hasCalcFlags(CalcPlaced))
        return;
    double x = 0.0;
    double y = 0.0;
    gridXY(movement.gridRow(), movement.gridColumn(), x, y);
    movement.setXY(x, y, true);
}

bool TypeBaseWithGridSrc::directLinkClearsSurface(const TCMovement& a, const TCMovement& b) const
{
    if (!m_grid)
        return true;
    // Between nodes the tool height is known only to lie near the cell's corners: a diagonal hop
    // across a slope passes cells whose nearest node is lower than the surface under the path.
    // Every half cell along the path, all four corners of the cell it crosses must lie below it.
    const double dr = b.gridRow() - a.gridRow(), dc = b.gridColumn() - a.gridColumn();
    const int steps = 2 * int(std::max(std::fabs(dr), std::fabs(dc)));
    const int lastRow = m_grid->getNumRows() - 1, lastColumn = m_grid->getNumColumns() - 1;
    for (int i = 1; i < steps; ++i) {
        const double t = double(i) / steps;
        const double r = a.gridRow() + dr * t, c = a.gridColumn() + dc * t;
        const double z = a.z() + (b.z() - a.z()) * t + 1e-6;
        const int r0 = int(std::floor(r)), c0 = int(std::floor(c));
        for (int rr = r0; rr <= r0 + 1; ++rr)
            for (int cc = c0; cc <= c0 + 1; ++cc) {
                if (rr < 0 || cc < 0 || rr > lastRow || cc > lastColumn)
                    continue;
                // a corner the path passes exactly does not reach across to the next cell
                if ((rr != r0 && r == r0) || (cc != c0 && c == c0))
                    continue;
                if (m_grid->get(rr, cc) > z)
                    return false;
            }
    }
    return true;
}

bool TypeBaseWithGridSrc::straightHopDipsUnderDrop(const TCMovement& a, const TCMovement& b) const
{
    // Round the axis and under a tilted tool the nodes are not evenly spaced in the machine's
    // frame; a helix's rings lie on grids of their own.
    if (!m_grid || isRotary() || m_gridSettings.partUsesTilt || a.hasAnyCalcFlag(CalcRingStart | CalcRingEnd)
        || b.hasAnyCalcFlag(CalcRingStart | CalcRingEnd))
        return false;
    const int lastRow = m_grid->getNumRows() - 1, lastColumn = m_grid->getNumColumns() - 1;
    auto dropAt = [&](int r, int c) {
        const bool inside = r >= 0 && c >= 0 && r <= lastRow && c <= lastColumn && !isSkippedCell(r, c);
        const double z = inside ? m_grid->get(r, c) : NO_VALUE;
        return z == NO_VALUE ? std::numeric_limits<double>::quiet_NaN() : z;
    };
    // ends held above the drop height (a level's) tell nothing of its bend
    const int ar = a.gridRow(), ac = a.gridColumn(), br = b.gridRow(), bc = b.gridColumn();
    if (!(std::fabs(a.z() - dropAt(ar, ac)) <= 1e-6 && std::fabs(b.z() - dropAt(br, bc)) <= 1e-6))
        return false;
    // The nodes beyond lie as far from the ends as the ends from each other. A bend on one side
    // only (a step beside a node) is left to the step corners the chains' ends take.
    const double riseAtB = 2.0 * a.z() - dropAt(2 * ar - br, 2 * ac - bc) - b.z();
    const double riseAtA = 2.0 * b.z() - dropAt(2 * br - ar, 2 * bc - ac) - a.z();
    return riseAtA > 0.0 && riseAtB > 0.0 && chordDipBound(riseAtA, riseAtB) > kChordDipAllowance;
}

bool TypeBaseWithGridSrc::canStayLowBetween(const TCChain& a, const TCChain& b) const
{
    const TCMovement* end = a.lastMovement();
    const TCMovement* start = b.firstMovement();
    if (!end || !start)
        return false;
    if (samePosition(end->base(), start->base()))
        return true;
    if (isRotary())
        return end->sameCell(*start);
    double h1 = 0.0;
    double h2 = 0.0;
    // The chains join into one: the gap becomes a straight cut between their ends, whatever
    // link heights the decision found.
    return decideLink(*end, *start, h1, h2, false, true, false, nullptr) && directLinkClearsSurface(*end, *start)
           && !crossesOutsideArea(*end, *start);
}

bool TypeBaseWithGridSrc::crossesOutsideArea(const TCMovement& a, const TCMovement& b) const
{
    if (const AreaOutline* outline = areaOutline()) {
        auto centre = [this](const TCMovement& m) {
            double x = m.x(), y = m.y();
            if (!m.hasCalcFlags(CalcPlaced))
                gridXY(m.gridRow(), m.gridColumn(), x, y);
            return outlinePoint(TCMovementBaseData(x, y, m.z()));
        };
        if (!outline->containsMove(centre(a), centre(b)))
            return true;
    }
    const BitBooleanArray2D* outside = outsideAreaCells();
    if (!outside || isRotary())
        return false;
    // Every half cell along the move, the cell nearest to it.
    const double dr = b.gridRow() - a.gridRow(), dc = b.gridColumn() - a.gridColumn();
    const int steps = 2 * int(std::max(std::fabs(dr), std::fabs(dc)));
    for (int i = 1; i < steps; ++i) {
        const double t = double(i) / steps;
        const int r = int(std::lround(a.gridRow() + dr * t)), c = int(std::lround(a.gridColumn() + dc * t));
        if (r >= 0 && c >= 0 && r < outside->getNumRows() && c < outside->getNumColumns() && outside->get(r, c))
            return true;
    }
    return false;
}

void TypeBaseWithGridSrc::connect()
{
    CalcProgressor steps(progress(), 12);
    std::vector<TCChain*> leafOrder;
    if (m_useSubareas) {
        for (TCLayer* layer : layerNodes())
            for (TCChain* c = layer->firstChain(); c; c = layer->nextChain())
                leafOrder.push_back(c);
        m_chainOrder = groupIntoSubareas(leafOrder);
    }
    steps.advanceOrThrow(1);

    if (m_chainOrder.empty()) {
        linkLayers();
        steps.advanceOrThrow(1);
        auto layers = layerNodes();
        for (std::size_t i = 1; i < layers.size(); ++i)
            protectWallLink(layers[i - 1]->lastChain(), layers[i]->firstChain());
        steps.advanceOrThrow(1);
        // entries of grid chains are shaped by the grid layers' chains
        steps.advanceOrThrow(1);
        for (std::size_t i = 0; i < layers.size(); ++i)
            layers[i]->linkToPreviousLayer(i > 0 ? layers[i - 1] : nullptr);
        steps.advanceOrThrow(1);
        CalcProgressor perLayer(steps, std::max<int>(1, int(layers.size())));
        for (TCLayer* layer : layers) {
            perLayer.advanceOrThrow(1);
            layer->insertTiltLinks();
            layer->finishLayer(perLayer);
        }
    } else {
        // link across layers where the order changes layer; the chains of one layer were linked
        // by the layer itself
        TCChain* previous = nullptr;
        for (TCChain* chain : std::vector<TCChain*>(m_chainOrder)) {
            if (previous && previous->layerIndex() != chain->layerIndex())
                linkChainsBetweenLayers(*previous, *chain);
            if (!chain->isEmpty())
                previous = chain;
        }
        removeEmptyChildren();
        if (!m_chainOrder.empty()) {
            retractAtChainStart(*m_chainOrder.front(), true);
            retractAtChainEnd(*m_chainOrder.back(), true);
        }
        steps.advanceOrThrow(1);
        for (std::size_t i = 1; i < m_chainOrder.size(); ++i)
            if (m_chainOrder[i - 1]->layerIndex() != m_chainOrder[i]->layerIndex())
                protectWallLink(m_chainOrder[i - 1], m_chainOrder[i]);
        steps.advanceOrThrow(1);
        steps.advanceOrThrow(1);
        for (std::size_t i = 0; i < m_chainOrder.size(); ++i) {
            TCChain* chain = m_chainOrder[i];
            if (i == 0 || m_chainOrder[i - 1]->layerIndex() != chain->layerIndex())
                if (TCLayer* layer = chain->layer())
                    layer->linkChain(*chain, i > 0 ? m_chainOrder[i - 1]->lastMovement() : nullptr, nullptr, true);
        }
        steps.advanceOrThrow(1);
        const auto layers = layerNodes();
        CalcProgressor perLayer(steps, std::max<int>(1, int(layers.size())));
        for (TCLayer* layer : layers) {
            perLayer.advanceOrThrow(1);
            layer->finishLayer(perLayer);
        }
    }
    for (TCLayer* layer : layerNodes())
        layer->markChainStarts();
    if (isRotary() && settings().subdivideLargeAngles) {
        if (m_chainOrder.empty()) {
            splitRotaryStepsBetweenLayers();
        } else {
            for (std::size_t i = 0; i < m_chainOrder.size(); ++i) {
                TCChain* chain = m_chainOrder[i];
                if (i == 0 || m_chainOrder[i - 1]->layerIndex() == chain->layerIndex())
                    chain->splitLargeRotarySteps();
                if (i > 0 && m_chainOrder[i - 1]->lastMovement() && chain->firstMovement()) {
                    const TCMovement previous = *m_chainOrder[i - 1]->lastMovement();
                    chain->insertRotarySteps(previous, *chain->firstMovement(), chain->begin());
                }
            }
        }
    }
    for (TCLayer* layer : layerNodes())
        if (layer->leafCount() == 0)
            eraseAt(find(layer));
    steps.advanceOrThrow(7);

    if (m_gridSettings.hotWireRaise != 0.0)
        for (auto* leaf = firstDeep(); leaf; leaf = nextDeep())
            static_cast<TCMovement*>(leaf)->addZ(m_gridSettings.hotWireRaise);
    removeEmptyChildren();
}

} // namespace kelvora::toolpath
