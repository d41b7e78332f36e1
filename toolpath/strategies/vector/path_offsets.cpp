/*
 * Turns integer paths into offset paths: closed polygons as a whole, open paths on one side only,
 * and stacks of inward rings. Distances come in as doubles and are multiplied by kPathScale just
 * before the engine runs. The one-sided case takes the most work: offsetOpenPathSide cuts one side
 * out of the closed outline of the path, falls back to three-point windows when that outline
 * cannot be read, trims the result against a slightly thinner zone around the path and tidies the
 * ends. The deltas of candidate, corner search and zone differ by a few units and depend on each
 * other, so they have to be changed together. Results are appended to the caller's list, which may
 * already hold paths.
 */
#include "toolpath/strategies/vector/path_offsets.h"

#include "toolpath/core/progress_steps.h"
#include "vector/integer_paths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace kelvora::toolpath {

using clip::EndType;
using clip::JoinType;
using clip::Path64;
using clip::Paths64;
using clip::Point64;

namespace {

// The adapter's offset engine as every offset here needs it: miter limit 2, arc tolerance 0.01.
clip::ClipperOffset makeEngine()
{
    // The tolerance is given in integer units, where 100 stand for 0.01.
    return clip::ClipperOffset(2.0, 100.0);
}

// Distances further than 1e-4 from zero keep their sign, but a tiny negative one does not:
// -0.00005 becomes +0.01, so offsetPathsOneSide does not swap sides for it.
double effectiveDistance(double d)
{
    return std::abs(d) <= 1e-4 ? 0.01 : d;
}

// A closed path is offset without its repeated first point.
Path64 withoutClosingPoint(const Path64& path)
{
    if (isPathClosed(path))
        return Path64(path.begin(), path.end() - 1);
    return path;
}

// Each call builds its own engine, so no path of an earlier call takes part. The result can be
// empty or hold several rings, for instance when the path encloses a hole, and callers that need a
// single ring check the size.
Paths64 outlineOf(const Path64& path, JoinType join, EndType end, double delta)
{
    clip::ClipperOffset engine = makeEngine();
    engine.addPath(path, join, end);
    Paths64 result;
    engine.execute(delta, result);
    return result;
}

// The outline of an open path whose sides become the one-sided pieces: 1 unit short of the
// distance, so that the pieces stay outside the keep-out zone (4 units short).
double sideDelta(double d)
{
    // For d = 0.5 this gives 4999 units, while the zone in trimToZone reaches 4996, which leaves 3
    // units for rounding between the two.
    return std::trunc(d * kPathScale) - 1.0;
}

int signOf(double v)
{
    return (v > 0) - (v < 0);
}

// s moved by dPrime along the right (or left) normal of the direction a -> b, per axis and
// rounded half up, so that corners land on the outline's own vertices.
Point64 cornerPoint(const Point64& s, const Point64& a, const Point64& b, double dPrime, bool right)
{
    const double dx = static_cast<double>(b.x - a.x);
    const double dy = static_cast<double>(b.y - a.y);
    double mx = 0.0;
    double my = 0.0;
    // Two equal points give no direction and so no normal; the point itself is returned.
    if (dx == 0.0 && dy == 0.0)
        return s;
    if (dx == 0.0) {
        mx = std::floor(dPrime + 0.5);
    } else if (dy == 0.0) {
        my = std::floor(dPrime + 0.5);
    } else {
        // The magnitudes are rounded while positive and get their signs afterwards, so the left
        // and right corners lie symmetrically around s. With direction (3, 4) and dPrime 99 they
        // are floor(79.7) = 79 and floor(59.9) = 59, which moves s by (79, -59) to the right or
        // (-79, 59) to the left.
        const double length = std::hypot(dx, dy);
        mx = std::floor(std::abs(dy) / length * dPrime + 0.5);
        my = std::floor(std::abs(dx) / length * dPrime + 0.5);
    }
    // Right normal (dy, -dx), left normal (-dy, dx).
    const int sx = right ? signOf(dy) : -signOf(dy);
    const int sy = right ? -signOf(dx) : signOf(dx);
    return {s.x + sx * static_cast<std::int64_t>(mx), s.y + sy * static_cast<std::int64_t>(my), s.z};
}

// The vertex equal to p, else the nearest within 3 units; -1 when none.
int findOnOutline(const Path64& outline, const Point64& p)
{
    // An exact match wins at once, even over a near vertex met earlier. Among equally near
    // vertices the first one stays, and an empty outline leaves best at -1.
    int best = -1;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (clip::samePosition(outline[i], p))
            return static_cast<int>(i);
        const double d = pointDistance(outline[i], p);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best >= 0 && bestDistance <= 3.0 ? best : -1;
}

// Twice the triangle's area divided by its longest side is its height, so the order of the points
// does not matter. For (0,0), (10,0), (5,2) the height is 20 / 10 = 2, which is in line at a
// tolerance of 3. Three equal points count as in line.
bool onOneLine(const Point64& a, const Point64& b, const Point64& c, double tol)
{
    const double abx = static_cast<double>(b.x - a.x);
    const double aby = static_cast<double>(b.y - a.y);
    const double acx = static_cast<double>(c.x - a.x);
    const double acy = static_cast<double>(c.y - a.y);
    const double twiceArea = std::abs(abx * acy - aby * acx);
    const double longest = std::max({std::hypot(abx, aby), std::hypot(acx, acy),
                                     std::hypot(static_cast<double>(c.x - b.x), static_cast<double>(c.y - b.y))});
    return longest == 0.0 || twiceArea / longest <= tol;
}

// The four corners of a butt-ended outline: start or end of the span, right or left of its
// direction. The int members index the ring, with -1 for a corner that was not found; the points
// hold the computed positions and are valid even then.
struct SpanCorners {
    int sr = -1, sl = -1, er = -1, el = -1;
    Point64 pSR, pSL, pER, pEL;
};

// One side of the outline of path[first..last], appended to out from the span's start to its
// end. False when the outline cannot be read; true (possibly without output) otherwise.
bool offsetSpanSide(const Path64& path, int first, int last, double d, OffsetSide requested, bool skipStart,
                    bool skipEnd, Path64& out)
{
    // Both first and last are included, and the span needs at least two points because its second
    // and second-to-last points give the end directions.
    const Path64 span(path.begin() + first, path.begin() + last + 1);
    // Butt ends cut the outline off straight at the span's ends, which is what produces the
    // corners searched for below. Several rings or none cannot be split into a left and a right
    // side.
    Paths64 outlines = outlineOf(span, JoinType::Round, EndType::Butt, sideDelta(d));
    if (outlines.size() != 1)
        return false;
    Path64 ring = std::move(outlines.front());
    const int n = static_cast<int>(ring.size());
    // The same 1 unit short as sideDelta but without truncation, because cornerPoint does the
    // rounding per axis.
    const double dPrime = d * kPathScale - 1.0;
    SpanCorners c;
    const Point64& s = span.front();
    const Point64& e = span.back();
    c.pSR = cornerPoint(s, s, span[1], dPrime, true);
    c.pSL = cornerPoint(s, s, span[1], dPrime, false);
    c.pER = cornerPoint(e, span[span.size() - 2], e, dPrime, true);
    c.pEL = cornerPoint(e, span[span.size() - 2], e, dPrime, false);
    c.sr = findOnOutline(ring, c.pSR);
    c.sl = findOnOutline(ring, c.pSL);
    c.er = findOnOutline(ring, c.pER);
    c.el = findOnOutline(ring, c.pEL);

    // Makes ring[k] the first vertex and shifts the found corner indices with it. With n = 10 and
    // k = 4, index 2 becomes (2 - 4 + 10) % 10 = 8; corners marked -1 stay so.
    const auto rotateTo = [&](int k) {
        std::rotate(ring.begin(), ring.begin() + k, ring.end());
        for (int* idx : {&c.sr, &c.sl, &c.er, &c.el})
            if (*idx >= 0)
                *idx = (*idx - k + n) % n;
    };
    // One corner has to anchor the ring at index 0. A complete pair at the start is preferred,
    // then a complete pair at the end, then a single corner, sr before el; without either of these
    // the outline is unreadable.
    bool backwards = false;
    if (c.sr >= 0 && c.sl >= 0)
        rotateTo(c.sr);
    else if (c.el >= 0 && c.er >= 0)
        backwards = true;
    else if (c.sr >= 0)
        rotateTo(c.sr);
    else if (c.el >= 0)
        backwards = true;
    else
        return false;
    // A clockwise outline is read from the end.
    if (!backwards && c.sl >= 0 && c.er >= 0 && c.el >= 0 && c.el < c.sl && c.sl < c.er)
        backwards = true;
    // side1 asks for the left side as seen in the reading direction, so it flips when the span is
    // read from its end.
    bool side1 = requested == OffsetSide::Left;
    if (backwards) {
        // Seen from the end of the span, the end's left corner is the start's right one.
        // Relabelling the corners this way lets the selection below serve both reading directions,
        // with sr at index 0 in either case.
        rotateTo(c.el);
        c = SpanCorners{c.el, c.er, c.sl, c.sr, c.pEL, c.pER, c.pSL, c.pSR};
        side1 = !side1;
    }

    // From here the ring is expected to run sr, er, el, sl: the right side is 0..er and the left
    // side is el..sl. Returning false means that this order does not hold, while done means that
    // the side is readable but yields nothing.
    int from = -1;
    int to = -1;
    bool keepEnd = false;
    bool done = false;
    if (c.er >= 0 && c.el >= 0 && c.sl >= 0) {
        if (!(c.er > 0 && c.el > c.er && c.sl > c.er))
            return false;
        if (!side1) {
            from = 0;
            to = c.er;
        } else if (c.el > c.sl) {
            // With el behind sl there is no run from el to sl left to take, so this side ends up
            // empty.
            done = true;
        } else {
            from = c.el;
            to = c.sl;
        }
    } else if (c.er >= 0) {
        // Since sr is vertex 0 and the butt end joins it to sl, a found sl has to be the last
        // vertex.
        if ((c.el >= 0 && c.er > c.el) || (c.sl >= 0 && c.er > c.sl) || (c.sl >= 0 && c.sl != n - 1))
            return false;
        if (!side1) {
            from = 0;
            to = c.er;
        } else if (c.el < 0 && c.sl < 0) {
            done = true;
        } else if (c.sl < 0) {
            return false;
        } else if (c.sl == c.er) {
            done = true;
        } else if (c.sl - c.er <= 1) {
            // The run would shrink to one corner: nothing when the corners are in line.
            if (onOneLine(c.pSL, c.pER, c.pEL, 3.0))
                done = true;
            else {
                from = c.er;
                to = c.sl;
                keepEnd = true;
            }
        } else {
            // Without el, the vertex after er stands in as the beginning of the left side.
            from = c.er + 1;
            to = c.sl;
        }
    } else {
        // Without er, the right side can only be bounded by el, so both left corners must be
        // present and in order.
        if (c.el < 0 || c.sl < 0 || c.el > c.sl || c.sl != n - 1)
            return false;
        if (side1) {
            from = c.el;
            to = c.sl;
        } else if (c.el == 0) {
            done = true;
        } else if (c.el == 1) {
            if (onOneLine(c.pSR, c.pER, c.pEL, 3.0))
                done = true;
            else {
                from = 0;
                to = c.el;
                keepEnd = true;
            }
        } else {
            // The vertex before el stands in for the er that was not found.
            from = 0;
            to = c.el - 1;
        }
    }
    // Returning true without output tells offsetOpenPathSide that the side has vanished, and it
    // then does not fall back to windows.
    if (done || from < 0)
        return true;

    Path64 run(ring.begin() + from, ring.begin() + to + 1);
    // Both reading directions take the right side from start to end and the left side from end to
    // start, so the requested side alone decides whether to reverse.
    if (requested == OffsetSide::Left)
        std::reverse(run.begin(), run.end());
    // In a window inside the path, the first and last points are corners at the neighbouring
    // vertices, where the path was cut only for the window. Dropping them leaves the join at the
    // middle vertex, so that consecutive windows line up into one path.
    if (skipStart && !run.empty())
        run.erase(run.begin());
    // keepEnd protects the two-point run chosen when the side had shrunk to neighbouring corners.
    if (skipEnd && !keepEnd && !run.empty())
        run.pop_back();
    out.insert(out.end(), run.begin(), run.end());
    return true;
}

// Where along the path the point lies: segment index plus the fraction along it, on the nearest
// segment (the first of equals), with that segment's index.
double positionAlong(const Path64& path, double x, double y, std::size_t* segment)
{
    // A nearest point a quarter along segment 2 gives 2.25. A segment without length is measured
    // from its start, and a path of fewer than two points returns 0 and leaves *segment untouched.
    double best = std::numeric_limits<double>::infinity();
    double position = 0.0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double ax = static_cast<double>(path[i].x);
        const double ay = static_cast<double>(path[i].y);
        const double dx = static_cast<double>(path[i + 1].x) - ax;
        const double dy = static_cast<double>(path[i + 1].y) - ay;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        if (d < best) {
            best = d;
            position = static_cast<double>(i) + t;
            *segment = i;
        }
    }
    return position;
}

