#pragma once
// What the project model asks of the scene of one view of a part and of the drawing of one
// operation in it. The drawing layer implements both and installs the scene factory
// (model/part/scene_factory.h); the model never draws.

#include "model/part/scene_view_settings.h"

#include <cstddef>

namespace kelvora {

class Geometry;
class OperationBase;
class VectorData;

class Drawing_OperationBase {
public:
    virtual ~Drawing_OperationBase() = default;

    virtual const OperationBase* operation() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isZGridVisible() const = 0;
    virtual void setZGridVisible(bool visible) = 0;
    virtual bool isRenderedGridVisible() const = 0;
    virtual bool isToolpathVisible() const = 0;
    virtual void setToolpathVisible(bool visible) = 0;
    // Hides the toolpath, Z-grid and rendered-grid displays; with onlyWhenInvalid only those
    // of an operation that is not valid.
    virtual void hideCalculatedDisplays(bool onlyWhenInvalid) = 0;

    // The operation's area drawing in a 3D operation's view; kept here until the drawing
    // layer overrides them.
    virtual bool isSegmentVisible() const { return m_segmentVisible; }
    virtual void setSegmentVisible(bool visible) { m_segmentVisible = visible; }
    virtual bool isSegmentTranslucent() const { return m_segmentTranslucent; }
    virtual void setSegmentTranslucent(bool translucent) { m_segmentTranslucent = translucent; }

private:
    bool m_segmentVisible = true;
    bool m_segmentTranslucent = false;
};

class Drawing_Scene {
public:
    virtual ~Drawing_Scene() = default;

    virtual void setViewpointPreset(int preset) = 0;
    virtual void clearViewpointHistory() = 0;
    virtual void copyStateFrom(const Drawing_Scene& other) = 0;
    virtual bool isModified() const = 0;
    virtual void clearModified() = 0;

    // The new drawing is appended and owned by the scene.
    virtual Drawing_OperationBase* createOperationDrawing(OperationBase* operation) = 0;
    virtual std::size_t operationDrawingCount() const = 0;
    virtual Drawing_OperationBase* operationDrawing(std::size_t index) const = 0;
    // Moves the drawing at from to to by adjacent swaps.
    virtual void moveOperationDrawing(int from, int to) = 0;
    virtual void deleteOperationDrawing(int index) = 0;

    // Drawings of the project's design data: added after the data entered their collection,
    // removed before the collection deletes them.
    virtual void addGeometryDrawing(Geometry* geometry) = 0;
    virtual void removeGeometryDrawing(Geometry* geometry) = 0;
    virtual void addVectorDataDrawing(VectorData* data) = 0;
    virtual void removeVectorDataDrawing(VectorData* data) = 0;
    // Rebuilds the drawing of the whole geometry collection after its triangles changed.
    virtual void refreshGeometryCollectionDrawing() = 0;

    virtual bool isSimulationVisible() const = 0;
    virtual void hideSimulation() = 0;
    // A part turned about the rotation axis has no downward faces to mark.
    virtual void hideDownwardFaces() { m_viewSettings.showDownwardFaces = false; }

    // Camera, viewport and display state as the project file keeps it; kept here until the
    // drawing layer overrides them to act on its camera and drawings.
    virtual SceneViewSettings viewSettings() const { return m_viewSettings; }
    virtual void setViewSettings(const SceneViewSettings& settings) { m_viewSettings = settings; }

private:
    SceneViewSettings m_viewSettings;
};

} // namespace kelvora
