/*
 * Lays a polar grid of rays and rings around a centre over a box. setup classifies the centre as
 * inside, on the boundary or outside, derives the angle span, walks it downwards to place the
 * rays, and gives each ray its range of rings. For a radial grid the inner rings are then thinned,
 * and last come the ray range of each ring and the bounds. The other methods read these tables, so
 * a successful setup must come first; the rotation methods also depend on the ray chosen by
 * selectAngle. AngledRay is a separate helper for line intersections.
 */
#include "grid/twister.h"

#include "geometry/facet.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

constexpr double MAX_ANGLE_STEP = std::numbers::pi / 4.0;
constexpr double ON_EDGE = 1e-9;

// fmod keeps the sign of its argument, so a negative remainder is lifted by one turn: -pi/2
// becomes 3 pi/2, while a full turn becomes 0.
double normalise(double a)
{
    a = std::fmod(a, TWO_PI);
    return a < 0 ? a + TWO_PI : a;
}

// Distances along the ray (origin o, unit direction) where it enters and leaves the box in XY;
// false when it misses it or the box lies behind the origin.
bool clipRay(const Point2D& o, double direction, const Box3D& box, double& enter, double& exit)
{
    const double d[2] = {std::cos(direction), std::sin(direction)};
    const double p[2] = {o.x, o.y};
    const double lo[2] = {box.minX, box.minY};
    const double hi[2] = {box.maxX, box.maxY};
    enter = -DBL_MAX;
    exit = DBL_MAX;
    for (int k = 0; k < 2; ++k) {
        // Parallel to this pair of sides the division below would blow up; the ray then either
        // runs between them for its whole length or misses the box.
        if (std::fabs(d[k]) < 1e-12) {
            if (p[k] < lo[k] - ON_EDGE || p[k] > hi[k] + ON_EDGE)
                return false;
            continue;
        }
        double t0 = (lo[k] - p[k]) / d[k];
        double t1 = (hi[k] - p[k]) / d[k];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    // An origin inside the box gives a negative enter, hence the comparison with 0. The tolerance
    // lets a ray that just touches a corner count as a hit.
    return exit >= std::max(enter, 0.0) - ON_EDGE;
}

} // namespace

void Twister::reset()
{
    *this = Twister{};
}

// Gives the span as s down to e, with s the larger angle. e may be negative, since a span that
// crosses direction 0 must stay one unbroken interval.
void Twister::angleSpan(double& s, double& e) const
{
    const Box3D& b = m_setup.box;
    const Point2D c = m_setup.centre;
    const double pi = std::numbers::pi;
    if (m_centreInside) {
        s = TWO_PI;
        e = 0.0;
        return;
    }
    if (m_centreOnBoundary) {
        const bool atMinX = std::fabs(c.x - b.minX) <= ON_EDGE, atMaxX = std::fabs(c.x - b.maxX) <= ON_EDGE;
        const bool atMinY = std::fabs(c.y - b.minY) <= ON_EDGE, atMaxY = std::fabs(c.y - b.maxY) <= ON_EDGE;
        // Corners are tested before edges because a corner sets two flags at once. A corner sees
        // the box over a quarter turn, an edge over a half turn.
        if (atMinX && atMinY) {
            s = pi / 2;
            e = 0;
        } else if (atMaxX && atMinY) {
            s = pi;
            e = pi / 2;
        } else if (atMaxX && atMaxY) {
            s = 3 * pi / 2;
            e = pi;
        } else if (atMinX && atMaxY) {
            s = TWO_PI;
            e = 3 * pi / 2;
        } else if (atMinX) {
            s = pi / 2;
            e = -pi / 2;
        } else if (atMinY) {
            s = pi;
            e = 0;
        } else if (atMaxX) {
            s = 3 * pi / 2;
            e = pi / 2;
        } else {
            s = TWO_PI;
            e = pi;
        }
        return;
    }
    // Outside: the box subtends less than a half turn; its extreme corners bound the span.
    const double toMiddle = std::atan2((b.minY + b.maxY) / 2 - c.y, (b.minX + b.maxX) / 2 - c.x);
    // Corner angles are taken relative to the box's middle and folded into half a turn either way,
    // so a box lying across atan2's jump at pi still gives one short span. From (10, 0), the
    // corner (5, -2) lies at -2.76 and the middle at pi; the difference of -5.90 folds to 0.38.
    double lo = DBL_MAX, hi = -DBL_MAX;
    for (const Point2D corner :
         {Point2D(b.minX, b.minY), Point2D(b.maxX, b.minY), Point2D(b.maxX, b.maxY), Point2D(b.minX, b.maxY)}) {
        double delta = std::atan2(corner.y - c.y, corner.x - c.x) - toMiddle;
        delta = std::remainder(delta, TWO_PI);
        lo = std::min(lo, delta);
        hi = std::max(hi, delta);
    }
    s = normalise(toMiddle + hi);
    e = s - (hi - lo);
}

