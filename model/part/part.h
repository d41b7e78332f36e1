#pragma once
// One piece of work inside a project: it places the project's data in machine space and
// owns the operations that machine it, in machining order. Adding, copying, removing and
// moving operations keep the default operations, the first-operation rules, the chains and
// the drawings of the four view scenes consistent.

#include "foundation/math/box3d.h"
#include "geometry/geometry_collection.h"
#include "model/part/geometry_tab_settings.h"
#include "model/project/item_warning.h"
#include "model/part/material_block.h"
#include "model/project/project_item.h"
#include "toolpath/core/calc_job.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvora {

class BitmapOperation;
class BitmapSettings;
class Cutter;
class Drawing_OperationBase;
class Drawing_Scene;
class Geometry;
class IProgress;
class KvProject;
class Matrix4x4;
class Operation;
class OperationBase;
class PartGeometrySettings;
struct PartSimulation;
class PartSimulation3DGrid;
class PartSimulationGrid;
class PartVectorHost;
class VectorData;
class VectorOperation;
class VectorSettings;
enum class SpecialCutterKind : int;

// The codes a caller asks the status check to pass over (only 2 is consulted).
struct StatusFilter {
    std::vector<int> codes;
    bool contains(int code) const;
};

class Part : public ProjectItem, public ICalcPart {
public:
    static constexpr int kSceneCount = 4;

    Part(KvProject* project, Cutter* cutter, bool ownsDefaultOperations);
    // For parts of ordinary projects only: a part owning default operations would share them.
    Part(const Part& other);
    Part& operator=(const Part&) = delete;
    ~Part() override;

    virtual void copySettings(const Part& other);

    // ProjectItem
    bool moveChild(int from, int to) override;
    void setUnmodified() override;
    bool isModified() const override;
    bool isValid() override;
    bool removeChild(int index) override;

    KvProject* project() const { return m_project; }
    bool ownsDefaultOperations() const { return m_ownsDefaultOperations; }

    // Operation list.
    Operation* addGeometryOperation(Cutter* cutter = nullptr);
    VectorOperation* addVectorOperation(Cutter* cutter = nullptr, bool invalidateBoundings = true,
                                        bool hideDrawings = false);
    BitmapOperation* addBitmapOperation(Cutter* cutter = nullptr);
    // 0 vector, 2 bitmap, anything else geometry.
    OperationBase* addOperation(int type, Cutter* cutter);
    OperationBase* copyOperation(const OperationBase* source);
    bool removeOperationAt(int index, bool unchain, bool updateTabs);
    void removeOperation(OperationBase* operation, bool unchain);
    void removeAllOperations();
    void removeOperationsExceptFirst();
    void unchainAllOperations();
    OperationBase* operation(int index) const;
    OperationBase* firstOperation() const;
    OperationBase* lastOperation() const;
    OperationBase* operationByName(const std::string& name) const;
    int indexOfOperation(const OperationBase* operation) const;
    int numberOfOperations() const { return numberOfChildren(); }
    OperationBase* defaultOperation(int type) const;
    OperationBase* firstOperationOfType(int type, bool skipLaserCutters) const;
    Operation* firstGeometryOperation() const;
    BitmapOperation* firstBitmapOperation() const;
    VectorOperation* firstVectorOperation(bool skipLaserCutters) const;
    OperationBase* lastOperationOfType(int type) const;
    VectorOperation* vectorOperationAt(int n) const;
    OperationBase* firstNonVectorOperation() const;
    OperationBase* lastNonVectorOperation() const;
    // The operations of a kind (OperationBase::kVector 0, kGeometry 1, kBitmap 2); with a special
    // kind, only those whose cutter is a special cutter of that kind.
    int countOperations(int type, std::optional<SpecialCutterKind> specialCutter = std::nullopt) const;
    int numberOfGeometryOperations() const { return countOperations(1); }
    int numberOfBitmapOperations() const { return countOperations(2); }
    bool hasGeometryOperation() const { return numberOfGeometryOperations() > 0; }
    bool hasBitmapOperation() const { return numberOfBitmapOperations() > 0; }
    bool isVectorOnly() const;
    std::vector<OperationBase*> allOperations() const;
    std::vector<OperationBase*> operationsOfType(int type) const;
    std::vector<VectorOperation*> operationsOfExactClassVector() const;
    std::vector<BitmapOperation*> operationsOfExactClassBitmap() const;
    std::vector<OperationBase*> operationsShownInView(int view) const;
    std::vector<OperationBase*> operationsForView(int view) const;
    std::vector<OperationBase*> chainHeads() const;
    bool singleChainHead(OperationBase** head, bool* others) const;
    // The vector operation really projects onto the geometry (stored flag and the rules).
    bool projectsOnGeometry(const VectorOperation* operation) const;
    // The same with the geometry operation in front of it or not, as another order would have it.
    bool projectsOnGeometry(const VectorOperation* operation, bool geometryInFront) const;
    void applyFirstOperationRules();

