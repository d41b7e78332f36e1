#pragma once
// The document: the root of the project tree whose children are the parts. It owns the design
// data the parts machine, the project-wide settings, the NC program list and the calculation
// pool, observes its milling machine and that machine's postprocessor for the parts, walks the
// chains of operations across parts and tells the user interface through the signals of
// model/project/kv_project_signals.h.

#include "drivers/observable.h"
#include "drivers/observer_post_processor.h"
#include "foundation/core/product_version.h"
#include "foundation/math/box3d.h"
#include "foundation/math/rect2d.h"
#include "model/project/item_warning.h"
#include "model/project/project_item.h"
#include "model/project/project_settings.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvora {

class BitmapData;
class CalculationPool;
struct CalcPoolEnvironment;
class CNCProgramEntry;
class CNCProgramList;
class Cutter;
class Geometry;
class GeometryCollection;
class ICadIOController;
struct KvProjectSignals;
class MillingMachine;
class OperationBase;
class Part;
class PostProcessor;
struct StatusFilter;
class VectorData;
class VectorDataCollection;

class KvProject : public ProjectItem, public Observer_PostProcessor, public IObserver {
public:
    KvProject(bool isDefaultProject, MillingMachine* machine);
    ~KvProject() override;

    // The data and active-part signals; connecting needs model/project/kv_project_signals.h.
    KvProjectSignals& projectSignals() { return *m_signals; }

    // A new project on the first machine with one part (default ball-nose cutter), seeded
    // from the default project; the caller owns it.
    static std::unique_ptr<KvProject> createNewProject();
    virtual void copySettings(const KvProject& other);

    bool isDefaultProject() const { return m_isDefaultProject; }
    CalculationPool* calculationPool() const { return m_calculationPool.get(); }
    // Replaces the idle pool by one on that environment (fixed memory figures and thread
    // counts in tests); nothing for the default project, which has no pool.
    void resetCalculationPool(const CalcPoolEnvironment& environment);
    // The collections' types are in model/project/cnc_program_list.h, geometry/geometry_collection.h
    // and vector/vector_data.h: only their users pay for those headers.
    CNCProgramList& ncProgramList() { return *m_ncProgramList; }

    // ProjectItem; renaming does not mark the project modified and names the geometry
    // collection too.
    bool setName(const std::string& name) override;
    bool moveChild(int from, int to) override;
    void setUnmodified() override;
    bool isModified() const override;
    bool isValid() override;
    bool removeChild(int index) override { return removePart(index); }

    std::string filePath() const { return m_filePath; }
    void setFilePath(const std::string& path);
    bool hasNoFilePath() const { return m_filePath.empty(); }
    bool renameProjectFile(const std::string& newName, int* resultFlags, std::wstring* message);

    Part* part(int index) const;
    int numberOfParts() const { return numberOfChildren(); }
    std::vector<Part*> parts() const;
    int partIndex(const Part* part) const;
    int addPart(std::unique_ptr<Part> part);
    int addNewPart(Cutter* cutter);
    Part* copyPart(const Part& source);
    bool removePart(int index);
    bool removePartByPointer(Part* part);
    void removeAllParts();
    void removeAllPartsButFirst();
    void reduceToSinglePartAndOperation();
    void resetToSingleOperation(int operationType);
    // The last part of that name, else the first part; the project must hold a part.
    Part* partByName(const std::string& name) const;

    Part* activePart() const { return part(m_activePartIndex); }
    int activePartIndex() const { return m_activePartIndex; }
    void setActivePart(Part* part);
    void setActivePartIndex(int index);

    MillingMachine* millingMachine() const { return m_machine; }
    PostProcessor* postProcessor() const;
    void setMillingMachine(MillingMachine* machine);
    bool isDriverInUse(const void* driver) const;
    // 0 machine and postprocessor found, 1 no machine, 2 postprocessor missing.
    int machineStatus();

    // First-part tab rule and its warning.
    bool firstPartTabChangeAffectsOthers(const std::vector<Part*>* parts) const;

    // ---- Design data (project_design_data.cpp) ----
    // Every change reaches, in this order: the data collection and the drawings in the parts'
    // scenes (an addition enters the collection first, a removal leaves the scenes first), the
    // parts through handleDataChange, the modified flag, and last the signal, so that
    // listeners see the new state. Data kinds are numbered as operation types: 0 vector data,
    // 1 geometry, 2 bitmap. The change codes the parts receive:
    static constexpr int kDataRemoved = 0;
    static constexpr int kBitmapReplaced = 1;
    static constexpr int kDataAdded = 2;
    static constexpr int kDataSettingChanged = 3;

