#include "toolpath/strategies/grid/layer_cut_record.h"

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/tc_movement.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

LayerCutRecord::LayerCutRecord(double reachMm) : m_reach(std::max(reachMm, 0.01)), m_cell(m_reach / 4.0) {}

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

bool LayerCutRecord::cutDownTo(double x, double y, double z) const
{
    const auto ci = std::int64_t(std::floor(x / m_cell)), cj = std::int64_t(std::floor(y / m_cell));
    const int span = int(std::ceil(m_reach / m_cell));
    for (std::int64_t i = ci - span; i <= ci + span; ++i)
        for (std::int64_t j = cj - span; j <= cj + span; ++j) {
            const auto it = m_lowest.find(key(i, j));
            // a cell counts where all of it lies within the reach: its cut did, wherever in it
            const double dx = std::max(std::abs(i * m_cell - x), std::abs((i + 1) * m_cell - x));
            const double dy = std::max(std::abs(j * m_cell - y), std::abs((j + 1) * m_cell - y));
            if (it != m_lowest.end() && it->second <= z && std::hypot(dx, dy) <= m_reach)
                return true;
        }
    return false;
}

} // namespace kelvora::toolpath
