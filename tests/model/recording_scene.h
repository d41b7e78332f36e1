#pragma once
// A view scene that draws nothing and reports every design-data drawing it is asked to add,
// remove or refresh, so tests can see when the scenes hear of a data change. Installed as the
// scene factory for the lifetime of a RecordingSceneFactory.

#include "model/part/drawing_scene.h"
#include "model/part/scene_factory.h"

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

class RecordingSceneFactory final : public ISceneFactory {
public:
    explicit RecordingSceneFactory(RecordingScene::Recorder record) : m_record(std::move(record))
    {
        setSceneFactory(this);
    }
    ~RecordingSceneFactory() override { setSceneFactory(nullptr); }
    RecordingSceneFactory(const RecordingSceneFactory&) = delete;
    RecordingSceneFactory& operator=(const RecordingSceneFactory&) = delete;

    std::unique_ptr<Drawing_Scene> createScene(Part&) override { return std::make_unique<RecordingScene>(m_record); }

private:
    RecordingScene::Recorder m_record;
};

} // namespace kelvora::test