bool Twister::makeAngles(double s, double e)
{
    const double ts = m_setup.tangentialStep;
    // The angle that one tangential step covers at distance m_reach; it is the smallest regular
    // step when the area is limited to that circle.
    const double beta = 2.0 * std::atan(ts / 2.0 / std::max(m_reach, ON_EDGE));
    double h = s;
    double g = MAX_ANGLE_STEP;
    m_directions.assign(1, s);
    // A full turn in steps no finer than the tangential step at the reach ends the loop; the
    // bound only guards against a degenerate box.
    const std::size_t limit =
        std::size_t(TWO_PI / std::max(std::asin(std::min(1.0, ts / 2.0 / std::max(m_far, ts))), 1e-6)) + 16;
    while (e < h) {
        if (m_directions.size() > limit)
            return false;
        // This point lies half a tangential step to the right of the ray, on the side of the next
        // one. The parallel line through it shows where the ray's strip leaves the box, and the
        // step is sized at that far point.
        const Point2D side(m_setup.centre.x + ts / 2 * std::cos(h - std::numbers::pi / 2),
                           m_setup.centre.y + ts / 2 * std::sin(h - std::numbers::pi / 2));
        double enter = 0, exit = 0;
        if (clipRay(side, h, m_setup.box, enter, exit) && exit > ON_EDGE) {
            const Point2D farPoint(side.x + exit * std::cos(h), side.y + exit * std::sin(h));
            const double l = std::hypot(farPoint.x - m_setup.centre.x, farPoint.y - m_setup.centre.y);
            double m = normalise(std::atan2(farPoint.y - m_setup.centre.y, farPoint.x - m_setup.centre.x));
            // m was folded into one turn while h may be negative or just above 0; taking a turn
            // off keeps h - m the small angle between them.
            if (m > h)
                m -= TWO_PI;
            g = std::min(MAX_ANGLE_STEP, std::asin(std::min(1.0, ts / 2.0 / std::max(l, ON_EDGE))) + std::fabs(h - m));
            if (!m_wholeArea)
                g = std::max(g, beta);
            // Clamping to e makes the last ray land exactly on the end of the span, which ends the
            // loop; the last gap may therefore be shorter than the others.
            h = std::max(h - g, e);
        } else if (e > h - g) {
            // The strip misses the box here. If no more than the last step is left, the walk
            // finishes at e; otherwise it moves on by an eighth of a turn.
            h = e;
        } else {
            g = MAX_ANGLE_STEP;
            h = std::max(h - g, e);
        }
        m_directions.push_back(h);
    }
    const std::size_t n = m_directions.size();
    const double alpha = std::atan(ts / 2.0 / std::max(m_far, ON_EDGE));
    m_angleGap.assign(n, 0.0);
    // Each ray stores the gap to its predecessor; the first has none and takes the gap to the
    // second.
    for (std::size_t i = 0; i < n; ++i)
        m_angleGap[i] = n < 2 ? 0.0 : std::fabs(m_directions[i == 0 ? 1 : i] - m_directions[i == 0 ? 0 : i - 1]);
    // On a full turn the last ray points the same way as the first, so it must not keep a clamped
    // gap smaller than the first one's.
    if (m_centreInside && n > 1 && m_angleGap.front() > m_angleGap.back())
        m_angleGap.back() = m_angleGap.front();
    m_angleRatio.assign(n, 0.0);
    const double reference = m_wholeArea ? 2.0 * alpha : beta;
    for (std::size_t i = 0; i < n; ++i) {
        m_angleRatio[i] = m_angleGap[i] / reference;
        // The last ray is exempt from the lower limit of 1, so a shortened final gap stays visible
        // in its ratio.
        if (i + 1 < n)
            m_angleRatio[i] = std::max(m_angleRatio[i], 1.0);
    }
    return true;
}

