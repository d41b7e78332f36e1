#include "toolpath/strategies/grid/grid_chain.h"

#include "toolpath/strategies/grid/chord_dip.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "grid/number_arrays.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvora::toolpath {

namespace {

// The drops along a cut from za to zb (drop(t, floor) answers the drop at t, no lower than
// floor) that stand so far above the pieces between those kept that they would leave more than
// half the allowance, the highest first: (t, height) in order along the cut. The drop is sampled
// at the cut's eighths. An end that kinks it (kinks: a cone's tip over an edge, a flat end's
// rim) may do so between two samples, where the lines through the samples on either side meet
// so far above the piece between them that it may dip more than the allowance (chordDipBound):
// there it is asked again where they meet, until the piece is a 256th of the cut. A piece still
// that far under them at the end is a step: the cut goes over its top first. A ball's drop bends
// evenly between the samples.
constexpr int kDropSamples = 8;
constexpr int kPeakQueries = 12;
constexpr double kShortestPiece = 1.0 / 256.0;
template <typename Drop>
void sampleDrops(double za, double zb, Drop&& drop, bool kinks, std::vector<std::pair<double, double>>& added)
{
    constexpr int kMost = kDropSamples + 1 + kPeakQueries;
    double t[kMost], z[kMost];
    int n = 0;
    for (int k = 0; k <= kDropSamples; ++k) {
        t[n] = double(k) / kDropSamples;
        z[n++] = k == 0 ? za : k == kDropSamples ? zb : drop(t[k], za + (zb - za) * t[k]);
    }
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    // how far the piece from sample i to i + 1 may pass under the drop, by the lines on either side
    auto dipOf = [&](int i, double& riseAtA, double& riseAtB) {
        riseAtB = unknown;
        riseAtA = unknown;
        if (i >= 1)
            riseAtB = z[i] + (z[i] - z[i - 1]) * (t[i + 1] - t[i]) / (t[i] - t[i - 1]) - z[i + 1];
        if (i + 2 < n)
            riseAtA = z[i + 1] + (z[i + 1] - z[i + 2]) * (t[i + 1] - t[i]) / (t[i + 2] - t[i + 1]) - z[i];
        return chordDipBound(riseAtA, riseAtB);
    };
    for (int i = 0, queries = 0; kinks && i + 1 < n && queries < kPeakQueries;) {
        double riseAtA = 0.0, riseAtB = 0.0;
        const double length = t[i + 1] - t[i];
        if (length <= kShortestPiece || dipOf(i, riseAtA, riseAtB) <= kChordDipAllowance) {
            ++i;
            continue;
        }
        const double f = riseAtA > 0.0 && riseAtB > 0.0 ? std::clamp(riseAtA / (riseAtA + riseAtB), 0.25, 0.75) : 0.5;
        const double at = t[i] + length * f;
        std::copy_backward(t + i + 1, t + n, t + n + 1);
        std::copy_backward(z + i + 1, z + n, z + n + 1);
        t[i + 1] = at;
        z[i + 1] = drop(at, za + (zb - za) * at);
        ++n;
        ++queries;
        // the piece before may now see a bend its line did not
        i = std::max(0, i - 1);
    }
    bool kept[kMost] = {};
    std::pair<int, int> open[kMost];
    int count = 0;
    open[count++] = {0, n - 1};
    while (count > 0) {
        const auto [i, j] = open[--count];
        int top = -1;
        double rise = 0.5 * kChordDipAllowance;
        for (int k = i + 1; k < j; ++k) {
            const double over = z[k] - (z[i] + (z[j] - z[i]) * (t[k] - t[i]) / (t[j] - t[i]));
            if (over > rise)
                rise = over, top = k;
        }
        if (top < 0)
            continue;
        kept[top] = true;
        open[count++] = {i, top};
        open[count++] = {top, j};
    }
    // a step's piece keeps both its samples
    bool step[kMost] = {};
    for (int k = 1; k < n; ++k) {
        double riseAtA = 0.0, riseAtB = 0.0;
        step[k] = kinks && t[k] - t[k - 1] <= kShortestPiece && dipOf(k - 1, riseAtA, riseAtB) > kChordDipAllowance;
        if (step[k])
            kept[k - 1] = kept[k] = true;
    }
    for (int k = 1; k < n; ++k) {
        if (step[k] && z[k - 1] < z[k])
            added.emplace_back(t[k - 1], z[k]); // up first, then on
        if (k + 1 < n && kept[k])
            added.emplace_back(t[k], z[k]);
        if (step[k] && z[k - 1] > z[k])
            added.emplace_back(t[k], z[k - 1]); // on at the top, then down
    }
}

constexpr double kBandTolerance = 1e-4;

bool withinReach(const TCMovement& a, int row, int column, int rowReach, int columnReach)
{
    return std::abs(a.gridRow() - row) <= rowReach && std::abs(a.gridColumn() - column) <= columnReach;
}

// Whether a tilted tool can come down the world's vertical onto target from where that line
// reaches tool-frame X topX: no node of target's column on the way stands above the line (the
// line of constant band value through target, falling at 1 / zFactor in the tool's frame).
// False when the part is not tilted. Straight down its own axis the tool would start over a
// point further out in the world, past a freeform area's outline or the far side.
bool worldVerticalClear(const TypeBaseWithGridSrc& grid, const TCMovement& target, double topX)
{
    const auto* tilt = dynamic_cast<const ITiltableGridSource*>(&grid);
    const DoubleArray2D* heights = grid.zGrid();
    if (!tilt || !heights || tilt->tiltBand().zFactor <= 0.0)
        return false;
    const double f = tilt->tiltBand().zFactor;
    const int column = target.gridColumn();
    if (column < 0 || column >= heights->getNumColumns())
        return false;
    for (int row = std::min(target.gridRow(), heights->getNumRows()) - 1; row >= 0; --row) {
        double rx = 0.0, ry = 0.0;
        grid.gridXY(row, column, rx, ry);
        const double h = heights->get(row, column);
        const double line = target.z() + (target.x() - rx) / f;
        if (std::fabs(h) < 1e300 && h > line + 1e-6)
            return false;
        if (rx < topX)
            break; // the node beyond the line's top holds the cell it starts over
    }
    return true;
}

// Where a tilted tool coming down onto target along the world's vertical meets a level that
// stands at height level over target: the levels cross the vertical at the tilt's own slope
// (zFactor). False, and the entry keeps to the tool's axis, when the way is not clear.
bool entryOverWorldVertical(const TypeBaseWithGridSrc& grid, const TCMovement& target, double level, double& x,
                            double& z)
{
    const auto* tilt = dynamic_cast<const ITiltableGridSource*>(&grid);
    if (!tilt || tilt->tiltBand().zFactor <= 0.0 || level <= target.z())
        return false;
    const double f = tilt->tiltBand().zFactor;
    z = (level + target.z() * f * f) / (1.0 + f * f);
    x = target.x() - (z - target.z()) * f;
    return worldVerticalClear(grid, target, x);
}

// The lowest movement of a run at one position; end() for an empty run.
std::vector<TCMovement*>::const_iterator lowestOf(const std::vector<TCMovement*>& run)
{
    return std::min_element(run.begin(), run.end(),
                            [](const TCMovement* a, const TCMovement* b) { return a->z() < b->z(); });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// BandProbe

namespace {

// A rotary part's node seen in the part's cross-section: where the centre of a ball of radius
// `radius` stands at the node's angle (degrees) and tip radius z. The faces of the section are
// straight lines there, and its vertices arcs round them.
struct SectionPoint {
    double y = 0.0;
    double z = 0.0;
};

SectionPoint sectionPoint(double degrees, double z, double radius)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {(z + radius) * std::sin(a), (z + radius) * std::cos(a)};
}

double cross(const SectionPoint& p, const SectionPoint& q)
{
    return p.y * q.z - p.z * q.y;
}

// How far from the axis the line through f and t meets the ray from the axis at `degrees`
// (NaN where it runs along the ray or meets it behind the axis).
double lineOnRay(const SectionPoint& f, const SectionPoint& t, double degrees)
{
    const SectionPoint d{t.y - f.y, t.z - f.z};
    const SectionPoint u = sectionPoint(degrees, 1.0, 0.0);
    const double c = cross(u, d);
    const double along = std::fabs(c) > 1e-12 ? cross(f, d) / c : std::numeric_limits<double>::quiet_NaN();
    return along > 0.0 ? along : std::numeric_limits<double>::quiet_NaN();
}

// Round the axis the lines through the nodes are drawn in the cross-section, where a face's
// drop height is straight: the line through p and a and the one through c and b, where both
// pass outside the cut's far node, meet at t along the cut from a (at aDegrees, turning by
// turn) and tip radius z. The machine's cut from a node to that point turns and moves out
// evenly, which keeps it outside the straight line. False where the bend stays within the
// allowance or the lines meet beyond the cut.
bool sectionBend(const SectionPoint& p, const SectionPoint& a, const SectionPoint& b, const SectionPoint& c,
                 double aDegrees, double turn, double radius, double& t, double& z)
{
    const double outAtB = lineOnRay(p, a, aDegrees + turn) - std::hypot(b.y, b.z);
    const double outAtA = lineOnRay(c, b, aDegrees) - std::hypot(a.y, a.z);
    if (!(outAtB > 0.0 && outAtA > 0.0) || chordDipBound(outAtA, outAtB) <= kChordDipAllowance)
        return false;
    const SectionPoint d1{a.y - p.y, a.z - p.z}, d2{b.y - c.y, b.z - c.z};
    const double d = cross(d1, d2);
    if (std::fabs(d) <= 1e-12)
        return false;
    const double s = cross({c.y - p.y, c.z - p.z}, d2) / d;
    const SectionPoint meet{p.y + s * d1.y, p.z + s * d1.z};
    t = std::remainder(std::atan2(meet.y, meet.z) * 180.0 / std::numbers::pi - aDegrees, 360.0) / turn;
    z = std::hypot(meet.y, meet.z) - radius;
    return t > 0.0 && t < 1.0;
}

} // namespace

void BandProbe::evaluate(TCMovement* m, const TiltBand& b)
{
    movement = m;
    band = b;
    u = m->x() - b.originX;
    w = m->z() * b.zFactor;
    v = u + w;
    belowLow = v < b.low - kBandTolerance;
    if (!belowLow && v < b.low + kBandTolerance) {
        atLow = true;
        aboveLow = false;
    } else {
        atLow = false;
        aboveLow = !belowLow;
    }
    aboveHigh = v > b.high + kBandTolerance;
    if (!aboveHigh && v > b.high - kBandTolerance) {
        atHigh = true;
        belowHigh = false;
    } else {
        atHigh = false;
        belowHigh = !aboveHigh;
    }
    outside = belowLow || aboveHigh;
    onLimit = atLow || atHigh;
    inside = aboveLow && belowHigh;
}

void BandProbe::moveToLimit(const BandProbe& other, bool toLow)
{
    const double b = toLow ? band.low : band.high;
    if (other.u != u) {
        const double s = (other.w - w) / (other.u - u);
        // the crossing of the segment between the two probes with the limit line u + w = b
        if (s != -1.0)
            u = (b - (w - u * s)) / (s + 1.0);
    }
    w = b - u;
    v = b;
    if (movement && band.zFactor != 0.0)
        movement->setPositionTracked(u + band.originX, movement->y(), w / band.zFactor);
    if (toLow) {
        atLow = true;
        belowLow = aboveLow = false;
    } else {
        atHigh = true;
        aboveHigh = belowHigh = false;
    }
    outside = belowLow || aboveHigh;
    onLimit = true;
    inside = aboveLow && belowHigh;
}

void BandProbe::projectToLow()
{
    moveToLimit(*this, true);
}

void BandProbe::slideOnLimitToU(double at)
{
    if (!movement || band.zFactor == 0.0)
        return;
    u = at;
    w = v - u;
    movement->setPositionTracked(u + band.originX, movement->y(), w / band.zFactor);
}

void BandProbe::slideOnLimitTo(double z)
{
    if (!movement || band.zFactor == 0.0)
        return;
    w = z * band.zFactor;
    u = v - w;
    movement->setPositionTracked(u + band.originX, movement->y(), z);
}

// ---------------------------------------------------------------------------------------------
// TCChainGridSrc

TCChainGridSrc::TCChainGridSrc(TypeBaseWithGridSrc* strategy) : TCChain(strategy), m_grid(strategy) {}

TCMovement TCChainGridSrc::copyAt(const TCMovement& m, double z, std::int32_t flags)
{
    return TCMovement(m, z, flags);
}

void TCChainGridSrc::finishChain()
{
    if (m_grid)
        for (auto* c : children())
            m_grid->placeMovement(*static_cast<TCMovement*>(c));
    if (m_grid && m_grid->gridSettings().bitmapLaser) {
        const GridSourceSettings& g = m_grid->gridSettings();
        if (g.bitmapProjectsOnGeometry || g.bitmapZDepthsDiffer)
            levelLaserOffRuns();
        shiftToPixelCentres();
    }
    // a loop of three points that closes on itself is a back-and-forth: its closing point adds
    // nothing
    if (childCount() == 3 && firstMovement()->samePlainXY(*lastMovement()))
        eraseAndRecycle(lastNode());
    updateBounds();
}

double TCChainGridSrc::cellSteps(const TCMovement& a, const TCMovement& b) const
{
    // slanted traces stop between the nodes, at the positions they were traced at
    auto row = [](const TCMovement& m) {
        return m.hasCalcFlags(CalcSlanted) ? m.calc().gridRowPosition : double(m.gridRow());
    };
    auto column = [](const TCMovement& m) {
        return m.hasCalcFlags(CalcSlanted) ? m.calc().gridColumnPosition : double(m.gridColumn());
    };
    return std::max(std::fabs(row(b) - row(a)), std::fabs(column(b) - column(a)));
}

Point2D TCChainGridSrc::alongStep(const TCMovement& a, const TCMovement& b, double t) const
{
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t};
}

