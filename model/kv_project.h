#pragma once
// The document: the root of the project tree whose children are the parts. It holds the NC
// program list and the calculation pool, observes its milling machine and that machine's
// postprocessor for the parts, walks the chains of operations across parts and tells the
// user interface through Boost.Signals2 signals.

#include "drivers/milling_machine.h"
#include "drivers/observer_post_processor.h"
#include "foundation/core/product_version.h"
#include "model/cnc_program_list.h"
#include "model/project_item.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class CalculationPool;
class Cutter;
class OperationBase;
class Part;
class PostProcessor;

class KvProject : public ProjectItem, public Observer_PostProcessor, public IObserver {
public:
    boost::signals2::signal<void(bool present)> geometryDataChanged;
    boost::signals2::signal<void(bool present)> bitmapDataChanged;
    boost::signals2::signal<void(bool present)> vectorDataChanged;
    boost::signals2::signal<void(const Part* current, const Part* previous)> activePartChanged;

    KvProject(bool isDefaultProject, MillingMachine* machine);
    ~KvProject() override;

    // A new project on the first machine with one part (default ball-nose cutter), seeded
    // from the default project; the caller owns it.
    static std::unique_ptr<KvProject> createNewProject();
    virtual void copySettings(const KvProject& other);

    bool isDefaultProject() const { return m_isDefaultProject; }
    CalculationPool* calculationPool() const { return m_calculationPool.get(); }
    CNCProgramList& ncProgramList() { return m_ncProgramList; }
    const ProductVersion& fileVersion() const { return m_fileVersion; }

    // ProjectItem; renaming does not mark the project modified.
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

    // Design data presence; the data collections answer once they are part of the project.
    bool isGeometryDataPresent() const { return false; }
    bool isVectorDataPresent() const { return false; }
    bool isBitmapDataPresent() const { return false; }
    bool isAnyDataPresent() const { return isGeometryDataPresent() || isVectorDataPresent() || isBitmapDataPresent(); }

    // Chains. Every walk stops after as many steps as the project has operations, so a
    // damaged chain cannot hang it.
    OperationBase* previousOperationInChain(const OperationBase* operation) const;
    OperationBase* firstOperationInChain(OperationBase* operation) const;
    int appendChain(OperationBase* operation, std::vector<OperationBase*>& list) const;
    std::vector<OperationBase*> expandChains(const std::vector<OperationBase*>& list) const;
    std::vector<OperationBase*> allOperations() const;
    int numberOfAllOperations() const;

    // NC programs.
    int addNCProgram(const std::string& path, Part* part, OperationBase* operation, int fileNumber, int flag,
                     bool readModificationTime);
    std::string removeNCProgram(int index);
    bool deleteNCProgram(int index);
    bool renameNCProgram(CNCProgramEntry* entry, const std::string& newName, int* resultFlags,
                         std::wstring* message);

    // Observer_PostProcessor
    void onPostProcessorAxisFormatChanged(int axis) override;
    void onPostProcessorFeedrateFormatChanged() override;
    // IObserver
    void notify(Observable* source, void* hint) override;

private:
    void observeMachine();
    void stopObservingMachine();
    void applyFirstPartTabRule(Part* formerFirst);

    CNCProgramList m_ncProgramList;
    ProductVersion m_fileVersion;
    bool m_isDefaultProject;
    MillingMachine* m_machine;
    PostProcessor* m_observedPostProcessor = nullptr;
    std::string m_missingMachineName;
    bool m_savedToolpaths = false;
    int m_activePartIndex = -1;
    std::string m_filePath;
    std::unique_ptr<CalculationPool> m_calculationPool;
};

} // namespace kelvora
