// The drawings of a part's operations in its view scenes: one drawing per operation in each
// scene, in operation order.

#include "model/part.h"

#include "model/drawing_scene.h"
#include "model/operation_base.h"

namespace kelvora {

// A drawing is touched only to hide it; otherwise it keeps the visibility the scene gave it. A
// scene that returns no drawing is passed over.
void Part::createDrawings(OperationBase* operation, bool visible)
{
    for (auto& scene : m_scenes) {
        Drawing_OperationBase* drawing = scene->createOperationDrawing(operation);
        if (drawing && !visible)
            drawing->setVisible(false);
    }
}

// Any index out of range gives null, including the -1 that other methods here take to mean all
// views.
Drawing_Scene* Part::scene(int view) const
{
    return view >= 0 && view < sceneCount() ? m_scenes[view].get() : nullptr;
}

Drawing_OperationBase* Part::drawingInView(const OperationBase* operation, int view) const
{
    const Drawing_Scene* s = scene(view);
    if (!s)
        return nullptr;
    // Drawings are matched by the address of their operation, not by position, so a gap in the
    // scene's list does no harm.
    for (std::size_t i = 0; i < s->operationDrawingCount(); ++i) {
        Drawing_OperationBase* drawing = s->operationDrawing(i);
        if (drawing && drawing->operation() == operation)
            return drawing;
    }
    return nullptr;
}

// A view of -1 means all views and a null operation means all operations: (false, 1, nullptr)
// hides everything in view 1 and leaves the other views alone.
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
            // Visibility is asked per view, so with onlyVisibleOperations the same operation may
            // change in one view and stay as it was in another.
            if (drawing && (!onlyVisibleOperations || drawing->isVisible()))
                drawing->setToolpathVisible(visible);
        }
    }
}

void Part::showZGridDrawings(int view)
{
    // Here -1 does not stand for all views: scene() returns null for it and nothing happens.
    const Drawing_Scene* s = scene(view);
    if (!s)
        return;
    for (std::size_t i = 0; i < s->operationDrawingCount(); ++i)
        s->operationDrawing(i)->setZGridVisible(true);
}

void Part::hideCalculatedDrawings(const OperationBase* operation)
{
    for (int v = 0; v < sceneCount(); ++v) {
        // The simulation belongs to the scene, so it is hidden in each view even where this
        // operation has no drawing.
        m_scenes[v]->hideSimulation();
        if (Drawing_OperationBase* drawing = drawingInView(operation, v))
            drawing->hideCalculatedDisplays(false);
    }
}

// Goes through the scenes' own drawings instead of the operations, and passes true to
// hideCalculatedDisplays where the single-operation method passes false.
void Part::hideAllCalculatedDrawings()
{
    for (auto& s : m_scenes) {
        s->hideSimulation();
        for (std::size_t i = 0; i < s->operationDrawingCount(); ++i)
            s->operationDrawing(i)->hideCalculatedDisplays(true);
    }
}

void Part::hideSimulationDrawings()
{
    for (auto& s : m_scenes)
        s->hideSimulation();
}

bool Part::areAllOperationDrawingsVisible(int view) const
{
    for (OperationBase* operation : allOperations()) {
        const Drawing_OperationBase* drawing = drawingInView(operation, view);
        // A missing drawing counts as not visible. A part without operations gives true, here and
        // in areNoOperationDrawingsVisible, so the two are not opposites.
        if (!drawing || !drawing->isVisible())
            return false;
    }
    return true;
}

bool Part::areNoOperationDrawingsVisible(int view) const
{
    for (OperationBase* operation : allOperations()) {
        const Drawing_OperationBase* drawing = drawingInView(operation, view);
        // A missing drawing counts as hidden here, so a view that does not exist gives true.
        if (drawing && drawing->isVisible())
            return false;
    }
    return true;
}

// The result follows the order of allOperations, not that of the scene's drawings.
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

std::vector<OperationBase*> Part::operationsForView(int view) const
{
    // For -1 the operations come back whether shown or hidden; for a single view only the visible
    // ones do.
    return view == -1 ? allOperations() : operationsShownInView(view);
}

} // namespace kelvora