void TCChainGridSrc::shiftToPixelCentres()
{
    if (childCount() < 2)
        return;
    std::vector<TCMovement*> list;
    list.reserve(childCount());
    for (auto* c : children())
        list.push_back(static_cast<TCMovement*>(c));
    // The half cell each movement moves by, worked out on the positions before any moved. A
    // movement that repeats its predecessor's cell moves as the predecessor does.
    const std::size_t n = list.size();
    std::vector<Point2D> shift(n);
    std::vector<bool> known(n, false);
    std::size_t firstStep = n;
    for (std::size_t i = 1; i < n; ++i) {
        const double cells = cellSteps(*list[i - 1], *list[i]);
        if (cells < 1e-9)
            continue;
        const Point2D to = alongStep(*list[i - 1], *list[i], 1.0 + 0.5 / cells);
        shift[i] = Point2D(to.x - list[i]->x(), to.y - list[i]->y());
        known[i] = true;
        if (firstStep == n)
            firstStep = i;
    }
    if (firstStep == n)
        return;
    const double firstCells = cellSteps(*list[firstStep - 1], *list[firstStep]);
    const Point2D startAt = alongStep(*list[firstStep - 1], *list[firstStep], -0.5 / firstCells);
    const Point2D firstAt = alongStep(*list[firstStep - 1], *list[firstStep], 0.5 / firstCells);
    for (std::size_t i = 0; i < firstStep; ++i) {
        shift[i] = Point2D(firstAt.x - list[i]->x(), firstAt.y - list[i]->y());
        known[i] = true;
    }
    for (std::size_t i = firstStep + 1; i < n; ++i)
        if (!known[i])
            shift[i] = shift[i - 1];
    TCMovement start = TCMovement::copyOf(*list.front());

    // On a projected picture the Z of each movement was taken at its node; halfway to the next
    // node it is taken as the mean of the two, rising steps first.
    const bool smooth = m_grid && m_grid->gridSettings().bitmapProjectsOnGeometry;
    bool previousRising = false;
    for (std::size_t i = 0; i < n; ++i) {
        list[i]->addXY(shift[i].x, shift[i].y);
        if (smooth && i > 0) {
            TCMovement* previous = list[i - 1];
            const double g = previous->z();
            const double z = list[i]->z();
            if (g < z || !previousRising) {
                const double o = (z + g) / 2;
                if (g != o)
                    previous->setZ(o);
            }
            previousRising = g < z;
        }
    }
    start.addXY(startAt.x - start.x(), startAt.y - start.y());
    start.setFraction(0.0);
    prependMovement(start);
}

void TCChainGridSrc::levelLaserOffRuns()
{
    std::vector<TCMovement*> list;
    list.reserve(childCount());
    for (auto* c : children())
        list.push_back(static_cast<TCMovement*>(c));
    auto raise = [this](TCMovement* m, double h) {
        if (m_grid)
            h = std::min(h, m_grid->topZ(m->gridRow(), m->gridColumn()));
        if (m->z() < h)
            m->setZ(h);
    };
    const std::size_t n = list.size();
    std::size_t k = 0;
    while (k < n) {
        if (list[k]->base().fractionByte() != 0) {
            ++k;
            continue;
        }
        const std::size_t s = k;
        while (k < n && list[k]->base().fractionByte() == 0)
            ++k;
        const std::size_t e = k - 1;
        const bool before = s > 0;
        const bool after = k < n;
        // a chain that never burns is left as it is
        if (!before && !after)
            continue;
        const double zb = before ? list[s - 1]->z() : -DBL_MAX;
        const double za = after ? list[k]->z() : -DBL_MAX;
        double lo = std::max(zb, list[s]->z());
        double hi = std::max(za, list[e]->z());
        if (!before)
            lo = hi;
        if (!after)
            hi = lo;
        if (lo == hi) {
            for (std::size_t i = s; i <= e; ++i)
                raise(list[i], lo);
        } else if (s == e) {
            raise(list[s], (za + zb) / 2);
        } else {
            const double step = (hi - lo) / double(e - s);
            for (std::size_t i = s; i < e; ++i)
                raise(list[i], lo + step * double(i - s));
            raise(list[e], hi);
        }
    }
}