void Twister::radialRanges()
{
    const std::size_t n = m_directions.size();
    const double rs = m_setup.radialStep;
    m_spiralOffset.assign(n, 0.0);
    if (m_setup.spiral && n > 1) {
        // The offset grows evenly with the angle from whichever end of the directions is chosen
        // here. With radialStep 0.5 and linesPerDistance 4 a full turn adds 2, and a ray a quarter
        // turn along gets 0.5.
        const bool same = m_setup.angleOrderForward == m_setup.startInside;
        const double d = m_setup.linesPerDistance * rs;
        for (std::size_t i = 0; i < n; ++i)
            m_spiralOffset[i] =
                std::fabs(m_directions[i] - (same ? m_directions.front() : m_directions.back())) / TWO_PI * d;
    }
    m_minRadius.assign(n, 0.0);
    m_maxRadius.assign(n, 0.0);
    m_firstRing.assign(n, 0);
    m_lastRing.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        double enter = 0, exit = 0;
        // DBL_MAX marks a ray that missed the box. The fallbacks below then give both radii the
        // value of b, so the marker never enters the ring numbers.
        double b = 0.0, nearest = DBL_MAX;
        if (clipRay(m_setup.centre, m_directions[i], m_setup.box, enter, exit)) {
            b = std::max(exit, 0.0);
            nearest = std::max(enter, 0.0);
        }
        if (!m_wholeArea)
            b = std::min(b, m_reach);
        // Ring numbers count from the shifted spiral, so the offset comes off both radii before
        // they are divided by the step.
        if (m_setup.spiral) {
            b -= m_spiralOffset[i];
            if (nearest != DBL_MAX)
                nearest -= m_spiralOffset[i];
        }
        double m = 0.0;
        if (!m_centreInside && !m_centreOnBoundary) {
            m = nearest;
            m_minRadius[i] = nearest != DBL_MAX ? nearest : b;
        }
        m_maxRadius[i] = b != 0.0 ? b : (m == DBL_MAX ? m_minRadius[i] : m);
        // Rounding outwards makes the rings cover the whole stretch: with step 0.5, radii 1.2 and
        // 4.3 give rings 2 and 9. The remainders stored further down are then 0.2 and -0.2.
        m_firstRing[i] = int(std::floor(m_minRadius[i] / rs));
        m_lastRing[i] = int(std::ceil(m_maxRadius[i] / rs));
    }
    m_minRing = *std::min_element(m_firstRing.begin(), m_firstRing.end());
    m_maxRing = *std::max_element(m_lastRing.begin(), m_lastRing.end());
    m_minRingRadius = m_minRing * rs;
    m_inner.assign(n, 0.0);
    m_outer.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double w = m_minRadius[i] - m_firstRing[i] * rs;
        const double v = m_maxRadius[i] - m_lastRing[i] * rs;
        m_inner[i] = std::isfinite(w) ? w : 0.0;
        m_outer[i] = std::isfinite(v) ? v : 0.0;
    }
}

// Returns k, where one ray in k is wanted at this ring. It counts neighbours whose chord from the
// reference ray stays below the tangential step: at radius 10, step 2 and rays 0.05 apart, the
// chords 1.0, 1.5 and 1.997 raise k to 4 and 2.49 stops the count.
int Twister::thinningFactor(int ring, int reference, int end, int step, bool meander) const
{
    const double r = ring * m_setup.radialStep + m_minRingRadius;
    const double a = m_directions[std::size_t(reference)];
    int k = 1;
    // none unless f + s lies strictly before b - s in walking order
    if ((end - step - (reference + step)) * step > 0) {
        for (int j = reference + 2 * step; (end - step - j) * step >= 0; j += step) {
            const double gap = std::fabs(m_directions[std::size_t(j)] - a);
            if (gap > MAX_ANGLE_STEP || 2.0 * r * std::sin(gap / 2.0) >= m_setup.tangentialStep)
                break;
            ++k;
        }
    }
    // With meander, rays are counted in pairs, so a factor in rays is twice the factor in pairs.
    if (meander && k > 1)
        k /= 2;
    // Rounding down to a power of two nests the choices: a ray kept at factor 8 is also kept at 4
    // and 2. Thus 3 becomes 2, and 5 to 7 become 4.
    if (k == 3)
        return 2;
    if (k > 4) {
        int p = 4;
        while (p * 2 <= k)
            p *= 2;
        k = p;
    }
    return k;
}

