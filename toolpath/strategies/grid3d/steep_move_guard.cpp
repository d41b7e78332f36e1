#include "toolpath/strategies/grid3d/steep_move_guard.h"

#include "foundation/platform/huge_pages.h"
#include "foundation/platform/row_parallel.h"

#include <algorithm>
#include <array>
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
constexpr int kVerdictChunk = 16384; // moves per share of the verdict pass
// The pieces count of a cut lifted along its whole run by one sample step's arc (MoveLifts::
// needsGuard): one point a little after its start, one a little before its end.
constexpr std::uint8_t kAlongRun = 0xff;
constexpr double kAlongRunEnd = 0.125; // of a sample step, where the lifted run starts and ends
// The new array's huge pages a thread maps at a time: a few per thread on tens of megabytes.
constexpr std::size_t kSplitPopulateSlice = std::size_t(2) << 20;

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

// The steep moves of one array and the points that lift them above the tip's arc.
class MoveLifts {
public:
    MoveLifts(const std::vector<TCMovementBaseData>& moves, double tipRadius, double tolerance,
              const std::vector<std::size_t>& ramps, const SlantedCeiling& ceiling, double sampleStep)
        : m_moves(moves), m_tipRadius(tipRadius), m_tolerance(tolerance), m_ramps(ramps), m_ceiling(ceiling),
          m_sampleStep(sampleStep)
    {
    }

private:
    // A cut longer than a sample step replaced samples that lay on its straight run (the point
    // reduction keeps every sample off it): the tip's arc bends above the run only between two of
    // them, by at most the arc over one step of the cut's slope. True with that rise when the cut
    // is so long; the arc through its far ends would hold the whole run at its higher end.
    bool runOfSamples(const TCMovementBaseData& a, const TCMovementBaseData& b, double h, double& rise) const
    {
        if (!(m_sampleStep > 0.0) || h <= m_sampleStep * (1.0 + 1e-6))
            return false;
        const double climb = (b.z() - a.z()) * m_sampleStep / h;
        const TipArc arc(m_sampleStep, 0.0, climb, m_tipRadius);
        rise = 0.0;
        for (int k = 1; k < kChecks; ++k) {
            const double t = double(k) / kChecks;
            rise = std::max(rise, arc.height(t * m_sampleStep) - t * climb);
        }
        // an arc that does not reach over one step (a wall between two samples) bounds nothing
        return rise < std::fabs(climb);
    }

    // The lifted run's two points: its straight run raised by rise from an eighth of a step after
    // its start to as far before its end; the arc leaves each end more gently than that.
    template <typename Put>
    void runPoints(const TCMovementBaseData& a, const TCMovementBaseData& b, double rise, Put&& put) const
    {
        const double h = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double t = kAlongRunEnd * m_sampleStep / h;
        for (const double at : {t, 1.0 - t}) {
            const double x = a.x() + (b.x() - a.x()) * at;
            const double chord = a.z() + (b.z() - a.z()) * at;
            double z = chord + rise;
            if (m_ceiling.slope > 0.0)
                z = std::min(z, std::max((m_ceiling.limit - x) / m_ceiling.slope, chord));
            put(x, a.y() + (b.y() - a.y()) * at, z);
        }
    }

    // Vertex k of the n pieces of the lifted move a -> b (dx along X), from the arc's heights
    // at k - 1, k and k + 1: each piece runs at the higher of the arc's heights at its two
    // ends, so that the polyline lies above the arc wherever the arc rises or falls steadily.
    // False where the vertex adds nothing (an end no higher than the move's own).
    bool vertexAt(const TCMovementBaseData& a, const TCMovementBaseData& b, double dx, int n, int k, double before,
                  double here, double after, double& x, double& vertex) const
    {
        const double below = k > 0 ? std::max(before, here) : a.z();
        const double above = k < n ? std::max(here, after) : b.z();
        x = a.x() + dx * k / n;
        vertex = std::max(below, above);
        if (m_ceiling.slope > 0.0) {
            const double chord = a.z() + (b.z() - a.z()) * k / n;
            vertex = std::min(vertex, std::max((m_ceiling.limit - x) / m_ceiling.slope, chord));
        }
        return !((k == 0 && vertex <= a.z()) || (k == n && vertex <= b.z()));
    }