// Pieces clipped out of an open path come back in no fixed order and direction, and a piece
// cut at both ends shares no whole segment with its source: each is placed and turned by the
// middle of its first segment, which lies on a segment of the source.
void orderPiecesAlongCandidate(const Path64& candidate, Paths64& pieces)
{
    std::vector<std::pair<double, std::size_t>> keys;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Path64& piece = pieces[i];
        std::size_t segment = 0;
        if (piece.size() >= 2) {
            const double mx = (static_cast<double>(piece[0].x) + static_cast<double>(piece[1].x)) / 2.0;
            const double my = (static_cast<double>(piece[0].y) + static_cast<double>(piece[1].y)) / 2.0;
            positionAlong(candidate, mx, my, &segment);
            const double sx = static_cast<double>(candidate[segment + 1].x - candidate[segment].x);
            const double sy = static_cast<double>(candidate[segment + 1].y - candidate[segment].y);
            const double px = static_cast<double>(piece[1].x - piece[0].x);
            const double py = static_cast<double>(piece[1].y - piece[0].y);
            // A negative dot product means that the piece runs against its source segment.
            if (sx * px + sy * py < 0)
                std::reverse(piece.begin(), piece.end());
        }
        // The key is taken after the turn, because reversing changes which point comes first.
        const double key = piece.empty() ? 0.0
                                         : positionAlong(candidate, static_cast<double>(piece[0].x),
                                                         static_cast<double>(piece[0].y), &segment);
        keys.emplace_back(key, i);
    }
    // Pieces with equal keys keep the order in which the clipper returned them.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Paths64 sorted;
    sorted.reserve(pieces.size());
    for (const auto& k : keys)
        sorted.push_back(std::move(pieces[k.second]));
    pieces = std::move(sorted);
}