    GeometryCollection& geometryCollection() { return *m_geometryCollection; }
    const GeometryCollection& geometryCollection() const { return *m_geometryCollection; }
    bool isGeometryDataPresent() const;
    // The union of the geometries' boxes; the empty box without geometry.
    Box3D geometryBoundingBox() const;
    // Inserts at index (-1 appends); turned inside out first while FlipNormals is set. Null is
    // ignored.
    void addGeometry(std::unique_ptr<Geometry> geometry, int index = -1);
    // Deletes the geometry; nothing for one that is not in the collection.
    void removeGeometry(Geometry* geometry, bool keepBoundings);
    // Removes them one by one (each signals), then signals "none" once more.
    void removeAllGeometries(bool keepBoundings);
    // Removes the geometry as removeGeometry does but hands it back instead of deleting it, so
    // that it can be put back unchanged (addGeometry) without reading its file again; it comes
    // back with the normals of its file. Null for one that is not in the collection.
    std::unique_ptr<Geometry> takeGeometry(Geometry* geometry, bool keepBoundings);

    BitmapData* bitmapData() const { return m_bitmap.get(); }
    bool isBitmapDataPresent() const { return m_bitmap != nullptr; }
    // Replaces (and deletes) the bitmap; null removes it, as removeBitmapData does.
    void setBitmapData(std::unique_ptr<BitmapData> bitmap);
    // Nothing, and no signal, without a bitmap.
    void removeBitmapData();
    // Removes the bitmap as removeBitmapData does but hands it back; null without one.
    std::unique_ptr<BitmapData> takeBitmapData();
    // The bitmap's size in mm from (0, 0); the empty rectangle without a bitmap.
    Rect2D bitmapSizeInMm() const;

    VectorDataCollection& vectorDataCollection() { return *m_vectorDataCollection; }
    const VectorDataCollection& vectorDataCollection() const { return *m_vectorDataCollection; }
    bool isVectorDataPresent() const;
    // The data's box is computed again from its curves, then it is inserted at index (-1
    // appends). Null is ignored.
    void addVectorData(std::unique_ptr<VectorData> data, bool keepBoundings, int index = -1);
    // Deletes the data; nothing for data that are not in the collection.
    void removeVectorData(VectorData* data, bool keepBoundings);
    void removeAllVectorData(bool keepBoundings);
    // Removes the data as removeVectorData does but hands them back with their identifier and
    // placement, to be put back by addVectorData. Null for data that are not in the collection.
    std::unique_ptr<VectorData> takeVectorData(VectorData* data, bool keepBoundings);
    // The union of the vector data boxes, flat at Z 0 while the Z values are not used.
    Box3D vectorDataBoundingBox() const;

    int numberOfDataTypesPresent() const;
    bool isAnyDataPresent() const { return numberOfDataTypesPresent() > 0; }
    // Geometries plus vector data plus one for a bitmap.
    int numberOfDataFiles() const;
    // The type of the first operation of the first part; -1 without one.
    int projectType() const;
    // The data of the project's type are not loaded.
    bool isProjectDataMissing() const;
    // The name, without folder and extension, of the project's only data file; empty unless
    // there is exactly one.
    std::string singleDataFileName() const;

    // Brings the collection of that kind up to date (unless keepBoundings) and tells the parts.
    void handleDataChange(int dataKind, int change, bool keepBoundings);
    // Every part, last to first, re-reads the data; unless keepBoundings it then rebuilds its
    // regular geometry tabs.
    void notifyPartsOfDataChange(int dataKind, int change, bool keepBoundings);

    // Set only while a project load or a grid export runs on the task worker.
    ICadIOController* cadIOController() const { return m_cadIOController; }
    void setCadIOController(ICadIOController* controller) { m_cadIOController = controller; }