void TCChainGridSrc::updateBounds()
{
    m_cellBox.reset();
    for (auto* c : children()) {
        const auto* m = static_cast<const TCMovement*>(c);
        m_cellBox.include(m->gridRow(), m->gridColumn());
    }
}

TCChain* TCChainGridSrc::split(Position first, Position last)
{
    auto* chain = new TCChainGridSrc(m_grid);
    chain->setKind(kind());
    chain->setTag(tag());
    chain->update(m_lineFlags[0], m_lineFlags[1]);
    moveRangeTo(chain->end(), *chain, first, last);
    return chain;
}

double TCChainGridSrc::rampTopZ() const
{
    const TCMovement* m = firstMovement();
    const TCLayer* l = layer();
    return m && l ? l->upperZAt(m->gridRow()) : 0.0;
}

bool TCChainGridSrc::touches(const TCChainGridSrc& other, int rowReach, int columnReach) const
{
    const GridIndexBox& a = m_cellBox;
    const GridIndexBox& b = other.m_cellBox;
    if (a.isEmpty() || b.isEmpty() || !a.overlapsRowsOrColumns(b) || a.rowGap(b) > rowReach
        || a.columnGap(b) > columnReach)
        return false;
    const bool cutout = m_grid && m_grid->isStrategyWithCutoutLinks();
    std::vector<const TCMovement*> mine;
    for (auto* c : children())
        mine.push_back(static_cast<const TCMovement*>(c));
    auto nearCell = [&](int row, int column) {
        for (const TCMovement* m : mine)
            if (withinReach(*m, row, column, rowReach, columnReach))
                return true;
        return false;
    };
    const TCMovement* previous = nullptr;
    for (auto* c : other.children()) {
        const auto* m = static_cast<const TCMovement*>(c);
        if (nearCell(m->gridRow(), m->gridColumn()))
            return true;
        if (cutout && previous) {
            const int r0 = previous->gridRow();
            const int c0 = previous->gridColumn();
            const int dr = m->gridRow() - r0;
            const int dc = m->gridColumn() - c0;
            const int n = std::max(std::abs(dr), std::abs(dc));
            for (int k = 1; k < n; ++k) {
                const double rf = r0 + double(k) * dr / n;
                const double cf = c0 + double(k) * dc / n;
                const int row = int(std::floor(rf + 0.5));
                const int column = int(std::floor(cf + 0.5));
                if (nearCell(row, column))
                    return true;
                // on an exact half the cell rounded down is crossed as well
                if (rf + 0.5 == std::floor(rf + 0.5)) {
                    if (nearCell(int(std::floor(rf)), column))
                        return true;
                } else if (cf + 0.5 == std::floor(cf + 0.5) && nearCell(row, int(std::floor(cf)))) {
                    return true;
                }
            }
        }
        previous = m;
    }
    return false;
}

bool TCChainGridSrc::encloses(const TCChainGridSrc& other) const
{
    if (isEmpty() || other.isEmpty() || !m_cellBox.containsBox(other.m_cellBox))
        return false;
    const TCMovement* p = other.firstMovement();
    const double pr = p->gridRow();
    const double pc = p->gridColumn();
    // even-odd crossings of a ray along the row direction through the closed outline
    bool inside = false;
    const TCMovement* a = lastMovement();
    for (auto* c : children()) {
        const auto* b = static_cast<const TCMovement*>(c);
        const double ac = a->gridColumn();
        const double bc = b->gridColumn();
        if ((ac > pc) != (bc > pc)) {
            const double r = a->gridRow() + (pc - ac) * (b->gridRow() - a->gridRow()) / (bc - ac);
            if (r > pr)
                inside = !inside;
        }
        a = b;
    }
    return inside;
}

void TCChainGridSrc::applyBoundaryCorrection()
{
    if (!m_grid)
        return;
    for (auto* c : children()) {
        auto* m = static_cast<TCMovement*>(c);
        double dx = 0.0;
        double dy = 0.0;
        if (m_grid->boundaryCorrection(m->gridRow(), m->gridColumn(), dx, dy)) {
            m->addXY(dx, dy);
            m->addCalcFlags(CalcGridCorrected);
        }
    }
}

void TCChainGridSrc::clipToHelixRange(double startX, double endX)
{
    if (isEmpty())
        return;
    TCMovement* first = firstMovement();
    if (first->hasAnyCalcFlag(CalcRingStart | CalcRingEnd)) {
        const double x = first->hasAnyCalcFlag(CalcRingStart) ? startX : endX;
        for (auto* c : children()) {
            auto* m = static_cast<TCMovement*>(c);
            m->setPositionTracked(x, m->y(), m->z());
        }
        return;
    }
    const double g = first->x();
    const double h = lastMovement()->x();
    if ((g < startX && h < startX) || (g > endX && h > endX)) {
        while (!isEmpty())
            eraseAndRecycle(begin());
        return;
    }
    // cut at the limits: the movement on the outer side moves onto the limit
    for (Position it = begin(); it != end() && std::next(it) != end(); ++it) {
        TCMovement* a = movementAt(it);
        TCMovement* b = movementAt(std::next(it));
        for (double limit : {startX, endX}) {
            const double xa = a->x();
            const double xb = b->x();
            if (!(std::min(xa, xb) < limit && limit < std::max(xa, xb)))
                continue;
            const double t = (limit - xa) / (xb - xa);
            const double y = a->y() + (b->y() - a->y()) * t;
            const double z = a->z() + (b->z() - a->z()) * t;
            const bool aOutside = limit == startX ? xa < limit : xa > limit;
            (aOutside ? a : b)->setPositionTracked(limit, y, z);
        }
    }
    for (Position it = begin(); it != end();) {
        const double x = movementAt(it)->x();
        it = x < startX || x > endX ? eraseAndRecycle(it) : std::next(it);
    }
}

void TCChainGridSrc::addWallLinksOnePass()
{
    if (!m_grid)
        return;
    Position previous = end();
    bool first = true;
    for (Position it = begin(); it != end(); ++it) {
        TCMovement* m = movementAt(it);
        if (!m->hasCalcFlags(CalcCopy))
            continue;
        if (previous != end()) {
            bool inside = false;
            bool above = false;
            double extra = 0.0;
            m_grid->verticalWallStep(*m, *movementAt(previous), first, inside, above, extra);
            if (above) {
                eraseAndRecycle(previous);
            } else if (inside) {
                const TCMovement copy = copyAt(*m, extra, CalcWallStep);
                insert(it, m_grid->pool().acquire(copy));
            }
            first = false;
        }
        previous = it;
    }
}

void TCChainGridSrc::addWallLinks()
{
    addWallLinksOnePass();
    reverse();
    addWallLinksOnePass();
    reverse();
}

bool TCChainGridSrc::heldAboveDrop(const TCMovement& m) const
{
    const DoubleArray2D* grid = m_grid ? m_grid->zGrid() : nullptr;
    // a helix's rings are traced on a grid of their own, at their own X
    if (!grid || m.hasAnyCalcFlag(CalcRingStart | CalcRingEnd))
        return false;
    if (m.hasCalcFlags(CalcSlanted))
        return m.z() > m_grid->heightAt(m.calc().gridRowPosition, m.calc().gridColumnPosition) + 1e-6;
    const int r = m.gridRow(), c = m.gridColumn();
    if (r < 0 || c < 0 || r > grid->getLastRow() || c > grid->getLastColumn() || m_grid->isSkippedCell(r, c))
        return false;
    return m.z() > grid->get(r, c) + 1e-6;
}