    // Notifications from the project and the settings records.
    void onMillingMachineChanged();
    void onPostProcessorChanged(int kind);
    void onPostProcessorReplaced();
    void onDataSettingsChanged(int dataKind, int change, bool keepBoundings);
    void onOperationChanged(OperationBase* operation);
    void onDistanceUnitChanged();
    void resetDefaultFreeMovementHeights();
    void applyInitialCutters();

    void invalidateAllGrids(bool resetSimulation);
    void invalidateGridsNeedingGeometry();
    void invalidateGridsWithBallHeight();
    int prepareForCalculation();

    // Drawings in the scenes; view -1 means every scene, a null operation every operation.
    int sceneCount() const { return static_cast<int>(m_scenes.size()); }
    Drawing_Scene* scene(int view) const;
    Drawing_OperationBase* drawingInView(const OperationBase* operation, int view) const;
    void showOperationDrawings(bool visible, int view, const OperationBase* operation);
    void showToolpathDrawings(bool visible, int view, bool onlyVisibleOperations, const OperationBase* operation);
    void showZGridDrawings(int view);
    void hideCalculatedDrawings(const OperationBase* operation);
    void hideAllCalculatedDrawings() override;
    void hideSimulationDrawings() override;
    bool areAllOperationDrawingsVisible(int view) const;
    bool areNoOperationDrawingsVisible(int view) const;
    bool showsOperationsWithDifferentCutters(int view) const;
    bool showsOperationsWithDifferentTiltAngles(int view) const;
    bool areAllShownOperationsCalculated(int view) const;
    bool areAllToolpathsShown(int view) const;
    bool isAnyToolpathShown(int view) const;
    // The operation's index, with its drawing in view 0.
    int operationDrawing(const OperationBase* operation, Drawing_OperationBase** out) const;

    // Queries.
    bool allSpeedsValid() const;
    double maxFreeMovementHeight() const;
    bool allToolpathsCalculated() const;
    bool anyToolpathCalculated(bool requirePoints) const;
    bool isWizardGeneratedCustomBlock() const;
    void setWizardGeneratedCustomBlock(bool on) { m_wizardGeneratedCustomBlock = on; }
    // Vector operations with custom profiling tabs and at least one profiling curve; their
    // invalidation recalculates them (part_vector_queries.cpp).
    bool hasProfilingTabOperations() const;
    void invalidateProfilingTabOperations();
    // With vector data in the project: some vector operation's custom selection holds a curve
    // of curveSet (any custom curve for null).
    bool hasVectorOperationUsing(const VectorData* curveSet) const;

    int checkStatus(bool partOnly, int view, int* failingOperation = nullptr, const StatusFilter* filter = nullptr);

