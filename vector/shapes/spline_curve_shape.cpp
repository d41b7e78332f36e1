/*
 * Checks a weighted B-spline, chooses how densely to sample it, and evaluates it into points.
 * Flattening stops at once on malformed data, since the evaluation indexes knots and control
 * points without further tests. The sample count comes from the shape of the control polygon
 * alone; the knots are then merged in as extra parameters. At each parameter the basis values
 * weight the nearby control points, and the sum is divided by the total weight.
 */
#include "vector/shapes/spline_curve_shape.h"

#include "foundation/text/numtext.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// A coordinate that is not a number counts as 0 in the turn test.
double orZero(double v)
{
    return std::isnan(v) ? 0.0 : v;
}

// Zero counts as positive: -1 and 0 differ, 0 and 1 do not.
bool signsDiffer(double a, double b)
{
    return (a < 0.0) != (b < 0.0);
}

double roundHalfAway(double x)
{
    return std::round(x);
}

// The weighted basis values of one parameter. The recursion of Cox-de Boor is evaluated level
// by level over the knots it reaches; each value comes from the same two terms as in the
// recursion, so the numbers are the same.
class BasisTable {
public:
    BasisTable(const std::vector<double>& u, int degree) : m_u(u), m_degree(degree) {}

    // N_(i,p)(t) for i = lo .. hi into out (out[i - lo]).
    void evaluate(double t, int lo, int hi, std::vector<double>& out)
    {
        const int p = m_degree;
        const int first = lo;
        const int count0 = hi + p - lo + 1; // N_(j,0) for j = lo .. hi + p
        m_level.assign(static_cast<std::size_t>(count0), 0.0);
        for (int j = 0; j < count0; ++j) {
            const int i = first + j;
            // Spans are closed at both ends, so the last knot still falls into one. A simple
            // interior knot falls into two and its values come out doubled, which the caller
            // cancels by dividing by the weight sum.
            m_level[static_cast<std::size_t>(j)] = m_u[i] <= t && t <= m_u[i + 1] ? 1.0 : 0.0;
        }
        for (int k = 1; k <= p; ++k) {
            const int countK = count0 - k;
            // Works in place: entry j is overwritten only after j and j + 1 were read, so j must
            // ascend. Each level leaves one valid entry fewer.
            for (int j = 0; j < countK; ++j) {
                const int i = first + j;
                const double left = m_level[static_cast<std::size_t>(j)];
                const double right = m_level[static_cast<std::size_t>(j + 1)];
                double a = 0.0;
                // Repeated knots make spans of zero width; their terms count as 0 instead of
                // dividing by zero.
                if (t != m_u[i] && m_u[i + k] != m_u[i] && left != 0.0)
                    a = (t - m_u[i]) * left / (m_u[i + k] - m_u[i]);
                double b = 0.0;
                if (t != m_u[i + k + 1] && m_u[i + k + 1] != m_u[i + 1] && right != 0.0)
                    b = (m_u[i + k + 1] - t) * right / (m_u[i + k + 1] - m_u[i + 1]);
                m_level[static_cast<std::size_t>(j)] = a + b;
            }
        }
        out.assign(m_level.begin(), m_level.begin() + (hi - lo + 1));
    }

private:
    // Held by reference, so the knot vector must outlive the table.
    const std::vector<double>& m_u;
    int m_degree;
    std::vector<double> m_level;
};

} // namespace

void SplineCurveShape::clear()
{
    VectorDataShape::clear();
    m_knots.clear();
    m_weights.clear();
    m_controlPoints.clear();
    m_degree = 0;
}

// Returns the first problem found, or an empty text if there is none. The degree is tested first
// because the required counts of points and knots follow from it.
std::string SplineCurveShape::malformedReason() const
{
    using numtext::toText;
    const int n = static_cast<int>(m_controlPoints.size());
    const int p = m_degree;
    if (p < 1 || p > kMaxDegree)
        return "degree " + toText(p) + " is not between 1 and " + toText(kMaxDegree);
    if (n < p + 1)
        return toText(n) + " control points are too few for degree " + toText(p);
    // Four control points of degree 3 need 8 knots; surplus knots are accepted.
    const std::size_t needed = static_cast<std::size_t>(n) + static_cast<std::size_t>(p) + 1;
    if (m_knots.size() < needed)
        return toText(m_knots.size()) + " knots are too few for " + toText(n) + " control points of degree " + toText(p)
               + " (" + toText(needed) + " needed)";
    if (!std::is_sorted(m_knots.begin(), m_knots.end()))
        return "the knots are not in ascending order";
    if (!hasFiniteGeometry())
        return "a value is not a finite number";
    return {};
}