void TCChainGridSrc::addStepCornersOnePass()
{
    // Walking forward, each step down a -> b is looked at with the movement p before a and c
    // after b. Where the drop height is concave from p over a to b (it bends down or falls off
    // an edge), it lies under the line from p through a: a corner at b's position on that line,
    // no higher than a, keeps the cut above it wherever the straight cut a -> b could dip by
    // more than the allowance: where the rise at b passes kStepCornerRise, or where the line
    // from c through b, carried back to a, shows how far the bend may dip (chordDipBound). At
    // the chain's start, after a vertical move and where p is held above the drop height (a
    // roughing layer's level) a counts as a ledge; such a c, or none, leaves the first rule.
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    Position pIt = end();
    Position aIt = end();
    for (Position it = begin(); it != end(); ++it) {
        const TCMovement* b = movementAt(it);
        if (aIt != end()) {
            const TCMovement* a = movementAt(aIt);
            const TCMovement* p = pIt != end() ? movementAt(pIt) : a;
            const double run = std::hypot(b->x() - a->x(), b->y() - a->y());
            const double before = std::hypot(a->x() - p->x(), a->y() - p->y());
            if (run > 1e-9 && b->z() < a->z()) {
                const bool ledge = before <= 1e-9 || heldAboveDrop(*p);
                const double slope = ledge ? 0.0 : std::min(0.0, (a->z() - p->z()) / before);
                const double corner = a->z() + slope * run;
                double riseAtA = unknown;
                if (std::next(it) != end()) {
                    const TCMovement* c = movementAt(std::next(it));
                    const double after = std::hypot(c->x() - b->x(), c->y() - b->y());
                    if (after > 1e-9 && !heldAboveDrop(*b) && !heldAboveDrop(*c))
                        riseAtA = b->z() + (b->z() - c->z()) * run / after - a->z();
                }
                const double riseAtB = corner - b->z();
                const bool dips =
                    riseAtB > 0.0 && !std::isnan(riseAtA) && chordDipBound(riseAtA, riseAtB) > kChordDipAllowance;
                if (riseAtB > kStepCornerRise || dips) {
                    insert(it, m_grid->pool().acquire(copyAt(*b, corner, CalcWallStep)));
                    aIt = std::prev(it); // the next step starts below the corner
                }
            }
        }
        pIt = aIt;
        aIt = it;
    }
}

void TCChainGridSrc::addStepCorners()
{
    if (!m_grid)
        return;
    addStepCornersOnePass();
    reverse();
    addStepCornersOnePass();
    reverse();
}

void TCChainGridSrc::addBendCorners()
{
    // Each cut a -> b is looked at with the movement p before a and c after b, as the chain
    // stands (corners put in here tell nothing of the drop height). The line through p and a
    // carried on to b stands riseAtB above b, the line through c and b carried back to a riseAtA
    // above a. Where both are positive they meet between a and b, chordDipBound above the cut.
    // Where only one is (the other side is not known, or bends the other way) the bend may lie
    // next to a node, as a step does: the cut climbs at a's position first, or travels on at the
    // line's height and comes down at b's, when that rise passes kStepCornerRise. No corner
    // stands above the top. Movements held above the drop height (a level's) tell nothing of
    // its bend.
    if (!m_grid || childCount() < 2)
        return;
    std::vector<Position> nodes;
    nodes.reserve(std::size_t(childCount()));
    for (Position it = begin(); it != end(); ++it)
        nodes.push_back(it);
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    // Round a rotary part nodes held down at the top of their angle follow the stock, not the
    // drop height. Each node is asked up to four times: the answers are kept (the corners put
    // in change none of the nodes).
    const bool rotary = m_grid->isRotary();
    std::vector<char> usableNode(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const TCMovement& m = *movementAt(nodes[k]);
        usableNode[k] = !heldAboveDrop(m) && !(rotary && m.z() >= m_grid->topZ(m.gridRow(), m.gridColumn()) - 1e-6);
    }
    auto usable = [&](std::size_t k) { return k < nodes.size() && usableNode[k]; };
    // A turned box holds the nodes to its outline, whose reach by angle (the top of each
    // column) is known only column by column: the section would read its corners as bends.
    const bool inSection = rotary && m_grid->gridSettings().materialTopByColumn.empty();
    // the line through movement `from` and `to`, carried on by run beyond `to`, above `target`
    auto riseBeyond = [&](std::size_t from, std::size_t to, const TCMovement& target, double run) {
        const TCMovement* f = movementAt(nodes[from]);
        const TCMovement* t = movementAt(nodes[to]);
        const double d = std::hypot(t->x() - f->x(), t->y() - f->y());
        return d > 1e-9 ? t->z() + (t->z() - f->z()) * run / d - target.z() : unknown;
    };
    // A tilted tool's corner stays inside the band: raised further, it would stand outside the
    // area once turned back into the world.
    const ITiltableGridSource* tilt =
        m_grid->gridSettings().partUsesTilt ? dynamic_cast<const ITiltableGridSource*>(m_grid) : nullptr;
    auto withinBand = [tilt](double x, double z) {
        if (!tilt)
            return z;
        const TiltBand& band = tilt->tiltBand();
        const double u = x - band.originX;
        if (band.zFactor > 0.0 && u + z * band.zFactor > band.high)
            return (band.high - u) / band.zFactor;
        if (band.zFactor < 0.0 && u + z * band.zFactor < band.low)
            return (band.low - u) / band.zFactor;
        return z;
    };
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
        const TCMovement* a = movementAt(nodes[k]);
        const TCMovement* b = movementAt(nodes[k + 1]);
        // no material above the top: a corner goes no higher, nor lower than the higher node;
        // round a rotary part the top differs by angle, and the one where the corner stands
        // holds it down below that node too
        const double topA = m_grid->topZ(a->gridRow(), a->gridColumn());
        const double topB = m_grid->topZ(b->gridRow(), b->gridColumn());
        auto capped = [&](double z, double t) {
            const double top = t <= 0.0 ? topA : t >= 1.0 ? topB : std::min(topA, topB);
            const double higher = std::max(a->z(), b->z());
            return std::max(std::min(z, top), rotary ? std::min(higher, top) : higher);
        };
        const double run = std::hypot(b->x() - a->x(), b->y() - a->y());
        if (run <= 1e-9 || !usable(k) || !usable(k + 1))
            continue;
        const double riseAtB = k > 0 && usable(k - 1) ? riseBeyond(k - 1, k, *b, run) : unknown;
        const double riseAtA = usable(k + 2) ? riseBeyond(k + 2, k + 1, *a, run) : unknown;
        // round a rotary part Y is the angle, and a cut across the seam turns the short way
        const double turn = rotary ? std::remainder(b->y() - a->y(), 360.0) : b->y() - a->y();
        // the corner at t along the cut, from the node `from` (a copy of it) at height z; none
        // where the band leaves it no higher than the cut itself
        auto put = [&](const TCMovement& from, double t, double z) {
            const double x = a->x() + (b->x() - a->x()) * t;
            const double held = withinBand(x, capped(z, t));
            if (held <= a->z() + (b->z() - a->z()) * t + 1e-6)
                return;
            TCMovement corner = copyAt(from, held, CalcWallStep);
            if (t > 0.0 && t < 1.0)
                corner.setXY(x, a->y() + turn * t, false);
            insert(nodes[k + 1], m_grid->pool().acquire(corner));
        };
        if (inSection && std::fabs(turn) > 1e-9) {
            const double radius = 0.5 * m_grid->gridSettings().fluteDiameter;
            auto at = [&](std::size_t n) {
                const TCMovement* m = movementAt(nodes[n]);
                return sectionPoint(a->y() + std::remainder(m->y() - a->y(), 360.0), m->z(), radius);
            };
            double t = 0.0, z = 0.0;
            if (k > 0 && usable(k - 1) && usable(k + 2)
                && sectionBend(at(k - 1), at(k), at(k + 1), at(k + 2), a->y(), turn, radius, t, z))
                put(*a, t, z);
            continue;
        }
        if (riseAtB > 0.0 && riseAtA > 0.0) {
            if (chordDipBound(riseAtA, riseAtB) <= kChordDipAllowance)
                continue;
            const double t = riseAtA / (riseAtA + riseAtB);
            put(*a, t, a->z() + (b->z() + riseAtB - a->z()) * t);
        } else if (riseAtB > kStepCornerRise) {
            put(*b, 1.0, b->z() + riseAtB);
        } else if (riseAtA > kStepCornerRise) {
            put(*a, 0.0, a->z() + riseAtA);
        }
    }
}

std::pair<double, double> TCChainGridSrc::gridSpotOf(const TCMovement& m) const
{
    // The offset is taken back through the grid's steps along its rows and columns, which a
    // turned grid turns in the plane.
    const double row = m.calc().gridRowPosition, column = m.calc().gridColumnPosition;
    const int r = m.gridRow(), c = m.gridColumn();
    double x = 0.0, y = 0.0, rx = 0.0, ry = 0.0, cx = 0.0, cy = 0.0;
    m_grid->gridPointXY(r, c, row, column, x, y);
    m_grid->gridPointXY(r, c, row + 1.0, column, rx, ry);
    m_grid->gridPointXY(r, c, row, column + 1.0, cx, cy);
    rx -= x, ry -= y, cx -= x, cy -= y;
    const double det = rx * cy - ry * cx;
    if (std::fabs(det) <= 1e-12)
        return {row, column};
    const double dx = m.x() - x, dy = m.y() - y;
    return {row + (dx * cy - dy * cx) / det, column + (rx * dy - ry * dx) / det};
}

