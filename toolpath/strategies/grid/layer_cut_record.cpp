#include "toolpath/strategies/grid/layer_cut_record.h"

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/tc_movement.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

// An eighth of the reach a cell: a cut counts for a point only where its whole cell lies within
// the reach, which keeps the record within an eighth of the reach of the true footprint.
LayerCutRecord::LayerCutRecord(double reachMm) : m_reach(std::max(reachMm, 0.01)), m_cell(m_reach / 8.0)
{
    const int span = int(std::ceil(m_reach / m_cell));
    std::vector<std::pair<double, std::pair<int, int>>> offsets;
    for (int i = -span; i <= span; ++i)
        for (int j = -span; j <= span; ++j) {
            const double far = std::hypot((std::abs(i) + 0.5) * m_cell, (std::abs(j) + 0.5) * m_cell);
            if (far <= m_reach)
                offsets.push_back({std::hypot(double(i), double(j)), {i, j}});
        }
    std::stable_sort(offsets.begin(), offsets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& o : offsets)
        m_within.push_back(o.second);
}

void LayerCutRecord::add(double x, double y, double z)
{
    const auto i = std::int64_t(std::floor(x / m_cell)), j = std::int64_t(std::floor(y / m_cell));
    const auto [it, added] = m_lowest.try_emplace(key(i, j), z);
    if (!added)
        it->second = std::min(it->second, z);
}

void LayerCutRecord::addLayer(TCLayer& layer)
{
    for (TCChain* chain = layer.firstChain(); chain; chain = layer.nextChain()) {
        const TCMovement* previous = nullptr;
        for (auto* c : chain->children()) {
            const auto* m = static_cast<const TCMovement*>(c);
            if (!m->isRapid() && previous) {
                // a move cleared its cells down to the higher of its ends' heights at least
                const double z = std::max(previous->z(), m->z());
                const int n = 1 + int(std::hypot(m->x() - previous->x(), m->y() - previous->y()) / (0.5 * m_cell));
                for (int k = 0; k <= n; ++k) {
                    const double t = double(k) / n;
                    add(previous->x() + t * (m->x() - previous->x()), previous->y() + t * (m->y() - previous->y()), z);
                }
            }
            previous = m;
        }
    }
}

bool LayerCutRecord::reachedDownTo(std::int64_t i, std::int64_t j, double z) const
{
    for (const auto& [di, dj] : m_within) {
        const auto it = m_lowest.find(key(i + di, j + dj));
        if (it != m_lowest.end() && it->second <= z)
            return true;
    }
    return false;
}

bool LayerCutRecord::cutDownTo(double x, double y, double z) const
{
    // every cell whose centre lies under the cutter's end must have been reached
    const auto ci = std::int64_t(std::floor(x / m_cell)), cj = std::int64_t(std::floor(y / m_cell));
    const int span = int(std::ceil(m_reach / m_cell));
    for (std::int64_t i = ci - span; i <= ci + span; ++i)
        for (std::int64_t j = cj - span; j <= cj + span; ++j)
            if (std::hypot((i + 0.5) * m_cell - x, (j + 0.5) * m_cell - y) <= m_reach && !reachedDownTo(i, j, z))
                return false;
    return true;
}

} // namespace kelvora::toolpath
