/*
 * Decides which cells of a height grid the tool may skip and keeps the answer as one bit per cell,
 * set for skipped. A setup call sizes the bits and stores the settings. build then marks cells by
 * height and model, buildFreeform by an area test, and the remaining marking methods add or clear
 * single cells, runs and edges. The cell rules meet in visit, which handles a cell once and
 * records that in m_visited; both floods rely on this to come to an end. Heights and model are
 * held by pointer and read during the marking, so they must outlive it.
 */
#include "grid/grid_skip_mask.h"

#include "foundation/core/progress.h"
#include "grid/cad_zgrid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace kelvora {

namespace {

// Slack above the ambient level only: with level 0 a height of 0.00008 still counts as ambient and
// 0.0002 does not. Heights below the level pass without it.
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
    m_skipActive = false;
    m_countX = 0;
    m_countY = 0;
    m_minusX = m_plusX = m_minusY = m_plusY = 1;
}

// Stores the addresses of heights and cad, not copies, so both must stay alive while the mask is
// built. m_visited gets its size only when a skip mode is set; build returns early in the other
// case and never touches it.
void GridSkipMask::setup(const SkipMaskSettings& settings, const DoubleArray2D& heights, const CadZGrid& cad)
{
    // Must come first, since it wipes the settings, pointers and counts that the next lines fill
    // in. For the same reason the argument must not be this object's own m_settings.
    reset();
    m_settings = settings;
    m_heights = &heights;
    m_cad = &cad;
    m_countX = heights.getNumRows();
    m_countY = heights.getNumColumns();
    m_mask.resize(m_countX, m_countY, false);
    m_skipActive = m_settings.mode != SkipAmbientMode::None;
    if (m_skipActive)
        m_visited.resize(m_countX, m_countY, false);
}

// Sizes a mask with no heights or model behind it. Skipping stays inactive, so build does nothing
// and edge runs return at once; cells get in through the direct marking methods. Negative counts
// become 0.
void GridSkipMask::setupEmpty(int countX, int countY)
{
    reset();
    m_countX = std::max(countX, 0);
    m_countY = std::max(countY, 0);
    m_mask.resize(m_countX, m_countY, false);
}

bool GridSkipMask::setupForVectorOperation(bool needsGeometry, double level, double toolpathDistance,
                                           const DoubleArray2D& heights, const CadZGrid& cad)
{
    SkipMaskSettings s;
    s.mode = SkipAmbientMode::Horizontal;
    s.ambientLevel = level;
    s.gridDistanceX = s.gridDistanceY = toolpathDistance;
    // Turns skipping on because the mode is not None, so the override by needsGeometry has to
    // follow this call.
    setup(s, heights, cad);
    // the mode stays horizontal; skipping runs only over geometry
    m_skipActive = needsGeometry;
    m_visited.resize(m_countX, m_countY, false);
    return true;
}

// Shifts the cell into the model's own grid first: with cadOffsetX 3, row 2 reads model row 5. It
// needs m_cad, which is null after reset and setupEmpty.
bool GridSkipMask::isNoModel(int x, int y) const
{
    const int cx = x + m_settings.cadOffsetX;
    const int cy = y + m_settings.cadOffsetY;
    const BitBooleanArray2D& noModel = m_cad->noModelMask();
    if (cx < 0 || cy < 0 || cx >= noModel.getNumRows() || cy >= noModel.getNumColumns())
        return false; // unknown cells count as model: never skip what may need cutting
    return noModel.get(cx, cy);
}