void TCChainGridSrc::addOffNodeDrops()
{
    // Waterline and contour chains keep to their levels.
    if (!m_grid || childCount() < 2 || m_grid->mainStrategy() == 6 || m_grid->mainStrategy() == 7)
        return;
    const GridSourceSettings& g = m_grid->gridSettings();
    const DoubleArray2D* grid = m_grid->zGrid();
    // a polar grid asks in the movements' plane, a square one at fractional grid positions
    const bool inPlane = bool(g.dropAtXY);
    if (inPlane && !(g.roundedEndRadius > 0.0))
        return addSampledDrops();
    if ((!g.dropAt && !inPlane) || !(g.roundedEndRadius > 0.0) || !grid)
        return;
    const double radius = g.roundedEndRadius;
    // The slope counts up to 1: a steeper cut's nodes step by so much that the lines through
    // their neighbours see its bend (addBendCorners), and on a finely sampled steep flank every
    // cut would otherwise ask the drop.
    auto sagBound = [radius](double run, double rise) {
        const double slope = std::min(rise / run, 1.0);
        return run * run * std::pow(1.0 + slope * slope, 1.5) / (8.0 * radius);
    };
    // A cutting movement on its node at the grid's drop height there (exact) or held above it
    // at a layer's level, or a corner put in over a bend or a step, the pieces on either side of
    // which may still pass under the drop height: a cut from a node on the part down to one
    // held at the level passes under the drop wherever the drop stays above the level for a
    // while. The exact drop in the plane bounds any cut whose ends stand no lower than the drop;
    // an offset pass's traced movements lie between nodes, on or above the grid's heights there.
    const bool traced = m_grid->mainStrategy() == 5;
    auto usable = [&](const TCMovement& m, bool& exact, bool& held) {
        exact = held = false;
        const int r = m.gridRow(), c = m.gridColumn();
        if (m.isRapid() || m.hasAnyCalcFlag(CalcRingStart | CalcRingEnd | CalcLink | CalcLinkPoint) || r < 0 || c < 0
            || r > grid->getLastRow() || c > grid->getLastColumn() || m_grid->isSkippedCell(r, c))
            return false;
        if (!m.hasAnyCalcFlag(CalcWallStep | CalcSlanted)) {
            double x = 0.0, y = 0.0;
            m_grid->gridXY(r, c, x, y);
            const bool onNode = std::fabs(m.x() - x) <= 1e-9 && std::fabs(m.y() - y) <= 1e-9;
            exact = onNode && std::fabs(m.z() - grid->get(r, c)) <= 1e-6;
            held = onNode && m.z() > grid->get(r, c);
        }
        if (exact || held || inPlane)
            return true;
        if (m.hasCalcFlags(CalcWallStep))
            return true;
        if (!traced)
            return false;
        const double under = m.hasCalcFlags(CalcSlanted)
                                 ? m_grid->heightAt(m.calc().gridRowPosition, m.calc().gridColumnPosition)
                                 : grid->get(r, c);
        const TCLayer* l = layer();
        return m.z() >= under - 1e-6 && !(l && std::fabs(m.z() - l->zAt(r)) <= 1e-6);
    };
    constexpr int kHalvings = 5;
    struct Piece {
        double t0, z0, t1, z1;
        int depth;
    };
    std::vector<Piece> open;
    std::vector<std::pair<double, double>> added; // (t along the cut, height)
    // Between two nodes next to each other along a row or a column of a square grid the drop
    // height stands no higher than the higher node (each cell bounds the mesh over it with the
    // nearest the cutter comes to it from either node), so that the cut dips under it by no
    // more than t rise at t from the higher node: with the bend's bound the cut dips by at most
    // rise (1 - rise / c), c = 4 sag, up to rise = c / 2, and by the sag beyond. Halfway the
    // quarter cells line up as at a node, so that the same holds between a node and the drop
    // halfway to its neighbour, on quarter cells.
    auto dipBound = [&](double length, double rise, bool lined) {
        const double sag = sagBound(length, rise);
        const double c = 4.0 * sag;
        return !lined || rise > 0.5 * c ? sag : rise * (1.0 - rise / c);
    };
    // Such a moved node keeps the height of its node: where that lies beyond an edge of the
    // part, it stands lower than the drop where it now is.
    for (auto* c : children()) {
        auto* m = static_cast<TCMovement*>(c);
        bool exact = false, held = false;
        if (!m->hasCalcFlags(CalcGridCorrected) || !usable(*m, exact, held))
            continue;
        const auto [row, column] = gridSpotOf(*m);
        m->setZ(inPlane ? exactDropAlong(*m, *m, 0.0, m->z()) : g.dropAt(row, column, m->z()));
    }
    for (Position it = begin(); std::next(it) != end(); ++it) {
        const TCMovement* a = movementAt(it);
        const TCMovement* b = movementAt(std::next(it));
        const double run = cutLength(*a, *b);
        if (run <= 1e-9)
            continue;
        bool exactA = false, exactB = false, heldA = false, heldB = false;
        if (!usable(*a, exactA, heldA) || !usable(*b, exactB, heldB))
            continue;
        // The bend's bound holds in the vertical plane through the end's contact: a cut that
        // passes a corner of the part off to its side, near the end's rim, sees the end's
        // section there, a circle narrower than the end, falling ever more steeply (beside a
        // block's side where a slot runs out of it). Where the lines through the neighbours see
        // such a fall (addBendCorners) the nodes on either side stand on the drop; where one end
        // is held at the level they see nothing of it: such steep cuts are sampled instead.
        const double rise = std::fabs(b->z() - a->z());
        const bool steep = (heldA || heldB) && rise > run;
        // the bound between neighbours is the tighter one: a cut within the wider needs no more
        if (!steep && dipBound(run, rise, false) <= kChordDipAllowance)
            continue;
        const auto [r0, c0] = gridSpotOf(*a);
        const auto [r1, c1] = gridSpotOf(*b);
        const double rows = r1 - r0, columns = c1 - c0;
        const bool neighbours = !inPlane && exactA && exactB && std::fabs(rows) + std::fabs(columns) == 1.0;
        if (!steep && dipBound(run, rise, neighbours) <= kChordDipAllowance)
            continue;
        auto dropAt = [&](double t, double floor) {
            return inPlane ? exactDropAlong(*a, *b, t, floor) : g.dropAt(r0 + rows * t, c0 + columns * t, floor);
        };
        open.assign(steep ? 0 : 1, {0.0, a->z(), 1.0, b->z(), 0});
        added.clear();
        if (steep)
            sampleDrops(a->z(), b->z(), dropAt, false, added);
        while (!open.empty()) {
            const Piece p = open.back();
            open.pop_back();
            const double length = (p.t1 - p.t0) * run;
            const bool lined = neighbours && p.depth < 2;
            if (dipBound(length, std::fabs(p.z1 - p.z0), lined) <= kChordDipAllowance)
                continue;
            const double t = 0.5 * (p.t0 + p.t1);
            const double chord = 0.5 * (p.z0 + p.z1);
            const double z = dropAt(t, chord);
            // without it, each half passes under the drop height by no more than the drop
            // stands above the cut plus the half's own bound
            const bool halvesLined = neighbours && p.depth == 0;
            const double half = std::max(dipBound(0.5 * length, std::fabs(z - p.z0), halvesLined),
                                         dipBound(0.5 * length, std::fabs(p.z1 - z), halvesLined));
            if (z - chord + half <= kChordDipAllowance)
                continue;
            added.emplace_back(t, z);
            if (p.depth + 1 < kHalvings) {
                open.push_back({t, z, p.t1, p.z1, p.depth + 1});
                open.push_back({p.t0, p.z0, t, z, p.depth + 1});
            }
        }
        std::sort(added.begin(), added.end());
        const Position at = std::next(it);
        for (const auto& [t, z] : added)
            insert(at, m_grid->pool().acquire(pieceOfCut(*a, *b, t, z)));
        it = std::prev(at);
    }
}

Point2D TCChainGridSrc::cutPoint(const TCMovement& a, const TCMovement& b, double t) const
{
    // round a rotary part Y is the angle, and a cut across the seam turns the short way
    const double turn = m_grid && m_grid->isRotary() ? std::remainder(b.y() - a.y(), 360.0) : b.y() - a.y();
    return {a.x() + (b.x() - a.x()) * t, a.y() + turn * t};
}

double TCChainGridSrc::cutLength(const TCMovement& a, const TCMovement& b) const
{
    if (!m_grid || !m_grid->isRotary())
        return std::hypot(b.x() - a.x(), b.y() - a.y());
    // The end's centre turns round the axis at its tip's radius and the end's own: the drop's
    // bend round the turn is measured along that arc.
    const double radius = std::max(std::fabs(a.z()), std::fabs(b.z())) + 0.5 * m_grid->gridSettings().fluteDiameter;
    const double turn = std::remainder(b.y() - a.y(), 360.0) * std::numbers::pi / 180.0;
    return std::hypot(b.x() - a.x(), turn * radius);
}

