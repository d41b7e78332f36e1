// The operation list of a part: adding, copying, removing and moving operations, the
// default operations of the default project's part and the first-operation rules.

#include "model/part/part.h"

#include "drivers/cutter.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/settings/context_access.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/vector/vector_operation.h"

#include <algorithm>

namespace kelvora {

namespace {

// Keeps a part's ordered operation list consistent: additions go through appendOperation, removals
// through removeOperationAt and reordering through moveChild. In a part that owns default
// operations, removing the last listed operation of a type parks the object in m_heldDefaults, and
// appendOperation later puts that same object back, so m_defaultOperations may point at a listed
// or a parked operation. Searches for the first or last operation of a type fall back to that
// default. After a change applyFirstOperationRules runs again, and the scenes' drawings follow by
// list index. Any type other than vector or bitmap counts as geometry.
int normalisedType(int type)
{
    return type == OperationBase::kVector || type == OperationBase::kBitmap ? type : OperationBase::kGeometry;
}

} // namespace

// Builds the object without touching the list; it becomes part of it when appendOperation passes
// it to appendChild. The part goes to the constructor, so the operation knows its owner before it
// is a child.
std::unique_ptr<OperationBase> Part::makeOperation(int type, Cutter* cutter)
{
    switch (normalisedType(type)) {
    case OperationBase::kVector: return std::make_unique<VectorOperation>(this, cutter);
    case OperationBase::kBitmap: return std::make_unique<BitmapOperation>(this, cutter);
    default: return std::make_unique<Operation>(this, cutter);
    }
}

// Finds the object by address and moves it out before its emptied slot is erased, so ownership
// passes to the caller. The result is null when the operation is not parked, for instance because
// it is in the list.
std::unique_ptr<OperationBase> Part::takeHeldDefault(OperationBase* operation)
{
    for (auto it = m_heldDefaults.begin(); it != m_heldDefaults.end(); ++it) {
        if (it->get() == operation) {
            std::unique_ptr<OperationBase> taken = std::move(*it);
            m_heldDefaults.erase(it);
            return taken;
        }
    }
    return nullptr;
}

// Parameters come from one of three places: the template part's last operation of the type, this
// part's own last one, or the parked default object, which simply keeps what it holds. The child
// list takes ownership; the returned pointer is for use, not for deletion.
OperationBase* Part::appendOperation(int type, Cutter* cutter, bool hideDrawings)
{
    type = normalisedType(type);
    // The cutter comes from the end of the list whatever type that operation has, so a vector
    // operation added after a geometry one starts with the geometry operation's cutter.
    if (!cutter && numberOfOperations() > 0)
        cutter = lastOperation()->cutter();

    std::unique_ptr<OperationBase> created;
    if (!m_ownsDefaultOperations) {
        created = makeOperation(type, cutter);
        Part* templatePart = defaultTemplatePart();
        // A template part with an empty list can still supply values, because lastOperationOfType
        // falls back to its parked default.
        const OperationBase* templateOperation = templatePart ? templatePart->lastOperationOfType(type) : nullptr;
        if (templateOperation)
            created->copyParametersFrom(*templateOperation);
    } else if (countOperations(type) > 0) {
        created = makeOperation(type, cutter);
        created->copyParametersFrom(*lastOperationOfType(type));
    } else {
        // The object must leave m_heldDefaults before it joins the children, or two owners would
        // delete it. It returns with its earlier settings, and m_defaultOperations goes on
        // pointing at it while it is listed.
        created = takeHeldDefault(m_defaultOperations[type]);
        if (!created) // the default object is always held while no operation of its type is listed
            created = makeOperation(type, cutter);
        m_defaultOperations[type] = created.get();
    }
    // Kept as a raw pointer because created is empty once appendChild has taken it.
    OperationBase* operation = created.get();
    // without a cutter to take over (an empty part) the operation keeps its own
    if (cutter)
        operation->setCutter(cutter, false);
    // The name is settled while the operation is still outside the child list.
    std::string unique = operation->name();
    makeUniqueName(unique);
    operation->setName(unique);
    appendChild(std::move(created));
    applyFirstOperationRules();
    createDrawings(operation, !hideDrawings);
    // A vector operation makes the part's boxes stale; the other types take their area from the
    // block instead.
    if (type == OperationBase::kVector)
        invalidateBoundings();
    else
        areaFromBlock(operation);
    updateRegularTabs();
    setModified();
    // The count already includes the new operation, so 1 means the part has just gained its first
    // geometry operation.
    if (type == OperationBase::kGeometry && numberOfGeometryOperations() == 1)
        invalidateStayLowVectorOperations();
    return operation;
}

Operation* Part::addGeometryOperation(Cutter* cutter)
{
    return static_cast<Operation*>(appendOperation(OperationBase::kGeometry, cutter, false));
}

VectorOperation* Part::addVectorOperation(Cutter* cutter, bool invalidateBoxes, bool hideDrawings)
{
    // appendOperation marks the boxes stale for a vector operation. With invalidateBoxes false the
    // earlier flag is put back: valid boxes stay valid, and boxes that were already stale stay
    // stale.
    const bool wasValid = m_boundingsValid;
    auto* operation = static_cast<VectorOperation*>(appendOperation(OperationBase::kVector, cutter, hideDrawings));
    if (!invalidateBoxes)
        m_boundingsValid = wasValid;
    return operation;
}

BitmapOperation* Part::addBitmapOperation(Cutter* cutter)
{
    return static_cast<BitmapOperation*>(appendOperation(OperationBase::kBitmap, cutter, false));
}

OperationBase* Part::addOperation(int type, Cutter* cutter)
{
    return appendOperation(type, cutter, false);
}

// Adds an operation of the source's type through the normal path and then overwrites its
// parameters and name. A null source gives null and changes nothing.
OperationBase* Part::copyOperation(const OperationBase* source)
{
    if (!source)
        return nullptr;
    const int type = source->type();
    // The name is derived from the source before addOperation runs, because that call lists the
    // new operation under a name of its own, which is replaced further down.
    std::string unique = source->name();
    makeUniqueName(unique);
    OperationBase* operation = addOperation(type, source->cutter());
    // Counted after the addition, so 1 means the new entry is the part's default object. It keeps
    // its own parameters and takes just the source's name and cutter: copying a bitmap operation
    // into such a part with no bitmap operation listed brings back the parked one, renamed.
    const bool keepsDefaults = m_ownsDefaultOperations && countOperations(type) == 1;
    if (!keepsDefaults)
        operation->copyParametersFrom(*source);
    operation->setName(unique);
    const Part* sourcePart = source->part();
    // A source from a part with default operations serves as a template, so the geometry area is
    // worked out again from this part's data rather than kept as copied.
    if (sourcePart && sourcePart->ownsDefaultOperations()) {
        if (auto* geometry = operation->asOperation()) {
            // a template made for a flat part starts a rotary or tilted one without its borders
            if ((useRotationAxis() && !sourcePart->useRotationAxis())
                || (useTiltOption() && !sourcePart->useTiltOption()))
                geometry->setBorderMethod(0);
            geometry->updateAreaFromData();
        }
        if (!m_ownsDefaultOperations)
            showOperationDrawings(true, -1, operation);
    }
    // appendOperation applied these rules before the source's parameters were copied in, so they
    // have to run once more on the final values. The area or the boxes are renewed for the same
    // reason.
    applyFirstOperationRules();
    if (type == OperationBase::kVector)
        invalidateBoundings();
    else
        areaFromBlock(operation);
    return operation;
}

// Takes the operation out of the list and either destroys it or parks it as the default of its
// type. If there is no operation at the index it returns false before anything has changed.
bool Part::removeOperationAt(int index, bool unchain, bool updateTabs)
{
    OperationBase* operation = this->operation(index);
    if (!operation)
        return false;
    const int type = operation->type();
    // Recorded while the operation is still listed; handOverFirstPlaces compares against this
    // after the removal.
    const FirstOperations before = firstOperations();
    m_bitmapSettings->onOperationRemoved(operation);
    if (unchain)
        operation->removeFromChain();

    bool keep = false;
    if (m_ownsDefaultOperations) {
        // The count still includes the operation being removed, so 1 means none of its type will
        // be left in the list.
        if (countOperations(type) == 1) {
            // the last operation of its type becomes (or stays) the default object
            if (m_defaultOperations[type] != operation)
                takeHeldDefault(m_defaultOperations[type]).reset();
            // The removed object takes over as default with its current settings, and a different
            // parked default has just been destroyed. Listing this type again therefore continues
            // with the settings used last.
            m_defaultOperations[type] = operation;
            keep = true;
        } else if (m_defaultOperations[type] == operation) {
            OperationBase* replacement = nullptr;
            // The loop runs to the end without stopping, so the last other operation of the type
            // becomes the default. With vectors A, B and C and A removed, that is C. At least one
            // candidate exists because the count was above 1.
            for (OperationBase* candidate : operationsOfType(type))
                if (candidate != operation)
                    replacement = candidate;
            m_defaultOperations[type] = replacement;
        }
    } else {
        forgetSimulatedOperation(operation);
        // Checked before the child is taken out, so 1 means the part is losing its only geometry
        // operation.
        if (type == OperationBase::kGeometry && numberOfGeometryOperations() == 1)
            invalidateStayLowVectorOperations();
    }

    // The pointer does not own the operation and would dangle once it is destroyed.
    if (m_extentOperation == operation)
        m_extentOperation = nullptr;
    // From here the local unique_ptr keeps the object alive although it is no longer listed.
    std::unique_ptr<ProjectItem> taken = takeChild(index);
    // the hand-over may still read the removed operation as the old first one
    handOverFirstPlaces(before);
    // Ownership moves to m_heldDefaults without a moment in which nobody holds the object;
    // otherwise it is destroyed here, and operation must not be used below.
    if (keep)
        m_heldDefaults.emplace_back(static_cast<OperationBase*>(taken.release()));
    else
        taken.reset();
    applyFirstOperationRules();
    // The index still names the removed operation's drawing, since the scenes have not yet closed
    // the gap.
    for (auto& scene : m_scenes)
        scene->deleteOperationDrawing(index);
    if (type == OperationBase::kVector)
        invalidateBoundings();
    if (updateTabs)
        updateRegularTabs();
    setModified();
    return true;
}

void Part::removeOperation(OperationBase* operation, bool unchain)
{
    removeOperationAt(indexOfOperation(operation), unchain, true);
}

void Part::removeAllOperations()
{
    // Runs backwards because a removal shifts the later indices down. In a part that owns
    // defaults, one object of each listed type survives in m_heldDefaults.
    for (int i = numberOfOperations() - 1; i >= 0; --i)
        removeOperationAt(i, true, true);
}

void Part::removeOperationsExceptFirst()
{
    for (int i = numberOfOperations() - 1; i >= 1; --i)
        removeOperationAt(i, true, true);
}

void Part::unchainAllOperations()
{
    for (OperationBase* operation : allOperations())
        operation->removeFromChain();
}

bool Part::moveChild(int from, int to)
{
    // The old first operations are recorded before the base class reorders the children. If it
    // refuses the move, drawings and rules stay untouched; otherwise the drawings are moved by the
    // same pair of indices.
    const FirstOperations before = firstOperations();
    if (!ProjectItem::moveChild(from, to))
        return false;
    for (auto& scene : m_scenes)
        scene->moveOperationDrawing(from, to);
    handOverFirstPlaces(before);
    applyFirstOperationRules();
    return true;
}

OperationBase* Part::operation(int index) const
{
    return static_cast<OperationBase*>(child(index));
}

OperationBase* Part::firstOperation() const
{
    return operation(0);
}

OperationBase* Part::lastOperation() const
{
    return operation(numberOfOperations() - 1);
}

OperationBase* Part::operationByName(const std::string& name) const
{
    for (OperationBase* operation : allOperations())
        if (operation->name() == name)
            return operation;
    return nullptr;
}

int Part::indexOfOperation(const OperationBase* operation) const
{
    return indexOfChild(operation);
}

// Gives the default whether it is listed or parked, and null for a part without defaults of its
// own or a type outside 0 to 2.
OperationBase* Part::defaultOperation(int type) const
{
    if (type < 0 || type > 2 || !m_ownsDefaultOperations)
        return nullptr;
    return m_defaultOperations[type];
}

// The result need not be in the list: when no listed operation fits, a part with defaults returns
// its default object. With skipLaserCutters the fallback is not tested for a laser.
OperationBase* Part::firstOperationOfType(int type, bool skipLaserCutters) const
{
    for (OperationBase* operation : allOperations())
        if (operation->type() == type && !(skipLaserCutters && operation->usesLaser()))
            return operation;
    return defaultOperation(type);
}

Operation* Part::firstGeometryOperation() const
{
    return static_cast<Operation*>(firstOperationOfType(OperationBase::kGeometry, false));
}

BitmapOperation* Part::firstBitmapOperation() const
{
    return static_cast<BitmapOperation*>(firstOperationOfType(OperationBase::kBitmap, false));
}

VectorOperation* Part::firstVectorOperation(bool skipLaserCutters) const
{
    return static_cast<VectorOperation*>(firstOperationOfType(OperationBase::kVector, skipLaserCutters));
}

// Searches from the end and, like the search for the first one, falls back to the default object.
OperationBase* Part::lastOperationOfType(int type) const
{
    const std::vector<OperationBase*> operations = allOperations();
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if ((*it)->type() == type)
            return *it;
    return defaultOperation(type);
}

// Here n counts vector operations, not list positions: in a list of geometry, vector, vector, n =
// 1 gives the third entry. Any n outside the range gives null.
VectorOperation* Part::vectorOperationAt(int n) const
{
    const std::vector<OperationBase*> vectors = operationsOfType(OperationBase::kVector);
    return n >= 0 && n < static_cast<int>(vectors.size()) ? static_cast<VectorOperation*>(vectors[n]) : nullptr;
}

OperationBase* Part::firstNonVectorOperation() const
{
    for (OperationBase* operation : allOperations())
        if (operation->type() != OperationBase::kVector)
            return operation;
    return nullptr;
}

OperationBase* Part::lastNonVectorOperation() const
{
    OperationBase* found = nullptr;
    for (OperationBase* operation : allOperations())
        if (operation->type() != OperationBase::kVector)
            found = operation;
    return found;
}

int Part::countOperations(int type, std::optional<SpecialCutterKind> specialCutter) const
{
    int count = 0;
    for (OperationBase* operation : allOperations()) {
        if (operation->type() != type)
            continue;
        // With a kind given, operations without a cutter or with an ordinary one are left out of
        // the count.
        if (specialCutter) {
            const Cutter* cutter = operation->cutter();
            if (!cutter || !cutter->isSpecial() || cutter->getSpecialCutterType() != *specialCutter)
                continue;
        }
        ++count;
    }
    return count;
}

// Reads the stored switch directly, without asking whether the machine has a rotation axis as
// useRotationAxis() does.
bool Part::isVectorOnly() const
{
    return !hasGeometryOperation() && !hasBitmapOperation() && !m_useRotationAxis;
}

std::vector<OperationBase*> Part::allOperations() const
{
    std::vector<OperationBase*> operations;
    operations.reserve(numberOfOperations());
    for (int i = 0; i < numberOfOperations(); ++i)
        operations.push_back(operation(i));
    return operations;
}

std::vector<OperationBase*> Part::operationsOfType(int type) const
{
    std::vector<OperationBase*> operations;
    for (OperationBase* operation : allOperations())
        if (operation->type() == type)
            operations.push_back(operation);
    return operations;
}

// Compares the dynamic class, so an operation of a derived class is left out even if its type() is
// kVector. That makes it stricter than operationsOfType.
std::vector<VectorOperation*> Part::operationsOfExactClassVector() const
{
    std::vector<VectorOperation*> operations;
    for (OperationBase* operation : allOperations())
        if (typeid(*operation) == typeid(VectorOperation))
            operations.push_back(static_cast<VectorOperation*>(operation));
    return operations;
}

std::vector<BitmapOperation*> Part::operationsOfExactClassBitmap() const
{
    std::vector<BitmapOperation*> operations;
    for (OperationBase* operation : allOperations())
        if (typeid(*operation) == typeid(BitmapOperation))
            operations.push_back(static_cast<BitmapOperation*>(operation));
    return operations;
}

std::vector<OperationBase*> Part::chainHeads() const
{
    std::vector<OperationBase*> heads;
    if (!m_project)
        return heads;
    for (OperationBase* operation : allOperations()) {
        if (!operation->isInChain())
            continue;
        OperationBase* head = m_project->firstOperationInChain(operation);
        // Several operations can share a chain, so a head is added once; the result keeps the
        // order in which the chains first appear in the list.
        if (head && std::find(heads.begin(), heads.end(), head) == heads.end())
            heads.push_back(head);
    }
    return heads;
}

// Despite its name it also succeeds with several chains: head receives the first one and others
// tells whether there are more. Both pointers may be null, and when it returns false neither
// target is written.
bool Part::singleChainHead(OperationBase** head, bool* others) const
{
    const std::vector<OperationBase*> heads = chainHeads();
    if (heads.empty())
        return false;
    if (head)
        *head = heads.front();
    if (others)
        *others = heads.size() > 1;
    return true;
}

bool Part::projectsOnGeometry(const VectorOperation* operation) const
{
    const Operation* first = firstGeometryOperation();
    return projectsOnGeometry(operation, first && operation && indexOfOperation(first) < indexOfOperation(operation));
}

// The caller states whether geometry comes first in the list; the operation's own switch, the
// project's geometry data and the kind of vector data are checked here.
bool Part::projectsOnGeometry(const VectorOperation* operation, bool geometryInFront) const
{
    if (!operation || !operation->projectOnGeometry() || !geometryInFront)
        return false;
    // prewrapped data already lie on the cylinder: nothing to project them onto
    return m_project && m_project->isGeometryDataPresent() && !usesPrewrappedRotaryVectorData();
}

void Part::applyFirstOperationRules()
{
    // Roughing layers are switched on here and not switched off for operations that lose the first
    // place. Geometry and bitmap operations with a hot-wire or horizontal cutter are passed over;
    // one without a cutter is not.
    if (!m_ownsDefaultOperations) {
        Operation* geometry = firstGeometryOperation();
        if (geometry && !(geometry->cutter() && geometry->cutter()->isHotWireOrHorizontal()))
            geometry->setUseRoughingLayers(true);
        BitmapOperation* bitmap = firstBitmapOperation();
        if (bitmap && !(bitmap->cutter() && bitmap->cutter()->isHotWireOrHorizontal()))
            bitmap->setUseRoughingLayers(true);
        // Laser operations are skipped by the search, so with a laser vector first and a milled
        // one second, the second gets the flag.
        if (VectorOperation* vector = firstVectorOperation(true))
            vector->setUseRoughingLayers(true);
    }
    const int firstVector = indexOfOperation(firstVectorOperation(false));
    if (firstVector < 0)
        return;
    const int firstGeometry = indexOfOperation(firstGeometryOperation());
    const int end = firstGeometry < 0 ? numberOfOperations() : firstGeometry;
    for (int i = firstVector; i < end; ++i) {
        OperationBase* candidate = operation(i);
        if (candidate->type() != OperationBase::kVector)
            continue;
        auto* vector = static_cast<VectorOperation*>(candidate);
        if (projectsOnGeometry(vector))
            vector->setProjectOnGeometry(false);
    }
}

} // namespace kelvora
