// Queries over a part's operations that other subsystems ask (projection, data needs, view
// state), the projection check before a removal or a move, the flattening operation of a
// V-carving, and the hand-over of the first place of a kind.

#include "model/part/part.h"

#include "model/part/drawing_scene.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/vector/vector_operation.h"

#include <algorithm>

namespace kelvora {

// Answers questions about the part by walking its operation list and testing types, and carries
// settings along when that list changes. The two queries that accept a list pointer use the part's
// own operations when it is null, so a caller can also ask about an order that is not stored yet.
// A change of the first place takes two steps: firstOperations() is called before the list
// changes, and its result goes to handOverFirstPlaces() afterwards, which compares it with the new
// state. The area functions work on operations for which asOperation() is not null and pass over
// the others.
bool Part::bitmapProjectsOnGeometry() const
{
    return m_bitmapSettings->projectOnGeometry();
}

// Without a project or without geometry data there is nothing to build a grid from, so the answer
// is false whatever the operations are. Otherwise a geometry operation decides it at once, and
// bitmap and vector operations count only when they project onto the geometry.
bool Part::needsGeometryGrid() const
{
    if (!m_project || !m_project->isGeometryDataPresent())
        return false;
    if (hasGeometryOperation())
        return true;
    for (OperationBase* operation : allOperations()) {
        // The bitmap setting belongs to the part, so one bitmap operation is enough and all of
        // them give the same answer.
        if (operation->type() == OperationBase::kBitmap && bitmapProjectsOnGeometry())
            return true;
        if (operation->type() == OperationBase::kVector && projectsOnGeometry(static_cast<VectorOperation*>(operation)))
            return true;
    }
    return false;
}

std::vector<OperationBase*> Part::projectingOperations() const
{
    std::vector<OperationBase*> result;
    // Only vector operations are tested; an operation of another type goes into the result as it
    // is. The list order is kept.
    for (OperationBase* operation : allOperations())
        if (operation->type() != OperationBase::kVector || projectsOnGeometry(static_cast<VectorOperation*>(operation)))
            result.push_back(operation);
    return result;
}

bool Part::hasNonProjectingVectorOperation(const std::vector<OperationBase*>* list) const
{
    // The local vector is filled only when no list is given. An empty list from the caller is not
    // the same as null: it gives false and does not fall back to the part's operations.
    const std::vector<OperationBase*> own = list ? std::vector<OperationBase*>() : allOperations();
    for (OperationBase* operation : list ? *list : own)
        if (operation->type() == OperationBase::kVector
            && !projectsOnGeometry(static_cast<VectorOperation*>(operation)))
            return true;
    return false;
}

// Plays the change through on index lists without touching the operations. Change 0 removes the
// operation, 5 exchanges it with the next one and 6 with the previous one. The result is true if
// afterwards no vector operation projects, or if the first plain geometry operation still stands
// before the first projecting one. In a list of geometry, then projecting vector, the lists are
// {0} and {1}: removing the geometry leaves {} and {1}, exchanging gives {1} and {0}, and both
// return false.
bool Part::keepsProjection(int change, const OperationBase* operation, const std::vector<OperationBase*>* list) const
{
    const std::vector<OperationBase*> own = list ? std::vector<OperationBase*>() : allOperations();
    const std::vector<OperationBase*>& operations = list ? *list : own;
    // With fewer than two operations there is no order to break, and a bitmap operation enters
    // neither index list, so its removal or move is accepted at once.
    if (operations.size() < 2 || !operation || operation->type() == OperationBase::kBitmap)
        return true;
    auto indexOf = [&](const OperationBase* o) {
        const auto it = std::find(operations.begin(), operations.end(), o);
        return it == operations.end() ? -1 : static_cast<int>(it - operations.begin());
    };
    int i = indexOf(operation);
    if (i < 0)
        return true;
    const int last = static_cast<int>(operations.size()) - 1;
    if (change == 6) {
        // Moving up is the same exchange as moving the neighbour above down, so index 2 with
        // change 6 becomes index 1 with change 5. The first operation has no neighbour above and
        // must return before the index drops to -1.
        if (i == 0 || operations[i - 1]->type() == OperationBase::kBitmap)
            return true;
        --i;
        change = 5;
    }
    // After the step above this tests the pair i, i + 1 for both directions. The test for the last
    // index comes first, since it protects the access to i + 1.
    if (change == 5 && (i == last || operations[i + 1]->type() == OperationBase::kBitmap))
        return true;

    std::vector<int> projecting;
    std::vector<int> geometry;
    // Projecting as the listed order has it: a dialog's list may be reordered before it is stored.
    bool geometryInFront = false;
    for (int k = 0; k <= last; ++k) {
        OperationBase* candidate = operations[k];
        if (candidate->type() == OperationBase::kVector
            && projectsOnGeometry(static_cast<VectorOperation*>(candidate), geometryInFront))
            projecting.push_back(k);
        // Set after the candidate has been tested, so an operation sees only those in front of it.
        // Every operation of the geometry type sets the flag, while the index list below takes
        // only objects whose class is exactly Operation, not a derived one.
        if (candidate->type() == OperationBase::kGeometry)
            geometryInFront = true;
        if (candidate->type() == OperationBase::kGeometry && typeid(*candidate) == typeid(Operation))
            geometry.push_back(k);
    }
    auto erase = [](std::vector<int>& v, int value) { std::erase(v, value); };
    auto contains = [](const std::vector<int>& v, int value) {
        return std::find(v.begin(), v.end(), value) != v.end();
    };
    // exchanges the first entry equal to a for b, or else the first equal to b for a
    auto swapIndex = [](std::vector<int>& v, int a, int b) {
        auto it = std::find(v.begin(), v.end(), a);
        if (it != v.end()) {
            *it = b;
        } else if (auto jt = std::find(v.begin(), v.end(), b); jt != v.end()) {
            *jt = a;
        }
        std::sort(v.begin(), v.end());
    };
    // The remaining indices are not shifted after a removal. Only their order is compared at the
    // end, and a gap does not change that.
    if (change == 0) {
        erase(projecting, i);
        erase(geometry, i);
    } else if (change == 5) {
        // Exchanging two operations of the same kind leaves the set of occupied places as it was.
        // Returning here also means that swapIndex meets at most one of the two indices in a list.
        if ((contains(projecting, i) && contains(projecting, i + 1))
            || (contains(geometry, i) && contains(geometry, i + 1)))
            return true;
        swapIndex(projecting, i, i + 1);
        swapIndex(geometry, i, i + 1);
    }
    return projecting.empty() || (!geometry.empty() && geometry.front() < projecting.front());
}

VectorOperation* Part::addFlatteningOperation(Cutter* cutter)
{
    // The new operation copies the previous vector operation; flattening machines only the
    // block, so its selections, finishing profile and pocket settings start over.
    VectorOperation* operation = addVectorOperation(cutter, true, false);
    operation->setUseRoughingLayers(false);
    operation->setProfilingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setVCarveSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setDrillholeSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setRoughingRamping(false, 0.0, false);
    operation->setUseFinishingProfile(false);
    operation->setPocketingStrategy(PocketingStrategy::Offset);
    operation->setPocketingOrder(PocketOrder::Backward);
    operation->setBlockBorderMethod(1);
    // Comes after the resets, so the boundings are updated with the cleared selections and not
    // with the copied ones.
    updateBoundings(true);
    return operation;
}

// A view that shows no operations needs no calculation, as any_of is false for an empty range.
bool Part::viewNeedsCalculation(int view) const
{
    const std::vector<OperationBase*> shown = operationsShownInView(view);
    return std::any_of(shown.begin(), shown.end(),
                       [view](const OperationBase* operation) { return operation->needsCalculationForView(view); });
}

// With null, the first non-zero result among the operations shown in view 0 is returned; with an
// operation, only its own result counts. A 0 can mean a zero result as well as an operation that
// view 0 does not show.
int Part::lastResultOfShownOperation(const OperationBase* operation) const
{
    for (OperationBase* candidate : operationsShownInView(0)) {
        if (operation && candidate != operation)
            continue;
        if (candidate->lastCalculationResult() != 0)
            return candidate->lastCalculationResult();
    }
    return 0;
}

bool Part::anyGeometryOperationHasCustomArea() const
{
    for (OperationBase* operation : allOperations())
        if (const auto* geometry = operation->asOperation())
            if (geometry->area().isCustom())
                return true;
    return false;
}

bool Part::anyGeometryOperationHasFreeformArea() const
{
    for (OperationBase* operation : allOperations())
        if (const auto* geometry = operation->asOperation())
            if (geometry->area().isFreeform())
                return true;
    return false;
}

void Part::updateAreasOfGeometryOperations(int type)
{
    for (OperationBase* operation : operationsOfType(type)) {
        auto* geometry = operation->asOperation();
        if (!geometry || geometry->area().selectedMethod() != OperationArea::FirstOperation)
            continue;
        // A new area is built from the current block instead of changing the old one, so no value
        // of the old area stays behind. Areas with another selected method are left alone.
        OperationArea area(m_materialBlock);
        area.setMethod(OperationArea::FirstOperation, geometry);
        geometry->setArea(area);
    }
}

// Operations of the type that are not geometry operations are passed over. The return value is the
// part's numberOfOperations(), whatever type was asked for.
int Part::transformGeometryOperationAreas(int type, const Matrix4x4& transform, const MaterialBlock* block)
{
    for (OperationBase* operation : operationsOfType(type))
        if (auto* geometry = operation->asOperation())
            geometry->transformArea(transform, block);
    return numberOfOperations();
}

Part::FirstOperations Part::firstOperations() const
{
    return {firstGeometryOperation(), firstBitmapOperation(), firstVectorOperation(false)};
}

// Both sets of pointers are dereferenced, so the previous first operations must still exist: this
// suits a reordering, not a deletion that has already happened. If a kind has no first operation
// before or now, or the same one, nothing is handed over for it.
void Part::handOverFirstPlaces(const FirstOperations& before)
{
    const FirstOperations now = firstOperations();
    for (auto [next, previous] : {std::pair{now.geometry, before.geometry}, std::pair{now.bitmap, before.bitmap}}) {
        auto* n = next ? next->asOperation() : nullptr;
        auto* p = previous ? previous->asOperation() : nullptr;
        if (!n || !p || n == p || n->area().selectedMethod() != OperationArea::FirstOperation)
            continue;
        // Both areas are copied before either is set, or the second call would hand back the area
        // just written. If A with a custom area is followed by B with the first-operation method
        // and B moves to the front, B gets the custom area and A now follows B.
        const OperationArea fromPrevious = p->area();
        const OperationArea fromNext = n->area();
        n->setArea(fromPrevious);
        p->setArea(fromNext);
    }
    auto* n = now.vector ? now.vector->asVectorOperation() : nullptr;
    auto* p = before.vector ? before.vector->asVectorOperation() : nullptr;
    if (!n || !p || n == p)
        return;
    // The operations that follow the first one's selection keep their curves: the new first one
    // takes them over. V-carving and drilling have no such hand-over.
    for (int kind : {VectorOperation::kProfile, VectorOperation::kPocket}) {
        // A new first operation with a selection of its own keeps it; only one that followed the
        // first operation needs the curves. Profile and pocket are decided separately.
        if (n->selectMethod(kind) != VectorOperation::kSelectFirstOperation)
            continue;
        std::vector<Polyline*> curves;
        p->getCurvesOfKind(kind, curves, false);
        const int method = p->selectMethod(kind);
        // a layer selection keeps its layer, or it would pick every curve
        const std::string layer = method == VectorOperation::kSelectLayer ? p->selectedLayer(kind) : std::string();
        n->setSelectionOfKind(kind, method, curves, layer);
        // The former first operation now follows the new one. Its curves, method and layer have
        // been read by this point, which matters because this call replaces them.
        p->setSelectionOfKind(kind, VectorOperation::kSelectFirstOperation, {}, std::string());
    }
}

void Part::areaFromBlock(OperationBase* operation)
{
    auto* geometry = operation ? operation->asOperation() : nullptr;
    if (!geometry)
        return;
    geometry->setAreaMaterialBlock(m_materialBlock);
    // the shape alone leaves an area of an automatic method at its old values
    geometry->updateAreaFromData();
}

} // namespace kelvora