// Near the centre the rays of a radial grid crowd together: every ray but a few drops its inner
// rings up to where its neighbours have spread a tangential step apart.
void Twister::thinRays()
{
    const int n = count();
    if (n < 3)
        return;
    const bool forward = m_setup.angleOrderForward;
    const int s = forward ? 1 : -1;
    const int first = forward ? 0 : n - 1;
    const int last = forward ? n - 1 : 0;
    const bool meander = m_setup.meander;
    bool pair = m_setup.startInside;
    bool once = false;
    for (int e = first;; e += s) {
        // f is the ray to measure from and c the number tested against the factor. With meander
        // both rays of a pair share f and c, so the same test decides for both; startInside
        // settles whether the first ray stands alone.
        int f = e;
        int c = e;
        if (meander) {
            if (pair && e != first)
                f = e - s;
            c = (f + 1) / 2;
            pair = !pair;
        }
        // Thinning looks no further out than half of the ray's last ring, or a quarter with
        // meander.
        const int bound = (m_lastRing[std::size_t(e)] + 1) / (meander ? 4 : 2);
        const bool candidate = f != first && f != last && e != last && m_firstRing[std::size_t(e)] < bound;
        // One ray that starts at m_minRing is left whole, so thinning cannot empty that ring.
        if (candidate && !once && m_minRing != 0 && m_firstRing[std::size_t(e)] == m_minRing) {
            once = true;
        } else if (candidate) {
            // Binary search, with rings counted from m_minRing, for the outermost ring to drop. It
            // relies on a ray that is unwanted at one ring being unwanted closer in as well, so
            // each drop moves the first ring past m and the search outwards.
            int lo = m_firstRing[std::size_t(e)] - m_minRing;
            int hi = bound - m_minRing;
            while (lo <= hi) {
                const int m = (lo + hi) >> 1;
                const int k = thinningFactor(m + 1, f, last, s, meander);
                const bool drop = c % k != 0;
                if (drop && m + m_minRing >= m_firstRing[std::size_t(e)]) {
                    m_firstRing[std::size_t(e)] = m + m_minRing + 1;
                    m_thinned = true;
                }
                if (lo == m && hi == m)
                    break;
                if (drop)
                    lo = m + 1;
                else if (lo == m)
                    break;
                else
                    hi = m - 1;
            }
        }
        if (e == last)
            break;
    }
}

void Twister::ringsAtRadius(double radius, int angle, int& below, int& above) const
{
    // A radius exactly on a ring gives below equal to above. Neither is limited to the ray's
    // range: radius 3.3 with offset 0.2, inner radius 1 and step 0.5 gives 4.2, hence 4 and 5.
    const double q = (radius - m_spiralOffset[std::size_t(angle)] - m_minRingRadius) / m_setup.radialStep;
    below = static_cast<int>(std::floor(q));
    above = static_cast<int>(std::ceil(q));
}

int Twister::spiralSense() const
{
    if (!m_setup.spiral || !isFullCircle())
        return 0;
    return sameSense() ? -1 : 1;
}

double Twister::storedAngle(int angle) const
{
    // A counterclockwise turn by this angle lays the ray along +X; direction pi/2 is stored as 3
    // pi/2.
    return normalise(-m_directions[std::size_t(angle)]);
}

void Twister::selectAngle(int angle)
{
    // An index out of range is ignored and the previous ray stays selected.
    if (angle >= 0 && angle < int(m_rotations.size()))
        m_current = angle;
}

void Twister::rotateAboutCentre(Point3D& point) const
{
    if (m_rotations.empty())
        return;
    point.x -= m_setup.centre.x;
    point.y -= m_setup.centre.y;
    point.transform(currentRotation());
    point.x += m_setup.centre.x;
    point.y += m_setup.centre.y;
}

void Twister::rotateAboutCentre(Facet& facet) const
{
    rotateAboutCentre(facet.vertex0);
    rotateAboutCentre(facet.vertex1);
    rotateAboutCentre(facet.vertex2);
    // A normal is a direction, so it is turned without the shift to the centre.
    facet.normal.transformNormal(currentRotation());
}

