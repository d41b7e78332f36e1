#include "toolpath/strategies/grid3d/steep_move_guard.h"

#include "grid/row_parallel.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>

namespace kelvora::toolpath {

namespace {

// The upper half of the circle of radius rho through (0, za) and (h, zb) whose centre lies
// below the chord, in the vertical plane of the move; the higher end's height where the circle
// does not reach (two ends farther apart than its diameter).
class TipArc {
public:
    TipArc(double h, double za, double zb, double rho) : m_top(std::max(za, zb))
    {
        const double dz = zb - za;
        const double length = std::hypot(h, dz);
        if (!(rho > 0.0) || length >= 2.0 * rho)
            return;
        const double sagittaBase = std::sqrt(rho * rho - length * length / 4.0);
        // The chord's normal that points up: (-dz, h) / length.
        m_cs = h / 2.0 + dz / length * sagittaBase;
        m_cz = (za + zb) / 2.0 - h / length * sagittaBase;
        m_rho = rho;
        m_valid = true;
    }
    double height(double s) const
    {
        if (!m_valid)
            return m_top;
        const double u = s - m_cs;
        return m_cz + std::sqrt(std::max(0.0, m_rho * m_rho - u * u));
    }

private:
    double m_top;
    double m_cs = 0.0;
    double m_cz = 0.0;
    double m_rho = 0.0;
    bool m_valid = false;
};

constexpr int kChecks = 8;    // samples at which the arc is compared with the chord
constexpr int kMaxSteps = 16; // pieces of a replaced move
constexpr double kRisePerStep = 0.05;
constexpr double kSteepSlope = 0.25; // rise per run from which a move counts as steep
constexpr int kVerdictChunk = 16384;  // moves per share of the verdict pass

// A copy of the record at another position that starts no chain.
TCMovementBaseData pointOf(const TCMovementBaseData& model, double x, double y, double z)
{
    TCMovementBaseData m = model;
    TCMovementBaseData::Raw raw = m.raw();
    raw.flags = std::uint8_t(raw.flags & ~ChainStart);
    m.setRaw(raw);
    m.setPosition(x, y, z);
    return m;
}

} // namespace

void guardSteepMoves(std::vector<TCMovementBaseData>& moves, double tipRadius, double tolerance,
                     const std::vector<std::size_t>& ramps)
{
    if (!(tipRadius > 0.0) || moves.size() < 2)
        return;
    // The tip's arc over the move from moves[i - 1] to moves[i]; false when the move stays.
    auto needsGuard = [&](std::size_t i, TipArc& arc, double& rise) {
        const TCMovementBaseData& a = moves[i - 1];
        const TCMovementBaseData& b = moves[i];
        if (b.isRapid())
            return false;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double h = std::hypot(dx, dy);
        if (h <= 1e-9)
            return false;
        // Gentle cuts stay: there the tip's arc lies close under the chord, and the grid's
        // samples between simplified points already keep the run above the surface. Links
        // (few, and often a whole ring or path step long) are guarded whatever their slope.
        const bool link = b.hasFlags(NoCut);
        if (!link && std::fabs(b.z() - a.z()) < kSteepSlope * h)
            return false;
        if (!link && std::binary_search(ramps.begin(), ramps.end(), i - 1))
            return false;
        arc = TipArc(h, a.z(), b.z(), tipRadius);
        rise = 0.0;
        for (int k = 1; k < kChecks; ++k) {
            const double t = double(k) / kChecks;
            rise = std::max(rise, arc.height(t * h) - (a.z() + t * (b.z() - a.z())));
        }
        return rise > tolerance;
    };

    // Most moves stay: the verdicts are found on the calculation's threads (each move on its
    // own, so the result does not depend on their number); the array only changes from the
    // first move that is lifted on.
    const int count = int(moves.size()) - 1;
    std::vector<std::uint8_t> lifted(moves.size(), 0);
    forEachChunk(count, kVerdictChunk, defaultThreadCount(), [&](int firstItem, int lastItem) {
        TipArc unused(0.0, 0.0, 0.0, 0.0);
        double ignored = 0.0;
        for (int k = firstItem; k <= lastItem; ++k)
            lifted[std::size_t(k) + 1] = needsGuard(std::size_t(k) + 1, unused, ignored) ? 1 : 0;
    });
    const auto firstLifted = std::find(lifted.begin(), lifted.end(), std::uint8_t(1));
    if (firstLifted == lifted.end())
        return;
    const std::size_t first = std::size_t(firstLifted - lifted.begin());

    // The points each lifted move gets before its end, all found before the array moves.
    struct Lifted {
        std::size_t move, begin, end; // the move's points: points[begin, end)
    };
    std::vector<TCMovementBaseData> points;
    std::vector<Lifted> liftedMoves;
    std::vector<double> z; // the arc's heights at the pieces' ends, reused from move to move
    for (std::size_t i = first; i < moves.size(); ++i) {
        if (!lifted[i])
            continue;
        TipArc arc(0.0, 0.0, 0.0, 0.0);
        double rise = 0.0;
        needsGuard(i, arc, rise);
        const TCMovementBaseData& a = moves[i - 1];
        const TCMovementBaseData& b = moves[i];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double h = std::hypot(dx, dy);
        // Pieces of the move, each run at the higher of the arc's heights at its two ends, so
        // that the polyline lies above the arc wherever the arc rises or falls steadily.
        const double span = std::max(std::fabs(b.z() - a.z()), rise);
        const int n = std::clamp(int(std::ceil(span / kRisePerStep)), 2, kMaxSteps);
        const std::size_t begin = points.size();
        z.resize(std::size_t(n) + 1);
        for (int k = 0; k <= n; ++k)
            z[std::size_t(k)] = k == 0 ? a.z() : k == n ? b.z() : arc.height(h * k / n);
        for (int k = 0; k <= n; ++k) {
            const double below = k > 0 ? std::max(z[std::size_t(k - 1)], z[std::size_t(k)]) : a.z();
            const double above = k < n ? std::max(z[std::size_t(k)], z[std::size_t(k + 1)]) : b.z();
            const double vertex = std::max(below, above);
            const double x = a.x() + dx * k / n, y = a.y() + dy * k / n;
            if ((k == 0 && vertex <= a.z()) || (k == n && vertex <= b.z()))
                continue;
            points.push_back(pointOf(b, x, y, vertex));
        }
        liftedMoves.push_back({i, begin, points.size()});
    }
    if (points.empty())
        return;

    // Moved up from the back in place: within the array's spare room (the toolpath leaves
    // some) no second copy of a large array is made. Below the first lifted move nothing moves.
    const std::size_t oldSize = moves.size();
    moves.resize(oldSize + points.size());
    std::size_t write = moves.size();
    std::size_t next = liftedMoves.size();
    for (std::size_t i = oldSize; i-- > first && next > 0;) {
        moves[--write] = moves[i];
        if (next > 0 && liftedMoves[next - 1].move == i) {
            const Lifted& l = liftedMoves[--next];
            for (std::size_t p = l.end; p > l.begin;)
                moves[--write] = points[--p];
        }
    }
}

} // namespace kelvora::toolpath
