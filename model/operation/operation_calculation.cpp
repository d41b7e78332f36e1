// The 3D operation's calculation, the document's side: whether anything must be recalculated,
// the memory check, the result and its warnings. The grid pipelines run in the operation's
// OperationGridPipeline (model/calc/); the members here that the pipeline's steps answer to
// forward there, and the grid hooks' default bodies are the pipeline's.

#include "model/calc/operation_calc_state.h"

#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "model/calc/operation_grid_pipeline.h"
#include "model/calc/operation_grid_support.h"
#include "model/calc/calculation_memory.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"

#include "geometry/bitmap_data.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "drivers/cutter.h"
#include "toolpath/core/calculation_pool.h"

#include <chrono>

namespace kelvora {

void Operation::PipelineDeleter::operator()(OperationGridPipeline* pipeline) const
{
    std::default_delete<OperationGridPipeline>()(pipeline);
}

std::unique_ptr<OperationGridPipeline, Operation::PipelineDeleter> Operation::makePipeline(Operation& operation)
{
    return std::unique_ptr<OperationGridPipeline, PipelineDeleter>(new OperationGridPipeline(operation));
}

OperationGridPipeline& Operation::pipeline() const
{
    return *m_pipeline;
}

OperationCalcState& Operation::calcState() const
{
    return pipeline().state();
}

bool Operation::hasSupportTabs() const
{
    return part() && part()->hasActiveTabs();
}

InterZGrid* Operation::helixStartInterGrid() const
{
    return m_pipeline ? m_pipeline->helixStartInterGrid() : nullptr;
}

InterZGrid* Operation::helixEndInterGrid() const
{
    return m_pipeline ? m_pipeline->helixEndInterGrid() : nullptr;
}

bool Operation::isHelixMainPass() const
{
    return useHelixRotation() && !(m_pipeline && m_pipeline->helixPassesRunning());
}

void Operation::setPhase(int phase)
{
    pipeline().setPhase(phase);
}

void Operation::setProgressShares(bool zGridOnly)
{
    pipeline().setProgressShares(zGridOnly);
}

void Operation::advanceProgress(int share)
{
    pipeline().advanceProgress(share);
}

int Operation::calculate(IProgress* progress, bool zGridOnly)
{
    // Nothing changed since the last calculation: the grids and the toolpath stand.
    if (!operationZGrid()->isDirty() && (zGridOnly || isToolpathCalculated()))
        return 0;
    if (const int memory = checkCalculationMemory(additionalMemoryNeeded(zGridOnly), calculationMemoryInfo(project()));
        memory != 0) {
        resetCalculation(false, false);
        m_lastCalculationResult = memory;
        return memory;
    }
    resetCalculation(true, false);
    pipeline().takeStartFlags(zGridOnly);
    OperationCalcState& st = calcState();

    int result = 0;
    if (cutterZGrid()->isDirty()) {
        const auto start = std::chrono::steady_clock::now();
        result = prepareCutterGrid();
        st.times.cutterGrid = secondsSince(start);
        if (result != 0) {
            resetCalculation(false, false);
            m_lastCalculationResult = result;
            return result;
        }
    }
    updateBorderAlignment();

    // A simulation queued behind this calculation would otherwise run the part's list with an
    // operation that now has no toolpath: the list goes back to what the grid holds.
    Part* owner = part();
    const KvProject* owningProject = project();
    const bool simulationWaits = owner && owner->hasSimulatedOperations() && owningProject
                                 && owningProject->calculationPool()
                                 && owningProject->calculationPool()->isSimulationPending(owner);
    result = calculateGrids(progress, zGridOnly);
    if ((result == 1 || result == 2) && owner) {
        if (simulationWaits)
            owner->takeSimulatedOperationsFromGrid();
        owner->hideCalculatedDrawings(this);
    }
    if (!zGridOnly && result == 0 && toolpathMovementCount() == 0)
        result = 3;
    clearCalculatedData();
    if (result != 0) {
        resetCalculation(result == 3, result == 3);
    } else if (!zGridOnly) {
        m_halfToolpathDistance = 0.5 * cutterOffsetDistance(m_effectiveToolpathDistance);
        collectCalculationWarnings();
    }
    m_lastCalculationResult = result;
    return result;
}

std::uint64_t Operation::additionalMemoryNeeded(bool zGridOnly) const
{
    const std::uint64_t grids = additionalMemoryFor(true, !zGridOnly, !zGridOnly) + triangleFillMemory();
    return zGridOnly ? grids : grids + exactDropMemory();
}

std::uint64_t Operation::triangleFillMemory() const
{
    // The grid fill files each facet under the cells it covers: measured 25 bytes a facet on
    // domes of 10,000 and 250,000 facets. A bitmap's facets are made row by row as it fills.
    constexpr std::uint64_t kBytesPerFacet = 32;
    if (asBitmapOperation() || !part())
        return 0;
    const PartGeometrySettings& geometry = part()->geometrySettings();
    return (geometry.geometryFacetCount() + (hasSupportTabs() ? geometry.tabFacetCount() : 0)) * kBytesPerFacet;
}

std::uint64_t Operation::exactDropMemory() const
{
    // A round grid keeps no cells between its rays, and a rotary grid's moves turn round the axis
    // between its nodes: their moves ask the exact drop of the cutter's end shape (a ball, a bull
    // nose, a flat end or a cone), over a copy of the part's facets or, over a bitmap relief,
    // of its pixels (see gridInputsFromOperation).
    const Cutter* c = cutter();
    const bool rotary = !isRoundStrategy() && usesRotationAxis() && !isTiltAngleActive();
    if (!(isRoundStrategy() || rotary) || !c || !(c->isBallNose() || c->isFlat() || c->isConical())
        || isInverseMilling() || !part())
        return 0;
    if (asBitmapOperation()) {
        // a relief's pixel tops, on round grids only
        const BitmapData* picture = project() ? project()->bitmapData() : nullptr;
        return isRoundStrategy() && picture ? std::uint64_t(picture->pixelCount()) * sizeof(double) : 0;
    }
    // Each facet read out (96 bytes, its list grown by doubling), kept as the drop's triangle
    // (80 bytes) and named in the nine or so buckets of the end's width it reaches: measured
    // 215 to 350 bytes a facet on domes of 5,000 and 40,000 facets. Round a rotary part each is
    // kept turned by nothing, with its reach from the axis and along it, in about three slabs.
    constexpr std::uint64_t kBytesPerFacet = 352;
    const PartGeometrySettings& geometry = part()->geometrySettings();
    const std::uint64_t facets = geometry.geometryFacetCount() + (hasSupportTabs() ? geometry.tabFacetCount() : 0);
    return facets * kBytesPerFacet;
}

void Operation::clearCalculatedData()
{
    OperationBase::clearCalculatedData();
    if (m_pipeline)
        m_pipeline->clearPassData();
}

void Operation::computeMachiningWindow()
{
    pipeline().computeMachiningWindow();
}

bool Operation::acceptGridTriangle(int index, Facet& triangle, int& skipTo)
{
    return pipeline().acceptGridTriangle(index, triangle, skipTo);
}

void Operation::rowFacet(std::size_t k, Facet& triangle) const
{
    part()->geometrySettings().facet(k, triangle, true);
}

int Operation::calculateGrids(IProgress* progress, bool zGridOnly)
{
    return pipeline().calculateGrids(progress, zGridOnly);
}

int Operation::prepareGrids(bool zGridOnly)
{
    return pipeline().prepareGrids(zGridOnly);
}

int Operation::fillAuxiliaryGrids(IProgress* progress, double factor)
{
    return pipeline().fillAuxiliaryGrids(progress, factor);
}

int Operation::fillInterGrid(IProgress* progress, double factor)
{
    return pipeline().fillInterGrid(progress, factor);
}

int Operation::prepareRotaryGrids(bool zGridOnly)
{
    return pipeline().prepareRotaryGrids(zGridOnly);
}

int Operation::fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor)
{
    return pipeline().fillRotaryGrids(progress, zGridOnly, factor);
}

int Operation::prepareRoundGrids(bool zGridOnly)
{
    return pipeline().prepareRoundGrids(zGridOnly);
}

void Operation::finishGrids()
{
    // Which area edges the filled grid holds model along, and the helix direction the rows were
    // filled for: the strategy's border handling and its wrap test read them.
    updateEdgeCompleteFlags();
    storeHelixDirection();
}

void Operation::lowerCellsOutsideBlock()
{
    pipeline().lowerCellsOutsideBlock();
}

} // namespace kelvora