    // ---- Placement and boxes (part_placement.cpp) ----
    // Methods: X 0 to 6, Y 0 to 5, Z 0 to 4 (0 none, 1 block at positive axis / top zero,
    // 2 cutter positions / bottom zero, 3 centre, 4 custom, 5 and 6 the 5th-axis and negative
    // forms). Only a change in range counts; values compare exactly.
    void setTranslation(int methodX, int methodY, int methodZ, double x, double y, double z, double dist2Part);
    void setTranslationZ(double z);
    int translationMethodX() const { return m_translationMethodX; }
    int translationMethodY() const { return m_translationMethodY; }
    int translationMethodZ() const { return m_translationMethodZ; }
    double translationCustomX() const { return m_translationX; }
    double translationCustomY() const { return m_translationY; }
    double translationCustomZ() const { return m_translationZ; }
    double translationDist2Part() const { return m_translationDist2Part; }
    // The effective zero point of the stored methods (a Z method out of range leaves z).
    void translation(double& x, double& y, double& z) const;
    double translationX() const;
    double translationY() const;
    double translationZ() const;
    Point3D translationPoint() const;
    void operationsMinXY(double& minX, double& minY) const;

    // 0 block bottom, 1 block top, 2 custom level.
    void setAmbientLevel(int method, double level);
    int ambientLevelMethod() const { return m_ambientLevelMethod; }
    double ambientLevel() const;
    double ambientLevelOr(double z) const;
    double ambientDepth(const Cutter* cutter, bool flag) const;

    MaterialBlock& materialBlock() { return m_materialBlock; }
    const MaterialBlock& materialBlock() const { return m_materialBlock; }
    // Refits, updates and classifies the change: only a real change of shape or values
    // reaches the operations and the simulation.
    void setMaterialBlock(const MaterialBlock& block, bool snap = true);
    void setMaterialBlockCylinderKind(int kind);
    void setMaterialBlockMethod(int method);
    void updateMaterialBlock();
    void updateOperationAreas();
    void updateVectorOperationsForBlock();
    std::string materialBlockShapeName() const;

    void invalidateBoundings() { m_boundingsValid = false; }
    bool areBoundingsValid() const { return m_boundingsValid; }
    bool boundingsValid() const { return m_boundingsValid; }
    // Nothing while the boxes are current; else the data boxes, the raw box, the block
    // (with updateBlock), the bitmap and vector-operation boxes.
    void updateBoundings(bool updateBlock);
    const Box3D& dataBox() const { return m_dataBox; }
    const Box3D& dataAndTabsBox() const { return m_dataAndTabsBox; }
    const Box3D& machinedDataBox() const { return m_machinedDataBox; }
    Box3D vectorOperationsBox() const { return m_vectorOperationsBox; }
    Box3D bitmapBox() const { return m_bitmapBox; }
    double maxDataRadius() const { return m_maxDataRadius; }
    Box3D displayBox(bool symmetric, bool withOperations, bool withZeroPoint) const;
    Point3D sceneCentre() const;
    void sceneCentre(double& x, double& y, double& z) const;
    // What the scene centre encloses besides the block and the geometry: the edit views narrow it
    // to the data they edit and put it back when they close. A null operation means all of them.
    void setSceneExtentOptions(bool vectorData, bool bitmapData, OperationBase* onlyOperation);
    OperationBase* sceneExtentOperation() const { return m_extentOperation; }
    double dataTopZ() const;
    double topZ(bool ofData) const;
    void zRange(bool limitToData, double& bottom, double& top) const;
    double maxClearanceDiameter(bool alongX) const;
    // The bitmap's rectangle in mm as the bitmap settings place it (at the file's resolution from
    // the origin until they are sized; the empty box without a bitmap).
    Box3D bitmapAreaBox() const;

    // The user's choice, effective only where the project's machine has the axis.
    bool useRotationAxis() const;
    bool useRotationAxisFlag() const { return m_useRotationAxis; }
    bool useTiltOption() const;
    bool useTiltOptionFlag() const { return m_useTiltOption; }
    bool usesPrewrappedRotaryVectorData() const;
    void setUseRotationAxis(bool on, bool keepSimulation);
    void setUseTiltOption(bool on);

