#include "support/removed_stock.h"

#include "support/machine_moves_check.h"

#include <algorithm>
#include <cmath>

namespace kelvora::test {
namespace {

constexpr double kMostCells = 4.0e6;

double wrapDegrees(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// An arc's sweep in radians from rs274's turn, as the reader measures its length.
double arcSweep(const MachineMove& from, const MachineMove& to)
{
    const double start = std::atan2(from.y - to.centreY, from.x - to.centreX);
    double sweep = std::atan2(to.y - to.centreY, to.x - to.centreX) - start;
    if (to.turn > 0 && sweep <= 0.0)
        sweep += 2.0 * M_PI;
    if (to.turn < 0 && sweep >= 0.0)
        sweep -= 2.0 * M_PI;
    return sweep + (to.turn > 0 ? 1.0 : -1.0) * 2.0 * M_PI * (std::abs(to.turn) - 1);
}

// How far from the axis a turned box's cross-section reaches in the direction (sin a, cos a).
double boxReach(const RotaryStock& s, double degrees)
{
    const double dy = std::sin(degrees * M_PI / 180.0), dz = std::cos(degrees * M_PI / 180.0);
    double t = s.topRadius;
    if (dy > 1e-12)
        t = std::min(t, s.maxY / dy);
    else if (dy < -1e-12)
        t = std::min(t, s.minY / dy);
    if (dz > 1e-12)
        t = std::min(t, s.maxZ / dz);
    else if (dz < -1e-12)
        t = std::min(t, s.minZ / dz);
    return std::max(t, 0.0);
}

} // namespace

double CutterEnd::height(double d) const
{
    const double c = std::clamp(cornerRadius, 0.0, radius);
    const double flat = radius - c;
    if (d <= flat || c <= 0.0)
        return 0.0;
    const double across = std::min(d - flat, c);
    return c - std::sqrt(c * c - across * across);
}

RemovedStock::RemovedStock(const std::vector<MachineMove>& moves, const CutterEnd& end, double blockTopZ,
                           const RotaryStock* rotary, const StockExtent* extent)
    : m_end(end), m_rotary(rotary != nullptr), m_stock(rotary ? *rotary : RotaryStock{}), m_top(blockTopZ)
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const MachineMove& m = moves[k];
        minX = k == 0 ? m.x : std::min(minX, m.x);
        maxX = k == 0 ? m.x : std::max(maxX, m.x);
        minY = k == 0 ? m.y : std::min(minY, m.y);
        maxY = k == 0 ? m.y : std::max(maxY, m.y);
    }
    const double grow = m_end.radius + 1.0;
    m_x0 = minX - grow;
    const double sizeX = maxX - minX + 2.0 * grow;
    const double sizeY = m_rotary ? 2.0 * M_PI * std::max(m_stock.topRadius, 1.0) : maxY - minY + 2.0 * grow;
    m_y0 = m_rotary ? 0.0 : minY - grow;
    // an eighth of the radius across a cell, fewer cells on a large program
    m_cell = std::max({m_end.radius / 8.0, 0.02, std::sqrt(sizeX * sizeY / kMostCells)});
    m_slack = 0.71 * m_cell;
    m_nx = std::max(1, int(std::ceil(sizeX / m_cell)));
    m_ny = std::max(1, int(std::ceil(sizeY / m_cell)));
    m_clearFrom.assign(std::size_t(m_nx) * std::size_t(m_ny), blockTopZ);
    if (m_rotary && m_stock.box)
        for (int j = 0; j < m_ny; ++j) {
            const double reach = m_stock.axisZ + boxReach(m_stock, (j + 0.5) * 360.0 / m_ny);
            for (int i = 0; i < m_nx; ++i)
                m_clearFrom[index(i, j)] = std::min(blockTopZ, reach);
        }
    if (!extent)
        return;
    for (int i = 0; i < m_nx; ++i)
        for (int j = 0; j < m_ny; ++j) {
            const double x = m_x0 + (i + 0.5) * m_cell, y = m_y0 + (j + 0.5) * m_cell;
            if (x < extent->minX || x > extent->maxX || (!m_rotary && (y < extent->minY || y > extent->maxY)))
                m_clearFrom[index(i, j)] = -HUGE_VAL;
        }
}

std::size_t RemovedStock::index(int i, int j) const
{
    return std::size_t(i) * std::size_t(m_ny) + std::size_t(j);
}