bool SplineCurveShape::hasFiniteGeometry() const
{
    return std::all_of(m_knots.begin(), m_knots.end(), [](double v) { return std::isfinite(v); })
           && std::all_of(m_weights.begin(), m_weights.end(), [](double v) { return std::isfinite(v); })
           && std::all_of(m_controlPoints.begin(), m_controlPoints.end(), isFinitePoint);
}

int SplineCurveShape::sampleCount(double unitLength) const
{
    const std::vector<Point3D>& cp = m_controlPoints;
    const int n = static_cast<int>(cp.size());
    if (n < 2)
        return 0;
    const int g = n - 1;

    double total = 0.0;
    double shortest = 0.0;
    double longest = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double leg = cp[i].distanceXY(cp[i + 1]);
        total += leg;
        shortest = i == 0 ? leg : std::min(shortest, leg);
        longest = i == 0 ? leg : std::max(longest, leg);
    }
    // The unit of length stands for the chord tolerance of the other curves. On a control
    // polygon of many metres it widens as their tolerance does, and the short legs then refine
    // no further than the widened unit: the samples stay as many as on a polygon of 10 m.
    constexpr double kUnitChord = 0.001;
    // Lambda is the working unit of length: unitLength itself, unless the polygon is so long that
    // the resolvable tolerance is wider.
    const double lambda = resolvableTolerance(unitLength * kUnitChord, total) / kUnitChord;
    const double finestStep = lambda > unitLength ? 0.2 * lambda : 0.01 * lambda;
    int shortLegs = 0;
    for (int i = 0; i + 1 < n; ++i)
        if (cp[i].distanceXY(cp[i + 1]) < 0.2 * lambda)
            ++shortLegs;

    // Interior points on the line of their neighbours that follow another such point.
    int b = n;
    // Only the second and later points of a straight run are taken off: five points on one line
    // have three collinear interior points, so b drops from 5 to 3.
    bool previousCollinear = false;
    for (int i = 1; i + 1 < n; ++i) {
        const bool collinear = Point3D::isOnSegment(cp[i], cp[i - 1], cp[i + 1], 0.001, 0.0001, 0.001);
        if (collinear && previousCollinear)
            --b;
        previousCollinear = collinear;
    }

    // Counts the places where the polygon reverses direction in x or y, a measure of how much it
    // winds.
    int turns = 0;
    for (int i = 2; i < n; ++i) {
        const Point3D d1 = cp[i - 1] - cp[i - 2];
        const Point3D d2 = cp[i] - cp[i - 1];
        if (signsDiffer(orZero(d1.x), orZero(d2.x)) || signsDiffer(orZero(d1.y), orZero(d2.y)))
            ++turns;
    }

    // Winding raises the count by the square of its share: 4 points with b = 4 and one turn over 3
    // legs give a share of 1, so h = 4 * 4 * 2 = 32.
    const double turnShare = 3.0 * turns / g;
    const double h = std::trunc(roundHalfAway(4.0 * b * (1.0 + turnShare * turnShare)));
    // All control points on one spot: there is no length to spread samples over.
    if (!(total > 0.0))
        return std::max(0, std::min(kMaxSamples, 3 * b));
    // Uneven legs raise the count further; with equal legs the ratio is 1 and l equals h.
    const double legRatio = longest / (total / g);
    const double l = std::trunc(roundHalfAway(h * legRatio * legRatio));
    // Three legs of 10 with l = 32 and lambda 1 give a step of 30 / 32, and so 32 samples.
    double step = std::max(total / std::max(std::trunc(total), l), 0.2 * lambda);
    // Several short legs mark fine detail, so the step shrinks towards the shortest leg, but not
    // below finestStep.
    if (step > shortest && shortLegs > 1)
        step = std::max(std::min(step, shortest * g / shortLegs), finestStep);
    double count = std::max(std::trunc(roundHalfAway(total / step)), 3.0 * b);
    // The negated test also catches NaN, which could not be cast to int.
    if (!(count <= kMaxSamples))
        count = kMaxSamples;
    return static_cast<int>(count);
}