    PartGeometrySettings& geometrySettings() { return *m_geometrySettings; }
    const PartGeometrySettings& geometrySettings() const { return *m_geometrySettings; }
    VectorSettings& vectorSettings() { return *m_vectorSettings; }
    const VectorSettings& vectorSettings() const { return *m_vectorSettings; }
    // How the project's bitmap lies in this part; shared by its bitmap operations.
    BitmapSettings& bitmapSettings() { return *m_bitmapSettings; }
    const BitmapSettings& bitmapSettings() const { return *m_bitmapSettings; }

    // ---- Geometry tabs (part_tabs.cpp) ----
    // 0 none, 1 regular, 2 special (placed by the user), 3 copy of the first part's tabs.
    int geometryTabMethod() const { return m_geometryTabMethod; }
    GeometryCollection& geometryTabs() { return m_geometryTabs; }
    const GeometryCollection& geometryTabs() const { return m_geometryTabs; }
    GeometryTabSettings& geometryTabSettings() { return m_geometryTabSettings; }
    bool hasActiveTabs() const { return m_geometryTabs.count() > 0 && m_geometryTabMethod != 0; }
    bool hasAxisAlignedTabs() const;
    bool hasFreeTabs() const;
    // Takes ownership of tab.
    void addGeometryTab(Geometry* tab);
    void removeGeometryTab(Geometry* tab);
    void clearGeometryTabs();
    void removeAllGeometryTabs();
    bool copyGeometryTabsFrom(const Part& other);
    void reorientGeometryTab(Geometry* tab, const Matrix4x4& matrix);
    void setGeometryTabMethod(int method, bool force = false, bool quiet = false);
    void updateRegularTabs();
    // 1 upright, 2 axis-aligned, 3 free, from the tab's matrix.
    static int tabOrientationClass(const Matrix4x4& matrix);

    // ---- Further operation queries ----
    bool needsGeometryGrid() const;
    bool bitmapProjectsOnGeometry() const;
    std::vector<OperationBase*> projectingOperations() const;
    bool hasNonProjectingVectorOperation(const std::vector<OperationBase*>* list) const;
    // change 0 removes the operation, 5 swaps it with the next one, 6 with the previous one.
    bool keepsProjection(int change, const OperationBase* operation,
                         const std::vector<OperationBase*>* list = nullptr) const;
    VectorOperation* addFlatteningOperation(Cutter* cutter);
    bool viewNeedsCalculation(int view) const;
    int lastResultOfShownOperation(const OperationBase* operation) const;
    bool anyGeometryOperationHasCustomArea() const;
    bool anyGeometryOperationHasFreeformArea() const;
    void updateAreasOfGeometryOperations(int type);
    // Custom areas of the 3D operations of that type (geometry or bitmap) follow a placement
    // change; with a block they also take its shape. Returns the part's operation count.
    int transformGeometryOperationAreas(int type, const Matrix4x4& transform, const MaterialBlock* block);
    std::int64_t millingTimeTotal() const { return m_millingTimeTotal; }

    // ---- Warnings and milling-time totals (part_warnings.cpp) ----
    // The part's own warnings (14 to 16) and, unless partOnly, its operations' warnings in order;
    // view -1 takes every operation, else those shown in that view.
    void getWarnings(std::vector<ItemWarning>& out, bool partOnly, int view) const;
    // How far the ball of the operations' cutters reaches below the block bottom (0: not at all).
    double ballNoseCorrection(const std::vector<OperationBase*>& operations) const;
    bool isCustomAmbientBelowCutters(const std::vector<OperationBase*>& operations) const;
    // Sums over the operations shown in the view, or with chains over every chain touching
    // this part; lengths in mm, times in seconds. Keeps the corrected time as millingTimeTotal.
    void millingTimeTotals(int view, int& count, std::int64_t& totalLength, std::int64_t& totalTime,
                           std::int64_t& totalCorrectedTime, bool chains);

