#pragma once
// The scene of one view of one part: the camera, the member drawings (name, indicators,
// working area, geometry, bitmap, vector data, segment, bounding box) and one display state per
// operation, drawn in a fixed order with fog, stencil and line width set up. It switches the
// view between normal display and the simulation or animation, hiding and restoring the
// drawings those take over. It is the model's scene of the view (model/part/drawing_scene.h).

#include "drawing/core/drawing.h"
#include "drawing/data/drawing_box.h"
#include "drawing/scene/scene_animation.h"
#include "drawing/scene/view_camera.h"
#include "model/part/drawing_scene.h"

#include <QObject>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class Drawing_Bitmap;
class Drawing_Geometry;
class Drawing_GeometryCollection;
class Drawing_Geometries;
class Drawing_Matrix;
class Drawing_OperationState;
class Drawing_Orientator;
class Drawing_PartSegment;
class Drawing_Text;
class Drawing_VectorDataCollection;
class Geometry;
class KvProject;
class Part;

// A dialog or wizard previewing extra data widens the box the scene fits.
class IDrawingSpaceObserver {
public:
    virtual ~IDrawingSpaceObserver() = default;
    virtual void extendDrawingSpace(Box3D& box) = 0;
};

// What the quick-drawing budget shares out: one element count per visible stream.
int quickDrawingBudget(int total, const std::vector<long long>& streamCounts);

class Drawing_ViewScene final : public QObject, public Drawing, public Drawing_Scene {
    Q_OBJECT
public:
    enum DisplayMode : int { Normal = 0, SimulationShown = 1, AnimationPaused = 2, AnimationRunning = 3 };

    explicit Drawing_ViewScene(Part& part);
    ~Drawing_ViewScene() override;

    // Drawing
    void draw() override;
    void clearModified() override;
    bool isModified() const override;
    using Drawing::copyStateFrom;
    using Drawing_Scene::addGeometryDrawing;

    // Drawing_Scene
    void setViewpointPreset(int preset) override;
    void clearViewpointHistory() override;
    void copyStateFrom(const Drawing_Scene& other) override;
    Drawing_OperationBase* createOperationDrawing(OperationBase* operation) override;
    std::size_t operationDrawingCount() const override { return m_operations.size(); }
    Drawing_OperationBase* operationDrawing(std::size_t index) const override;
    void moveOperationDrawing(int from, int to) override;
    void deleteOperationDrawing(int index) override;
    void addGeometryDrawing(Geometry* geometry) override { addGeometry(geometry); }
    void removeGeometryDrawing(Geometry* geometry) override { deleteGeometry(geometry); }
    void addVectorDataDrawing(VectorData* data) override;
    void removeVectorDataDrawing(VectorData* data) override;
    void refreshGeometryCollectionDrawing() override;
    bool isSimulationVisible() const override { return isSimulationShown(); }
    void hideSimulation() override;
    void hideDownwardFaces() override;
    SceneViewSettings viewSettings() const override;
    void setViewSettings(const SceneViewSettings& settings) override;

    // The whole state of another scene (a part is copied).
    void copyFrom(const Drawing_ViewScene& other);
    // The display state only (after a calculation every view takes the active one's).
    void copyDisplayStateFrom(const Drawing_ViewScene& other);

    Part& part() const { return m_part; }
    KvProject* project() const;
    ViewCamera& camera() { return m_camera; }
    const ViewCamera& camera() const { return m_camera; }
    // Line width and fog for the box drawings.
    const DrawingStyle* style() const { return &m_style; }

    void setName(const std::string& name);
    std::string name() const { return m_name; }
    void setUseFog(bool on) { setFlag(m_style.fog, on); }
    bool useFog() const { return m_style.fog; }
    void setShowSubsegments(bool on) { setFlag(m_showSubsegments, on); }
    bool showSubsegments() const { return m_showSubsegments; }
    void setShowSubsegmentTranslucent(bool on) { setFlag(m_showSubsegmentTranslucent, on); }
    bool showSubsegmentTranslucent() const { return m_showSubsegmentTranslucent; }
    void setShowToolpathPoints(bool on) { setFlag(m_showToolpathPoints, on); }
    bool showToolpathPoints() const { return m_showToolpathPoints; }
    void setShowToolpathArrows(bool on) { setFlag(m_showToolpathArrows, on); }
    bool showToolpathArrows() const { return m_showToolpathArrows; }
    void setShowToolpathRapid(bool on) { setFlag(m_showToolpathRapid, on); }
    bool showToolpathRapid() const { return m_showToolpathRapid; }

    double lineWidth() const { return m_style.lineWidth; }
    // The line width when thin; thick points grow with the line width.
    double pointSize(double size, bool thick) const;
    double pointSizeInModel(double size) const { return m_camera.pixelsToModel(pointSize(size, true)); }

    Drawing_Text& nameText() const { return *m_nameText; }
    Drawing_Orientator& viewOrientator() const { return *m_viewOrientator; }
    Drawing_WorkingArea& workingArea() const { return *m_workingArea; }
    Drawing_Geometries& geometries() const { return *m_geometries; }
    Drawing_GeometryCollection& geometryCollectionDrawing() const;
    Drawing_GeometryCollection& supportTabsDrawing() const;
    Drawing_Bitmap& bitmap() const { return *m_bitmap; }
    Drawing_VectorDataCollection& vectorData() const { return *m_vectorData; }
    Drawing_Orientator& cadZeroPoint() const { return *m_cadZeroPoint; }
    Drawing_PartSegment& partSegment() const { return *m_partSegment; }
    Drawing& partSimulation() const { return *m_partSimulation; }
    Drawing_PartBoundingBox& partBoundingBox() const { return *m_partBoundingBox; }
    Drawing_Orientator& workpieceZeroPoint() const { return *m_workpieceZeroPoint; }
    Drawing_Orientator& machineOrientator() const { return *m_machineOrientator; }
    Drawing_Matrix& dataMatrix() const { return *m_dataMatrix; }