    // ---- Settings (project_settings.cpp) ----
    // Every setter does nothing for an equal value. Unless said otherwise a change marks the
    // project modified.
    const ProjectSettings& settings() const { return m_settings; }
    bool flipNormals() const { return m_settings.flipNormals; }
    // Turns every geometry inside out, reloads it on the graphics card, refreshes the scenes'
    // geometry drawings and invalidates the parts' grids.
    void setFlipNormals(bool on);
    bool skipBackfaces() const { return m_settings.skipBackfaces; }
    // Invalidates the parts' grids and tells them the geometry setting changed.
    void setSkipBackfaces(bool on);
    bool useVectorDataZValues() const { return m_settings.useVectorDataZValues; }
    // Invalidates the parts' grids and tells them the vector setting changed; so does the next.
    void setUseVectorDataZValues(bool on);
    // Only with the Z values in use: prewrapped data need the Z values. This combined value is
    // what the project file stores.
    bool usesPrewrappedVectorDataForRotational() const
    {
        return m_settings.useVectorDataZValues && m_settings.usesPrewrappedVectorDataForRotational;
    }
    void setUsesPrewrappedVectorDataForRotational(bool on);
    bool isUseVectorDataZValuesSet() const { return m_settings.isUseVectorDataZValuesSet; }
    void setIsUseVectorDataZValuesSet(bool on);
    bool preserveCurveDirection() const { return m_settings.preserveCurveDirection; }
    void setPreserveCurveDirection(bool on);
    int wizardType() const { return m_settings.wizardType; }
    void setWizardType(int type);
    bool showNotesOnOpen() const { return m_settings.showNotesOnOpen; }
    void setShowNotesOnOpen(bool on);
    bool useTranslationForOperationSegment() const { return m_settings.useTranslationForOperationSegment; }
    bool useTranslationForPartSegment() const { return m_settings.useTranslationForPartSegment; }
    bool useTranslationForGeometrySupports() const { return m_settings.useTranslationForGeometrySupports; }
    bool useTranslationForCentre() const { return m_settings.useTranslationForCentre; }
    bool useTranslationForAmbient() const { return m_settings.useTranslationForAmbient; }
    bool useTranslationForVectorSelection() const { return m_settings.useTranslationForVectorSelection; }
    bool useTranslationForVectorSupports() const { return m_settings.useTranslationForVectorSupports; }
    void setUseTranslationForOperationSegment(bool on);
    void setUseTranslationForPartSegment(bool on);
    void setUseTranslationForGeometrySupports(bool on);
    void setUseTranslationForCentre(bool on);
    void setUseTranslationForAmbient(bool on);
    void setUseTranslationForVectorSelection(bool on);
    void setUseTranslationForVectorSupports(bool on);
    bool useDimensionScalingForGeometry() const { return m_settings.useDimensionScalingForGeometry; }
    bool useDimensionScalingForVector() const { return m_settings.useDimensionScalingForVector; }
    bool useDimensionScalingForBitmap() const { return m_settings.useDimensionScalingForBitmap; }
    void setUseDimensionScalingForGeometry(bool on);
    void setUseDimensionScalingForVector(bool on);
    void setUseDimensionScalingForBitmap(bool on);
    // Bookkeeping of saving and loading: never marks the project modified.
    bool hasSavedToolpaths() const { return m_savedToolpaths; }
    void setSavedToolpaths(bool on) { m_savedToolpaths = on; }
    // Some operation of some part holds a calculated toolpath (with movements, when asked).
    bool hasCalculatedToolpaths(bool requireMovements) const;
    const ProductVersion& fileVersion() const { return m_fileVersion; }
    void setFileVersion(const ProductVersion& version) { m_fileVersion = version; }
    // The machine the project file named but the library lacks.
    const std::string& missingMachineName() const { return m_missingMachineName; }
    void setMissingMachineName(const std::string& name) { m_missingMachineName = name; }
    void clearMissingMachineName() { m_missingMachineName.clear(); }
    // Flattens every vector data holding Z values to Z 0 while the Z values are not used.
    void flattenVectorDataIfZValuesUnused();

    // Project-level messages the user switched off for this project, by key.
    bool isAlwaysShowFlagOn(const std::string& key) const { return !m_alwaysShowFlagsTurnedOff.contains(key); }
    void setAlwaysShowFlag(const std::string& key, bool on);
    // Switches every message on again.
    void restoreAlwaysShowFlags();
    const std::set<std::string>& alwaysShowFlagsTurnedOff() const { return m_alwaysShowFlagsTurnedOff; }

    // Chains. Every walk stops after as many steps as the project has operations, so a
    // damaged chain cannot hang it.
    OperationBase* previousOperationInChain(const OperationBase* operation) const;
    OperationBase* firstOperationInChain(OperationBase* operation) const;
    int appendChain(OperationBase* operation, std::vector<OperationBase*>& list) const;
    std::vector<OperationBase*> expandChains(const std::vector<OperationBase*>& list) const;
    std::vector<OperationBase*> allOperations() const;
    int numberOfAllOperations() const;