    // The arc's height at vertex k of the n pieces of the lifted move i.
    auto arcHeights(std::size_t i, int n) const
    {
        const TCMovementBaseData& a = m_moves[i - 1];
        const TCMovementBaseData& b = m_moves[i];
        const double h = std::hypot(b.x() - a.x(), b.y() - a.y());
        return [&a, &b, h, n, arc = TipArc(h, a.z(), b.z(), m_tipRadius)](int k) {
            return k == 0 ? a.z() : k == n ? b.z() : arc.height(h * k / n);
        };
    }

public:
    // Whether the move from moves[i - 1] to moves[i] is lifted, with its arc's largest rise
    // above the chord.
    bool needsGuard(std::size_t i, double& rise) const
    {
        const TCMovementBaseData& a = m_moves[i - 1];
        const TCMovementBaseData& b = m_moves[i];
        if (b.isRapid())
            return false;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double h = std::hypot(dx, dy);
        if (h <= 1e-9)
            return false;
        // Straight down the world's vertical under a tilted tool (the band value x + z slope
        // stays): a plunge onto a sample, like one along the tool's own axis, follows no surface.
        if (m_ceiling.slope > 0.0 && std::fabs(dy) <= 1e-9
            && std::fabs((b.x() - a.x()) + (b.z() - a.z()) * m_ceiling.slope) <= 1e-6)
            return false;
        // Gentle cuts stay: there the tip's arc lies close under the chord, and the grid's
        // samples between simplified points already keep the run above the surface. Links
        // (few, and often a whole ring or path step long) are guarded whatever their slope.
        const bool link = b.hasFlags(NoCut);
        if (!link && std::fabs(b.z() - a.z()) < kSteepSlope * h)
            return false;
        if (!link && std::binary_search(m_ramps.begin(), m_ramps.end(), i - 1))
            return false;
        if (!link && runOfSamples(a, b, h, rise))
            return rise > m_tolerance;
        const TipArc arc(h, a.z(), b.z(), m_tipRadius);
        rise = 0.0;
        for (int k = 1; k < kChecks; ++k) {
            const double t = double(k) / kChecks;
            rise = std::max(rise, arc.height(t * h) - (a.z() + t * (b.z() - a.z())));
        }
        return rise > m_tolerance;
    }

    // The lifted move i goes in n pieces (up to kMaxSteps), enough for its rise and its arc's.
    int piecesOf(std::size_t i, double rise) const
    {
        const TCMovementBaseData& a = m_moves[i - 1];
        const TCMovementBaseData& b = m_moves[i];
        double along = 0.0;
        if (!b.hasFlags(NoCut) && runOfSamples(a, b, std::hypot(b.x() - a.x(), b.y() - a.y()), along))
            return kAlongRun;
        const double span = std::max(std::fabs(m_moves[i].z() - m_moves[i - 1].z()), rise);
        return std::clamp(int(std::ceil(span / kRisePerStep)), 2, kMaxSteps);
    }

    // How many points the lifted move i gets in n pieces: the inner vertices all stay, the
    // ends where they stand above the move's own.
    int pointCount(std::size_t i, int n) const
    {
        if (n == kAlongRun)
            return 2;
        const TCMovementBaseData& a = m_moves[i - 1];
        const TCMovementBaseData& b = m_moves[i];
        const auto zAt = arcHeights(i, n);
        double x = 0.0, vertex = 0.0;
        return n - 1 + int(vertexAt(a, b, b.x() - a.x(), n, 0, 0.0, zAt(0), zAt(1), x, vertex))
               + int(vertexAt(a, b, b.x() - a.x(), n, n, zAt(n - 1), zAt(n), 0.0, x, vertex));
    }

    // The points the lifted move i gets in n pieces before its end, handed to put in order.
    template <typename Put>
    void forEachPoint(std::size_t i, int n, Put&& put) const
    {
        const TCMovementBaseData& a = m_moves[i - 1];
        const TCMovementBaseData& b = m_moves[i];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        if (n == kAlongRun) {
            double rise = 0.0;
            runOfSamples(a, b, std::hypot(dx, dy), rise);
            return runPoints(a, b, rise, put);
        }
        const auto zAt = arcHeights(i, n);
        std::array<double, kMaxSteps + 1> z;
        for (int k = 0; k <= n; ++k)
            z[std::size_t(k)] = zAt(k);
        for (int k = 0; k <= n; ++k) {
            const double before = k > 0 ? z[std::size_t(k - 1)] : 0.0;
            const double after = k < n ? z[std::size_t(k + 1)] : 0.0;
            double x = 0.0, vertex = 0.0;
            if (vertexAt(a, b, dx, n, k, before, z[std::size_t(k)], after, x, vertex))
                put(x, a.y() + dy * k / n, vertex);
        }
    }

private:
    const std::vector<TCMovementBaseData>& m_moves;
    double m_tipRadius;
    double m_tolerance;
    const std::vector<std::size_t>& m_ramps;
    const SlantedCeiling& m_ceiling;
    double m_sampleStep;
};

// The array was made with room for the points: they go in place, from the back, each run of
// kept moves shifted at once, so no second array is mapped and filled.
void liftInPlace(std::vector<TCMovementBaseData>& moves, const MoveLifts& lifts, const std::vector<std::uint8_t>& added,
                 const std::vector<std::uint8_t>& pieces, std::size_t total)
{
    const std::size_t oldSize = moves.size();
    moves.resize(oldSize + total);
    std::size_t shift = total;
    std::size_t end = oldSize; // moves [i + 1, end) still wait at their old places
    std::array<TCMovementBaseData, kMaxSteps + 2> points;
    for (std::size_t i = oldSize - 1; i >= 1 && shift > 0; --i) {
        if (!added[i])
            continue;
        // the points first: writing them may cover move i's old place
        std::size_t n = 0;
        const TCMovementBaseData model = moves[i];
        lifts.forEachPoint(i, pieces[i], [&](double x, double y, double z) { points[n++] = pointOf(model, x, y, z); });
        std::move_backward(moves.begin() + std::ptrdiff_t(i + 1), moves.begin() + std::ptrdiff_t(end),
                           moves.begin() + std::ptrdiff_t(end + shift));
        moves[i + shift] = model;
        shift -= n;
        std::copy(points.begin(), points.begin() + std::ptrdiff_t(n), moves.begin() + std::ptrdiff_t(i + shift));
        end = i;
    }
}

