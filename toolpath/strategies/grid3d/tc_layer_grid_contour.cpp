#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"

#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "toolpath/strategies/tc_chain.h"

#include "grid/grid_contourer.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

int waterlineLevelCount(double bandHeight, double step)
{
    if (!(step > 0.0))
        return 1;
    const double r = std::fmod(bandHeight, step);
    // a band a hair above a whole number of steps would otherwise get a sliver level
    if (std::fabs(r) <= 0.01 || std::fabs(step - r) <= 0.01)
        return std::max(1, int(std::lround(bandHeight / step)));
    return std::max(1, int(std::ceil(bandHeight / step)));
}

std::vector<ContourLevelPlan> planWaterlineLevels(const ContourLevelBand& band, double x, bool fillHorizontal,
                                                  bool useGeometryZ, bool insertReference)
{
    const double zL = band.z;
    const double zU = band.upperZ;
    if (zL > band.gridMaxZ)
        return {{zL, zU, zL, 15, false, false}};
    const int n = waterlineLevelCount(zU - zL, band.levelStep);
    const double s = band.levelStep > 0.0 ? band.levelStep : zU - zL;
    const bool extra = fillHorizontal && useGeometryZ && !band.lastLayer;
    int count = band.firstLayer ? n + 1 : n;
    double prev = zU;
    int shift = 0;
    bool allAbove = true;
    bool pendingReference = true;
    bool track = false;
    std::vector<ContourLevelPlan> levels;
    auto reference = [&](double z, bool addModelCells) {
        levels.push_back({z, prev, z, 1, false, addModelCells});
        track = true;
        shift = 1;
        ++count;
    };
    for (int i = 0; i < count; ++i) {
        const double planned = zU - ((band.firstLayer ? 0 : 1) + i - shift) * s;
        const double u = std::max(planned, zL);
        const double lower = std::max(u - s, zL);
        const bool atRef = std::fabs(x - u) <= 1e-6;
        const bool prevAtRef = std::fabs(x - prev) <= 1e-6;
        allAbove = allAbove && (atRef || u > x);
        if (insertReference && !atRef && !prevAtRef && u < x && x < prev) {
            reference(x, true);
            insertReference = false;
            continue;
        }
        const bool lastPass = i == count - 1;
        const int kind = lastPass ? (fillHorizontal || (band.roughing && (!band.lastLayer || band.finalLevel)) ? 14 : 4)
                                  : (fillHorizontal ? 6 : 4);
        if (pendingReference && atRef && (kind == 4 || kind == 6)) {
            reference(x, false);
            pendingReference = false;
        } else if (allAbove && kind == 14) {
            reference(u, false);
            allAbove = false;
        } else {
            levels.push_back({u, prev, lower, kind, track, false});
            track = false;
            prev = u;
            if (extra && kind == 14 && lastPass)
                levels.push_back({u, u, std::max(u - s, zL - s), 2, false, false});
        }
    }
    return levels;
}

ContourLevelPlan planContourLevel(const ContourLevelBand& band, double referenceZ)
{
    const double z = std::max(referenceZ, band.z);
    return {z, std::max(referenceZ, band.upperZ), z, 4, false, false};
}

TCLayerGridContour::TCLayerGridContour(TypeBaseSquareGridContour* strategy)
    : TCLayer(strategy), m_contour(strategy), m_isWaterlineLayer(strategy->isWaterlineStrategy()),
      m_thirdLevelSwitch(m_isWaterlineLayer && strategy->ordersIslands())
{
}

void TCLayerGridContour::setMasks(const BitBooleanArray2D* excluded, BitBooleanArray2D* levelCells)
{
    m_excluded = excluded;
    m_levelCells = levelCells;
}

double TCLayerGridContour::levelStep() const
{
    return m_isWaterlineLayer ? m_contour->levelStep() : 1.0;
}

int TCLayerGridContour::levelCount() const
{
    if (!m_isWaterlineLayer)
        return 1;
    return waterlineLevelCount(upperZAt(0) - zAt(0), levelStep());
}

ContourLevelBand TCLayerGridContour::band() const
{
    ContourLevelBand b;
    b.z = zAt(0);
    b.upperZ = upperZAt(0);
    b.gridMaxZ = m_contour->options().gridMaxZ;
    b.levelStep = levelStep();
    b.firstLayer = isFirstLayer(*this);
    b.lastLayer = isLastLayer(*this);
    b.finalLevel = isFinalLevel();
    b.roughing = m_contour->useRoughingLayers();
    return b;
}

