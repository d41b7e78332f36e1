// The drawings of a part's operations in its view scenes: one drawing per operation in each
// scene, in operation order.

#include "model/part/part.h"

#include "model/part/drawing_scene.h"
#include "model/operation/operation_base.h"

#include <cmath>

namespace kelvora {

// A drawing is only ever switched off here; with visible true it keeps the state
// createOperationDrawing gave it. A scene that returns null is passed over and the loop goes on to
// the next one.
void Part::createDrawings(OperationBase* operation, bool visible)
{
    for (auto& scene : m_scenes) {
        Drawing_OperationBase* drawing = scene->createOperationDrawing(operation);
        if (drawing && !visible)
            drawing->setVisible(false);
    }
}

// Turns a view number outside 0 to sceneCount() - 1 into null, including the -1 that the show
// methods take as all views. The scene stays owned by m_scenes.
Drawing_Scene* Part::scene(int view) const
{
    return view >= 0 && view < sceneCount() ? m_scenes[view].get() : nullptr;
}

// Matches on the operation pointer, not on an index, so the result does not depend on drawing
// order. Null comes back for a view out of range as well as for an operation without a drawing,
// and the callers treat both alike.
Drawing_OperationBase* Part::drawingInView(const OperationBase* operation, int view) const
{
    const Drawing_Scene* s = scene(view);
    if (!s)
        return nullptr;
    for (std::size_t i = 0; i < s->operationDrawingCount(); ++i) {
        Drawing_OperationBase* drawing = s->operationDrawing(i);
        if (drawing && drawing->operation() == operation)
            return drawing;
    }
    return nullptr;
}

// A view of -1 means all views and a null operation means all operations. For example, (false, 1,
// nullptr) hides the operation drawings in view 1 and leaves view 0 alone.
void Part::showOperationDrawings(bool visible, int view, const OperationBase* operation)
{
    for (int v = 0; v < sceneCount(); ++v) {
        if (view != -1 && v != view)
            continue;
        for (OperationBase* candidate : allOperations())
            if (!operation || candidate == operation)
                if (Drawing_OperationBase* drawing = drawingInView(candidate, v))
                    drawing->setVisible(visible);
    }
}

void Part::showToolpathDrawings(bool visible, int view, bool onlyVisibleOperations, const OperationBase* operation)
{
    for (int v = 0; v < sceneCount(); ++v) {
        if (view != -1 && v != view)
            continue;
        for (OperationBase* candidate : allOperations()) {
            if (operation && candidate != operation)
                continue;
            Drawing_OperationBase* drawing = drawingInView(candidate, v);
            // With onlyVisibleOperations set, a hidden drawing keeps its old toolpath flag.
            // Without it, the flag also changes on hidden drawings.
            if (drawing && (!onlyVisibleOperations || drawing->isVisible()))
                drawing->setToolpathVisible(visible);
        }
    }
}

void Part::showZGridDrawings(int view)
{
    const Drawing_Scene* s = scene(view);
    // Here -1 does not mean all views: scene(-1) is null, so nothing happens.
    if (!s)
        return;
    for (std::size_t i = 0; i < s->operationDrawingCount(); ++i)
        s->operationDrawing(i)->setZGridVisible(true);
}

void Part::hideCalculatedDrawings(const OperationBase* operation)
{
    for (int v = 0; v < sceneCount(); ++v) {
        // The simulation goes in each scene, even where this operation has no drawing.
        m_scenes[v]->hideSimulation();
        if (Drawing_OperationBase* drawing = drawingInView(operation, v))
            drawing->hideCalculatedDisplays(false);
    }
}

void Part::hideAllCalculatedDrawings()
{
    for (auto& s : m_scenes) {
        s->hideSimulation();
        // The flag is true here but false in hideCalculatedDrawings, so this is not the same as
        // calling that method for each operation.
        for (std::size_t i = 0; i < s->operationDrawingCount(); ++i)
            s->operationDrawing(i)->hideCalculatedDisplays(true);
    }
}

void Part::hideSimulationDrawings()
{
    for (auto& s : m_scenes)
        s->hideSimulation();
}

// A missing drawing counts as not visible and makes the answer false. A part without operations
// gives true.
bool Part::areAllOperationDrawingsVisible(int view) const
{
    for (OperationBase* operation : allOperations()) {
        const Drawing_OperationBase* drawing = drawingInView(operation, view);
        if (!drawing || !drawing->isVisible())
            return false;
    }
    return true;
}

// Not the opposite of areAllOperationDrawingsVisible: with one of three drawings visible both
// return false, and with no operations both return true.
bool Part::areNoOperationDrawingsVisible(int view) const
{
    for (OperationBase* operation : allOperations()) {
        const Drawing_OperationBase* drawing = drawingInView(operation, view);
        if (drawing && drawing->isVisible())
            return false;
    }
    return true;
}

bool Part::showsOperationsWithDifferentCutters(int view) const
{
    const Cutter* first = nullptr;
    bool any = false;
    for (OperationBase* operation : operationsShownInView(view)) {
        // Cutters are compared by address, each with the one before it; if all neighbours match,
        // the whole list does. The any flag marks the first pass, because a null first could also
        // be an operation's real cutter value.
        if (any && operation->cutter() != first)
            return true;
        first = operation->cutter();
        any = true;
    }
    return false;
}

bool Part::showsOperationsWithDifferentTiltAngles(int view) const
{
    bool any = false;
    double first = 0.0;
    for (OperationBase* operation : operationsShownInView(view)) {
        // Other operation types are skipped before they can touch first or any, so they never
        // count as a different angle.
        if (operation->type() != OperationBase::kGeometry)
            continue;
        if (any && std::abs(operation->axisTiltAngle() - first) > 1e-6)
            return true;
        first = operation->axisTiltAngle();
        any = true;
    }
    return false;
}

// Hidden operations are not asked, so a view that shows none returns true.
bool Part::areAllShownOperationsCalculated(int view) const
{
    for (OperationBase* operation : operationsShownInView(view))
        if (!operation->isToolpathCalculated(false))
            return false;
    return true;
}

// One hidden operation is enough for false, even if its toolpath flag is on.
bool Part::areAllToolpathsShown(int view) const
{
    for (OperationBase* operation : allOperations()) {
        const Drawing_OperationBase* drawing = drawingInView(operation, view);
        if (!drawing || !drawing->isVisible() || !drawing->isToolpathVisible())
            return false;
    }
    return true;
}

bool Part::isAnyToolpathShown(int view) const
{
    for (OperationBase* operation : allOperations()) {
        const Drawing_OperationBase* drawing = drawingInView(operation, view);
        // The toolpath flag can be on while the drawing itself is hidden, so both have to be
        // checked.
        if (drawing && drawing->isVisible() && drawing->isToolpathVisible())
            return true;
    }
    return false;
}

// The drawing is taken from view 0, while the returned index is the position among the part's
// operations. A null out skips the lookup; otherwise *out is overwritten, with null if there is no
// drawing.
int Part::operationDrawing(const OperationBase* operation, Drawing_OperationBase** out) const
{
    if (out)
        *out = drawingInView(operation, 0);
    return indexOfOperation(operation);
}

std::vector<OperationBase*> Part::operationsShownInView(int view) const
{
    std::vector<OperationBase*> shown;
    for (OperationBase* operation : allOperations()) {
        const Drawing_OperationBase* drawing = drawingInView(operation, view);
        if (drawing && drawing->isVisible())
            shown.push_back(operation);
    }
    return shown;
}

// Only here does -1 bring back hidden operations too; operationsShownInView(-1) would return an
// empty list.
std::vector<OperationBase*> Part::operationsForView(int view) const
{
    return view == -1 ? allOperations() : operationsShownInView(view);
}

} // namespace kelvora
