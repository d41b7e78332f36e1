/*
 * Keeps operations as the children of a project item, so the operation count is the child count,
 * and adds per-type default operations, cached bounds and drawing scenes to that list. Callers
 * receive plain pointers; unique pointers mark operations being built or handed over and the
 * objects the part holds itself. Operation types are small integers, 0 vector, 1 geometry and 2
 * bitmap, shared by the add and count methods. The bitmap settings report their changes through
 * onDataSettingsChanged and then clear the bounds flag, so bounds have to be read together with
 * boundingsValid.
 */
#pragma once
// One piece of work inside a project: it places the project's data in machine space and
// owns the operations that machine it, in machining order. Adding, copying, removing and
// moving operations keep the default operations, the first-operation rules, the chains and
// the drawings of the four view scenes consistent.

#include "foundation/math/box3d.h"
#include "model/material_block.h"
#include "model/project_item.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class BitmapOperation;
class Cutter;
class Drawing_OperationBase;
class Drawing_Scene;
class KvProject;
class Operation;
class OperationBase;
class VectorOperation;

// The codes a caller asks the status check to pass over (only 2 is consulted).
struct StatusFilter {
    std::vector<int> codes;
    bool contains(int code) const;
};

class Part : public ProjectItem {
public:
    static constexpr int kSceneCount = 4;

    Part(KvProject* project, Cutter* cutter, bool ownsDefaultOperations);
    // For parts of ordinary projects only: a part owning default operations would share them.
    Part(const Part& other);
    // The part holds operations and scenes through unique pointers, which cannot be copied, so an
    // existing part takes over another's values through copySettings instead.
    Part& operator=(const Part&) = delete;
    // Defined outside the header because OperationBase and Drawing_Scene are only declared here,
    // and a unique pointer needs the full type where it deletes its object.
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
    // BitmapSettings::resolvePrecisionFactorOperation turns a stored name back into a link with
    // this. It tests the result for null and for the bitmap type before casting, since a name says
    // nothing about the type.
    OperationBase* operationByName(const std::string& name) const;
    int indexOfOperation(const OperationBase* operation) const;
    int numberOfOperations() const { return numberOfChildren(); }
    OperationBase* defaultOperation(int type) const;
    OperationBase* firstOperationOfType(int type, bool skipLaserCutters) const;
    Operation* firstGeometryOperation() const;
    BitmapOperation* firstBitmapOperation() const;
    VectorOperation* firstVectorOperation(bool skipLaserCutters) const;
    OperationBase* lastOperationOfType(int type) const;
    Operation* lastGeometryOperation() const;
    VectorOperation* lastVectorOperation() const;
    BitmapOperation* lastBitmapOperation() const;
    VectorOperation* vectorOperationAt(int n) const;
    OperationBase* firstNonVectorOperation() const;
    OperationBase* lastNonVectorOperation() const;
    // The cutter type comes by pointer so that a caller can give none at all; the three counters
    // below pass null.
    int countOperations(int type, const int* specialCutterType) const;
    int numberOfGeometryOperations() const { return countOperations(1, nullptr); }
    int numberOfVectorOperations() const { return countOperations(0, nullptr); }
    int numberOfBitmapOperations() const { return countOperations(2, nullptr); }
    bool hasGeometryOperation() const { return numberOfGeometryOperations() > 0; }
    bool hasVectorOperation() const { return numberOfVectorOperations() > 0; }
    bool hasBitmapOperation() const { return numberOfBitmapOperations() > 0; }
    bool isVectorOnly() const;
    // Returns a new vector of plain pointers. Later additions and removals do not reach it, and a
    // pointer to an operation deleted meanwhile dangles, so fetch the list again after changing
    // it.
    std::vector<OperationBase*> allOperations() const;
    std::vector<OperationBase*> operationsOfType(int type) const;
    std::vector<VectorOperation*> operationsOfExactClassVector() const;
    std::vector<Operation*> operationsOfExactClassGeometry() const;
    std::vector<BitmapOperation*> operationsOfExactClassBitmap() const;
    std::vector<OperationBase*> operationsShownInView(int view) const;
    std::vector<OperationBase*> operationsForView(int view) const;
    std::vector<OperationBase*> chainHeads() const;
    bool singleChainHead(OperationBase** head, bool* others) const;
    // The vector operation really projects onto the geometry (stored flag and the rules).
    bool projectsOnGeometry(const VectorOperation* operation) const;
    void applyFirstOperationRules();

    // Notifications from the project and the settings records.
    void onMillingMachineChanged();
    void onPostProcessorChanged(int kind);
    void onPostProcessorReplaced();
    // BitmapSettings::notifyPart calls this with the bitmap type and keepBoundings false. Its size
    // and relief box are already recomputed by then, unless the setter was told not to update.
    void onDataSettingsChanged(int dataKind, int change, bool keepBoundings);
    void onOperationChanged(OperationBase* operation);
    void onDistanceUnitChanged();
    void resetDefaultFreeMovementHeights();
    void applyInitialCutters();