    void addGeometry(Geometry* geometry);
    // An existing drawing joins the part geometry (the transform dialog's preview); owned.
    void addGeometryDrawing(Drawing_Geometry* drawing);
    // Takes the geometry's drawing out and hands it to the caller; null when there is none.
    Drawing_Geometry* removeGeometry(const Geometry* geometry);
    void addSupportTabGeometry(Geometry* geometry);
    void deleteGeometry(Geometry* geometry);
    void deleteSupportTabGeometry(Geometry* geometry);
    void clearSupportTabGeometries();

    void addDrawingSpaceObserver(IDrawingSpaceObserver* observer);
    void removeDrawingSpaceObserver(IDrawingSpaceObserver* observer);

    Drawing_OperationState* operationState(std::size_t index) const;
    bool allOperationDrawingsVisible() const;
    bool onlyOperationDrawingVisible(const OperationBase* operation) const;
    void hideOperationResults(bool onlyWhenInvalid, const OperationBase* operation);
    std::vector<OperationBase*> visibleOperations() const;

    void setSimulationShown(bool shown);
    bool isSimulationShown() const;
    // Shown and drawn from meshes prepared once (the SimulationDrawMode preference) rather than
    // triangulated at every draw.
    bool isSimulationBuffered() const;
    void setAnimationShown(bool shown);
    bool isAnimationShown() const { return m_mode == AnimationPaused || m_mode == AnimationRunning; }
    bool isAnimationRunning() const { return m_mode == AnimationRunning; }
    bool isSpecialMode() const { return m_mode != Normal; }
    int displayMode() const { return m_mode; }
    void setDisplayMode(int mode) { m_mode = mode; }

    // The toolpath animation over the operations shown when it was prepared.
    SceneAnimation& animation() { return m_animation; }
    const SceneAnimation& animation() const { return m_animation; }
    void prepareAnimation(bool start);
    // The animation dialog's "Show true orientation": the part turns about the rotation axis
    // by the animated tool's angle, as on the machine, while the tool stays upright.
    void setShowTrueOrientation(bool on) { m_showTrueOrientation = on; }
    // The option set, a part on the rotation axis without the tilt option, the animation shown.
    bool isTrueOrientationActive() const;

    void setMoving(bool moving);
    bool isMoving() const { return m_moving; }
    bool isQuickDrawing() const { return m_quickDrawing; }
    int drawingBudget() const { return m_budget; }

    // Fits the camera to the part: the data box and the depth follow the part's boxes and the
    // drawing-space observers.
    void updateDataBox();

signals:
    void viewpointHistoryChanged(int backCount, int forwardCount);
    void tempDrawFinished();

protected:
    // Every new listener hears the current history counts at once.
    void connectNotify(const QMetaMethod& signal) override;

private:
    void setFlag(bool& flag, bool on);
    void copyCommonDisplayFrom(const Drawing_ViewScene& other);
    void enterSpecialMode(int mode);
    void leaveSpecialMode();
    void computeBudget();
    void drawViewCorner();
    void drawZeroPoints(double turnX);
    std::array<Drawing*, 10> savedMembers() const;

    Part& m_part;
    ViewCamera m_camera;
    DrawingStyle m_style{1.0, true};

    std::unique_ptr<Drawing_Text> m_nameText;
    std::unique_ptr<Drawing_Orientator> m_viewOrientator;
    std::unique_ptr<Drawing_WorkingArea> m_workingArea;
    Drawing_Geometries* m_geometries = nullptr; // a child of the data matrix
    std::unique_ptr<Drawing_Bitmap> m_bitmap;
    std::unique_ptr<Drawing_VectorDataCollection> m_vectorData;
    std::unique_ptr<Drawing_Orientator> m_cadZeroPoint;
    std::unique_ptr<Drawing_PartSegment> m_partSegment;
    std::unique_ptr<Drawing> m_partSimulation;
    std::unique_ptr<Drawing_PartBoundingBox> m_partBoundingBox;
    std::unique_ptr<Drawing_Orientator> m_workpieceZeroPoint;
    std::unique_ptr<Drawing_Orientator> m_machineOrientator;
    Drawing_Matrix* m_dataMatrix = nullptr; // the scene's only child

    std::vector<std::unique_ptr<Drawing_OperationState>> m_operations;
    std::vector<IDrawingSpaceObserver*> m_spaceObservers;
    std::string m_name;
    bool m_showSubsegments = true;
    bool m_showSubsegmentTranslucent = false;
    bool m_showToolpathPoints = false;
    bool m_showToolpathArrows = false;
    bool m_showToolpathRapid = true;

    bool m_moving = false;
    bool m_quickDrawing = false;
    int m_budget = 0;
    int m_mode = Normal;
    bool m_showTrueOrientation = false;
    // The geometry display remembered while a special mode runs: rendered, wireframe, points,
    // support tabs shown, support tabs as wireframe.
    std::array<bool, 5> m_savedGeometryDisplay{};
    SceneAnimation m_animation;
};

// The view scene of a new part, which the application's model shell hands on to.
std::unique_ptr<Drawing_Scene> createViewScene(Part& part);

} // namespace kelvora