void TCLayerGridContour::buildWaterlineLevels(double referenceZ, bool fillHorizontal, bool useGeometryZ,
                                              bool insertReference)
{
    removeAll();
    m_firstLevelSwitch = fillHorizontal;
    m_secondLevelSwitch = useGeometryZ;
    m_levels = planWaterlineLevels(band(), referenceZ, fillHorizontal, useGeometryZ, insertReference);
}

void TCLayerGridContour::buildContourLevel(double referenceZ)
{
    removeAll();
    m_levels = {planContourLevel(band(), referenceZ)};
}

int TCLayerGridContour::traceLevel(const ContourLevelPlan& level, std::vector<TCChain*>& out)
{
    const DoubleArray2D* grid = m_contour->settings().grid;
    if (!grid || !m_levelCells)
        return 0;
    const int rows = grid->getNumRows();
    const int columns = grid->getNumColumns();
    // the cells the tool tip reaches at the level's height
    m_levelCells->resize(rows, columns, false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (grid->get(r, c) <= level.z + 0.0001)
                m_levelCells->setBit(r, c);
    GridContourer tracer(0, true, 1, 0);
    tracer.trace(*m_levelCells);
    const int before = int(out.size());
    for (int i = 0; i < tracer.innerCount(); ++i) {
        const GridCurve& curve = *tracer.innerCurve(i);
        TCChain* chain = nullptr;
        auto close = [&] {
            if (chain && !chain->isEmpty())
                out.push_back(chain);
            else
                delete chain;
            chain = nullptr;
        };
        auto add = [&](const GridPoint& p) {
            if (m_excluded && m_excluded->get(p.x, p.y)) {
                close();
                return;
            }
            double x = 0.0, y = 0.0;
            m_contour->gridXY(p.x, p.y, x, y);
            if (!chain)
                chain = new TCChain(m_contour);
            chain->appendMovement(TCMovement(p.x, p.y, x, y, level.z));
        };
        for (const GridPoint& p : curve.points())
            add(p);
        if (curve.isClosed() && !curve.isEmpty() && chain && chain->firstMovement()
            && chain->firstMovement()->gridRow() == curve.points().front().x
            && chain->firstMovement()->gridColumn() == curve.points().front().y)
            add(curve.points().front());
        close();
    }
    return int(out.size()) - before;
}

namespace {

double boxArea(const TCChain& chain)
{
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    std::vector<TCMovement*> moves;
    chain.collectMovements(moves);
    for (const TCMovement* m : moves) {
        x0 = std::min(x0, m->x());
        y0 = std::min(y0, m->y());
        x1 = std::max(x1, m->x());
        y1 = std::max(y1, m->y());
    }
    return moves.empty() ? 0.0 : (x1 - x0) * (y1 - y0);
}

} // namespace

int TCLayerGridContour::calculate(CalcProgressor& progress)
{
    CalcProgressor steps(progress, std::max<int>(1, int(m_levels.size())));
    std::vector<std::vector<TCChain*>> perLevel(m_levels.size());
    bool any = false;
    // deepest level first, as the level masks build on the level below
    for (std::size_t k = m_levels.size(); k-- > 0;) {
        steps.advanceOrThrow(1);
        const ContourLevelPlan& level = m_levels[k];
        // an extra fill level repeats its last level's height; a band above the model has no edge
        if (level.kind == 2 || level.kind == 15)
            continue;
        if (traceLevel(level, perLevel[k]) > 0)
            any = true;
        if (!m_isWaterlineLayer)
            break;
    }
    if (!m_isWaterlineLayer && !perLevel.empty())
        // a contour that another encloses is machined before it
        std::stable_sort(perLevel[0].begin(), perLevel[0].end(),
                         [](const TCChain* a, const TCChain* b) { return boxArea(*a) < boxArea(*b); });
    if (m_isWaterlineLayer && m_contour->isBottomUp())
        std::reverse(perLevel.begin(), perLevel.end());
    for (auto& chains : perLevel)
        for (TCChain* c : chains)
            append(c);
    if (!m_contour->useSubareas())
        linkNeighbourChains();
    return any && firstChild() ? TypeRoot::kDone : TypeRoot::kNoToolpath;
}

} // namespace kelvora::toolpath
