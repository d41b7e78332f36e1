/*
 * Stands in for a drawn scene by answering visibility questions from plain flags. The scene
 * creates one drawing per operation, owns it and hands out plain pointers; callers then read or
 * switch the flags through the drawing interface. A single constructor argument decides how the
 * simulation and each new toolpath display start. Calls about viewpoints, geometry and vector data
 * do nothing.
 */
#pragma once
// A scene without drawing that only keeps what the project's queueing asks of it: which
// operation displays are shown and hidden. `shown` starts every toolpath and the simulation
// as shown (what the calculate commands then queue) or hidden.

#include "model/part/drawing_scene.h"

#include <memory>
#include <utility>
#include <vector>

namespace kelvora::test {

class RecordingOperationDrawing final : public Drawing_OperationBase {
public:
    RecordingOperationDrawing(OperationBase* operation, bool toolpathShown)
        : m_operation(operation), m_toolpath(toolpathShown)
    {
    }
    const OperationBase* operation() const override { return m_operation; }
    bool isVisible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool isZGridVisible() const override { return m_zGrid; }
    void setZGridVisible(bool visible) override { m_zGrid = visible; }
    bool isRenderedGridVisible() const override { return false; }
    bool isToolpathVisible() const override { return m_toolpath; }
    void setToolpathVisible(bool visible) override { m_toolpath = visible; }
    // Clears the toolpath and grid flags whatever the argument, and leaves the operation's own
    // visibility alone.
    void hideCalculatedDisplays(bool) override { m_toolpath = m_zGrid = false; }

private:
    // Not owned, and never dereferenced here.
    OperationBase* m_operation;
    bool m_visible = true;
    bool m_zGrid = false;
    bool m_toolpath;
};

class RecordingScene final : public Drawing_Scene {
public:
    explicit RecordingScene(bool shown) : m_shown(shown), m_simulation(shown) {}
    void setViewpointPreset(int) override {}
    void clearViewpointHistory() override {}
    void copyStateFrom(const Drawing_Scene&) override {}
    bool isModified() const override { return false; }
    void clearModified() override {}
    Drawing_OperationBase* createOperationDrawing(OperationBase* operation) override
    {
        // The drawings live on the heap, so a returned pointer survives growth of the vector and
        // ends only with the drawing's deletion or the scene.
        m_drawings.push_back(std::make_unique<RecordingOperationDrawing>(operation, m_shown));
        return m_drawings.back().get();
    }
    std::size_t operationDrawingCount() const override { return m_drawings.size(); }
    Drawing_OperationBase* operationDrawing(std::size_t index) const override
    {
        // An index past the end gives null here, whereas moving and deleting need indices of
        // existing drawings.
        return index < m_drawings.size() ? m_drawings[index].get() : nullptr;
    }
    void moveOperationDrawing(int from, int to) override
    {
        std::swap(m_drawings[std::size_t(from)], m_drawings[std::size_t(to)]);
    }
    void deleteOperationDrawing(int index) override { m_drawings.erase(m_drawings.begin() + index); }
    void addGeometryDrawing(Geometry*) override {}
    void removeGeometryDrawing(Geometry*) override {}
    void addVectorDataDrawing(VectorData*) override {}
    void removeVectorDataDrawing(VectorData*) override {}
    void refreshGeometryCollectionDrawing() override {}
    bool isSimulationVisible() const override { return m_simulation; }
    // Nothing turns the simulation back on. The starting state for new drawings is kept apart, so
    // one created after this still follows the constructor's argument.
    void hideSimulation() override { m_simulation = false; }

private:
    std::vector<std::unique_ptr<RecordingOperationDrawing>> m_drawings;
    bool m_shown;
    bool m_simulation;
};

} // namespace kelvora::test
