#include "grid/grid_skip_mask.h"

#include "foundation/core/progress.h"
#include "grid/cad_zgrid.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr double AMBIENT_TOLERANCE = 0.0001;

} // namespace

void GridSkipMask::reset()
{
    m_settings = SkipMaskSettings{};
    m_heights = nullptr;
    m_cad = nullptr;
    m_visited.clear();
    m_mask.clear();
    m_nonEmpty = false;
    m_countX = 0;
    m_countY = 0;
    m_minusX = m_plusX = m_minusY = m_plusY = 1;
}

void GridSkipMask::setup(const SkipMaskSettings& settings, const DoubleArray2D& heights, const CadZGrid& cad)
{
    reset();
    m_settings = settings;
    m_heights = &heights;
    m_cad = &cad;
    m_countX = heights.getNumRows();
    m_countY = heights.getNumColumns();
    m_mask.resize(m_countX, m_countY, false);
    if (m_settings.mode != SkipAmbientMode::None)
        m_visited.resize(m_countX, m_countY, false);
}

bool GridSkipMask::isNoModel(int x, int y) const
{
    const int cx = x + m_settings.cadOffsetX;
    const int cy = y + m_settings.cadOffsetY;
    const BitBooleanArray2D& noModel = m_cad->noModelMask();
    if (cx < 0 || cy < 0 || cx >= noModel.getNumRows() || cy >= noModel.getNumColumns())
        return false; // unknown cells count as model: never skip what may need cutting
    return noModel.get(cx, cy);
}

bool GridSkipMask::isAmbient(int x, int y) const
{
    double level = m_settings.ambientLevel;
    if (m_settings.levelTable) {
        const int i = x + m_settings.cadOffsetX;
        if (i >= 0 && i < m_settings.levelTable->size())
            level = m_settings.levelTable->get(i);
    }
    const double h = m_heights->get(x, y);
    const bool atLevel = level >= h || std::fabs(h - level) <= AMBIENT_TOLERANCE;
    if (m_settings.contourMode)
        return atLevel;
    if (!isNoModel(x, y))
        return false;
    if (m_settings.mode == SkipAmbientMode::Total)
        return true;
    return atLevel;
}

void GridSkipMask::markCell(int x, int y)
{
    m_mask.setBit(x, y);
    m_nonEmpty = true;
}

bool GridSkipMask::visit(int x, int y)
{
    if (m_visited.get(x, y))
        return false;
    m_visited.setBit(x, y);
    if (!isAmbient(x, y))
        return true;
    switch (m_settings.mode) {
    case SkipAmbientMode::Total:
        markCell(x, y);
        break;
    case SkipAmbientMode::HorizontalVertical:
        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, m_countX - 1); ++i)
            for (int j = std::max(y - 1, 0); j <= std::min(y + 1, m_countY - 1); ++j)
                if (m_settings.flatCutter || isNoModel(i, j))
                    markCell(i, j);
        break;
    case SkipAmbientMode::Horizontal: {
        const bool below = y >= m_minusY;
        const bool above = y + m_plusY <= m_countY - 1;
        if (below && !isAmbient(x, y - m_minusY))
            return true;
        if (above && !isAmbient(x, y + m_plusY))
            return true;
        auto lineAmbient = [&](int i) {
            return isAmbient(i, y) && (!below || isAmbient(i, y - m_minusY)) && (!above || isAmbient(i, y + m_plusY));
        };
        if (x >= m_minusX && !lineAmbient(x - m_minusX))
            return true;
        // The last X line is never this neighbour: it repeats the first on wrapped grids.
        if (x + m_plusX <= m_countX - 2 && !lineAmbient(x + m_plusX))
            return true;
        markCell(x, y);
        break;
    }
    case SkipAmbientMode::None:
        break;
    }
    return true;
}

void GridSkipMask::visitAll()
{
    if (m_settings.round) {
        const RoundGridRanges& r = *m_settings.round;
        for (int a = 0; a < m_countY && a < int(r.firstRing.size()); ++a)
            for (int x = std::max(r.firstRing[std::size_t(a)], 0);
                 x <= std::min(r.lastRing[std::size_t(a)], m_countX - 1); ++x)
                visit(x, a);
        return;
    }
    for (int x = 0; x < m_countX; ++x)
        for (int y = 0; y < m_countY; ++y)
            visit(x, y);
}