double TCChainGridSrc::exactDropAlong(const TCMovement& a, const TCMovement& b, double t, double floor) const
{
    const Point2D p = cutPoint(a, b, t);
    return m_grid->gridSettings().dropAtXY(p.x, p.y, floor);
}

TCMovement TCChainGridSrc::pieceOfCut(const TCMovement& a, const TCMovement& b, double t, double z) const
{
    // a piece of the cut to b, at b's feed: a full-feed entry onto the top before it does not
    // carry on into the stock
    TCMovement between = copyAt(a, z, CalcWallStep);
    between.calc().flags &= ~CalcFullFeed;
    between.setFeedFactor(b.feedFactor());
    const Point2D p = cutPoint(a, b, t);
    between.setXY(p.x, p.y, false);
    return between;
}

void TCChainGridSrc::addSampledDrops()
{
    const GridSourceSettings& g = m_grid->gridSettings();
    const DoubleArray2D* grid = m_grid->zGrid();
    if (!grid)
        return;
    auto usable = [&](const TCMovement& m) {
        const int r = m.gridRow(), c = m.gridColumn();
        return !m.isRapid() && !m.hasAnyCalcFlag(CalcRingStart | CalcRingEnd | CalcLink | CalcLinkPoint) && r >= 0
               && c >= 0 && r <= grid->getLastRow() && c <= grid->getLastColumn() && !m_grid->isSkippedCell(r, c);
    };
    // A node moved onto the area's edge takes the drop where it now is. Round a rotary part the
    // grid's nodes stand on the drop only to the resolution of its cells, a helix's at X shifted
    // between its rows: where every cut asks the exact drop anyway, each node is held to it too.
    const bool rotary = m_grid->isRotary();
    for (auto* c : children()) {
        auto* m = static_cast<TCMovement*>(c);
        if ((m->hasCalcFlags(CalcGridCorrected) || rotary) && usable(*m))
            m->setZ(exactDropAlong(*m, *m, 0.0, m->z()));
    }
    std::vector<std::pair<double, double>> added; // (t along the cut, height)
    for (Position it = begin(); std::next(it) != end(); ++it) {
        const TCMovement* a = movementAt(it);
        const TCMovement* b = movementAt(std::next(it));
        if (cutLength(*a, *b) <= 1e-9 || !usable(*a) || !usable(*b))
            continue;
        added.clear();
        sampleDrops(
            a->z(), b->z(), [&](double t, double floor) { return exactDropAlong(*a, *b, t, floor); }, true, added);
        if (added.empty())
            continue;
        const Position at = std::next(it);
        for (const auto& [t, z] : added)
            insert(at, m_grid->pool().acquire(pieceOfCut(*a, *b, t, z)));
        it = std::prev(at);
    }
}

void TCChainGridSrc::trimEndsToTop()
{
    if (childCount() < 2 || !m_grid)
        return;
    // The chain ends at its last movement under the top. Between that grid node and the next
    // one above the top the drop height is unknown (a wall may rise anywhere between them): a
    // point on the straight line between the two where it meets the top may lie inside the part.
    auto aboveTop = [this](const TCMovement* m) { return m->z() > m_grid->topZ(m->gridRow(), m->gridColumn()) + 1e-6; };
    bool anyUnder = false;
    for (const auto* c : children())
        anyUnder = anyUnder || !aboveTop(static_cast<const TCMovement*>(c));
    if (!anyUnder)
        return;
    while (aboveTop(firstMovement()))
        eraseAndRecycle(begin());
    while (aboveTop(lastMovement()))
        eraseAndRecycle(lastNode());
}

TCChain* TCChainGridSrc::cutRunAboveTop()
{
    if (childCount() < 3 || !m_grid)
        return nullptr;
    auto aboveTop = [this](const TCMovement* m) { return m->z() > m_grid->rowTopZ(m->gridRow()) + 1e-6; };
    // runs at the ends are trimEndsToTop's
    Position first = begin();
    while (first != end() && aboveTop(movementAt(first)))
        ++first;
    for (; first != end(); ++first) {
        if (!aboveTop(movementAt(first)))
            continue;
        Position last = first;
        while (std::next(last) != end() && aboveTop(movementAt(std::next(last))))
            ++last;
        if (std::next(last) == end())
            return nullptr;
        return cutRun(first, last);
    }
    return nullptr;
}

void TCChainGridSrc::shapeEntry()
{
    if (isEmpty() || !m_grid || !firstMovement()->hasCalcFlags(CalcLink))
        return;
    Position s = begin();
    while (s != end() && movementAt(s)->hasCalcFlags(CalcLink))
        ++s;
    if (s == end())
        return;
    TCMovement* sm = movementAt(s);
    TCMovement* r = movementAt(std::prev(s));
    if (!sm->hasAnyCalcFlag(CalcCopy | CalcRampPoint) || !sm->sameCell(*r))
        return;
    const TCLayer* l = layer();
    double top = l ? l->upperZAt(sm->gridRow()) : m_grid->rowTopZ(sm->gridRow());
    // onto a lower layer's top at the full feed only where the layers above cut down to it:
    // elsewhere the stock still stands over it
    if (l)
        top = m_grid->stockTopOver(*sm, top);
    // round a rotary part the stock's top differs by angle: the tool feeds from the top at its own
    if (m_grid->isRotary())
        top = std::min(top, m_grid->topZ(sm->gridRow(), sm->gridColumn()));
    const double entry = top + m_grid->entryClearance();
    const double roof = m_grid->linkZAt(sm->gridRow());
    auto makeFree = [](TCMovement& m) {
        m.setRapidFull();
        m.setFeedFactor(1.0);
        m.addCalcFlags(CalcFullFeed | CalcLink);
    };
    // a tilted tool's entry points lie on the world's vertical over sm where the way is clear
    double ex = 0.0, ez = 0.0;
    const bool vertical = entryOverWorldVertical(*m_grid, *sm, std::min(entry, roof), ex, ez);
    auto onVertical = [&](TCMovement& copy, double level) {
        double x = 0.0, z = 0.0;
        if (vertical && entryOverWorldVertical(*m_grid, *sm, level, x, z))
            copy.setPositionTracked(x, copy.y(), z);
    };
    if (entry < roof) {
        if (entry > sm->z()) {
            TCMovement copy = copyAt(*sm, entry, 0x40);
            makeFree(copy);
            onVertical(copy, entry);
            insert(s, m_grid->pool().acquire(copy));
        } else {
            makeFree(*sm);
            return;
        }
    } else if (vertical && m_grid->shapeEntries() && sm->z() < top && top < roof) {
        // the link reaches the vertical at its own height, so that the tool feeds only down it
        TCMovement copy = copyAt(*sm, roof, 0x40);
        makeFree(copy);
        onVertical(copy, roof);
        insert(s, m_grid->pool().acquire(copy));
    }
    if (m_grid->shapeEntries() && sm->z() < top && top < roof) {
        TCMovement copy = copyAt(*sm, top, CalcFullFeed);
        copy.setFeedFactor(1.0);
        onVertical(copy, top);
        insert(s, m_grid->pool().acquire(copy));
    }
}

void TCChainGridSrc::finishGridChain()
{
    if (!m_grid)
        return;
    const double step = m_grid->toolpathStepsize();
    auto d = [this](const TCMovement* a, const TCMovement* b) { return m_grid->movementLength(a->base(), b->base()); };
    auto within = [](const TCMovement* a, const TCMovement* b, double limit) {
        return std::fabs(a->x() - b->x()) <= limit && std::fabs(a->y() - b->y()) <= limit;
    };
    // B stands above the straight move from A to C that would replace it (a step's corner, a
    // ridge): without it the tool would cut below the height B was placed at
    auto aboveChord = [&d](const TCMovement* A, const TCMovement* B, const TCMovement* C) {
        const double ab = d(A, B), bc = d(B, C);
        const double t = ab + bc > 0.0 ? ab / (ab + bc) : 0.0;
        return B->z() > A->z() + (C->z() - A->z()) * t + kDetourRise;
    };
    // three points: B goes when A-B-C is a short detour of A-C
    if (childCount() >= 3) {
        Position a = begin();
        Position b = std::next(a);
        while (b != end() && std::next(b) != end()) {
            Position c = std::next(b);
            TCMovement* A = movementAt(a);
            TCMovement* B = movementAt(b);
            TCMovement* C = movementAt(c);
            const double ac = d(A, C);
            if (within(A, B, step) && within(B, C, step) && within(A, C, step) && ac != 0.0 && ac <= step
                && (d(A, B) + d(B, C)) / ac <= 1.05 && !aboveChord(A, B, C)) {
                C->setFeedFactor(std::min(B->feedFactor(), C->feedFactor()));
                eraseAndRecycle(b);
                b = c;
            } else {
                a = b;
                b = c;
            }
        }
    }
    // four points: the middle pair of a short kink loses one point
    if (childCount() >= 4) {
        Position a = begin();
        while (a != end() && std::next(a) != end() && std::next(a, 2) != end() && std::next(a, 3) != end()) {
            Position b = std::next(a);
            Position c = std::next(b);
            Position dd = std::next(c);
            TCMovement* A = movementAt(a);
            TCMovement* B = movementAt(b);
            TCMovement* C = movementAt(c);
            TCMovement* D = movementAt(dd);
            const double ad = d(A, D);
            if (within(B, C, step / 2) && d(B, C) <= step / 2 && ad >= step && ad != 0.0
                && (d(A, B) + d(B, C) + d(C, D)) / ad <= 1.05
                && !(d(C, D) < d(A, B) ? aboveChord(B, C, D) : aboveChord(A, B, C))) {
                if (d(C, D) < d(A, B)) {
                    D->setFeedFactor(std::min(C->feedFactor(), D->feedFactor()));
                    eraseAndRecycle(c);
                } else {
                    C->setFeedFactor(std::min(B->feedFactor(), C->feedFactor()));
                    eraseAndRecycle(b);
                }
                continue;
            }
            ++a;
        }
    }
    // the straight moves that replace the points left out may pass under a ball's drop height
    // between them as any other cut
    addOffNodeDrops();
    // the feeds were set before: a drop above the chord makes the piece after it steeper than the
    // cut it splits, a point left out makes the move that replaces it go down at once
    capFeedsToDescents();
}