    // ICalcPart: the scheduler runs the part's operations and simulation through these.
    std::string calcItemName() const override { return name(); }
    std::vector<ICalcOperation*> calcOperations() const override;
    std::vector<ICalcOperation*> visibleCalcOperations(int view) const override;
    bool hasOperationsWithoutToolpath() const override;

    // ---- Simulation (model/simulation/part_simulation.cpp) ----
    // Preset kinds: 0 geometry or bitmap work, 1 vector-only parts, 2 parts on the rotation axis.
    int simulationResolution() const;
    void setSimulationResolution(int cells);
    int simulationPresetKind() const;
    static int presetValue(int index, int kind);
    static int defaultResolution(int kind);
    int defaultSimulationResolution() const { return defaultResolution(simulationPresetKind()); }
    static int presetIndex(int cells, int kind);
    int simulationPresetIndex() const { return presetIndex(simulationResolution(), simulationPresetKind()); }
    bool isPresetResolution() const { return simulationPresetIndex() >= 0; }
    static int convertResolution(int cells, int fromKind, int toKind);

    void setSimulationCheckForRemoved(bool check, bool useDefault, double tolerance);
    void setSimulationCheckForRest(bool check, bool useDefault, double tolerance);
    bool simulationCheckForRemoved() const;
    bool simulationCheckForRest() const;
    bool simulationUseDefaultToleranceForRemoved() const;
    bool simulationUseDefaultToleranceForRest() const;
    double simulationToleranceForRemoved() const;
    double simulationToleranceForRest() const;
    double defaultSimulationTolerance() const;

    double simulationCellSizeX() const;
    double simulationCellSizeY() const;
    int simulationCellCountX() const;
    int simulationCellCountY() const;
    double rotarySimulationCellSize() const;
    int rotarySimulationCellCountX() const;
    int rotarySimulationCellCountY() const;
    int rotarySimulationCellCountZ() const;

    const std::vector<OperationBase*>& simulatedOperations() const;
    bool hasSimulatedOperations() const { return !simulatedOperations().empty(); }
    void setSimulatedOperations(const std::vector<OperationBase*>& operations);
    void takeSimulatedOperationsFromGrid();
    const std::vector<OperationBase*>& gridSimulatedOperations() const;
    bool isOperationSimulated(const OperationBase* operation) const;
    bool isCutterSimulated(const Cutter* cutter) const;
    bool operationsWithoutToolpath(std::vector<OperationBase*>& out) const;
    bool isSimulationPristine() const;
    void resetSimulation(bool full);
    bool isSimulationModified() const;
    void setSimulationModified(bool modified) override;
    void markComparisonOutOfDate();
    bool comparisonNeedsUpdate() const;
    bool restNeedsUpdate() const;
    bool needsUpdate() const { return isSimulationModified() || comparisonNeedsUpdate(); }
    bool isTriangulationCurrent() const;
    void markTriangulationOutOfDate();
    bool triangulate(IProgress* progress);
    Geometry* simulationMesh();
    // Triangles are ready but their mesh is not made yet (the next draw sends it to the card).
    bool hasPendingSimulationMesh() const;
    Geometry* removedMaterialMesh();
    Geometry* restMaterialMesh();
    void releaseSimulationMeshes() override;
    std::uint64_t simulationMemoryEstimate() const override;
    // A CalcResult code: Done; Cancelled, the simulation then fully reset; OutOfMemory when the
    // grids would not fit, before anything is set up.
    int updateSimulation(IProgress* progress) override;
    PartSimulationGrid& simulationGrid();
    PartSimulation3DGrid& simulation3DGrid();
    // The offset the part subtracts from simulation grid coordinates to reach machine space.
    Point3D simulationDisplayOffset() const;

