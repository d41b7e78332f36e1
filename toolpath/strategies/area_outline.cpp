#include "toolpath/strategies/area_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelvora::toolpath {

AreaOutline::AreaOutline(const OutlineRings& rings, double growX, double growY)
{
    if (growX > 0.0 && growY > 0.0) {
        m_grow = growX;
        m_scaleY = growX / growY;
    }
    double lo = 1e300, hi = -1e300;
    std::size_t count = 0;
    for (const auto& ring : rings)
        for (const Point2D& p : ring) {
            lo = std::min(lo, scaled(p).y);
            hi = std::max(hi, scaled(p).y);
            ++count;
        }
    if (count == 0)
        return;
    // an edge's band range reaches its growth: a point or a move near it asks it
    lo -= m_grow;
    hi += m_grow;
    m_minY = lo;
    const int bands = int(std::clamp<std::size_t>(count / 4, 1, 1024));
    m_bandHeight = std::max((hi - lo) / bands, 1e-9);
    m_bands.resize(std::size_t(bands));
    for (const auto& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Edge e{scaled(ring[i]), scaled(ring[(i + 1) % ring.size()])};
            const int from = band(std::min(e.a.y, e.b.y) - m_grow), to = band(std::max(e.a.y, e.b.y) + m_grow);
            for (int k = from; k <= to; ++k)
                m_bands[std::size_t(k)].push_back(e);
        }
}

int AreaOutline::band(double y) const
{
    return std::clamp(int(std::floor((y - m_minY) / m_bandHeight)), 0, int(m_bands.size()) - 1);
}

bool AreaOutline::contains(Point2D p) const
{
    return !m_bands.empty() && containsScaled(scaled(p));
}

bool AreaOutline::containsScaled(Point2D p) const
{
    bool in = false;
    const std::vector<Edge>& edges = m_bands[std::size_t(band(p.y))];
    for (const Edge& e : edges)
        if ((e.a.y > p.y) != (e.b.y > p.y) && p.x < (e.b.x - e.a.x) * (p.y - e.a.y) / (e.b.y - e.a.y) + e.a.x)
            in = !in;
    if (in || m_grow <= 0.0)
        return in;
    for (const Edge& e : edges) {
        const double ex = e.b.x - e.a.x, ey = e.b.y - e.a.y, len2 = ex * ex + ey * ey;
        const double t = len2 > 0.0 ? std::clamp(((p.x - e.a.x) * ex + (p.y - e.a.y) * ey) / len2, 0.0, 1.0) : 0.0;
        if (std::hypot(p.x - (e.a.x + t * ex), p.y - (e.a.y + t * ey)) <= m_grow)
            return true;
    }
    return false;
}

void AreaOutline::crossings(Point2D p, Point2D q, std::vector<double>& out) const
{
    out.clear();
    if (m_bands.empty())
        return;
    if (m_grow > 0.0)
        grownCrossings(scaled(p), scaled(q), out);
    else
        ringCrossings(p, q, out);
}

// Where the move crosses the rings' edges.
void AreaOutline::ringCrossings(Point2D p, Point2D q, std::vector<double>& out) const
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    const int from = band(std::min(p.y, q.y)), to = band(std::max(p.y, q.y));
    for (int k = from; k <= to; ++k)
        for (const Edge& e : m_bands[std::size_t(k)]) {
            const double ex = e.b.x - e.a.x, ey = e.b.y - e.a.y;
            const double den = dx * ey - dy * ex;
            if (std::fabs(den) < 1e-300)
                continue; // along the edge: the pieces beside tell inside from outside
            const double wx = e.a.x - p.x, wy = e.a.y - p.y;
            const double t = (wx * ey - wy * ex) / den;
            const double u = (wx * dy - wy * dx) / den;
            if (t > 1e-12 && t < 1.0 - 1e-12 && u >= -1e-12 && u <= 1.0 + 1e-12)
                out.push_back(t);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end(), [](double a, double b) { return b - a < 1e-12; }), out.end());
}

// The grown outline's boundary lies on the edges' two parallels at the growth's distance and
// on the circles round the corners: every place the move meets one of them is a candidate, and
// those where the move goes from inside to outside or back are the crossings.
void AreaOutline::grownCrossings(Point2D p, Point2D q, std::vector<double>& out) const
{
    ringCrossings(p, q, out);
    const double dx = q.x - p.x, dy = q.y - p.y, d2 = dx * dx + dy * dy;
    auto keep = [&](double t) {
        if (t > 1e-12 && t < 1.0 - 1e-12)
            out.push_back(t);
    };
    auto circle = [&](Point2D c) {
        // |p + t d - c| = grow; and where the move comes nearest to c, where a move along an
        // edge's parallel leaves it for the circle (it only touches the circle there, which
        // rounding may miss)
        if (d2 <= 0.0)
            return;
        const double wx = p.x - c.x, wy = p.y - c.y;
        const double b = wx * dx + wy * dy, cc = wx * wx + wy * wy - m_grow * m_grow;
        keep(-b / d2);
        const double disc = b * b - d2 * cc;
        if (disc < 0.0)
            return;
        const double root = std::sqrt(disc);
        keep((-b - root) / d2);
        keep((-b + root) / d2);
    };
    const int from = band(std::min(p.y, q.y)), to = band(std::max(p.y, q.y));
    for (int k = from; k <= to; ++k)
        for (const Edge& e : m_bands[std::size_t(k)]) {
            circle(e.a);
            const double ex = e.b.x - e.a.x, ey = e.b.y - e.a.y, len = std::hypot(ex, ey);
            if (len <= 0.0)
                continue;
            const double nx = -ey / len * m_grow, ny = ex / len * m_grow;
            for (const double side : {1.0, -1.0}) {
                const double ax = e.a.x + side * nx, ay = e.a.y + side * ny;
                const double den = dx * ey - dy * ex;
                if (std::fabs(den) < 1e-300)
                    continue;
                const double wx = ax - p.x, wy = ay - p.y;
                const double t = (wx * ey - wy * ex) / den;
                const double u = (wx * dy - wy * dx) / den;
                if (u >= -1e-12 && u <= 1.0 + 1e-12)
                    keep(t);
            }
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end(), [](double a, double b) { return b - a < 1e-12; }), out.end());
    // only where the side changes
    std::vector<double> changes;
    double t0 = 0.0;
    bool before = false;
    for (std::size_t i = 0; i <= out.size(); ++i) {
        const double t1 = i < out.size() ? out[i] : 1.0;
        const double mid = (t0 + t1) / 2;
        const bool in = containsScaled(Point2D(p.x + mid * dx, p.y + mid * dy));
        if (i > 0 && in != before)
            changes.push_back(t0);
        before = in;
        t0 = t1;
    }
    out = std::move(changes);
}

