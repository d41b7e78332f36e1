#include "model/calc/operation_grid_pipeline.h"

#include "grid/operation_zgrid.h"
#include "model/strategy_factory.h"

#include <algorithm>

namespace kelvora {

void OperationGridPipeline::beginRun()
{
    OperationCalcState& st = m_state;
    st.phase = 0;
    st.lowestZ = DBL_MAX;
    st.highestZ = -DBL_MAX;
    st.helixStartPass = st.helixLaterPass = st.helixPassesRunning = false;
    st.keepRanges = false;
    st.times = CalcPhaseTimes{};
}

void OperationGridPipeline::setProgressShares(const ProgressShareInputs& in)
{
    m_state.shares = computeProgressShares(in);
    m_state.progressStart = 0;
    m_state.progressTotal = 0;
}

void OperationGridPipeline::advanceProgress(int share)
{
    m_state.progressStart = m_state.progressTotal;
    m_state.progressTotal += share;
}

void OperationGridPipeline::rememberZRange(double lo, double hi)
{
    m_state.lowestZ = std::min(m_state.lowestZ, lo);
    m_state.highestZ = std::max(m_state.highestZ, hi);
}

void OperationGridPipeline::clearPassData()
{
    m_state.helixStart = HelixGrids{};
    m_state.helixEnd = HelixGrids{};
    m_state.insideWindow = {};
    m_state.ranges.clear();
}

int OperationGridPipeline::handOverInputs(OperationBase& operation, toolpath::TypeRoot& root) const
{
    return supplyStrategyInputs(operation, m_state, root);
}

} // namespace kelvora