TCChain* TCChainGridSrc::filterMovements(const TiltBand& band)
{
    // which movements go is decided on the chain as it stands: a movement beyond the high limit
    // stays only as the crossing next to one inside the band
    std::vector<bool> drop;
    drop.reserve(std::size_t(childCount()));
    BandProbe current;
    BandProbe next;
    bool keptBelowHigh = false;
    for (Position it = begin(); it != end(); ++it) {
        current.evaluate(movementAt(it), band);
        bool nextBelowHigh = false;
        if (std::next(it) != end()) {
            next.evaluate(movementAt(std::next(it)), band);
            nextBelowHigh = next.belowHigh;
        }
        const bool gone = current.aboveHigh && !keptBelowHigh && !nextBelowHigh;
        drop.push_back(gone);
        if (!gone)
            keptBelowHigh = current.belowHigh;
    }
    // runs at the ends go; a run in the middle splits the chain, since a straight cut between
    // the movements around it would pass under whatever stands beyond the limit
    std::size_t i = 0;
    for (Position it = begin(); it != end(); ++i) {
        if (!drop[i]) {
            ++it;
            continue;
        }
        Position last = it;
        while (i + 1 < drop.size() && drop[i + 1]) {
            ++last;
            ++i;
        }
        if (it != begin() && std::next(last) != end())
            return cutRun(it, last);
        const Position after = std::next(last);
        while (it != after)
            it = eraseAndRecycle(it);
    }
    return nullptr;
}

void TCChainGridSrc::liftBelowBand(const TiltBand& band)
{
    BandProbe previous;
    BandProbe current;
    BandProbe next;
    for (Position it = begin(); it != end(); ++it) {
        current.evaluate(movementAt(it), band);
        if (!current.belowLow)
            continue;
        bool previousAbove = false;
        bool nextAbove = false;
        if (it != begin()) {
            previous.evaluate(movementAt(std::prev(it)), band);
            previousAbove = previous.aboveLow;
        }
        if (std::next(it) != end()) {
            next.evaluate(movementAt(std::next(it)), band);
            nextAbove = next.aboveLow;
        }
        if (!previousAbove && !nextAbove)
            current.projectToLow();
    }
}

void TCChainGridSrc::clipLinkEnds(const TiltBand& band)
{
    if (isEmpty() || !m_grid)
        return;
    BandProbe a;
    BandProbe b;
    auto crossesAtEnd = [&](const TCMovement* link, TCMovement* end) {
        if (!link || std::abs(link->gridRow() - end->gridRow()) > 1
            || std::abs(link->gridColumn() - end->gridColumn()) > 1)
            return false;
        TCMovement copy(*link);
        a.evaluate(&copy, band);
        b.evaluate(end, band);
        return (a.belowLow && b.aboveLow) || (a.aboveHigh && b.belowHigh);
    };
    if (crossesAtEnd(linkFrom(), firstMovement()))
        prepend(m_grid->pool().acquire(TCMovement::copyOf(*linkFrom())));
    if (crossesAtEnd(linkTo(), lastMovement()))
        append(m_grid->pool().acquire(TCMovement::copyOf(*linkTo())));
    // a movement beyond a limit between two inside it is doubled, so each side can move
    for (bool low : {true, false}) {
        for (Position it = std::next(begin()); it != end() && std::next(it) != end(); ++it) {
            BandProbe p;
            BandProbe c;
            BandProbe n;
            p.evaluate(movementAt(std::prev(it)), band);
            c.evaluate(movementAt(it), band);
            n.evaluate(movementAt(std::next(it)), band);
            const bool beyond = low ? c.belowLow : c.aboveHigh;
            const bool pInside = low ? p.aboveLow : p.belowHigh;
            const bool nInside = low ? n.aboveLow : n.belowHigh;
            if (beyond && pInside && nInside)
                it = insert(std::next(it), m_grid->pool().acquire(TCMovement::copyOf(*movementAt(it))));
        }
    }
    // crossings: the outer movement of each pair moves onto the limit it crosses, no lower than
    // the inner one: the height beyond the inner grid node is not known (the outer node may lie
    // off the part's grid), so the cut reaches the limit at the inner node's height at least,
    // between the two nodes
    auto clip = [](BandProbe& outer, const BandProbe& inner, bool toLow) {
        if (!outer.movement || !inner.movement)
            return;
        const double nodeU = outer.u, nodeZ = outer.movement->z();
        outer.moveToLimit(inner, toLow);
        // On the same grid line the limit crosses the tool's axis over the outer node: brought
        // down there, the tool would stand in the part under that node. It climbs at the inner
        // node instead, up to the limit.
        if (nodeU == inner.u && outer.movement->z() < nodeZ) {
            outer.movement->setPositionTracked(inner.movement->x(), inner.movement->y(), outer.movement->z());
            return;
        }
        if (outer.movement->z() >= inner.movement->z())
            return;
        outer.slideOnLimitTo(inner.movement->z());
        // Slid along the limit it would leave the two nodes' span for grid lines the chain
        // never saw (over a block's corner the slanted limit runs across many of them): it
        // stops at the outer node's X, where the limit stands above that node's own height.
        const double lo = std::min(nodeU, inner.u), hi = std::max(nodeU, inner.u);
        if (outer.u < lo || outer.u > hi)
            outer.slideOnLimitToU(std::clamp(outer.u, lo, hi));
    };
    for (Position it = begin(); it != end() && std::next(it) != end(); ++it) {
        BandProbe p;
        BandProbe c;
        p.evaluate(movementAt(it), band);
        c.evaluate(movementAt(std::next(it)), band);
        if (p.belowLow && c.aboveLow)
            clip(p, c, true);
        else if (p.aboveHigh && c.belowHigh)
            clip(p, c, false);
        else if (c.belowLow && p.aboveLow)
            clip(c, p, true);
        else if (c.aboveHigh && p.belowHigh)
            clip(c, p, false);
    }
}

void TCChainGridSrc::holdEndsAtHighLimit(const TiltBand& band)
{
    if (isEmpty() || band.zFactor == 0.0)
        return;
    // The run at one position from first on (walking forward, or backward from the last): the
    // movements beyond the limit slide onto it where the run's lowest movement lies inside, so
    // every move between them stays on the band's side of the limit line.
    auto hold = [&band](const std::vector<TCMovement*>& run) {
        BandProbe p;
        p.evaluate(*lowestOf(run), band);
        if (p.aboveHigh)
            return;
        for (TCMovement* m : run) {
            p.evaluate(m, band);
            if (!p.aboveHigh)
                continue;
            p.v = band.high;
            p.slideOnLimitTo(m->z());
        }
    };
    std::vector<TCMovement*> run;
    for (auto* c : children()) {
        auto* m = static_cast<TCMovement*>(c);
        if (!run.empty() && !m->samePlainXY(*run.front()))
            break;
        run.push_back(m);
    }
    hold(run);
    enterDownWorldVertical(run, band);
    run.clear();
    for (Position it = lastNode();; --it) {
        TCMovement* m = movementAt(it);
        if (!run.empty() && !m->samePlainXY(*run.front()))
            break;
        run.push_back(m);
        if (it == begin())
            break;
    }
    hold(run);
}

