#include "toolpath/strategies/grid3d/type_crosswise.h"

#include "toolpath/strategies/grid3d/type_parallel.h"

#include "foundation/core/progress.h"
#include "model/operation/operation.h"
#include "toolpath/core/calc_exception.h"

#include <cmath>

namespace kelvora::toolpath {

TypeCrosswise::TypeCrosswise()
{
    append(new TypeParallel);
    append(new TypeParallel);
    // the passes learn here that they are children, so that they leave their trees to this node
    TCMulti::setOperation(nullptr, nullptr);
}

TypeParallel* TypeCrosswise::firstPass() const
{
    return static_cast<TypeParallel*>(firstChild());
}

TypeParallel* TypeCrosswise::secondPass() const
{
    return static_cast<TypeParallel*>(lastChild());
}

void TypeCrosswise::setInputs(std::shared_ptr<const GridStrategyInputs> inputs)
{
    m_inputs = inputs;
    firstPass()->setInputs(inputs);
    secondPass()->setInputs(std::move(inputs));
}

bool TypeCrosswise::firstXThenY() const
{
    if (m_inputs)
        return m_inputs->options.crosswiseFirstXThenY;
    const auto* op = dynamic_cast<const Operation*>(operation());
    return !op || op->crosswiseFirstXThenY();
}

void TypeCrosswise::setPassDirections()
{
    const int flag = firstXThenY() ? 1 : 0;
    firstPass()->setStrategyByte(1 - flag);
    secondPass()->setStrategyByte(flag);
}

void TypeCrosswise::setOperation(OperationBase* operation, Part* part)
{
    TCMulti::setOperation(operation, part);
    setPassDirections();
}

void TypeCrosswise::initProgress(IProgress* progress, double from, double to)
{
    ToolpathComposite::initProgress(progress, from, to);
    TCMulti::initProgress(progress, from, from + std::trunc((to - from) * childrenWeight() / 100));
}

std::uint64_t TypeCrosswise::estimatedMemoryUse(int rows) const
{
    const std::uint64_t both = firstPass()->estimatedMemoryUse(rows) + secondPass()->estimatedMemoryUse(rows);
    const std::uint64_t base = TypeBaseWithGridSrc::calculationBaseMemory();
    return both > base ? both - base : both;
}

int TypeCrosswise::calculate(IProgress* progressTarget)
{
    init(m_inputs ? m_inputs->pipeline.root : firstPass()->readSettings().root);
    setPassDirections();
    // Every run starts its range again, and one without a progress reports nowhere rather than
    // into the previous run's progress, which may be gone.
    initProgress(progressTarget, 0.0, 100.0);
    try {
        progress().beginStep(childrenWeight());
        for (TypeParallel* pass : {firstPass(), secondPass()})
            if (const int r = pass->calculate(progressTarget); r != kDone)
                return r;
        progress().beginStep(storeWeight());
        // the close of the range: a progress dialog waits for its 100
        progress().setStepOrThrow(progress().count());
    } catch (const CalcException& e) {
        clear();
        return e.code();
    }
    auto& records = movements().movements();
    records.clear();
    firstPass()->fillLayerValues();
    layers() = firstPass()->layers();
    std::vector<std::size_t> ramps;
    for (TypeParallel* pass : {firstPass(), secondPass()}) {
        pass->fillMovements();
        const auto& own = pass->movements().movements();
        for (const std::size_t index : pass->rampRecords())
            ramps.push_back(records.size() + index);
        records.insert(records.end(), own.begin(), own.end());
        pass->movements().movements().clear();
        pass->reset();
    }
    firstPass()->guardSteepCuts(records, firstPass()->isRotary(), ramps);
    firstPass()->clipCutsToArea(records);
    // the second pass's first link starts from wherever the first pass ended
    firstPass()->raiseLinksOverBlock(records);
    setCalculated();
    return kDone;
}

} // namespace kelvora::toolpath