// Contour mode looks at the height alone. Otherwise a cell over the model is never ambient; a cell
// without model is ambient at once in Total mode and needs a height at or below the level in the
// others.
bool GridSkipMask::isAmbient(int x, int y) const
{
    double level = m_settings.ambientLevel;
    // A level per row replaces the single level. It is indexed with the same X offset as the
    // model, and rows outside the table fall back to ambientLevel.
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

// Sets the bit and m_nonEmpty together, so queries that test the flag first do not miss the cell.
// Indices are not clipped here; that is left to the callers.
void GridSkipMask::markCell(int x, int y)
{
    m_mask.setBit(x, y);
    m_nonEmpty = true;
}

// Returns true the first time a cell is processed, even if it turns out not to be ambient or is
// left unmarked, and false after that. The floods read this as progress, so their loops can run
// only a limited number of times.
bool GridSkipMask::visit(int x, int y)
{
    if (m_visited.get(x, y))
        return false;
    m_visited.setBit(x, y);
    if (!isAmbient(x, y))
        return true;
    switch (m_settings.mode) {
    case SkipAmbientMode::Total: markCell(x, y); break;
    // Marks the cell and its up to eight neighbours. Without a flat cutter, neighbours that have
    // model under them are left out. Neighbours are marked but not visited, so they are still
    // judged in their own turn.
    case SkipAmbientMode::HorizontalVertical:
        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, m_countX - 1); ++i)
            for (int j = std::max(y - 1, 0); j <= std::min(y + 1, m_countY - 1); ++j)
                if (m_settings.flatCutter || isNoModel(i, j))
                    markCell(i, j);
        break;
    // Marks the cell only if the surrounding cells, one step away in X and Y with diagonals, are
    // ambient too. A neighbour beyond the grid does not count against it: with m_minusY 4, a cell
    // at y 2 has no lower neighbour to test.
    case SkipAmbientMode::Horizontal: {
        const bool below = y >= m_minusY;
        const bool above = y + m_plusY <= m_countY - 1;
        if (below && !isAmbient(x, y - m_minusY))
            return true;
        if (above && !isAmbient(x, y + m_plusY))
            return true;
        // Tests three cells of a neighbouring X line: the one beside the cell and the two diagonal
        // ones, where those exist.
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
    case SkipAmbientMode::None: break;
    }
    return true;
}

// Processes the cells without regard to the border. On round grids x is the ring and y the angle,
// and rings outside an angle's range are not visited, so they stay unmarked here.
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
    if (!m_skipActive || m_countX == 0 || m_countY == 0)
        return;
    // One cell is the default neighbour distance. It is set again on each build, so steps from an
    // earlier build with other settings do not linger.
    m_minusX = m_plusX = m_minusY = m_plusY = 1;
    if (m_settings.mode == SkipAmbientMode::Horizontal && !m_settings.round) {
        // A step of 0 would make a cell its own neighbour, so both steps are raised to at least 1.
        const int sample = std::max(m_settings.sampleStep, 1);
        const int line = std::max(m_settings.lineStep, 1);
        // Neighbours are taken at the spacing of the path, not of the grid. With kind 1,
        // sampleStep 2 and lineStep 5, a cell is compared with cells 2 rows and 5 columns away;
        // kind 2 swaps the two.
        switch (m_settings.directionKind) {
        case 1:
            m_minusX = m_plusX = sample;
            m_minusY = m_plusY = line;
            break;
        case 2:
            m_minusX = m_plusX = line;
            m_minusY = m_plusY = sample;
            break;
        case 3: m_minusX = m_plusX = m_minusY = m_plusY = line; break;
        default: break;
        }
    }
    // Either each cell is judged on its own, or only those that ambient cells connect to the
    // border, which leaves enclosed ambient pockets unmarked.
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
    // Each cell is tested after its predecessor was visited, so one pass carries the flood along
    // the whole line; the loop below does the same the other way. The two end cells are not
    // targets here: they are reached from the neighbouring line or from the border seeds.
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
    // On a full rotary grid the two Y ends are not seeded as open border; the flood enters them
    // from the neighbouring X lines.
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