void TCChainGridSrc::enterDownWorldVertical(const std::vector<TCMovement*>& run, const TiltBand& band)
{
    // the descent: the run's movements before its lowest, the chain's first cut (a step's corner
    // may follow the cut at its position)
    const auto lowest = lowestOf(run);
    if (!m_grid || lowest == run.end() || lowest == run.begin() || band.zFactor <= 0.0)
        return;
    BandProbe probe;
    probe.evaluate(*lowest, band);
    if (probe.aboveHigh)
        return; // the vertical would lie beyond the far limit
    const TCMovement& cut = **lowest;
    double top = cut.z();
    for (auto it = run.begin(); it != lowest; ++it)
        top = std::max(top, (*it)->z());
    auto xAt = [&](double z) { return cut.x() - (z - cut.z()) * band.zFactor; };
    if (top <= cut.z() + 1e-6 || !worldVerticalClear(*m_grid, cut, xAt(top)))
        return;
    for (auto it = std::next(run.begin()); it != lowest; ++it)
        (*it)->setPositionTracked(xAt((*it)->z()), (*it)->y(), (*it)->z());
    const TCMovement& arrival = *run.front();
    if (arrival.z() > cut.z() + 1e-6) {
        TCMovement copy(arrival, arrival.z(), 0);
        copy.setPositionTracked(xAt(arrival.z()), arrival.y(), arrival.z());
        insert(std::next(begin()), m_grid->pool().acquire(copy));
    }
}

// ---------------------------------------------------------------------------------------------
// TCChainRoundGrid

TCChain* TCChainRoundGrid::split(Position first, Position last)
{
    auto* chain = new TCChainRoundGrid(gridStrategy());
    chain->setKind(kind());
    chain->setTag(tag());
    chain->update(lineFlag(0), lineFlag(1));
    moveRangeTo(chain->end(), *chain, first, last);
    return chain;
}

void TCChainRoundGrid::removeRedundantPointsInLayer(const TCChain* previous, const TCChain* next, bool completing)
{
    const auto* round = dynamic_cast<const IRoundGridSource*>(gridStrategy());
    if (!round || round->isRadial()) {
        removeRedundantPoints(previous, next);
        return;
    }
    if (isEmpty())
        return;
    if (completing && round->optimizeCurvesAtConstantZ()) {
        const TCLayer* l = layer();
        removeRingPoints(l ? l->zAt(0) : -DBL_MAX);
    }
    const double b = round->simplificationRadius();
    const Point2D centre = round->centreXY();
    auto beyond = [&](const TCMovement* m) { return std::hypot(m->x() - centre.x, m->y() - centre.y) > b; };
    if (b < round->operationLength() && (beyond(firstMovement()) || beyond(lastMovement())))
        removeRedundantPoints(previous, next);
}

double TCChainRoundGrid::cellSteps(const TCMovement& a, const TCMovement& b) const
{
    double columns = std::abs(b.gridColumn() - a.gridColumn());
    const auto* round = dynamic_cast<const IRoundGridSource*>(gridStrategy());
    if (round && round->wrapsColumns())
        columns = std::min(columns, double(round->lastColumnIndex() + 1) - columns);
    return std::max(double(std::abs(b.gridRow() - a.gridRow())), columns);
}

Point2D TCChainRoundGrid::alongStep(const TCMovement& a, const TCMovement& b, double t) const
{
    const auto* round = dynamic_cast<const IRoundGridSource*>(gridStrategy());
    if (!round)
        return TCChainGridSrc::alongStep(a, b, t);
    const Point2D centre = round->centreXY();
    const double ra = std::hypot(a.x() - centre.x, a.y() - centre.y);
    const double rb = std::hypot(b.x() - centre.x, b.y() - centre.y);
    // the centre has no angle of its own: it takes the other end's
    constexpr double kAtCentre = 1e-9;
    double aa = std::atan2(a.y() - centre.y, a.x() - centre.x);
    double ab = std::atan2(b.y() - centre.y, b.x() - centre.x);
    if (ra < kAtCentre)
        aa = ab;
    if (rb < kAtCentre)
        ab = aa;
    // the shorter way round, also across the angle's seam
    const double angle = aa + std::remainder(ab - aa, 2 * M_PI) * t;
    const double radius = std::max(0.0, ra + (rb - ra) * t);
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

void TCChainRoundGrid::addRingMidpoints()
{
    TypeBaseWithGridSrc* strategy = gridStrategy();
    const auto* round = dynamic_cast<const IRoundGridSource*>(strategy);
    const DoubleArray2D* grid = strategy ? strategy->zGrid() : nullptr;
    if (!round || round->isRadial() || !grid || strategy->isRotary() || childCount() < 2)
        return;
    const Point2D centre = round->centreXY();
    auto height = [&](int r, int c, double& h) {
        if (r < 0 || c < 0 || r > grid->getLastRow() || c > grid->getLastColumn() || strategy->isSkippedCell(r, c))
            return false;
        h = grid->get(r, c);
        return true;
    };
    // how steeply the grid rises towards the centre at a node: the steeper of its ring steps
    auto inwardRise = [&](const TCMovement& m) {
        const int r = m.gridRow(), c = m.gridColumn();
        double h = 0.0, rise = 0.0;
        if (!height(r, c, h))
            return rise;
        double x = 0.0, y = 0.0;
        strategy->gridXY(r, c, x, y);
        for (const int k : {-1, 1}) {
            double n = 0.0, nx = 0.0, ny = 0.0;
            if (!height(r + k, c, n))
                continue;
            strategy->gridXY(r + k, c, nx, ny);
            const double step = std::hypot(nx - x, ny - y);
            if (step > 1e-9)
                rise = std::max(rise, (k < 0 ? n - h : h - n) / step);
        }
        return rise;
    };
    auto radius = [&](double x, double y) { return std::hypot(x - centre.x, y - centre.y); };
    constexpr double kShortestHalf = 1e-3; // mm: no cut is halved below this
    for (Position it = begin(); std::next(it) != end();) {
        const TCMovement* a = movementAt(it);
        const TCMovement* b = movementAt(std::next(it));
        const double run = std::hypot(b->x() - a->x(), b->y() - a->y());
        if (a->gridRow() != b->gridRow() || a->isRapid() || b->isRapid() || run < 2 * kShortestHalf) {
            ++it;
            continue;
        }
        const double sagitta = 0.5 * (radius(a->x(), a->y()) + radius(b->x(), b->y()))
                               - radius(0.5 * (a->x() + b->x()), 0.5 * (a->y() + b->y()));
        if (std::max(inwardRise(*a), inwardRise(*b)) * sagitta <= kRingChordDip) {
            ++it;
            continue;
        }
        const Point2D p = alongStep(*a, *b, 0.5);
        TCMovement midway = copyAt(*a, std::max(a->z(), b->z()), CalcWallStep);
        midway.setXY(p.x, p.y, false);
        insert(std::next(it), strategy->pool().acquire(midway));
    }
}

void TCChainRoundGrid::collapseCentre()
{
    if (isEmpty())
        return;
    const TCMovement* first = firstMovement();
    double lowest = DBL_MAX;
    for (auto* c : children()) {
        const auto* m = static_cast<const TCMovement*>(c);
        if (m->gridRow() != 0 || !m->samePlainXY(*first))
            return;
        lowest = std::min(lowest, m->z());
    }
    while (childCount() > 1)
        eraseAndRecycle(std::next(begin()));
    firstMovement()->setZ(lowest);
}

void TCChainRoundGrid::removeRingPoints(double layerZ)
{
    TypeBaseWithGridSrc* g = gridStrategy();
    if (childCount() < 3 || !g || !g->zGrid())
        return;
    const DoubleArray2D& grid = *g->zGrid();
    auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-6; };
    // the cell one ring in is no higher than the ring itself: the ring point adds nothing
    auto innerLevel = [&](int ring, int column, double z) {
        if (ring - 1 < g->firstRowOfColumn(column) || column < 0 || column > g->lastColumn())
            return false;
        return same(std::max(grid.get(ring - 1, column), layerZ), z);
    };
    Position a = begin();
    while (std::distance(a, end()) >= 3) {
        Position b = std::next(a);
        Position c = std::next(b);
        TCMovement* A = movementAt(a);
        TCMovement* B = movementAt(b);
        TCMovement* C = movementAt(c);
        const int ring = B->gridRow();
        const int d1 = B->gridColumn() - A->gridColumn();
        const int d2 = C->gridColumn() - B->gridColumn();
        int advance = 2;
        if (ring > 1 && same(A->z(), B->z()) && same(B->z(), C->z()) && A->gridRow() == ring && C->gridRow() == ring
            && std::abs(d1) == 1 && d1 == d2) {
            if (!innerLevel(ring, C->gridColumn(), B->z()))
                advance = 3;
            else if (!innerLevel(ring, B->gridColumn(), B->z()))
                advance = 2;
            else if (!innerLevel(ring, A->gridColumn(), B->z()))
                advance = 1;
            else
                eraseAndRecycle(b);
        }
        for (int k = 0; k < advance && a != end(); ++k)
            ++a;
    }
}

} // namespace kelvora::toolpath