void GridSkipMask::build()
{
    if (m_settings.mode == SkipAmbientMode::None || m_countX == 0 || m_countY == 0)
        return;
    m_minusX = m_plusX = m_minusY = m_plusY = 1;
    if (m_settings.mode == SkipAmbientMode::Horizontal && !m_settings.round) {
        const int sample = std::max(m_settings.sampleStep, 1);
        const int line = std::max(m_settings.lineStep, 1);
        switch (m_settings.directionKind) {
        case 1:
            m_minusX = m_plusX = sample;
            m_minusY = m_plusY = line;
            break;
        case 2:
            m_minusX = m_plusX = line;
            m_minusY = m_plusY = sample;
            break;
        case 3:
            m_minusX = m_plusX = m_minusY = m_plusY = line;
            break;
        default:
            break;
        }
    }
    if (!m_settings.onlyAroundGeometry)
        visitAll();
    else if (m_settings.round)
        floodRound();
    else
        floodSquare();
}

// One sweep step of the border flood: line `into` takes what line `from` reached, then spreads
// along itself both ways. Answers whether any cell was newly processed.
bool GridSkipMask::propagateLine(int from, int into)
{
    bool changed = false;
    for (int y = 0; y < m_countY; ++y)
        if (ambientVisited(from, y))
            changed |= visit(into, y);
    for (int y = 1; y <= m_countY - 2; ++y)
        if (ambientVisited(into, y - 1))
            changed |= visit(into, y);
    for (int y = m_countY - 2; y >= 1; --y)
        if (ambientVisited(into, y + 1))
            changed |= visit(into, y);
    return changed;
}

void GridSkipMask::floodSquare()
{
    for (int y = 0; y < m_countY; ++y) {
        visit(0, y);
        visit(m_countX - 1, y);
    }
    if (!m_settings.rotary360)
        for (int x = 1; x <= m_countX - 2; ++x) {
            visit(x, 0);
            visit(x, m_countY - 1);
        }
    bool changed = true;
    while (changed) {
        changed = false;
        for (int x = 1; x <= m_countX - 2; ++x)
            changed |= propagateLine(x - 1, x);
        for (int x = m_countX - 2; x >= 1; --x)
            changed |= propagateLine(x + 1, x);
    }
}

void GridSkipMask::floodRound()
{
    const RoundGridRanges& r = *m_settings.round;
    const int angles = std::min(m_countY, int(r.firstRing.size()));
    if (angles == 0)
        return;
    auto first = [&](int a) { return std::max(r.firstRing[std::size_t(a)], 0); };
    auto last = [&](int a) { return std::min(r.lastRing[std::size_t(a)], m_countX - 1); };
    for (int a = 0; a < angles; ++a) {
        if (first(a) > last(a))
            continue;
        if (r.centreInside) {
            visit(last(a), a);
        } else if (a == 0 || a == angles - 1) {
            for (int x = first(a); x <= last(a); ++x)
                visit(x, a);
        } else {
            visit(first(a), a);
            visit(last(a), a);
        }
    }
    auto spread = [&](int from, int into) {
        bool changed = false;
        for (int x = std::max(first(from), first(into)); x <= std::min(last(from), last(into)); ++x)
            if (ambientVisited(x, from))
                changed |= visit(x, into);
        for (int x = last(into) - 1; x >= first(into) + 1; --x)
            if (ambientVisited(x + 1, into))
                changed |= visit(x, into);
        if (!r.centreInside)
            for (int x = first(into) + 1; x <= last(into) - 1; ++x)
                if (ambientVisited(x - 1, into))
                    changed |= visit(x, into);
        return changed;
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (int a = 0; a < angles; ++a) {
            if (a == 0 && !r.centreInside)
                continue;
            changed |= spread(a == 0 ? std::max(angles - 2, 0) : a - 1, a);
        }
        for (int a = angles - 1; a >= 0; --a) {
            if (a == angles - 1 && !r.centreInside)
                continue;
            changed |= spread(a == angles - 1 ? std::min(1, angles - 1) : a + 1, a);
        }
    }
}

