/*
 * Pairs each of three curve lists with a nesting object created once and kept for the set's
 * lifetime; clearing empties them for reuse.
 */
#include "model/calc/vector_working_set.h"

#include "vector/curve_nesting.h"

#include <algorithm>

namespace kelvora {

VectorWorkingSet::VectorWorkingSet()
{
    for (std::size_t k = 0; k < m_curves.size(); ++k)
        m_nestings[k] = std::make_unique<CurveNesting>(&m_curves[k], false);
}

// Defined here because unique_ptr needs the complete CurveNesting type to delete it.
VectorWorkingSet::~VectorWorkingSet() = default;

std::size_t VectorWorkingSet::index(int kind)
{
    return static_cast<std::size_t>(std::clamp(kind, 0, 2));
}

void VectorWorkingSet::clear()
{
    for (std::size_t k = 0; k < m_curves.size(); ++k) {
        // the nesting holds pointers into its list: it goes first
        m_nestings[k]->clear();
        m_curves[k].clear();
    }
    m_drillCurves.clear();
}

} // namespace kelvora