// Visits the cells whose centres lie within `within` of the end's axis at the position:
// visit(index, d2, stretch), d2 the squared distance from the axis of the end's point over the
// cell, stretch how much farther from the rotation axis than the tip's radius the end's plane
// lies there (1 on a flat part). Within less than a cell: the cell the axis stands over. Round
// the axis each cell is a ray from it: the end's point on it lies ρ tan φ across, φ the ray's
// angle from the tool's. Only the rays along which the cutter's side reaches the stock's top
// count, where it cuts and where it is asked: along the others the stock beside the cutter may
// stand over the cut it made.
template <class Visit>
void RemovedStock::visitEnd(double x, double yOrA, double z, double within, Visit visit) const
{
    const int ci = std::clamp(int(std::floor((x - m_x0) / m_cell)), 0, m_nx - 1);
    const double rho = z - m_stock.axisZ;
    if (m_rotary && rho <= 0.0)
        return;
    const double cellDegrees = 360.0 / m_ny;
    const int cj = m_rotary ? std::clamp(int(std::floor(wrapDegrees(yOrA) / cellDegrees)), 0, m_ny - 1)
                            : std::clamp(int(std::floor((yOrA - m_y0) / m_cell)), 0, m_ny - 1);
    if (within < m_cell) {
        visit(index(ci, cj), 0.0, 1.0);
        return;
    }
    const double widest =
        m_rotary ? std::min(std::atan(within / rho), std::asin(std::min(1.0, m_end.radius / m_stock.topRadius))) : 0.0;
    const int span = int(std::ceil(within / m_cell)) + 1;
    for (int i = std::max(ci - span, 0); i <= std::min(ci + span, m_nx - 1); ++i) {
        const double dx = m_x0 + (i + 0.5) * m_cell - x;
        const double rest = within * within - dx * dx;
        if (rest < 0.0)
            continue;
        const double half = std::sqrt(rest); // mm across the row within reach
        if (!m_rotary) {
            const int j0 = std::max(int(std::ceil((yOrA - half - m_y0) / m_cell - 0.5)), 0);
            const int j1 = std::min(int(std::floor((yOrA + half - m_y0) / m_cell - 0.5)), m_ny - 1);
            for (int j = j0; j <= j1; ++j) {
                const double dy = m_y0 + (j + 0.5) * m_cell - yOrA;
                visit(index(i, j), dx * dx + dy * dy, 1.0);
            }
            continue;
        }
        const double phiMost = std::min(widest, std::atan(half / rho));
        const int k = std::min(m_ny / 2, int(std::ceil(phiMost * 180.0 / M_PI / cellDegrees)) + 1);
        for (int step = -k; step <= k; ++step) {
            const int j = ((cj + step) % m_ny + m_ny) % m_ny;
            double phiDegrees = wrapDegrees((j + 0.5) * cellDegrees - yOrA);
            if (phiDegrees > 180.0)
                phiDegrees -= 360.0;
            const double phi = phiDegrees * M_PI / 180.0;
            if (std::abs(phi) > phiMost)
                continue;
            const double dy = rho * std::tan(phi);
            visit(index(i, j), dx * dx + dy * dy, 1.0 / std::cos(phi));
        }
    }
}

template <class Visit>
void RemovedStock::sample(const MachineMove& from, const MachineMove& to, Visit visit) const
{
    const bool arc = to.turn != 0 && !m_rotary;
    const double turnArc = m_rotary ? (to.a - from.a) * M_PI / 180.0 * m_stock.topRadius : 0.0;
    const double across = arc ? to.arcAcross : std::hypot(std::hypot(to.x - from.x, to.y - from.y), turnArc);
    const int n = 1 + int(across / m_cell);
    const double sweep = arc ? arcSweep(from, to) : 0.0;
    const double start = arc ? std::atan2(from.y - to.centreY, from.x - to.centreX) : 0.0;
    const double r0 = std::hypot(from.x - to.centreX, from.y - to.centreY);
    const double r1 = std::hypot(to.x - to.centreX, to.y - to.centreY);
    for (int k = 0; k <= n; ++k) {
        const double t = double(k) / n;
        const double z = from.z + t * (to.z - from.z);
        if (arc) {
            const double angle = start + t * sweep, r = r0 + t * (r1 - r0);
            visit(to.centreX + r * std::cos(angle), to.centreY + r * std::sin(angle), z);
        } else if (m_rotary) {
            visit(from.x + t * (to.x - from.x), from.a + t * (to.a - from.a), z);
        } else {
            visit(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), z);
        }
    }
}

void RemovedStock::cut(const MachineMove& from, const MachineMove& to)
{
    if (std::min(from.z, to.z) >= m_top)
        return;
    const bool flat = m_end.cornerRadius <= 0.0;
    sample(from, to, [&](double x, double yOrA, double z) {
        if (z >= m_top)
            return;
        // No cell is swept lower than the tip's own height (the end's height is never negative,
        // the stretch never below 1, and rounding keeps that order): a cell already clear from
        // there down keeps its height.
        const double least = m_stock.axisZ + (z - m_stock.axisZ);
        visitEnd(x, yOrA, z, m_end.radius, [&](std::size_t c, double d2, double stretch) {
            if (m_clearFrom[c] <= least)
                return;
            // a swept position counts for its neighbours within the slack: its end a slack lower
            const double h = flat ? 0.0 : m_end.height(std::max(std::sqrt(d2) - m_slack, 0.0));
            m_clearFrom[c] = std::min(m_clearFrom[c], m_stock.axisZ + (z - m_stock.axisZ + h) * stretch);
        });
    });
}

bool RemovedStock::clearAt(double x, double yOrA, double z, double tolerance) const
{
    if (z >= m_top - tolerance)
        return true;
    const bool flat = m_end.cornerRadius <= 0.0;
    // as in cut: the end's point over a cell stands no lower than the tip
    const double least = m_stock.axisZ + (z - m_stock.axisZ) + tolerance;
    bool clear = true;
    visitEnd(x, yOrA, z, std::max(m_end.radius - m_slack, 0.0), [&](std::size_t c, double d2, double stretch) {
        if (!clear || m_clearFrom[c] <= least)
            return;
        const double h = flat ? 0.0 : m_end.height(std::sqrt(d2));
        clear = m_clearFrom[c] <= m_stock.axisZ + (z - m_stock.axisZ + h) * stretch + tolerance;
    });
    return clear;
}

bool RemovedStock::clearAlong(const MachineMove& from, const MachineMove& to, double tolerance) const
{
    bool clear = true;
    sample(from, to, [&](double x, double yOrA, double z) { clear = clear && clearAt(x, yOrA, z, tolerance); });
    return clear;
}

} // namespace kelvora::test