bool Twister::setup(const TwisterSetup& setup)
{
    reset();
    m_setup = setup;
    // Written as a negated comparison so that NaN steps are refused along with zero and negative
    // ones.
    if (!(setup.radialStep > 0) || !(setup.tangentialStep > 0))
        return false;
    const Box3D& b = setup.box;
    const Point2D c = setup.centre;
    const bool within =
        c.x >= b.minX - ON_EDGE && c.x <= b.maxX + ON_EDGE && c.y >= b.minY - ON_EDGE && c.y <= b.maxY + ON_EDGE;
    m_centreOnBoundary = within
                         && (std::fabs(c.x - b.minX) <= ON_EDGE || std::fabs(c.x - b.maxX) <= ON_EDGE
                             || std::fabs(c.y - b.minY) <= ON_EDGE || std::fabs(c.y - b.maxY) <= ON_EDGE);
    m_centreInside = within && !m_centreOnBoundary;
    // Limiting the rays to the circle of m_reach applies just to a centre strictly inside the box;
    // in the other cases the whole box is covered.
    m_wholeArea = setup.wholeArea || !m_centreInside;
    for (const Point2D corner :
         {Point2D(b.minX, b.minY), Point2D(b.maxX, b.minY), Point2D(b.maxX, b.maxY), Point2D(b.minX, b.maxY)})
        m_far = std::max(m_far, std::hypot(corner.x - c.x, corner.y - c.y));
    // The distance to the farthest side, whereas m_far goes to the farthest corner: the centre of
    // a 100 by 60 box has 50 here and 58.3 there.
    m_reach = std::max({b.maxX - c.x, c.x - b.minX, b.maxY - c.y, c.y - b.minY});
    angleSpan(m_spanStart, m_spanEnd);
    if (!makeAngles(m_spanStart, m_spanEnd))
        return false;
    radialRanges();
    m_rotations.resize(m_directions.size());
    for (int a = 0; a < count(); ++a)
        m_rotations[std::size_t(a)].setRotationDegrees(0.0, 0.0, storedAngle(a) / DEG_TO_RAD);
    m_current = 0;
    // The copy must precede thinRays, which raises entries of m_firstRing.
    m_firstRingCopy = m_firstRing;
    if (setup.radial)
        thinRays();

    const int rings = m_maxRing - m_minRing + 1;
    // A ring that no ray reaches keeps first greater than last, so a loop from first to last does
    // not run for it.
    m_firstAngle.assign(std::size_t(rings), INT_MAX);
    m_lastAngle.assign(std::size_t(rings), INT_MIN + 1);
    for (int a = 0; a < count(); ++a)
        for (int r = firstRingOf(a); r <= lastRingOf(a); ++r) {
            m_firstAngle[std::size_t(r)] = std::min(m_firstAngle[std::size_t(r)], a);
            m_lastAngle[std::size_t(r)] = std::max(m_lastAngle[std::size_t(r)], a);
        }

    double x0 = DBL_MAX, y0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX;
    auto unite = [&](int ring, int angle) {
        const Point2D p = cellPosition(ring, angle);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    // Cells of one ray lie on a straight line, so its two end cells are enough to find the
    // extremes.
    for (int a = 0; a < count(); ++a) {
        unite(firstRingOf(a), a);
        unite(lastRingOf(a), a);
    }
    const double z = (b.minZ + b.maxZ) / 2;
    m_cellBox = Box3D::fromValues(x0, y0, z, x1, y1, z);
    m_offsetX = setup.areaBox.minX - x0;
    m_offsetY = setup.areaBox.minY - y0;
    m_bounds = Box3D::fromValues(x0 - setup.cutterHalf, y0 - setup.cutterHalf, z, x1 + setup.cutterHalf,
                                 y1 + setup.cutterHalf, z);
    // Indexed by ring number from the centre, not from m_minRing: the spacing rises evenly from 0
    // to the tangential step at m_maxRing.
    m_ringSpacing.assign(std::size_t(m_maxRing + 1), 0.0);
    for (int j = 0; j <= m_maxRing; ++j)
        m_ringSpacing[std::size_t(j)] = m_maxRing > 0 ? setup.tangentialStep * j / m_maxRing : 0.0;
    return true;
}

bool Twister::isFullCircle() const
{
    return !m_directions.empty() && std::fabs((m_spanStart - m_spanEnd) - TWO_PI) <= 0.0001;
}

Point2D Twister::cellPosition(int ring, int angle, double d, double t) const
{
    const double a = m_directions[std::size_t(angle)];
    const double r = cellRadius(ring, angle, d);
    const double ca = std::cos(a), sa = std::sin(a);
    // t moves the point at right angles to the ray, counterclockwise for positive values:
    // direction 0 with r = 5 and t = 1 gives the centre plus (5, 1).
    return {m_setup.centre.x + r * ca - t * sa, m_setup.centre.y + r * sa + t * ca};
}

double Twister::tangentialDistance(int ring, int angle) const
{
    // Adding m_minRing turns the ring into the table's index. With step 2, m_maxRing 10 and
    // m_minRing 2, ring 3 reads entry 5, which is 1.0, and scales it by the ray's ratio.
    return m_ringSpacing[std::size_t(ring + m_minRing)] * m_angleRatio[std::size_t(angle)];
}

RoundGridRanges Twister::ranges() const
{
    RoundGridRanges r;
    r.centreInside = m_centreInside;
    for (int a = 0; a < count(); ++a) {
        r.firstRing.push_back(firstRingOf(a));
        r.lastRing.push_back(lastRingOf(a));
    }
    return r;
}

} // namespace kelvora