    // ---- Status, chain checks and calculation queueing (project_status.cpp) ----
    // The machine status, then each part's status in order: the first failing part and
    // operation are reported (-1 when none), every part's status is refreshed regardless.
    int findErrors(int* failingPart, int* failingOperation, const StatusFilter* filter);
    // Walks the chain from first: each part entered is checked, then each operation.
    int chainStatus(OperationBase* first, int* failingPart, int* failingOperation);
    int checkChainStatus(OperationBase* operation, int* failingPart, int* failingOperation);
    int checkActivePartChains(int* failingPart, int* failingOperation);
    // The warnings of the parts entered and of the operations along the chain; a code that
    // already appeared is dropped.
    std::vector<ItemWarning> chainWarnings(OperationBase* first) const;
    std::vector<ItemWarning> activePartChainWarnings() const;
    int countGeometryOperationsInChain(OperationBase* operation) const;
    void showChainToolpaths(int view, OperationBase* operation);
    bool anyChained(const std::vector<OperationBase*>& list) const;

    bool allSpeedsValid() const;
    void setDefaultSpeedsOfAllOperations();
    // Over the parts: their vector operations with custom profiling tabs, and whether a curve
    // set (a vector data file, null for any) is used by a custom selection.
    bool hasEngravingProfiling() const;
    void invalidateEngravingProfiling();
    bool isCurveSetUsed(const VectorData* curveSet) const;
    bool anyToolpathCalculated(bool requirePoints) const;
    bool allToolpathsCalculated() const;
    bool areAllToolpathsShown(int view) const;
    bool anyPartHasSimulation() const;
    bool isCutterUsedInSimulation(const Cutter* cutter) const;

    // The calculate command: queues what every view of every part shows but lacks. queued
    // receives the jobs accepted, errors the failed simulations plus the distinct operations
    // that failed validation. True when the pool has work.
    bool queueForViews(int* queued, int* errors, bool simulationOnly);
    // Queues every uncalculated toolpath and runs the pool: -1 when there was nothing to do,
    // else the active part's result. The lists receive the calculated operations without
    // movements and with calculation warnings.
    int queueAllToolpaths(int view, std::vector<OperationBase*>* emptyToolpaths,
                          std::vector<OperationBase*>* withWarnings);
    int queueAllZGrids(int view);

    // NC programs.
    int addNCProgram(const std::string& path, Part* part, OperationBase* operation, int fileNumber, int flag,
                     bool readModificationTime);
    std::string removeNCProgram(int index);
    bool deleteNCProgram(int index);
    bool renameNCProgram(CNCProgramEntry* entry, const std::string& newName, int* resultFlags, std::wstring* message);

    // Observer_PostProcessor
    void onPostProcessorAxisFormatChanged(int axis) override;
    void onPostProcessorFeedrateFormatChanged() override;
    // IObserver
    void notify(Observable* source, void* hint) override;

private:
    void observeMachine();
    void stopObservingMachine();
    void applyFirstPartTabRule(Part* formerFirst);
    // Reloads the geometry's containers after its vertices changed: through the controller
    // while one is set, else directly.
    void updateOnGraphicsCard(Geometry* geometry);
    void refreshGeometryDrawings();
    // The operations of the chain from first, each once: a damaged chain ends where it repeats.
    std::vector<OperationBase*> chainFrom(OperationBase* first) const;
    void queueOperationsForView(const std::vector<OperationBase*>& operations, Part& part, int view, int& queued,
                                std::set<const OperationBase*>& failed);
    void invalidateAllPartGrids();

    // Destroyed last: listeners stay connected while the parts and the data go.
    std::unique_ptr<KvProjectSignals> m_signals;
    // Destroyed in reverse order after the parts: the data outlive nothing that draws them.
    std::unique_ptr<CNCProgramList> m_ncProgramList;
    ProductVersion m_fileVersion;
    bool m_isDefaultProject;
    MillingMachine* m_machine;
    PostProcessor* m_observedPostProcessor = nullptr;
    std::string m_missingMachineName;
    bool m_savedToolpaths = false;
    int m_activePartIndex = -1;
    std::unique_ptr<GeometryCollection> m_geometryCollection; // owns its geometries
    std::unique_ptr<BitmapData> m_bitmap;
    std::unique_ptr<VectorDataCollection> m_vectorDataCollection; // owns its data
    std::string m_filePath;
    ProjectSettings m_settings;
    std::unique_ptr<CalculationPool> m_calculationPool;
    ICadIOController* m_cadIOController = nullptr;
    std::set<std::string> m_alwaysShowFlagsTurnedOff;
};

} // namespace kelvora