// The flood for polar grids: x is the ring, y the angle, and each angle has its own ring range. It
// assumes that lastRing has at least as many entries as firstRing.
void GridSkipMask::floodRound()
{
    const RoundGridRanges& r = *m_settings.round;
    const int angles = std::min(m_countY, int(r.firstRing.size()));
    if (angles == 0)
        return;
    auto first = [&](int a) { return std::max(r.firstRing[std::size_t(a)], 0); };
    auto last = [&](int a) { return std::min(r.lastRing[std::size_t(a)], m_countX - 1); };
    for (int a = 0; a < angles; ++a) {
        // An angle with an empty ring range has no border cells to seed.
        if (first(a) > last(a))
            continue;
        // With the centre inside, only the outer ring is open border. Otherwise the inner ring is
        // open as well, and so are the first and last angle, which are seeded over their full
        // length.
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
    // Spreads from one angle to a neighbouring one over the rings they share, then along the
    // target angle inwards. The outward pass runs only when the centre is outside, since only then
    // was the inner ring seeded.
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
            // Without the centre the first and last angle were fully seeded, so there is nothing
            // left to spread into them.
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

// Returns false when the caller must stop. A null progress means nobody listens and the work goes
// on.
bool GridSkipMask::reportFreeformProgress(IProgress* progress, int progressStart, int progressEnd, int x, int targetX)
{
    if (!progress)
        return true;
    // Uses x + 1 so that the last row reports progressEnd. From 10 to 50 over 4 rows, row 1 gives
    // 10 + floor(2 * 40 / 4) = 30.
    const int value = progressStart + int(std::floor(double(x + 1) * (progressEnd - progressStart) / targetX));
    if (progress->setPercentage(value))
        return true;
    m_mask.clearAll(); // a half-built area must not pass for a result
    m_nonEmpty = false;
    return false;
}

// Starts with everything skipped and frees the cells the area reaches. This overwrites earlier
// marks, so other marking has to come after it. Without an area test or without cells it returns
// Done and leaves the mask as it was.
GridResult GridSkipMask::buildFreeform(IProgress* progress, int progressStart, int progressEnd)
{
    if (!m_settings.areaInside || m_countX == 0 || m_countY == 0)
        return GridResult::Done;
    const SkipMaskSettings& s = m_settings;
    // A wider target lets the borders see the area beyond the grid's own edge.
    const bool round = s.round != nullptr;
    const int targetX = !round && s.extendedCountX > m_countX ? s.extendedCountX : m_countX;
    const int targetY = !round && s.extendedCountY > m_countY ? s.extendedCountY : m_countY;
    const bool extended = targetX != m_countX || targetY != m_countY;
    BitBooleanArray2D wide;
    if (extended)
        wide.resize(targetX, targetY, false);
    // Works directly in m_mask when no wider grid is needed, and in a temporary one otherwise.
    BitBooleanArray2D& target = extended ? wide : m_mask;
    target.setAll(true);
    auto inside = [&](double px, double py) { return s.areaInside(px, py); };
    for (int x = 0; x < targetX; ++x) {
        // A polar cell is the tool's own position on its ring: it stays when it lies inside.
        if (round) {
            for (int y = 0; y < targetY; ++y)
                if (isInsideArea(x, y))
                    target.clearBit(x, y);
            if (!reportFreeformProgress(progress, progressStart, progressEnd, x, targetX))
                return GridResult::Cancelled;
            continue;
        }
        for (int y = 0; y < targetY; ++y) {
            // The sample lies half a step before the row: row 3 with originX 1, distance 2 and
            // areaX 0 gives (3 - 1 - 0.5) * 2 = 3. isInsideArea uses the same formula, and the two
            // must stay equal.
            const double px = (x - s.originX - 0.5) * s.gridDistanceX - s.areaX;
            const double py = (y - s.originY) * s.gridDistanceY - s.areaY;
            // One inside sample frees up to four cells: the sample at (5, 7) frees (5, 7), (4, 7),
            // (4, 6) and (5, 6). A cell thus stays skipped only if none of the samples around it
            // is inside.
            if (inside(px, py)) {
                target.clearBit(x, y);
                if (x > 0)
                    target.clearBit(x - 1, y);
                if (x > 0 && y > 0)
                    target.clearBit(x - 1, y - 1);
                if (y > 0)
                    target.clearBit(x, y - 1);
            }
            // The last row and column have no following sample that could free them, so the points
            // one step further out are tested here.
            const bool lastX = x == targetX - 1;
            const bool lastY = y == targetY - 1;
            if ((lastX && inside(px + s.gridDistanceX, py)) || (lastY && inside(px, py + s.gridDistanceY))
                || (lastX && lastY && inside(px + s.gridDistanceX, py + s.gridDistanceY)))
                target.clearBit(x, y);
        }
        if (!reportFreeformProgress(progress, progressStart, progressEnd, x, targetX))
            return GridResult::Cancelled;
    }
    // Borders count only with a method set and at least one of the four values above 1e-6 in size.
    const bool bordersUsed = s.borderMethod != 0
                             && !(std::fabs(s.borderX) <= 1e-6 && std::fabs(s.borderY) <= 1e-6
                                  && std::fabs(s.borderEndX) <= 1e-6 && std::fabs(s.borderEndY) <= 1e-6);
    if (bordersUsed) {
        if (round)
            applyRoundBorders(target);
        else
            applyBorders(target);
    }
    if (extended) {
        // Cuts the grid out of the middle of the wider one: 110 rows for a grid of 100 start at
        // row 5. An odd surplus rounds down, so 7 gives an offset of 3.
        const int ox = (targetX - m_countX) / 2;
        const int oy = (targetY - m_countY) / 2;
        for (int x = 0; x < m_countX; ++x)
            for (int y = 0; y < m_countY; ++y)
                m_mask.set(x, y, wide.get(x + ox, y + oy));
    }
    // Counted afresh because the bits above were written directly, without markCell.
    m_nonEmpty = m_mask.any();
    return GridResult::Done;
}

// Grows (border > 0: skipped cells near the area are freed) or shrinks (border < 0: free cells
// near the outside are skipped) the area by the border, one pass per sign.
void GridSkipMask::applyBorders(BitBooleanArray2D& target) const
{
    const double bx = m_settings.borderX;
    const double by = m_settings.borderY;
    const int countX = target.getNumRows();
    const int countY = target.getNumColumns();
    struct Pass {
        double x, y;
    };
    std::vector<Pass> passes;
    // Borders of opposite sign cannot share a pass, since one axis grows and the other shrinks.
    // The growing pass goes first; the order affects the result, because the second pass works on
    // what the first one left.
    const bool split = (bx > 0 && by < 0) || (bx < 0 && by > 0);
    if (split) {
        passes.push_back(bx > 0 ? Pass{bx, 0.0} : Pass{0.0, by});
        passes.push_back(bx > 0 ? Pass{0.0, by} : Pass{bx, 0.0});
    } else {
        passes.push_back({bx, by});
    }
    for (const Pass& p : passes) {
        const bool grow = p.x > 0 || p.y > 0;
        // Whole cells within the border: 2.5 at distance 1 gives 2, and 0.9 gives 0, which means
        // no reach on that axis. Both grid distances must be nonzero.
        const int fx = int(std::floor(std::fabs(p.x) / m_settings.gridDistanceX));
        const int fy = int(std::floor(std::fabs(p.y) / m_settings.gridDistanceY));
        // A cell changes when a cell of the other state lies within the kernel: a rectangle for
        // the one-axis passes, an ellipse when both axes move together.
        auto inKernel = [&](int dx, int dy) {
            if (split || fx == 0 || fy == 0)
                return true;
            // The extra half cell rounds off the kernel without losing its axis ends. With fx and
            // fy 2, offset (2, 1) gives 0.64 + 0.16 = 0.8 and is in, while (2, 2) gives 1.28 and
            // is out.
            const double u = double(dx) / (fx + 0.5);
            const double v = double(dy) / (fy + 0.5);
            return u * u + v * v <= 1.0;
        };
        // A copy for each pass: reading from target would let cells changed a moment ago spread
        // again, and the border would run on across the grid.
        const BitBooleanArray2D source = target;
        const bool seek = !grow; // grow spreads the clear (inside) state, shrink the set state
        for (int x = 0; x < countX; ++x)
            for (int y = 0; y < countY; ++y) {
                if (source.get(x, y) == seek)
                    continue;
                bool hit = false;
                for (int i = std::max(x - fx, 0); i <= std::min(x + fx, countX - 1) && !hit; ++i)
                    for (int j = std::max(y - fy, 0); j <= std::min(y + fy, countY - 1) && !hit; ++j)
                        hit = source.get(i, j) == seek && inKernel(i - x, j - y);
                if (hit)
                    target.set(x, y, seek);
            }
    }
}

// Round grids: grows or shrinks the area by the start X border, measured in the plane between
// each cell and the cells on the edge of the region that spreads.
void GridSkipMask::applyRoundBorders(BitBooleanArray2D& target) const
{
    const SkipMaskSettings& s = m_settings;
    // Without ring ranges or a way to turn a cell into a plane position there is nothing to
    // measure, and the area stays as it is.
    if (!s.round || !s.roundCellPosition)
        return;
    const RoundGridRanges& r = *s.round;
    const double f = std::fabs(s.borderX);
    if (f <= 1e-6)
        return;
    const bool grow = s.borderX > 0.0;
    const bool spreading = !grow; // the area's clear cells spread when growing, set cells when shrinking
    const int countX = target.getNumRows();
    const int countY = std::min(target.getNumColumns(), int(r.firstRing.size()));
    auto inRange = [&](int x, int y) {
        return y >= 0 && y < countY && x >= std::max(r.firstRing[std::size_t(y)], 0)
               && x <= std::min(r.lastRing[std::size_t(y)], countX - 1);
    };
    // Cells of the spreading state beside a cell of the other state, bucketed by position.
    const double bucket = std::max({s.gridDistanceX, s.gridDistanceY, f});
    std::map<std::pair<long long, long long>, std::vector<Point2D>> edge;
    // floor keeps the buckets equally wide across zero: -0.5 with bucket 2 goes to -1, where
    // truncation would put it in 0 beside the positive values.
    auto key = [&](double v) { return static_cast<long long>(std::floor(v / bucket)); };
    for (int y = 0; y < countY; ++y)
        for (int x = 0; x < countX; ++x) {
            if (!inRange(x, y) || target.get(x, y) != spreading)
                continue;
            const int n[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            bool border = false;
            for (const auto& c : n)
                border |= inRange(c[0], c[1]) && target.get(c[0], c[1]) != spreading;
            if (border) {
                const Point2D p = s.roundCellPosition(x, y);
                edge[{key(p.x), key(p.y)}].push_back(p);
            }
        }
    // No cell of the spreading state touches the other state, so nothing can change.
    if (edge.empty())
        return;
    const double diag = std::hypot(s.gridDistanceX, s.gridDistanceY);
    // The border less half a grid step: f 2 and distance 1 give 1.51. It is the base reach for
    // each cell below.
    const double g = f - s.gridDistanceX / 2.0 + 0.01;
    const bool alongRings = s.borderY >= s.cutterReachY && s.roundTangentialDistance;
    // Changes are judged against the state before this step, the same one the edge cells were
    // collected from.
    const BitBooleanArray2D before = target;
    for (int y = 0; y < countY; ++y)
        for (int x = 0; x < countX; ++x) {
            if (!inRange(x, y) || before.get(x, y) == spreading)
                continue;
            double c = g;
            double e = 1.0;
            // Adapts the reach to the cell's own tangential distance m. The factor e then scales
            // the Y difference before it is compared.
            if (alongRings) {
                const double m = s.roundTangentialDistance(x, y);
                c = s.gridDistanceY - m + g;
                e = c / (s.gridDistanceY - m + c);
            }
            // Written as negated comparisons so that a NaN from the division above is rejected as
            // well.
            if (!(c > 0.0) || !(e > 0.0))
                continue;
            const Point2D p = s.roundCellPosition(x, y);
            // Y differences are multiplied by e before they are compared with c, so the bucket
            // search in Y must extend to c / e to find the same points.
            const double reachY = c / e;
            bool hit = false;
            for (long long bx = key(p.x - c); bx <= key(p.x + c) && !hit; ++bx)
                for (long long by = key(p.y - reachY); by <= key(p.y + reachY) && !hit; ++by) {
                    const auto found = edge.find({bx, by});
                    if (found == edge.end())
                        continue;
                    for (const Point2D& q : found->second) {
                        const double t = std::fabs(q.x - p.x);
                        const double d = std::fabs(q.y - p.y) * e;
                        // Cheap rejection before the finer test: a sum above f * sqrt(2) lies
                        // outside the diamond that encloses the circle of radius f.
                        if (t > c || d > c || t + d > f * std::sqrt(2.0))
                            continue;
                        // The limit grows from c along an axis to c + diag / 2 on the diagonal,
                        // where t equals d. The zero case is handled apart because min / max would
                        // be 0 / 0.
                        const double v = t == 0.0 && d == 0.0 ? c : c + diag / 2.0 * std::min(t, d) / std::max(t, d);
                        if (t + d <= v || std::hypot(t, d) <= v) {
                            hit = true;
                            break;
                        }
                    }
                }
            if (hit)
                target.set(x, y, spreading);
        }
}

// The area test for a single cell. Round grids ask for the cell's plane position and apply no area
// offset to it; without an area or position function the answer is false.
bool GridSkipMask::isInsideArea(int x, int y) const
{
    const SkipMaskSettings& s = m_settings;
    if (!s.areaInside)
        return false;
    if (s.round) {
        if (!s.roundCellPosition)
            return false;
        const Point2D p = s.roundCellPosition(x, y);
        return s.areaInside(p.x, p.y);
    }
    return s.areaInside((x - s.originX - 0.5) * s.gridDistanceX - s.areaX, (y - s.originY) * s.gridDistanceY - s.areaY);
}

void GridSkipMask::markEdgeRuns(double level)
{
    markEdgeRunsAt([level](int) { return level; });
}

// One level per row. Rows past the end use the last entry: with 3 levels, row 5 takes level 2. An
// empty array marks nothing.
void GridSkipMask::markEdgeRuns(const DoubleArray& levels)
{
    if (levels.size() == 0)
        return;
    markEdgeRunsAt([&levels](int x) { return levels.get(std::clamp(x, 0, levels.size() - 1)); });
}

// Marks level stretches that start at the ends of the grid's lines, outside the area. Only the
// modes None and Horizontal take part, and heights must be set. Existing marks are kept.
void GridSkipMask::markEdgeRunsAt(const std::function<double(int)>& levelOf)
{
    const SkipMaskSettings& s = m_settings;
    const SkipAmbientMode mode = s.mode;
    if ((mode != SkipAmbientMode::None && mode != SkipAmbientMode::Horizontal) || !m_heights || m_countX == 0
        || m_countY == 0)
        return;
    // Only where a border lets the cutter run just past the area's edge.
    auto reaches = [](double border, double reach) { return std::fabs(border - reach) <= 1e-6; };
    // One border equal to the cutter's reach on its axis is enough.
    if (!(reaches(s.borderX, s.cutterReachX) || reaches(s.borderEndX, s.cutterReachX)
          || reaches(s.borderY, s.cutterReachY) || reaches(s.borderEndY, s.cutterReachY)))
        return;
    if (!s.round && !(s.angled || s.areaInside || s.offsetStrategy))
        return;
    // An exact comparison, while the raised test below allows 1e-6. A cell 5e-7 above its level is
    // therefore neither level nor raised and simply ends a run.
    auto atLevel = [&](int x, int y) { return m_heights->get(x, y) == levelOf(x); };
    // Cells above their level, grown by one cell along both axes: a run stops before them.
    BitBooleanArray2D raised;
    raised.resize(m_countX, m_countY, false);
    for (int x = 0; x < m_countX; ++x)
        for (int y = 0; y < m_countY; ++y)
            if (m_heights->get(x, y) > levelOf(x) + 1e-6)
                raised.setBit(x, y);
    BitBooleanArray2D near;
    near.resize(m_countX, m_countY, false);
    for (int x = 0; x < m_countX; ++x)
        for (int y = 0; y < m_countY; ++y) {
            // Only the four direct neighbours spread the raised state; diagonal ones do not.
            const bool set = raised.get(x, y) || (x > 0 && raised.get(x - 1, y))
                             || (x + 1 < m_countX && raised.get(x + 1, y)) || (y > 0 && raised.get(x, y - 1))
                             || (y + 1 < m_countY && raised.get(x, y + 1));
            if (set)
                near.setBit(x, y);
        }
    std::vector<std::pair<int, int>> line;
    // Walks the collected line from one end. The backward walk mirrors the index, so in a line of
    // 5 its cell 0 is entry 4. The end cell itself must be level, away from raised cells and
    // outside the area, or the run does not start.
    auto runFrom = [&](bool forward) {
        const int n = int(line.size());
        auto cell = [&](int i) { return line[std::size_t(forward ? i : n - 1 - i)]; };
        if (n == 0)
            return;
        const auto [x0, y0] = cell(0);
        if (!atLevel(x0, y0) || near.get(x0, y0) || isInsideArea(x0, y0))
            return;
        int k = 0;
        bool beforeRaised = false;
        while (k + 1 < n) {
            const auto [x, y] = cell(k + 1);
            if (near.get(x, y)) {
                beforeRaised = true;
                break;
            }
            // In Horizontal mode a run may continue through the area; in mode None it ends where
            // the area begins.
            if (!atLevel(x, y) || (mode == SkipAmbientMode::None && isInsideArea(x, y)))
                break;
            ++k;
        }
        // the last level cell before another height (or the line's end) stays for the tool
        const int last = beforeRaised ? k : k - 1;
        int marked = 0;
        for (int i = 0; i <= last; ++i) {
            const auto [x, y] = cell(i);
            if (m_mask.get(x, y) || !atLevel(x, y))
                continue;
            markCell(x, y);
            // In mode None a run ends after its first newly marked cell, while Horizontal marks
            // the whole stretch.
            if (mode == SkipAmbientMode::None && ++marked >= 1)
                break;
        }
    };
    // Runs the line from both ends and empties it for the next one. Cells marked by the first run
    // are passed over by the second.
    auto walk = [&] {
        runFrom(true);
        runFrom(false);
        line.clear();
    };
    if (s.round) {
        const RoundGridRanges& r = *s.round;
        const int angles = std::min(m_countY, int(r.firstRing.size()));
        for (int y = 0; y < angles; ++y) {
            for (int x = std::max(r.firstRing[std::size_t(y)], 0);
                 x <= std::min(r.lastRing[std::size_t(y)], m_countX - 1); ++x)
                line.emplace_back(x, y);
            walk();
        }
        // Collects one ring across the angles that contain it; angles without that ring are left
        // out of the line.
        for (int x = 0; x < m_countX; ++x) {
            for (int y = 0; y < angles; ++y)
                if (x >= r.firstRing[std::size_t(y)] && x <= r.lastRing[std::size_t(y)])
                    line.emplace_back(x, y);
            walk();
        }
        return;
    }
    for (int y = 0; y < m_countY; ++y) {
        for (int x = 0; x < m_countX; ++x)
            line.emplace_back(x, y);
        walk();
    }
    for (int x = 0; x < m_countX; ++x) {
        for (int y = 0; y < m_countY; ++y)
            line.emplace_back(x, y);
        walk();
    }
}

void GridSkipMask::buildContourMask(const SkipMaskSettings& settings, const DoubleArray2D& heights, const CadZGrid& cad,
                                    bool ignoreEnclosed, double floorHeight)
{
    // A copy, because the mode and levels are changed for the contour while the caller's settings
    // stay untouched.
    SkipMaskSettings s = settings;
    if (ignoreEnclosed) {
        // heights alone decide, flooding in from the border so enclosed pockets keep their contour
        s.mode = SkipAmbientMode::Total;
        s.contourMode = true;
        s.onlyAroundGeometry = true;
        s.ambientLevel = floorHeight;
        setup(s, heights, cad);
        build();
        return;
    }
    // Mode None leaves the flood off; the cells at or below the floor are marked directly,
    // enclosed pockets included.
    s.mode = SkipAmbientMode::None;
    setup(s, heights, cad);
    for (int x = 0; x < m_countX; ++x)
        for (int y = 0; y < m_countY; ++y)
            if (heights.get(x, y) <= floorHeight + 1e-6)
                markCell(x, y);
}

// Adds the cells visitAll leaves out on round grids: with rings 2 to 5 valid for an angle, it
// marks 0, 1 and those from 6 on.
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

// A cell stays free only if it lies within both its row's and its column's window. With first 2
// and last 4 in a line of 6, cells 0, 1 and 5 are marked. An unset limit marks the whole line, and
// lines beyond the arrays are not clipped.
void GridSkipMask::clipToGridWindow(const IntArray& firstYPerX, const IntArray& lastYPerX, const IntArray& firstXPerY,
                                    const IntArray& lastXPerY)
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
    // Here the line index is the column, so the arguments are swapped back before marking.
    clipLine(m_countY, m_countX, firstXPerY, lastXPerY, [&](int y, int x) { markCell(x, y); });
}

// Takes coordinates in cell units and tests the nearest cell at points along the segment. Points
// off the grid count as not skipped.
bool GridSkipMask::segmentTouchesSkipped(double x1, double y1, double x2, double y2) const
{
    if (!m_nonEmpty)
        return false;
    auto skippedAt = [&](double x, double y) {
        const int i = int(std::floor(x + 0.5));
        const int j = int(std::floor(y + 0.5));
        return i >= 0 && j >= 0 && i < m_countX && j < m_countY && m_mask.get(i, j);
    };
    // Steps of roughly one cell along the longer axis: a length of 5.7 gives n 5 and six samples
    // 1.14 apart. Below 2 only the end points are tested, which also avoids dividing by 0.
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

// Both corners are included and the range is clipped to the grid. A reversed range counts as empty
// and is not swapped, which the run methods below rely on for n of 0.
void GridSkipMask::markRange(int x1, int y1, int x2, int y2)
{
    if (x2 < x1 || y2 < y1)
        return;
    for (int x = std::max(x1, 0); x <= std::min(x2, m_countX - 1); ++x)
        for (int y = std::max(y1, 0); y <= std::min(y2, m_countY - 1); ++y)
            markCell(x, y);
}

// Row x stays fixed and the run goes along y: y 4 with n 3 marks 4 to 6.
void GridSkipMask::markRunInXLine(int x, int y, int n)
{
    markRange(x, y, x, y + n - 1);
}

// The fixed column comes first in the arguments, then the start row.
void GridSkipMask::markRunInYLine(int y, int x, int n)
{
    markRange(x, y, x + n - 1, y);
}

void GridSkipMask::markHeadOfYLine(int y, int n)
{
    markRange(0, y, n - 1, y);
}

// With 10 columns and n 3 this marks 7 to 9; an n above the column count is clipped to the whole
// line.
void GridSkipMask::markTailOfXLine(int x, int n)
{
    markRange(x, m_countY - n, x, m_countY - 1);
}

// Only y is clipped. m_nonEmpty stays set even if the last bit goes, so it means that cells may be
// marked, not that some are.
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

// The copy shares the heights and model by pointer and depends on the same lifetimes. The
// neighbour steps are not copied, as build sets them before use.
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
    other.m_skipActive = m_skipActive;
}

// Keeps sizes and settings, so build can run again. m_visited has to be cleared along with the
// mask, or visit would turn each processed cell away.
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
    // The count follows the shortened bit grids, so later loops stay within them; an empty grid
    // stays at 0.
    m_countX = std::min(m_countX, 1);
}

void GridSkipMask::copyLastRowToFirst()
{
    wrapFirstLine();
}

// Makes row 0 repeat the last row, which needs at least two rows. m_nonEmpty can stay as it is,
// since the copied bits were already in the mask.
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
