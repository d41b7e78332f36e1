#pragma once
// A view scene that draws nothing and reports every design-data drawing it is asked to add,
// remove or refresh, so tests can see when the scenes hear of a data change. New parts get one
// for the lifetime of a RecordingSceneFactory.

#include "model/fake_model_shell.h"
#include "model/part/drawing_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kelvora::test {

class RecordingScene final : public Drawing_Scene {
public:
    using Recorder = std::function<void(const std::string& event, const void* data)>;

    explicit RecordingScene(Recorder record) : m_record(std::move(record)) {}

    void setViewpointPreset(int) override {}
    void clearViewpointHistory() override {}
    void copyStateFrom(const Drawing_Scene&) override {}
    bool isModified() const override { return false; }
    void clearModified() override {}
    Drawing_OperationBase* createOperationDrawing(OperationBase*) override { return nullptr; }
    std::size_t operationDrawingCount() const override { return 0; }
    Drawing_OperationBase* operationDrawing(std::size_t) const override { return nullptr; }
    void moveOperationDrawing(int, int) override {}
    void deleteOperationDrawing(int) override {}
    void addGeometryDrawing(Geometry* geometry) override { m_record("scene+geometry", geometry); }
    void removeGeometryDrawing(Geometry* geometry) override { m_record("scene-geometry", geometry); }
    void addVectorDataDrawing(VectorData* data) override { m_record("scene+vector", data); }
    void removeVectorDataDrawing(VectorData* data) override { m_record("scene-vector", data); }
    void refreshGeometryCollectionDrawing() override { m_record("scene refresh", nullptr); }
    bool isSimulationVisible() const override { return false; }
    void hideSimulation() override {}

private:
    Recorder m_record;
};

// The model shell while it lives: every new part's scene records to record.
class RecordingSceneFactory final : public ScopedModelShell {
public:
    explicit RecordingSceneFactory(RecordingScene::Recorder record)
        : ScopedModelShell(MakeScene([record](Part&) { return std::make_unique<RecordingScene>(record); }))
    {
    }
};

} // namespace kelvora::test
