#include "vector/shape_point_budget.h"

#include "foundation/math/point3d.h"
#include "foundation/text/numtext.h"

#include <algorithm>

namespace kelvora {

namespace {

// About 41 bytes a point once the curves are built: 4 M points as flattened (160 MB), at most
// 12 M in all (under 500 MB), whatever the file asks.
const std::vector<ShapePointBudget::Step> kSteps = {
    {4'000'000, 0}, {8'000'000, 1000}, {10'000'000, 100}, {12'000'000, 20}};

} // namespace

ShapePointBudget::ShapePointBudget() : ShapePointBudget(kSteps) {}

ShapePointBudget::ShapePointBudget(std::vector<Step> steps) : m_steps(std::move(steps)) {}

int ShapePointBudget::cap() const
{
    for (const Step& step : m_steps)
        if (m_points < step.upTo)
            return step.cap;
    return kLeaveOut;
}

void ShapePointBudget::add(int cap, std::int64_t points)
{
    m_points += points;
    if (cap == kLeaveOut) {
        ++m_leftOut;
    } else if (cap > 0 && points >= cap) {
        // A shape that flattened to fewer points than its cap kept them all.
        ++m_coarsened;
        m_smallestCap = m_smallestCap == 0 ? cap : std::min(m_smallestCap, cap);
    }
}

std::vector<std::string> ShapePointBudget::warnings() const
{
    std::vector<std::string> out;
    if (m_coarsened == 0 && m_leftOut == 0)
        return out;
    const std::string first = m_steps.empty() ? std::string("0") : numtext::toText(m_steps.front().upTo);
    std::string text = "The drawing asks for more points than a load keeps: after the first " + first + " points, ";
    if (m_coarsened > 0)
        text += numtext::toText(m_coarsened) + " curves were read coarser, with as few as "
                + numtext::toText(m_smallestCap) + " points each";
    if (m_coarsened > 0 && m_leftOut > 0)
        text += ", and ";
    if (m_leftOut > 0)
        text += numtext::toText(m_leftOut) + " shapes were left out";
    out.push_back(text + ".");
    return out;
}

void thinToCap(std::vector<Point3D>& points, int cap)
{
    if (cap < 2 || points.size() <= std::size_t(cap))
        return;
    // k kept points take a stride of ceil((n - 1) / (k - 1)), the last point kept apart.
    const std::size_t stride = (points.size() - 2) / std::size_t(cap - 1) + 1;
    const std::size_t last = points.size() - 1;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < last; i += stride)
        points[kept++] = points[i];
    points[kept++] = points[last];
    points.resize(kept);
}

} // namespace kelvora