int GridSkipMask::buildFreeform(IProgress* progress, int progressStart, int progressEnd)
{
    if (!m_settings.areaInside || m_countX == 0 || m_countY == 0)
        return 0;
    const SkipMaskSettings& s = m_settings;
    BitBooleanArray2D& target = m_mask;
    target.setAll(true);
    auto inside = [&](double px, double py) { return s.areaInside(px, py); };
    for (int x = 0; x < m_countX; ++x) {
        for (int y = 0; y < m_countY; ++y) {
            const double px = (x - s.originX - 0.5) * s.gridDistanceX - s.areaX;
            const double py = (y - s.originY) * s.gridDistanceY - s.areaY;
            if (inside(px, py)) {
                target.clearBit(x, y);
                if (x > 0)
                    target.clearBit(x - 1, y);
                if (x > 0 && y > 0)
                    target.clearBit(x - 1, y - 1);
                if (y > 0)
                    target.clearBit(x, y - 1);
            }
            const bool lastX = x == m_countX - 1;
            const bool lastY = y == m_countY - 1;
            if ((lastX && inside(px + s.gridDistanceX, py)) || (lastY && inside(px, py + s.gridDistanceY))
                || (lastX && lastY && inside(px + s.gridDistanceX, py + s.gridDistanceY)))
                target.clearBit(x, y);
        }
        if (progress) {
            const int value = progressStart + int(std::floor(double(x + 1) * (progressEnd - progressStart) / m_countX));
            if (!progress->setPercentage(value)) {
                target.clearAll(); // a half-built area must not pass for a result
                m_nonEmpty = false;
                return 1;
            }
        }
    }
    applyBorders(target);
    m_nonEmpty = target.any();
    return 0;
}

// Grows (border > 0: skipped cells near the area are freed) or shrinks (border < 0: free cells
// near the outside are skipped) the area by the border, one pass per sign.
void GridSkipMask::applyBorders(BitBooleanArray2D& target) const
{
    const double bx = m_settings.borderX;
    const double by = m_settings.borderY;
    if (std::fabs(bx) <= 1e-6 && std::fabs(by) <= 1e-6)
        return;
    struct Pass {
        double x, y;
    };
    std::vector<Pass> passes;
    const bool split = (bx > 0 && by < 0) || (bx < 0 && by > 0);
    if (split) {
        passes.push_back(bx > 0 ? Pass{bx, 0.0} : Pass{0.0, by});
        passes.push_back(bx > 0 ? Pass{0.0, by} : Pass{bx, 0.0});
    } else {
        passes.push_back({bx, by});
    }
    for (const Pass& p : passes) {
        const bool grow = p.x > 0 || p.y > 0;
        const int fx = int(std::floor(std::fabs(p.x) / m_settings.gridDistanceX));
        const int fy = int(std::floor(std::fabs(p.y) / m_settings.gridDistanceY));
        // A cell changes when a cell of the other state lies within the kernel: a rectangle for
        // the one-axis passes, an ellipse when both axes move together.
        auto inKernel = [&](int dx, int dy) {
            if (split || fx == 0 || fy == 0)
                return true;
            const double u = double(dx) / (fx + 0.5);
            const double v = double(dy) / (fy + 0.5);
            return u * u + v * v <= 1.0;
        };
        const BitBooleanArray2D source = target;
        const bool seek = !grow; // grow spreads the clear (inside) state, shrink the set state
        for (int x = 0; x < m_countX; ++x)
            for (int y = 0; y < m_countY; ++y) {
                if (source.get(x, y) == seek)
                    continue;
                bool hit = false;
                for (int i = std::max(x - fx, 0); i <= std::min(x + fx, m_countX - 1) && !hit; ++i)
                    for (int j = std::max(y - fy, 0); j <= std::min(y + fy, m_countY - 1) && !hit; ++j)
                        hit = source.get(i, j) == seek && inKernel(i - x, j - y);
                if (hit)
                    target.set(x, y, seek);
            }
    }
}

void GridSkipMask::markOutsideRings()
{
    if (!m_settings.round)
        return;
    const RoundGridRanges& r = *m_settings.round;
    for (int a = 0; a < m_countY && a < int(r.firstRing.size()); ++a)
        for (int x = 0; x < m_countX; ++x)
            if (x < r.firstRing[std::size_t(a)] || x > r.lastRing[std::size_t(a)])
                markCell(x, a);
}

void GridSkipMask::clipToGridWindow(const IntArray& firstYPerX, const IntArray& lastYPerX,
                                    const IntArray& firstXPerY, const IntArray& lastXPerY)
{
    auto clipLine = [&](int count, int length, const IntArray& first, const IntArray& last, auto mark) {
        for (int i = 0; i < count && i < first.size() && i < last.size(); ++i) {
            const int f = first.get(i);
            const int l = last.get(i);
            for (int k = 0; k < length; ++k)
                if (f == UNSET_INT || l == UNSET_INT || k < f || k > l)
                    mark(i, k);
        }
    };
    clipLine(m_countX, m_countY, firstYPerX, lastYPerX, [&](int x, int y) { markCell(x, y); });
    clipLine(m_countY, m_countX, firstXPerY, lastXPerY, [&](int y, int x) { markCell(x, y); });
}