// The candidate piece minus the keep-out zone around the input path: what came too close to
// the path where the raw outline folds over itself is cut away.
void trimToZone(const Path64& candidate, const Path64& input, double d, Paths64& pieces)
{
    // The zone has round ends, unlike the candidate's outline, and lies 3 units inside the
    // candidate's distance, so parts at the proper distance are not cut by rounding.
    const Paths64 zone = outlineOf(input, JoinType::Round, EndType::Round, std::trunc(d * kPathScale) - 4.0);
    clip::Clipper64 clipper;
    clipper.addOpenSubject(candidate);
    clipper.addClip(zone);
    Paths64 closed;
    Paths64 open;
    clipper.execute(clip::ClipType::Difference, clip::FillRule::EvenOdd, closed, open);
    pieces = std::move(open);
    // The subject is open, but any closed remains are kept as pieces too.
    for (Path64& p : closed)
        pieces.push_back(std::move(p));
    if (pieces.empty())
        return;
    orderPiecesAlongCandidate(candidate, pieces);
    joinCrossingPieces(pieces);
}

// The turn at p in radians on the way a, p, b, positive when counter-clockwise: (0,0), (10,0),
// (10,10) gives +pi/2. Any two equal points give 0, including a equal to b, where the path doubles
// back exactly.
double signedTurn(const Point64& a, const Point64& p, const Point64& b)
{
    if (clip::samePosition(a, p) || clip::samePosition(p, b) || clip::samePosition(a, b))
        return 0.0;
    const double ux = static_cast<double>(p.x - a.x);
    const double uy = static_cast<double>(p.y - a.y);
    const double vx = static_cast<double>(b.x - p.x);
    const double vy = static_cast<double>(b.y - p.y);
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The signed angle at inner from the direction to a to the direction to b.
double angleBetween(const Point64& inner, const Point64& a, const Point64& b)
{
    const double ux = static_cast<double>(a.x - inner.x);
    const double uy = static_cast<double>(a.y - inner.y);
    const double vx = static_cast<double>(b.x - inner.x);
    const double vy = static_cast<double>(b.y - inner.y);
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// True when a and b lie in exactly the same direction from p, so a path a, p, b doubles back at p.
// The signs are compared first because the cross product is also zero for opposite directions:
// from the origin, (2,4) matches (3,6) but not (-3,-6). The products use 128 bits because two
// 64-bit differences can overflow 64.
bool sameRay(const Point64& p, const Point64& a, const Point64& b)
{
    const std::int64_t ax = a.x - p.x;
    const std::int64_t ay = a.y - p.y;
    const std::int64_t bx = b.x - p.x;
    const std::int64_t by = b.y - p.y;
    if (signOf(static_cast<double>(ax)) != signOf(static_cast<double>(bx))
        || signOf(static_cast<double>(ay)) != signOf(static_cast<double>(by)))
        return false;
    return static_cast<__int128>(ax) * by == static_cast<__int128>(ay) * bx;
}

// Decides to which side a path that doubles back is opened, by looking at the corners beyond the
// reversal. It keeps a reference to the path, which must outlive it and stay unchanged while it is
// in use.
class NudgeRules {
public:
    NudgeRules(const Path64& path, OffsetSide side) : m_p(path), m_n(static_cast<int>(path.size())), m_side(side) {}

    // Looks at the corner j against the direction of travel, forwardTurn along it. For a real left
    // or right turn both give the same answer; they differ when the path runs straight on, where
    // this one gives 1 and forwardTurn -1. Both need a vertex on either side of j.
    int backwardTurn(int j) const { return signedTurn(m_p[j + 1], m_p[j], m_p[j - 1]) < 0 ? -1 : 1; }
    int forwardTurn(int j) const { return signedTurn(m_p[j - 1], m_p[j], m_p[j + 1]) < 0 ? 1 : -1; }
    int sideRule() const { return m_side == OffsetSide::Right ? 1 : -1; }
    // b and c are the nearest vertices to consult before and after the reversal, and before tells
    // which is asked first. A vertex that is an end of the path or next to it is not consulted,
    // and when neither remains the requested side decides. In a three-point path b = 0 and c = 2,
    // so sideRule answers.
    int rule(bool before, int b, int c) const
    {
        if ((before && (b > 1 || c >= m_n - 2)) || (!before && c >= m_n - 2))
            return b > 1 ? backwardTurn(b) : sideRule();
        return forwardTurn(c);
    }

    // Both neighbours of i are at the same place, so the loop walks outwards in pairs until the
    // two branches part. The angle at the last shared point then tells which branch lies on which
    // side.
    int coincidingNeighbours(int i) const
    {
        if (i >= 3 && i <= m_n - 3) {
            for (int k = 2; i - k >= 1 && i + k <= m_n - 2; ++k) {
                const Point64& before = m_p[i - k];
                const Point64& after = m_p[i + k];
                if (clip::samePosition(before, after))
                    continue;
                const Point64& inner = m_p[i - k + 1];
                const double angle = angleBetween(inner, before, after);
                if (angle < 0)
                    return 1;
                if (angle > 0)
                    return -1;
                // Both branches leave in the same direction, so the angle decides nothing and the
                // corner on the shorter branch is asked first.
                return rule(pointDistance(before, inner) < pointDistance(after, inner), i - k - 1, i + k);
            }
        }
        // Points remain before or after the window.
        const bool remainBefore = i - 1 > 0;
        const bool remainAfter = i + 1 < m_n - 1;
        if (remainBefore || remainAfter)
            return rule(remainBefore, i - 1, i + 1);
        // A path that only goes out and back, such as A, B, A, has nothing that could decide the
        // side.
        return 0;
    }

private:
    const Path64& m_p;
    int m_n;
    OffsetSide m_side;
};

// Turns the vertex moved around vertex i, counter-clockwise for a positive direction. On a long
// segment the shift amounts to about 1 unit or more on at least one axis, so rounding back to
// integers does not cancel it.
void nudge(Path64& path, int i, int moved, int direction)
{
    const Point64& p = path[static_cast<std::size_t>(i)];
    Point64& m = path[static_cast<std::size_t>(moved)];
    const double dx = static_cast<double>(m.x - p.x);
    const double dy = static_cast<double>(m.y - p.y);
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return;
    // About sqrt(2) units sideways.
    const double angle = direction * std::atan(std::sqrt(2.0) / length);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m.x = p.x + std::llround(dx * c - dy * s);
    m.y = p.y + std::llround(dx * s + dy * c);
}

// One three-point window per interior vertex; reversals are nudged apart first so that their
// outline has a width.
bool offsetPathPiecewise(const Path64& path, double d, OffsetSide side, Paths64& result)
{
    const int n = static_cast<int>(path.size());
    Path64 work;
    bool copied = false;
    Path64 collected;
    for (int i = 1; i <= n - 2; ++i) {
        int moved = -1;
        // Later windows read the nudged copy, because a vertex moved here also belongs to the next
        // window. The copy is made only at the first reversal.
        const int direction = offset_detail::reversalDirection(copied ? work : path, i, side, &moved);
        if (moved >= 0) {
            if (!copied) {
                work = path;
                copied = true;
            }
            if (direction != 0)
                nudge(work, i, moved, direction);
        }
        // Only the outermost windows keep their end corners. A window that cannot be read adds
        // nothing, and the loop goes on with the next one.
        offsetSpanSide(copied ? work : path, i - 1, i + 1, d, side, i > 1, i < n - 2, collected);
    }
    if (collected.empty())
        return false;
    // The zone is built around the original path, not around the nudged copy.
    trimToZone(collected, path, d, result);
    return true;
}

// Expects a positive d; offsetPathsOneSide has already turned a negative distance into the other
// side.
void offsetOpenPathSide(const Path64& path, double d, OffsetSide side, Paths64& out)
{
    const std::size_t n = path.size();
    if (n < 2)
        return;
    Paths64 results;
    if (n == 2) {
        Paths64 outlines = outlineOf(path, JoinType::Round, EndType::Butt, sideDelta(d));
        if (outlines.size() != 1 || outlines.front().size() < 4)
            return;
        Path64& ring = outlines.front();
        const int k = findOnOutline(ring, cornerPoint(path[0], path[0], path[1], d * kPathScale - 1.0, true));
        if (k < 0)
            return;
        // The outline of one segment is a rectangle. With the right start corner first, vertices 0
        // and 1 are the right side and 3 and 2 the left side, each from start to end.
        std::rotate(ring.begin(), ring.begin() + k, ring.end());
        if (side == OffsetSide::Right)
            results.push_back({ring[0], ring[1]});
        else
            results.push_back({ring[3], ring[2]});
    } else {
        // A path that encloses an area has a hole in its thinnest outline.
        const bool loops = outlineOf(path, JoinType::Round, EndType::Butt, 1.0).size() > 1;
        bool whole = false;
        if (!loops) {
            Path64 collected;
            // A true result with nothing collected is final: the side has vanished and the windows
            // are not tried.
            whole = offsetSpanSide(path, 0, static_cast<int>(n) - 1, d, side, false, false, collected);
            if (whole && !collected.empty())
                trimToZone(collected, path, d, results);
        }
        if (!whole)
            offsetPathPiecewise(path, d, side, results);
    }
    for (Path64& p : results) {
        offset_detail::tidyPathEnds(p);
        if (!p.empty())
            out.push_back(std::move(p));
    }
}

// One ring at inward distance x of the engine's paths; a ring that falls apart into many
// fragments is tried again 0.01 less deep.
std::size_t offsetRing(clip::ClipperOffset& engine, std::size_t inputCount, double x, Paths64& out)
{
    // The engine keeps its paths, so it can be run for one depth after another. A negative delta
    // shrinks polygons.
    Paths64 ring;
    engine.execute(-x * kPathScale, ring);
    // With one input path, 5 or more fragments cause a second attempt 100 units shallower, which
    // replaces the first unless it has at least four times as many paths. The returned count is 0
    // when nothing is left at this depth, which ends the loop in offsetRings.
    if (ring.size() > 4 * inputCount) {
        Paths64 shallower;
        engine.execute(100.0 - x * kPathScale, shallower);
        if (shallower.size() < 4 * ring.size())
            ring = std::move(shallower);
    }
    const std::size_t added = ring.size();
    for (Path64& p : ring)
        out.push_back(std::move(p));
    return added;
}

} // namespace

namespace offset_detail {

// *movedNeighbour stays -1 when the path does not double back at i. An index there together with a
// result of 0 means that it does, but that nothing decides the side.
int reversalDirection(const Path64& path, int i, OffsetSide side, int* movedNeighbour)
{
    *movedNeighbour = -1;
    const int n = static_cast<int>(path.size());
    if (i < 1 || i > n - 2)
        return 0;
    const Point64& a = path[static_cast<std::size_t>(i - 1)];
    const Point64& p = path[static_cast<std::size_t>(i)];
    const Point64& b = path[static_cast<std::size_t>(i + 1)];
    const NudgeRules rules(path, side);
    if (clip::samePosition(a, b)) {
        *movedNeighbour = i - 1;
        return rules.coincidingNeighbours(i);
    }
    if (!sameRay(p, a, b))
        return 0;
    // The nearer of the two neighbours is the one to move.
    if (std::llabs(b.x - p.x) > std::llabs(a.x - p.x) || std::llabs(b.y - p.y) > std::llabs(a.y - p.y)) {
        *movedNeighbour = i - 1;
        return rules.rule(true, i - 1, i + 1);
    }
    *movedNeighbour = i + 1;
    // Turning the following neighbour instead of the preceding one opens the same gap only with
    // the opposite rotation, hence the minus.
    return -rules.rule(false, i - 1, i + 1);
}

// Each loop repeats because removing one fold can expose another, and none shortens a path below
// two points. Removed points are first averaged into the ones they coincide with.
void tidyPathEnds(Path64& p)
{
    const auto near = [](const Point64& a, const Point64& b) {
        return std::llabs(a.x - b.x) <= 3 && std::llabs(a.y - b.y) <= 3;
    };
    const auto mid = [](const Point64& a, const Point64& b) { return Point64{(a.x + b.x) / 2, (a.y + b.y) / 2, 0}; };
    // The last point has returned to the one two before it: (0,0), (100,0), (1,0) becomes (0,0),
    // (100,0).
    while (p.size() >= 3 && near(p.back(), p[p.size() - 3])) {
        p[p.size() - 3] = mid(p[p.size() - 3], p.back());
        p.pop_back();
    }
    // Here the path turns back over a short end, so the last two points retrace the two before
    // them and are merged into them pairwise.
    while (p.size() >= 4 && near(p.back(), p[p.size() - 4]) && near(p[p.size() - 2], p[p.size() - 3])) {
        const std::size_t s = p.size();
        p[s - 4] = mid(p[s - 4], p[s - 1]);
        p[s - 3] = mid(p[s - 3], p[s - 2]);
        p.resize(s - 2);
    }
    while (p.size() >= 3 && near(p[0], p[2])) {
        p[2] = mid(p[0], p[2]);
        p.erase(p.begin());
    }
    while (p.size() >= 4 && near(p[0], p[3]) && near(p[1], p[2])) {
        p[3] = mid(p[0], p[3]);
        p[2] = mid(p[1], p[2]);
        p.erase(p.begin(), p.begin() + 2);
    }
}

} // namespace offset_detail

bool offsetPolygons(const Paths64& closed, Paths64& out, double distance, bool outward)
{
    // The sign of the distance is dropped; outward alone chooses the direction.
    const double d = std::abs(effectiveDistance(distance));
    clip::ClipperOffset engine = makeEngine();
    for (const Path64& p : closed)
        engine.addPath(withoutClosingPoint(p), JoinType::Round, EndType::Polygon);
    Paths64 result;
    engine.execute(outward ? d * kPathScale : -d * kPathScale, result);
    closePaths(result);
    // Read before movePaths takes the paths out of result.
    const bool any = !result.empty();
    movePaths(result, out);
    return any;
}

void offsetPathsOneSide(const Paths64& open, Paths64& out, double distance, OffsetSide side)
{
    double d = effectiveDistance(distance);
    if (d < 0) {
        d = -d;
        side = side == OffsetSide::Right ? OffsetSide::Left : OffsetSide::Right;
    }
    // Paths are offset one at a time, so neighbouring paths neither merge nor trim each other.
    for (const Path64& p : open)
        offsetOpenPathSide(p, d, side, out);
}

bool offsetRings(const Paths64& boundary, Paths64& out, std::vector<int>& ringCounts, double first, double step,
                 double limit, CalcProgressor* progress, int expectedRings)
{
    std::optional<CalcProgressor> steps;
    if (progress)
        steps.emplace(*progress, expectedRings + 3);
    const auto advance = [&] {
        if (steps)
            steps->advanceOrThrow();
    };

    // out may already hold paths of earlier calls; only those from this index on belong to these
    // rings.
    const std::size_t start = out.size();
    clip::ClipperOffset boundaryEngine = makeEngine();
    for (const Path64& p : boundary)
        boundaryEngine.addPath(withoutClosingPoint(p), JoinType::Round, EndType::Polygon);
    const std::size_t first0 = offsetRing(boundaryEngine, boundary.size(), first, out);
    // The counts add up to the number of paths appended here, which lets the caller split the flat
    // list into rings again. Empty rings get no entry.
    if (first0 > 0)
        ringCounts.push_back(static_cast<int>(first0));
    // Every further ring is an offset of the first ring, not of the ring before it.
    clip::ClipperOffset ringEngine = makeEngine();
    const Paths64 firstRing(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    ringEngine.addPaths(firstRing, JoinType::Miter, EndType::Polygon);
    advance();

    int k = 1;
    // Below one integer unit every further ring would repeat the one before, for ever.
    if (first0 > 0 && step >= 1.0 / kPathScale) {
        for (;; ++k) {
            // Depths are measured from the first ring, so rounding does not add up from ring to
            // ring.
            const std::size_t added = offsetRing(ringEngine, first0, k * step, out);
            if (added > 0)
                ringCounts.push_back(static_cast<int>(added));
            // Rings beyond the expected number report no progress, which keeps the total within
            // expectedRings + 3. With 5 expected rings, k = 1 to 6 can advance here, plus one step
            // before and one after the loop.
            if (k < expectedRings + 2)
                advance();
            if (added == 0)
                break;
        }
        // Corners left between rings further apart than the limit get half a step more.
        if (step > limit && step - limit > 1e-4) {
            // k is the number of the ring that came out empty. With step 4 and k = 3 the extra
            // ring lies 10 inside the first one, half a step beyond ring 2 at 8.
            const std::size_t added = offsetRing(ringEngine, first0, (k - 0.5) * step, out);
            if (added > 0)
                ringCounts.push_back(static_cast<int>(added));
        }
    }
    if (k < expectedRings + 2)
        advance();
    // Closing waits until the end so that the first ring enters ringEngine without repeated
    // points.
    for (auto it = out.begin() + static_cast<std::ptrdiff_t>(start); it != out.end(); ++it)
        closePath(*it);
    return out.size() > start;
}

} // namespace kelvora::toolpath
