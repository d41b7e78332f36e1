// What the project dialog asks of the parts' vector operations before it changes vector data or
// the tab settings: which operations carry custom profiling tabs, and which use a curve set in
// a custom selection.

#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <algorithm>

namespace kelvora {
namespace {

// Custom profiling tabs sit on the profiling curves: without one there is nothing to keep.
bool hasProfilingTabs(const VectorOperation& operation)
{
    return operation.profilingTabsMethod() == 1 && operation.profilingCurveCount() > 0;
}

bool usesCurveOf(const VectorOperation& operation, const VectorData* curveSet)
{
    if (!curveSet)
        return operation.usesCurve(nullptr);
    const CurveList& curves = curveSet->curves();
    return std::any_of(curves.begin(), curves.end(), [&](const Polyline* c) { return operation.usesCurve(c); });
}

} // namespace

bool Part::hasProfilingTabOperations() const
{
    for (OperationBase* operation : allOperations())
        if (auto* vector = operation->asVectorOperation(); vector && hasProfilingTabs(*vector))
            return true;
    return false;
}

void Part::invalidateProfilingTabOperations()
{
    for (OperationBase* operation : allOperations())
        if (auto* vector = operation->asVectorOperation(); vector && hasProfilingTabs(*vector))
            vector->parametersChanged(false);
}

bool Part::hasVectorOperationUsing(const VectorData* curveSet) const
{
    const KvProject* owner = project();
    if (!owner || !owner->isVectorDataPresent())
        return false;
    for (OperationBase* operation : allOperations())
        if (auto* vector = operation->asVectorOperation(); vector && usesCurveOf(*vector, curveSet))
            return true;
    return false;
}

bool KvProject::hasEngravingProfiling() const
{
    const std::vector<Part*> all = parts();
    return std::any_of(all.begin(), all.end(), [](const Part* p) { return p->hasProfilingTabOperations(); });
}

void KvProject::invalidateEngravingProfiling()
{
    for (Part* part : parts())
        part->invalidateProfilingTabOperations();
}

bool KvProject::isCurveSetUsed(const VectorData* curveSet) const
{
    const std::vector<Part*> all = parts();
    return std::any_of(all.rbegin(), all.rend(), [&](const Part* p) { return p->hasVectorOperationUsing(curveSet); });
}

} // namespace kelvora