// A lifted move comes down its last pieces more steeply than its chord went: each piece that
// goes down takes no more than the feed of its own slope, as the layers give a descent (the
// plunge feed steeper than 30 degrees, the approach feed above it).
void slowLiftedDescents(std::vector<TCMovementBaseData>& moves, const std::vector<std::uint8_t>& added,
                        double plungeFactor)
{
    if (!(plungeFactor < 1.0))
        return;
    const double approachFactor = std::min(plungeFactor + 0.2, 1.0);
    auto slow = [&](const TCMovementBaseData& from, TCMovementBaseData& to) {
        const double dz = to.z() - from.z();
        if (to.isRapid() || dz > -0.001)
            return;
        const double across = std::hypot(to.x() - from.x(), to.y() - from.y());
        const double limit = across > 1e-9 && dz / across > -0.5773502691896257 ? approachFactor : plungeFactor;
        if (to.feedFactor() > limit)
            to.setFeedFactor(limit);
    };
    std::size_t shift = 0;
    for (std::size_t i = 1; i < added.size(); ++i) {
        shift += added[i];
        if (!added[i])
            continue;
        const std::size_t at = i + shift; // the move's own place, behind its points
        for (std::size_t k = at - added[i]; k <= at; ++k)
            slow(moves[k - 1], moves[k]);
    }
}

} // namespace

void guardSteepMoves(std::vector<TCMovementBaseData>& moves, double tipRadius, double tolerance,
                     const std::vector<std::size_t>& ramps, const SlantedCeiling& ceiling, double plungeFactor,
                     double sampleStep)
{
    if (!(tipRadius > 0.0) || moves.size() < 2)
        return;
    // Most moves stay. Each move is judged on its own, on the calculation's threads, so the
    // result does not depend on their number: first how many points each move gets (at most
    // kMaxSteps + 1), then every move and its points are written straight to their places in
    // a new array, chunk by chunk.
    const MoveLifts lifts(moves, tipRadius, tolerance, ramps, ceiling, sampleStep);
    const int count = int(moves.size()) - 1;
    const int chunks = (count + kVerdictChunk - 1) / kVerdictChunk;
    const int threads = defaultThreadCount();
    std::vector<std::uint8_t> added(moves.size(), 0);
    std::vector<std::uint8_t> pieces(moves.size(), 0);
    std::vector<std::size_t> addedInChunk(std::size_t(chunks) + 1, 0);
    forEachChunk(count, kVerdictChunk, threads, [&](int firstItem, int lastItem) {
        double rise = 0.0;
        std::size_t sum = 0;
        for (int k = firstItem; k <= lastItem; ++k) {
            const std::size_t i = std::size_t(k) + 1;
            if (!lifts.needsGuard(i, rise))
                continue;
            pieces[i] = std::uint8_t(lifts.piecesOf(i, rise));
            const int n = lifts.pointCount(i, pieces[i]);
            added[i] = std::uint8_t(n);
            sum += std::size_t(n);
        }
        addedInChunk[std::size_t(firstItem / kVerdictChunk) + 1] = sum;
    });
    for (int c = 0; c < chunks; ++c)
        addedInChunk[std::size_t(c) + 1] += addedInChunk[std::size_t(c)];
    const std::size_t total = addedInChunk.back();
    if (total == 0)
        return;
    if (moves.capacity() >= moves.size() + total) {
        liftInPlace(moves, lifts, added, pieces, total);
        slowLiftedDescents(moves, added, plungeFactor);
        return;
    }

    std::vector<TCMovementBaseData> out;
    out.reserve(moves.size() + total);
    platform::populateWithHugePages(out.data(), out.capacity() * sizeof(TCMovementBaseData), kSplitPopulateSlice);
    out.resize(moves.size() + total);
    out[0] = moves[0];
    forEachChunk(count, kVerdictChunk, threads, [&](int firstItem, int lastItem) {
        // move i lands behind every point added before it
        std::size_t write = std::size_t(firstItem) + 1 + addedInChunk[std::size_t(firstItem / kVerdictChunk)];
        for (int k = firstItem; k <= lastItem; ++k) {
            const std::size_t i = std::size_t(k) + 1;
            if (added[i])
                lifts.forEachPoint(i, pieces[i],
                                   [&](double x, double y, double z) { out[write++] = pointOf(moves[i], x, y, z); });
            out[write++] = moves[i];
        }
    });
    moves.swap(out);
    slowLiftedDescents(moves, added, plungeFactor);
}

} // namespace kelvora::toolpath