void SplineCurveShape::appendOwnPoints(std::vector<Point3D>& points)
{
    if (!isWellFormed())
        return;
    const int n = static_cast<int>(m_controlPoints.size());
    const int p = m_degree;
    // Missing weights count as 1, and the filled list stays in the shape.
    while (static_cast<int>(m_weights.size()) < n)
        m_weights.push_back(1.0);

    int samples = sampleCount(toleranceScale());
    // At least two samples remain, as the spacing below divides by samples - 1. The cap limits
    // only these even samples; the knots come on top.
    if (pointCap() > 0)
        samples = std::min(samples, std::max(2, pointCap()));
    const double minKnot = *std::min_element(m_knots.begin(), m_knots.end());
    std::vector<double> u(m_knots.size());
    // Shifted to start at 0, so that the even samples can run from 0 to the last knot.
    for (std::size_t j = 0; j < m_knots.size(); ++j)
        u[j] = m_knots[j] - minKnot;
    const int k = static_cast<int>(u.size());

    // Starts from the knots themselves, so that the places where polynomial pieces meet are hit
    // exactly. Those before index p are left out, as are even samples below u[p].
    std::vector<double> parameters(u.begin() + p, u.end());
    parameters.reserve(parameters.size() + static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const double t = u[k - 1] * i / (samples - 1);
        if (!(t < u[p]))
            parameters.push_back(t);
    }
    // Sorting must come first: unique removes only neighbouring duplicates, and the points must
    // follow the curve.
    std::sort(parameters.begin(), parameters.end());
    parameters.erase(std::unique(parameters.begin(), parameters.end()), parameters.end());

    BasisTable basis(u, p);
    std::vector<double> values;
    std::vector<Point3D> computed;
    computed.reserve(parameters.size());
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        reportPoints(index, parameters.size());
        const double t = parameters[index];
        // Span limits: the knots equal to t, or the two around it, widened by the degree.
        const auto firstNotBelow = std::lower_bound(u.begin(), u.end(), t);
        const auto firstAbove = std::upper_bound(u.begin(), u.end(), t);
        int lo = 0;
        int hi = 0;
        if (firstNotBelow != u.end() && *firstNotBelow == t) {
            lo = static_cast<int>(firstNotBelow - u.begin());
            hi = static_cast<int>(firstAbove - u.begin()) - 1;
        } else {
            lo = static_cast<int>(firstNotBelow - u.begin()) - 1;
            hi = static_cast<int>(firstAbove - u.begin());
        }
        // For cubic knots 0 0 0 0 1 2 2 2 2 and t = 0.5, the span 3 to 4 widens to 0 to 7 and is
        // clamped to the five control points, 0 to 4. Too wide a range costs only zero values.
        lo = std::clamp(lo - p, 0, n - 1);
        hi = std::clamp(hi + p, 0, n - 1);
        if (hi < lo)
            continue;
        basis.evaluate(t, lo, hi, values);
        Point3D sum;
        double weightSum = 0.0;
        for (int i = lo; i <= hi; ++i) {
            const double nb = values[static_cast<std::size_t>(i - lo)];
            const double v = nb == 0.0 ? 0.0 : nb * m_weights[static_cast<std::size_t>(i)];
            sum += m_controlPoints[static_cast<std::size_t>(i)] * v;
            weightSum += v;
        }
        // With no total weight there is nothing to divide by, so the parameter gives no point.
        if (weightSum == 0.0)
            continue;
        computed.push_back(sum / weightSum);
    }

    const Point3D& firstControl = m_controlPoints.front();
    const Point3D& lastControl = m_controlPoints.back();
    // No parameter gave a point: the curve becomes the straight line between its end control
    // points.
    if (computed.empty()) {
        points.push_back(firstControl);
        points.push_back(lastControl);
        return;
    }
    // The output starts and ends at the outer control points even where the computed curve does
    // not reach them; an end that already matches exactly is not doubled.
    if (firstControl != computed.front())
        points.push_back(firstControl);
    points.insert(points.end(), computed.begin(), computed.end());
    if (lastControl != points.back())
        points.push_back(lastControl);
}

} // namespace kelvora