    void invalidateAllGrids(bool resetSimulation);
    void invalidateGridsNeedingGeometry();
    void invalidateGridsWithBallHeight();
    void invalidateAllToolpaths();
    int prepareForCalculation();

    // Drawings in the scenes; view -1 means every scene, a null operation every operation.
    int sceneCount() const { return static_cast<int>(m_scenes.size()); }
    Drawing_Scene* scene(int view) const;
    Drawing_OperationBase* drawingInView(const OperationBase* operation, int view) const;
    void showOperationDrawings(bool visible, int view, const OperationBase* operation);
    void showToolpathDrawings(bool visible, int view, bool onlyVisibleOperations, const OperationBase* operation);
    void showZGridDrawings(int view);
    void hideCalculatedDrawings(const OperationBase* operation);
    void hideAllCalculatedDrawings();
    void hideSimulationDrawings();
    bool areAllOperationDrawingsVisible(int view) const;
    bool areNoOperationDrawingsVisible(int view) const;

    // Queries.
    bool allSpeedsValid() const;
    double maxFreeMovementHeight() const;
    bool allToolpathsCalculated() const;
    bool anyToolpathCalculated(bool requirePoints) const;
    std::vector<OperationBase*> operationsWithToolpathPoints() const;
    bool isWizardGeneratedCustomBlock() const;
    void setWizardGeneratedCustomBlock(bool on) { m_wizardGeneratedCustomBlock = on; }

    // The last two pointers may be left out, so they have to be tested for null before use.
    int checkStatus(bool partOnly, int view, int* failingOperation = nullptr, const StatusFilter* filter = nullptr);

    // Placement fields as the placement code leaves them.
    const MaterialBlock& materialBlock() const { return m_materialBlock; }
    // Bitmap depths that do not project on geometry count from this block's top: with a top of 10,
    // a white depth of -2 lies at Z 8. The relief radius in BitmapSettings can depend on the top
    // too, and changes only when its update() runs.
    void setMaterialBlock(const MaterialBlock& block);
    bool useRotationAxis() const { return m_useRotationAxis; }
    bool useTiltOption() const { return m_useTiltOption; }
    // Hands out the stored box whatever its state. It starts empty and may be out of date while
    // boundingsValid() is false, so test that first.
    const Box3D& dataBox() const { return m_dataBox; }
    double maxDataRadius() const { return m_maxDataRadius; }
    bool boundingsValid() const { return m_boundingsValid; }
    // Clears only the flag; the boxes and the radius keep their old numbers until they are
    // computed again.
    void invalidateBoundings() { m_boundingsValid = false; }
    int geometryTabMethod() const { return m_geometryTabMethod; }
    void setGeometryTabMethod(int method);
    // Rebuilds the regular geometry tabs when the part uses them.
    void updateRegularTabs() {}
    int millingTimeTotal() const { return m_millingTimeTotal; }

private:
    // KvProject can reach the private fields and helpers directly, so a change to their meaning
    // has to be checked against the project code as well.
    friend class KvProject;

    // The first operation of each type at one moment. Take it before the list changes, because
    // handOverFirstPlaces expects the earlier state. The pointers own nothing.
    struct FirstOperations {
        OperationBase* geometry;
        OperationBase* bitmap;
        OperationBase* vector;
    };

    void constructCommon();
    OperationBase* appendOperation(int type, Cutter* cutter, bool hideDrawings);
    // The caller owns the result until it passes it on; dropping the pointer deletes the
    // operation.
    std::unique_ptr<OperationBase> makeOperation(int type, Cutter* cutter);
    std::unique_ptr<OperationBase> takeHeldDefault(OperationBase* operation);
    FirstOperations firstOperations() const;
    void handOverFirstPlaces(const FirstOperations& before);
    void createDrawings(OperationBase* operation, bool visible);
    void invalidateStayLowVectorOperations();

    // Plain pointers that own nothing: the operation belongs either to the list or to
    // m_heldDefaults. Slot 0 is vector, 1 geometry, 2 bitmap, and each starts null.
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
    // Empty at first, so sceneCount() is 0 until scenes are added. Members are destroyed in
    // reverse order and before the base class, so scenes, whose drawings refer to operations, go
    // before m_heldDefaults; keep this declaration below it.
    std::vector<std::unique_ptr<Drawing_Scene>> m_scenes;
    // Has no initial value here, like m_ownsDefaultOperations, so each constructor must set both.
    KvProject* m_project;
    int m_millingTimeTotal = 0;
    int m_geometryTabMethod = 0;
    Box3D m_dataAndTabsBox = Box3D::emptyBox();
    Box3D m_dataBox = Box3D::emptyBox();
    Box3D m_rawDataBox = Box3D::emptyBox();
    double m_maxDataRadius = 0.0;
    bool m_boundingsValid = false;
    bool m_useRotationAxis = false;
    bool m_useTiltOption = false;
    MaterialBlock m_materialBlock;
    bool m_wizardGeneratedCustomBlock = false;
    int m_windowLayout = 0;
    bool m_syncViews = false;
    bool m_ownsDefaultOperations;
};

} // namespace kelvora