bool GridSkipMask::segmentTouchesSkipped(double x1, double y1, double x2, double y2) const
{
    if (!m_nonEmpty)
        return false;
    auto skippedAt = [&](double x, double y) {
        const int i = int(std::floor(x + 0.5));
        const int j = int(std::floor(y + 0.5));
        return i >= 0 && j >= 0 && i < m_countX && j < m_countY && m_mask.get(i, j);
    };
    const int n = int(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)));
    if (n < 2)
        return skippedAt(x1, y1) || skippedAt(x2, y2);
    const double dx = (x2 - x1) / n;
    const double dy = (y2 - y1) / n;
    for (int i = 0; i <= n; ++i)
        if (skippedAt(x1 + i * dx, y1 + i * dy))
            return true;
    return false;
}

void GridSkipMask::markSkipped(int x, int y)
{
    markCell(x, y);
}

void GridSkipMask::markBlock(int x, int y, int width, int height)
{
    markRange(x, y, x + width - 1, y + height - 1);
}

void GridSkipMask::markRange(int x1, int y1, int x2, int y2)
{
    if (x2 < x1 || y2 < y1)
        return;
    for (int x = std::max(x1, 0); x <= std::min(x2, m_countX - 1); ++x)
        for (int y = std::max(y1, 0); y <= std::min(y2, m_countY - 1); ++y)
            markCell(x, y);
}

void GridSkipMask::markXLine(int x)
{
    markRange(x, 0, x, m_countY - 1);
}

void GridSkipMask::markYLine(int y)
{
    markRange(0, y, m_countX - 1, y);
}

void GridSkipMask::markRunInXLine(int x, int y, int n)
{
    markRange(x, y, x, y + n - 1);
}

void GridSkipMask::markRunInYLine(int y, int x, int n)
{
    markRange(x, y, x + n - 1, y);
}

void GridSkipMask::markHeadOfXLine(int x, int n)
{
    markRange(x, 0, x, n - 1);
}

void GridSkipMask::markHeadOfYLine(int y, int n)
{
    markRange(0, y, n - 1, y);
}

void GridSkipMask::markTailOfXLine(int x, int n)
{
    markRange(x, m_countY - n, x, m_countY - 1);
}

void GridSkipMask::markTailOfYLine(int y, int n)
{
    markRange(m_countX - n, y, m_countX - 1, y);
}

void GridSkipMask::clearRunInXLine(int x, int y, int n)
{
    for (int j = std::max(y, 0); j < std::min(y + n, m_countY); ++j)
        m_mask.clearBit(x, j);
}

void GridSkipMask::clearRunInYLine(int y, int x, int n)
{
    for (int i = std::max(x, 0); i < std::min(x + n, m_countX); ++i)
        m_mask.clearBit(i, y);
}

void GridSkipMask::copyTo(GridSkipMask& other) const
{
    other.m_settings = m_settings;
    other.m_heights = m_heights;
    other.m_cad = m_cad;
    other.m_countX = m_countX;
    other.m_countY = m_countY;
    other.m_visited.copyFrom(m_visited);
    other.m_mask.copyFrom(m_mask);
    other.m_nonEmpty = m_nonEmpty;
}

void GridSkipMask::clearAll()
{
    if (m_visited.getNumRows() > 0)
        m_visited.clearAll();
    if (m_mask.getNumRows() > 0)
        m_mask.clearAll();
    m_nonEmpty = false;
}

void GridSkipMask::keepFirstRow()
{
    m_mask.keepFirstRow();
    m_visited.keepFirstRow();
    m_countX = std::min(m_countX, 1);
}

void GridSkipMask::copyLastRowToFirst()
{
    wrapFirstLine();
}

void GridSkipMask::wrapFirstLine()
{
    if (m_countX < 2)
        return;
    for (BitBooleanArray2D* bits : {&m_mask, &m_visited})
        if (bits->getNumRows() == m_countX)
            for (int y = 0; y < m_countY; ++y)
                bits->set(0, y, bits->get(m_countX - 1, y));
}

} // namespace kelvora