    int windowLayout() const { return m_windowLayout; }
    void setWindowLayout(const int& layout);
    int numberOfViews() const;
    bool syncViews() const { return m_syncViews; }
    void setSyncViews(bool on, int fromView);
    void syncViewsFrom(int view);

private:
    friend class KvProject;

    struct FirstOperations {
        OperationBase* geometry;
        OperationBase* bitmap;
        OperationBase* vector;
    };

    // The simulation is made, copied and destroyed in model/simulation/part_simulation.cpp, so the
    // part's own file needs none of the simulation's headers.
    struct SimulationDeleter {
        void operator()(PartSimulation* simulation) const;
    };
    void makeSimulation();
    void copySimulationSettingsFrom(const Part& other);

    void constructCommon();
    OperationBase* appendOperation(int type, Cutter* cutter, bool hideDrawings);
    std::unique_ptr<OperationBase> makeOperation(int type, Cutter* cutter);
    std::unique_ptr<OperationBase> takeHeldDefault(OperationBase* operation);
    FirstOperations firstOperations() const;
    void handOverFirstPlaces(const FirstOperations& before);
    void createDrawings(OperationBase* operation, bool visible);
    void invalidateStayLowVectorOperations();
    // A deleted operation leaves the simulation's lists; a grid that cut it is recalculated.
    void forgetSimulatedOperation(const OperationBase* operation);
    void computeDataBoxes();
    void computeRawDataBox();
    void computeBitmapBox();
    void computeVectorOperationsBox();
    void afterMaterialBlockChange(const MaterialBlock& old);
    void areaFromBlock(OperationBase* operation);

    OperationBase* m_defaultOperations[3] = {nullptr, nullptr, nullptr}; // by type
    // Default operations that are not in the list: owned here.
    std::vector<std::unique_ptr<OperationBase>> m_heldDefaults;
    int m_translationMethodX = 1;
    int m_translationMethodY = 1;
    int m_translationMethodZ = 1;
    double m_translationX = 0.0;
    double m_translationY = 0.0;
    double m_translationZ = 0.0;
    double m_translationDist2Part = 0.0;
    int m_ambientLevelMethod = 0;
    double m_ambientLevel = 0.0;
    bool m_extentIncludesVectorData = true;
    bool m_extentIncludesBitmapData = true;
    OperationBase* m_extentOperation = nullptr;
    std::vector<std::unique_ptr<Drawing_Scene>> m_scenes;
    KvProject* m_project;
    std::int64_t m_millingTimeTotal = 0;
    std::unique_ptr<PartGeometrySettings> m_geometrySettings;
    std::unique_ptr<PartVectorHost> m_vectorHost;
    std::unique_ptr<VectorSettings> m_vectorSettings;
    std::unique_ptr<BitmapSettings> m_bitmapSettings;
    int m_geometryTabMethod = 0;
    GeometryTabSettings m_geometryTabSettings{*this};
    Box3D m_dataAndTabsBox = Box3D::emptyBox();
    Box3D m_geometryAndTabsBox = Box3D::emptyBox();
    Box3D m_dataBox = Box3D::emptyBox();
    Box3D m_rawDataBox = Box3D::emptyBox();
    double m_maxDataRadius = 0.0;
    Box3D m_machinedDataBox = Box3D::emptyBox();
    Box3D m_vectorOperationsBox = Box3D::emptyBox();
    Box3D m_bitmapBox = Box3D::emptyBox();
    bool m_boundingsValid = false;
    bool m_useRotationAxis = false;
    bool m_useTiltOption = false;
    MaterialBlock m_materialBlock;
    bool m_wizardGeneratedCustomBlock = false;
    int m_windowLayout = 0;
    bool m_syncViews = false;
    GeometryCollection m_geometryTabs{true};
    bool m_ownsDefaultOperations;
    std::unique_ptr<PartSimulation, SimulationDeleter> m_simulation;
};

} // namespace kelvora