bool AreaOutline::containsMove(Point2D p, Point2D q) const
{
    std::vector<double> ts;
    crossings(p, q, ts);
    ts.push_back(1.0);
    // each piece between two crossings by its middle: a move along the outline or from a
    // point on it has no crossing between its ends
    double t0 = 0.0;
    for (const double t1 : ts) {
        const double mid = (t0 + t1) / 2;
        if (!contains(Point2D(p.x + mid * (q.x - p.x), p.y + mid * (q.y - p.y))))
            return false;
        t0 = t1;
    }
    return true;
}

namespace {

bool cuts(const TCMovementBaseData& m)
{
    return !m.isNonCutting();
}

} // namespace

void clipCutsToOutline(std::vector<TCMovementBaseData>& moves, const AreaOutline& outline, double liftZ,
                       const OutlinePlacement& placement, double plungeFactor)
{
    if (outline.empty() || moves.empty())
        return;
    auto where = [&](const TCMovementBaseData& m) { return placement ? placement(m) : Point2D(m.x(), m.y()); };
    double lift = liftZ;
    for (const TCMovementBaseData& m : moves)
        lift = std::max(lift, m.z());

    std::vector<TCMovementBaseData> out;
    out.reserve(moves.size() + moves.size() / 16 + 16);
    bool away = false; // the tool has left the outline: nothing is kept until a cut comes back in
    // A rapid at the lift height over m, in m's roughing layer.
    auto above = [&](const TCMovementBaseData& m) {
        TCMovementBaseData over(m, true);
        over.setZ(lift);
        over.setRapid();
        over.setExtraValue(m.hasExtraValue(), m.extraValue());
        return over;
    };
    auto liftFrom = [&](const TCMovementBaseData& at) {
        if (std::fabs(at.z() - lift) > TCMovementBaseData::kPositionTol)
            out.push_back(above(at));
    };
    auto leave = [&] {
        if (!out.empty())
            liftFrom(out.back());
        away = true;
    };
    // Back in at the cut p: over at the lift height, then straight down onto it, which ends in
    // the stock: at the plunge feed, not at the feed of the cut that goes on from p.
    auto enter = [&](const TCMovementBaseData& p) {
        const TCMovementBaseData over = above(p);
        if (out.empty() || !out.back().samePosition(over, false, false, 0.0))
            out.push_back(over);
        out.push_back(p);
        if (out.back().feedFactor() > plungeFactor)
            out.back().setFeedFactor(plungeFactor);
        away = false;
    };

    std::vector<double> ts;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TCMovementBaseData& b = moves[i];
        // A move onto a cut cuts, also from a link's last point beside it (a chain that starts
        // at its own link point); straight down from above, it only reaches the cut.
        const bool plunge =
            i == 0
            || (!cuts(moves[i - 1])
                && std::hypot(moves[i - 1].x() - b.x(), moves[i - 1].y() - b.y()) <= TCMovementBaseData::kPositionTol);
        if (plunge || !cuts(b)) {
            // reached by a link (or the first): a cut here starts a run of cuts
            if (cuts(b) && !outline.contains(where(b))) {
                // the way down onto it is no longer needed: it would plunge outside
                while (!away && out.size() > 1 && !cuts(out.back())
                       && std::hypot(out.back().x() - b.x(), out.back().y() - b.y())
                              <= TCMovementBaseData::kPositionTol)
                    out.pop_back();
                if (!away)
                    leave();
            } else if (!away) {
                out.push_back(b);
            } else if (cuts(b)) {
                enter(b);
            }
            continue;
        }
        const TCMovementBaseData& a = moves[i - 1];
        const Point2D p = where(a), q = where(b);
        outline.crossings(p, q, ts);
        // a move from or onto the outline itself crosses it nowhere between its ends: its
        // middle tells on which side it runs
        ts.push_back(1.0);
        double t0 = 0.0;
        for (const double t1 : ts) {
            const double mid = (t0 + t1) / 2;
            const bool in = outline.contains(Point2D(p.x + mid * (q.x - p.x), p.y + mid * (q.y - p.y)));
            auto at = [&](double t) {
                if (t >= 1.0)
                    return b;
                TCMovementBaseData m(b);
                m.setPosition(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()), a.z() + t * (b.z() - a.z()));
                m.setFlags(Trimmed);
                return m;
            };
            if (!in) {
                if (!away)
                    leave();
            } else {
                if (away)
                    enter(at(t0));
                out.push_back(at(t1));
            }
            t0 = t1;
        }
    }
    moves = std::move(out);
}

} // namespace kelvora::toolpath
