// The project's answers before a calculation or NC output: its status and the first failing
// part and operation, the checks and warnings along chains of operations (which may cross
// parts, so only the project can walk them), queries over all parts, and the rules by which
// the calculate commands queue jobs on the calculation pool. Everything runs on the GUI thread.

#include "model/project/kv_project.h"

#include "model/operation/bitmap_operation.h"
#include "model/part/drawing_scene.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "foundation/platform/memory_info.h"
#include "model/calc/calculation_memory.h"
#include "toolpath/core/calculation_pool.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

namespace kelvora {
namespace {

// Keeps the first record of every code, in order.
void dropRepeatedCodes(std::vector<ItemWarning>& warnings)
{
    // insert reports whether the code is new, so codes 5, 3, 5 keep the first 5 and the 3.
    std::unordered_set<int> seen;
    std::vector<ItemWarning> kept;
    for (ItemWarning& w : warnings)
        if (seen.insert(w.code).second)
            kept.push_back(std::move(w));
    warnings = std::move(kept);
}

// Compares the dynamic type with typeid, so objects of classes derived from T are left out, which
// a dynamic_cast would let in. Queueing calls this once per class, and the exact match keeps an
// operation from turning up under two of them.
template <class T>
std::vector<OperationBase*> ofExactClass(const Part& part)
{
    std::vector<OperationBase*> result;
    for (OperationBase* operation : part.allOperations())
        if (typeid(*operation) == typeid(T))
            result.push_back(operation);
    return result;
}

} // namespace

// Asks the pool's memory source when there is one, so that estimates and the pool go by the same
// figures; without a project or a pool the system's are used.
const platform::IMemoryInfo& calculationMemoryInfo(const KvProject* project)
{
    const CalculationPool* pool = project ? project->calculationPool() : nullptr;
    return pool ? pool->memoryInfo() : platform::systemMemoryInfo();
}

int KvProject::findErrors(int* failingPart, int* failingOperation, const StatusFilter* filter)
{
    // The machine's status takes precedence. If it is not 0, no part is reported as failing and
    // both outputs stay -1.
    int status = machineStatus();
    if (failingPart)
        *failingPart = -1;
    if (failingOperation)
        *failingOperation = -1;
    for (int i = 0; i < numberOfParts(); ++i) {
        if (status != 0) {
            // Still refresh every part's cached status.
            part(i)->checkStatus(false, -1, nullptr, filter);
            continue;
        }
        // Only the first failure is kept: if the parts return 0, 12 and 7, the result is 12 with
        // failingPart 1. Parts after it are checked with a null output, so they cannot overwrite
        // the operation already reported.
        const int code = part(i)->checkStatus(false, -1, failingOperation, filter);
        if (code != 0) {
            status = code;
            if (failingPart)
                *failingPart = i;
        }
    }
    return status;
}

std::vector<OperationBase*> KvProject::chainFrom(OperationBase* first) const
{
    std::vector<OperationBase*> chain;
    std::unordered_set<const OperationBase*> seen;
    // The set ends the walk when a chain leads back into itself: A to B to A gives A, B. A null
    // first gives an empty chain.
    for (OperationBase* current = first; current && seen.insert(current).second; current = current->chainedOperation())
        chain.push_back(current);
    return chain;
}

int KvProject::chainStatus(OperationBase* first, int* failingPart, int* failingOperation)
{
    if (failingPart)
        *failingPart = -1;
    if (failingOperation)
        *failingOperation = -1;
    const Part* currentPart = nullptr;
    for (OperationBase* operation : chainFrom(first)) {
        Part* p = operation->part();
        // The part is checked when the chain enters it, not for each operation. Only the last part
        // is remembered, so a chain that goes from one part to another and back checks the first
        // one again.
        if (p && p != currentPart) {
            currentPart = p;
            // A fault of the part itself is reported ahead of its operations, and failingOperation
            // then stays -1.
            if (const int code = p->checkStatus(true, -1, nullptr, nullptr)) {
                if (failingPart)
                    *failingPart = partIndex(p);
                return code;
            }
        }
        if (const int code = operation->validate()) {
            if (failingPart)
                *failingPart = partIndex(p);
            if (failingOperation)
                *failingOperation = p ? p->indexOfOperation(operation) : -1;
            return code;
        }
    }
    return 0;
}

int KvProject::checkChainStatus(OperationBase* operation, int* failingPart, int* failingOperation)
{
    // The machine is checked here because chainStatus looks only at parts and operations.
    const int machine = machineStatus();
    if (machine != 0)
        return machine;
    return chainStatus(operation, failingPart, failingOperation);
}

int KvProject::checkActivePartChains(int* failingPart, int* failingOperation)
{
    const int machine = machineStatus();
    if (machine != 0)
        return machine;
    if (failingPart)
        *failingPart = -1;
    if (failingOperation)
        *failingOperation = -1;
    const Part* active = activePart();
    if (!active)
        return 0;
    // chainStatus resets both outputs on each call, so after a failure they describe the chain
    // that failed. The first chain with an error ends the search.
    for (OperationBase* head : active->chainHeads())
        if (const int code = chainStatus(head, failingPart, failingOperation))
            return code;
    return 0;
}

std::vector<ItemWarning> KvProject::chainWarnings(OperationBase* first) const
{
    std::vector<ItemWarning> warnings;
    const Part* currentPart = nullptr;
    for (OperationBase* operation : chainFrom(first)) {
        const Part* p = operation->part();
        // A part's own warnings are added when the chain enters it, ahead of those of its
        // operations.
        if (p && p != currentPart) {
            currentPart = p;
            std::vector<ItemWarning> own;
            p->getWarnings(own, true, -1);
            warnings.insert(warnings.end(), own.begin(), own.end());
        }
        for (ItemWarning& w : operation->getWarnings())
            warnings.push_back(std::move(w));
    }
    // Several operations of a chain may report the same code; the earliest record along the chain
    // survives.
    dropRepeatedCodes(warnings);
    return warnings;
}

std::vector<ItemWarning> KvProject::activePartChainWarnings() const
{
    std::vector<ItemWarning> warnings;
    if (const Part* active = activePart())
        for (OperationBase* head : active->chainHeads()) {
            std::vector<ItemWarning> chain = chainWarnings(head);
            warnings.insert(warnings.end(), chain.begin(), chain.end());
        }
    // Each chain is already free of repeats, but two chains can share a code, so the joined list
    // is filtered again. The order of the chain heads decides which record stays.
    dropRepeatedCodes(warnings);
    return warnings;
}

int KvProject::countGeometryOperationsInChain(OperationBase* operation) const
{
    const std::vector<OperationBase*> chain = chainFrom(operation);
    return int(
        std::count_if(chain.begin(), chain.end(), [](const OperationBase* o) { return o->isGeometryOperation(); }));
}

void KvProject::showChainToolpaths(int view, OperationBase* operation)
{
    // The chain may cross parts, so each drawing is switched on through the operation's own part;
    // operations without a part are passed over.
    for (OperationBase* o : chainFrom(operation))
        if (Part* p = o->part()) {
            p->showOperationDrawings(true, view, o);
            p->showToolpathDrawings(true, view, true, o);
        }
}

bool KvProject::anyChained(const std::vector<OperationBase*>& list) const
{
    return std::any_of(list.begin(), list.end(), [this](const OperationBase* o) {
        // The last operation of a chain has no successor, so its predecessor is looked up as well.
        // Null entries count as not chained.
        return o && (o->chainedOperation() || previousOperationInChain(o));
    });
}

bool KvProject::allSpeedsValid() const
{
    // The list is held in a local so that begin and end belong to the same vector. With no parts
    // the answer is true.
    const std::vector<Part*> all = parts();
    return std::all_of(all.begin(), all.end(), [](const Part* p) { return p->allSpeedsValid(); });
}

void KvProject::setDefaultSpeedsOfAllOperations()
{
    for (OperationBase* operation : allOperations())
        operation->setDefaultSpeeds();
}

bool KvProject::anyToolpathCalculated(bool requirePoints) const
{
    // With no parts the answer is false, whereas allToolpathsCalculated then gives true.
    const std::vector<Part*> all = parts();
    return std::any_of(all.begin(), all.end(), [&](const Part* p) { return p->anyToolpathCalculated(requirePoints); });
}

bool KvProject::allToolpathsCalculated() const
{
    const std::vector<Part*> all = parts();
    return std::all_of(all.begin(), all.end(), [](const Part* p) { return p->allToolpathsCalculated(); });
}

bool KvProject::areAllToolpathsShown(int view) const
{
    const std::vector<Part*> all = parts();
    return std::all_of(all.begin(), all.end(), [view](const Part* p) { return p->areAllToolpathsShown(view); });
}

bool KvProject::anyPartHasSimulation() const
{
    const std::vector<Part*> all = parts();
    return std::any_of(all.begin(), all.end(), [](const Part* p) { return !p->gridSimulatedOperations().empty(); });
}

bool KvProject::isCutterUsedInSimulation(const Cutter* cutter) const
{
    if (!anyPartHasSimulation())
        return false;
    const std::vector<Part*> all = parts();
    return std::any_of(all.begin(), all.end(), [cutter](const Part* p) { return p->isCutterSimulated(cutter); });
}

// ---- queueing ----

void KvProject::queueOperationsForView(const std::vector<OperationBase*>& operations, Part& part, int view, int& queued,
                                       std::set<const OperationBase*>& failed)
{
    for (OperationBase* operation : operations) {
        const Drawing_OperationBase* drawing = part.drawingInView(operation, view);
        // Only what the view shows is worth calculating, so an operation without a visible drawing
        // is skipped.
        if (!drawing || !drawing->isVisible())
            continue;
        // A grid is wanted only if one of its two drawings is shown and the present grid is out of
        // date.
        bool gridWanted = (drawing->isZGridVisible() || drawing->isRenderedGridVisible()) && operation->isZGridDirty();
        // A vector operation has the further condition that it projects on geometry. The
        // isVectorOperation test is also what permits the static_cast.
        if (operation->isVectorOperation())
            gridWanted = gridWanted && part.projectsOnGeometry(static_cast<VectorOperation*>(operation));
        const bool toolpathWanted = drawing->isToolpathVisible() && !operation->isToolpathCalculated(false);
        if (!gridWanted && !toolpathWanted)
            continue;
        // Validated only once something is wanted, so an invalid operation that needs no work is
        // not counted as an error.
        if (operation->validate() != 0) {
            failed.insert(operation);
            continue;
        }
        // A wanted toolpath takes the place of a grid job, so at most one job is requested per
        // call. queued counts accepted toolpath jobs, not grid jobs.
        if (!toolpathWanted)
            m_calculationPool->scheduleZGridCalculation(operation);
        else if (m_calculationPool->scheduleToolpathCalculation(operation))
            ++queued;
    }
}

bool KvProject::queueForViews(int* queued, int* errors, bool simulationOnly)
{
    if (!m_calculationPool)
        return false;
    int accepted = 0;
    int simulationErrors = 0;
    // Shared by all views and parts, so an operation that fails in three views counts once.
    std::set<const OperationBase*> failed;
    for (Part* p : parts()) {
        // Computed once per part and used for all its views.
        const int status = p->checkStatus(false, -1, nullptr, nullptr);
        for (int v = 0; v < p->numberOfViews(); ++v) {
            if (!simulationOnly) {
                queueOperationsForView(ofExactClass<Operation>(*p), *p, v, accepted, failed);
                queueOperationsForView(ofExactClass<BitmapOperation>(*p), *p, v, accepted, failed);
                queueOperationsForView(ofExactClass<VectorOperation>(*p), *p, v, accepted, failed);
            }
            Drawing_Scene* scene = p->scene(v);
            if (scene && scene->isSimulationVisible()) {
                if (status != 0) {
                    ++simulationErrors;
                    scene->hideSimulation();
                } else if (p->needsUpdate()) {
                    // The toolpaths of the operations the simulation takes in that the view
                    // shows, none other: the caller settled which of those are calculated now.
                    const std::vector<OperationBase*> shown = p->operationsShownInView(v);
                    // An operation has to be both simulated by the part and shown in this view;
                    // the order of simulatedOperations is kept.
                    std::vector<ICalcOperation*> simulated;
                    for (OperationBase* operation : p->simulatedOperations())
                        if (std::find(shown.begin(), shown.end(), operation) != shown.end())
                            simulated.push_back(operation);
                    m_calculationPool->scheduleOperationsOfPart(p, simulated, v, &accepted);
                }
            }
            if (status != 0)
                p->hideAllCalculatedDrawings();
        }
    }
    if (queued)
        *queued = accepted;
    // Simulation errors count per view and failed operations once each: a faulty part with its
    // simulation visible in two views and one invalid operation gives 3.
    if (errors)
        *errors = simulationErrors + int(failed.size());
    // Tells whether the pool has work, which may include jobs from before this call; the number
    // accepted now is in queued.
    return m_calculationPool->isBusy();
}

int KvProject::queueAllToolpaths(int view, std::vector<OperationBase*>* emptyToolpaths,
                                 std::vector<OperationBase*>* withWarnings)
{
    if (!m_calculationPool)
        return -1;
    for (Part* p : parts()) {
        p->showToolpathDrawings(true, view, false, nullptr);
        p->prepareForCalculation();
        for (OperationBase* operation : p->allOperations()) {
            // The two lists take in only operations whose toolpath was already calculated. Those
            // queued here have no result yet and are left for the caller to examine afterwards.
            if (!operation->isToolpathCalculated(false)) {
                m_calculationPool->scheduleToolpathCalculation(operation);
                continue;
            }
            if (emptyToolpaths && operation->isToolpathEmpty())
                emptyToolpaths->push_back(operation);
            if (withWarnings && !operation->calculationWarnings().empty())
                withWarnings->push_back(operation);
        }
    }
    // -1 stands for no pool as well as nothing to calculate, so it is not a calculation result.
    if (!m_calculationPool->isBusy())
        return -1;
    // Must come before the result is read, which otherwise could still be that of an earlier
    // calculation.
    m_calculationPool->finishPendingCalculations();
    const Part* active = activePart();
    return active ? active->lastResultOfShownOperation(nullptr) : 0;
}

int KvProject::queueAllZGrids(int view)
{
    if (!m_calculationPool)
        return -1;
    for (Part* p : parts()) {
        p->showZGridDrawings(view);
        p->prepareForCalculation();
        // Every operation is handed to the pool without a look at isZGridDirty, unlike the view
        // queue, which asks first.
        for (OperationBase* operation : p->allOperations())
            m_calculationPool->scheduleZGridCalculation(operation);
    }
    if (!m_calculationPool->isBusy())
        return -1;
    m_calculationPool->finishPendingCalculations();
    // Only the active part's result is returned, though grids were requested for all parts;
    // without an active part it is 0.
    const Part* active = activePart();
    return active ? active->lastResultOfShownOperation(nullptr) : 0;
}

} // namespace kelvora