namespace kelvora {

AngledRay AngledRay::fromPoints(const Point2D& p, const Point2D& q)
{
    // Two equal points give direction 0, as atan2(0, 0) does.
    return {p, std::atan2(q.y - p.y, q.x - p.x)};
}

double AngledRay::shiftSideways(double d)
{
    // Positive d moves the origin to the right of the direction: a ray along +Y shifts towards +X.
    // The return value is the X part of the move alone.
    const double a = direction - std::numbers::pi / 2;
    const double dx = d * std::cos(a);
    origin.x += dx;
    origin.y += d * std::sin(a);
    return dx;
}

// The ray counts as an endless line here, so a hit behind its origin is accepted too; bounded
// restricts the hit to the segment. out is written on success alone.
bool AngledRay::intersect(const Point2D& p1, const Point2D& p2, bool bounded, Point2D& out) const
{
    constexpr double eps = 1e-6;
    const double c = std::cos(direction), s = std::sin(direction);
    const bool rayVertical = std::fabs(c) <= eps;
    const bool rayHorizontal = std::fabs(s) <= eps;
    const bool segVertical = std::fabs(p2.x - p1.x) <= eps;
    const bool segHorizontal = std::fabs(p2.y - p1.y) <= eps;
    if ((rayVertical && segVertical) || (rayHorizontal && segHorizontal))
        return false;
    Point2D hit;
    // Vertical and horizontal rays and vertical segments are solved directly, because their slopes
    // would be infinite or need a division by nearly zero.
    if (rayVertical) {
        const double t = (origin.x - p1.x) / (p2.x - p1.x);
        hit = {origin.x, p1.y + t * (p2.y - p1.y)};
    } else if (rayHorizontal) {
        const double t = (origin.y - p1.y) / (p2.y - p1.y);
        hit = {p1.x + t * (p2.x - p1.x), origin.y};
    } else if (segVertical) {
        hit = {p1.x, origin.y + (p1.x - origin.x) * s / c};
    } else {
        const double m1 = s / c;
        const double m2 = (p2.y - p1.y) / (p2.x - p1.x);
        if (std::fabs(m1 - m2) <= eps)
            return false;
        // Equates the two line equations: from (0, 0) at 45 degrees against (0, 4) to (4, 0), the
        // slopes 1 and -1 give x = 4 / 2 = 2.
        const double x = (p1.y - origin.y + m1 * origin.x - m2 * p1.x) / (m1 - m2);
        hit = {x, origin.y + m1 * (x - origin.x)};
    }
    if (bounded) {
        const double minX = std::min(p1.x, p2.x) - eps, maxX = std::max(p1.x, p2.x) + eps;
        const double minY = std::min(p1.y, p2.y) - eps, maxY = std::max(p1.y, p2.y) + eps;
        if (hit.x < minX || hit.x > maxX || hit.y < minY || hit.y > maxY)
            return false;
    }
    out = hit;
    return true;
}

bool AngledRay::intersectLine(const Point2D& p1, const Point2D& p2, Point2D& out) const
{
    // out is cleared before the points are read, so it must not refer to p1 or p2. Parallel lines
    // leave it as a default point.
    out = Point2D();
    return intersect(p1, p2, false, out);
}

} // namespace kelvora
