/*
 * Holds a project's parts, machine and NC file list together and keeps them consistent when one of
 * them changes. Parts are the project's child items, and the active one is remembered by index, so
 * removing or moving parts must adjust that index. The project observes both its machine and the
 * machine's postprocessor and passes their changes on to the parts. Each switch of the machine
 * therefore has to stop observing the old one before the pointer changes. Editing methods set the
 * modified flag, which createNewProject clears again once its own setup is done.
 */
#include "model/project/kv_project.h"

#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/text/path_utils.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/cnc_program_list.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project_signals.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/calculation_pool.h"
#include "vector/vector_data.h"

#include <filesystem>

namespace kelvora {

KvProject::KvProject(bool isDefaultProject, MillingMachine* machine)
    : m_signals(std::make_unique<KvProjectSignals>()), m_ncProgramList(std::make_unique<CNCProgramList>(this)),
      m_fileVersion(ProductVersion::current()), m_isDefaultProject(isDefaultProject), m_machine(machine),
      m_geometryCollection(std::make_unique<GeometryCollection>(true)),
      m_vectorDataCollection(std::make_unique<VectorDataCollection>(true))
{
    // setName also writes to m_geometryCollection, so the collection must exist by now. It leaves
    // a fresh project unmodified.
    setName("untitled");
    observeMachine();
    if (!m_isDefaultProject)
        m_calculationPool = std::make_unique<CalculationPool>();
}

void KvProject::resetCalculationPool(const CalcPoolEnvironment& environment)
{
    // Replaces an existing pool only, so the default project, which is built without one, stays
    // without. The new pool is made before the old one is destroyed.
    if (m_calculationPool)
        m_calculationPool = std::make_unique<CalculationPool>(environment);
}

KvProject::~KvProject()
{
    // Observation ends first so that neither machine nor postprocessor can call into a
    // half-destroyed project. The calculation pool goes before the parts and operations do.
    stopObservingMachine();
    m_calculationPool.reset();
    // first to last, chains first: a part's operations must not point into deleted parts
    for (Part* p : parts())
        p->unchainAllOperations();
    // Asks for the count anew each time, because taking child 0 moves the others down.
    while (numberOfChildren() > 0)
        takeChild(0).reset();
    m_ncProgramList->clear();
}

std::unique_ptr<KvProject> KvProject::createNewProject()
{
    auto project = std::make_unique<KvProject>(false, firstMillingMachine());
    // The part must exist before the template's settings can be copied into it. Without a template
    // part the new project keeps the values it was built with.
    project->addNewPart(defaultBallCutter());
    if (Part* templatePart = defaultTemplatePart()) {
        if (KvProject* defaults = templatePart->project())
            project->copySettings(*defaults);
        project->part(0)->copySettings(*templatePart);
    }
    // Must come last, since adding the part and copying settings count as changes.
    project->setUnmodified();
    return project;
}

void KvProject::copySettings(const KvProject& other)
{
    ProjectItem::copyFrom(other);
    // Through the setters: a project holding geometry turns it to match the flag.
    const ProjectSettings& from = other.m_settings;
    setFlipNormals(from.flipNormals);
    setSkipBackfaces(from.skipBackfaces);
    setPreserveCurveDirection(from.preserveCurveDirection);
    setUseTranslationForOperationSegment(from.useTranslationForOperationSegment);
    setUseTranslationForPartSegment(from.useTranslationForPartSegment);
    setUseTranslationForGeometrySupports(from.useTranslationForGeometrySupports);
    setUseTranslationForCentre(from.useTranslationForCentre);
    setUseTranslationForAmbient(from.useTranslationForAmbient);
    setUseTranslationForVectorSelection(from.useTranslationForVectorSelection);
    setUseTranslationForVectorSupports(from.useTranslationForVectorSupports);
    setUseDimensionScalingForGeometry(from.useDimensionScalingForGeometry);
    setUseDimensionScalingForVector(from.useDimensionScalingForVector);
    setUseDimensionScalingForBitmap(from.useDimensionScalingForBitmap);
    if (other.m_machine != m_machine) {
        // stopObservingMachine works on m_machine, so it must run before the pointer is replaced.
        stopObservingMachine();
        m_machine = other.m_machine;
        observeMachine();
    }
}

void KvProject::observeMachine()
{
    if (!m_machine)
        return;
    // The postprocessor is remembered because the machine can switch to another one later;
    // getPostProcessor would then no longer name the one this project registered with.
    m_observedPostProcessor = m_machine->getPostProcessor();
    if (m_observedPostProcessor)
        m_observedPostProcessor->addObserver(this);
    m_machine->addObserver(this);
}

void KvProject::stopObservingMachine()
{
    // Uses the remembered postprocessor, not the machine's current one. Calling this twice is
    // harmless for it, as the pointer is cleared.
    if (m_observedPostProcessor)
        m_observedPostProcessor->removeObserver(this);
    m_observedPostProcessor = nullptr;
    if (m_machine)
        m_machine->removeObserver(this);
}

bool KvProject::setName(const std::string& name)
{
    if (name == this->name())
        return false;
    // Both values are read before ProjectItem::setName can change them. They are put back only if
    // the project was unmodified; earlier changes stay marked.
    const bool wasModified = ownModifiedFlag();
    const int oldStatus = status();
    ProjectItem::setName(name);
    m_geometryCollection->setName(name); // exports name their solid after the project
    // renaming the project (after its file) is no change of the document
    if (!wasModified) {
        clearOwnModified();
        setStatus(oldStatus);
    }
    return true;
}

void KvProject::setFilePath(const std::string& path)
{
    if (path == m_filePath)
        return;
    // The project takes its name from the file: "/jobs/bracket.kvj" gives "bracket". An empty path
    // goes back to "untitled".
    setName(path.empty() ? std::string("untitled") : stemString(toPath(path)));
    m_filePath = path;
}

bool KvProject::renameProjectFile(const std::string& newName, int* resultFlags, std::wstring* message)
{
    std::string base = newName;
    cleanBaseName(base, "kvj");
    // An unchanged name is answered with false as well, and no file is touched. The message then
    // holds the current path, as it does after a failed rename.
    if (base.empty() || base == name()) {
        if (message)
            *message = toPath(m_filePath).wstring();
        return false;
    }
    // renameFile works on a copy, so m_filePath still names the old file if it fails. On success
    // setFilePath takes over the copy and renames the project with it.
    std::string path = m_filePath;
    if (!renameFile(path, base + ".kvj", resultFlags)) {
        if (message)
            *message = toPath(m_filePath).wstring();
        return false;
    }
    setFilePath(path);
    return true;
}

Part* KvProject::part(int index) const
{
    // The cast is unchecked and relies on each child of a project being a Part.
    return static_cast<Part*>(child(index));
}

std::vector<Part*> KvProject::parts() const
{
    // The list is a snapshot: adding or removing parts afterwards does not change it, but a
    // removed part leaves its pointer behind in it.
    std::vector<Part*> list;
    for (int i = 0; i < numberOfParts(); ++i)
        list.push_back(part(i));
    return list;
}

int KvProject::partIndex(const Part* p) const
{
    return indexOfChild(p);
}

int KvProject::addPart(std::unique_ptr<Part> newPart)
{
    // The plain pointer is taken before the move below empties newPart.
    Part* added = newPart.get();
    std::string unique = added->name();
    // The name is made unique before the part joins the project, so it cannot clash with itself.
    makeUniqueName(unique);
    added->setName(unique);
    appendChild(std::move(newPart));
    setActivePart(added);
    setModified();
    return numberOfParts() - 1;
}

int KvProject::addNewPart(Cutter* cutter)
{
    return addPart(std::make_unique<Part>(this, cutter, m_isDefaultProject));
}

Part* KvProject::copyPart(const Part& source)
{
    // The name is worked out before addNewPart gives the project another part, and set after
    // copySettings, so it stands whatever that call brings along.
    std::string unique = source.name();
    makeUniqueName(unique);
    Cutter* cutter = nullptr;
    // The new part starts with the cutter of the last part's last operation, or with null if there
    // is none.
    if (numberOfParts() > 0 && part(numberOfParts() - 1)->numberOfOperations() > 0)
        cutter = part(numberOfParts() - 1)->lastOperation()->cutter();
    Part* copy = part(addNewPart(cutter));
    // In the default project the first part keeps the settings it was made with, and the source's
    // are not copied.
    if (!(m_isDefaultProject && numberOfParts() == 1)) {
        copy->copySettings(source);
        copy->invalidateBoundings();
        copy->updateBoundings(true);
    }
    copy->setName(unique);
    refreshGeometryDrawings();
    return copy;
}

bool KvProject::removePart(int index)
{
    Part* removed = part(index);
    if (!removed)
        return false;
    const int active = m_activePartIndex;
    // Links between operations are undone while the part is still in the project, so that no chain
    // reaches into a part that is gone.
    removed->unchainAllOperations();
    ProjectItem::removeChild(index);
    // With part 2 active, removing part 0 makes the index 1. Removing the active part 2 of three
    // gives min(2, 1) = 1, and removing the only part gives -1.
    if (index < active)
        m_activePartIndex = active - 1;
    else if (index == active)
        m_activePartIndex = std::min(active, numberOfParts() - 1);
    if (index == 0)
        applyFirstPartTabRule(nullptr);
    setModified();
    // The index alone is not enough: removing active part 0 of two leaves it at 0, yet another
    // part is now active. The former part is passed as null because it has been removed.
    if (m_activePartIndex != active || index == active)
        m_signals->activePartChanged(activePart(), nullptr);
    return true;
}

bool KvProject::removePartByPointer(Part* p)
{
    return removePart(partIndex(p));
}

void KvProject::removeAllParts()
{
    // Runs from the end so that the indices still to come stay valid.
    for (int i = numberOfParts() - 1; i >= 0; --i)
        removePart(i);
}

void KvProject::removeAllPartsButFirst()
{
    for (int i = numberOfParts() - 1; i >= 1; --i)
        removePart(i);
}

void KvProject::reduceToSinglePartAndOperation()
{
    removeAllPartsButFirst();
    if (Part* first = part(0))
        first->removeOperationsExceptFirst();
}

void KvProject::resetToSingleOperation(int operationType)
{
    reduceToSinglePartAndOperation();
    Part* first = part(0);
    if (!first)
        return;
    Part* templatePart = defaultTemplatePart();
    const OperationBase* templateOperation = templatePart ? templatePart->lastOperationOfType(operationType) : nullptr;
    // The cutter is fetched before the old operation is removed, since that operation may be the
    // one it is read from.
    Cutter* cutter = templateOperation ? templateOperation->cutter() : first->firstOperation()->cutter();
    // The old operation goes first: the new one is then the only one when it is made, and
    // takes its name and first-operation settings as a part's only operation does.
    first->removeOperationAt(0, true, true);
    first->addOperation(operationType, cutter);
    // The kind of data decides the resolution ladder: the template's step on its own ladder
    // becomes the same step on this part's.
    if (templatePart)
        first->setSimulationResolution(Part::convertResolution(
            templatePart->simulationResolution(), templatePart->simulationPresetKind(), first->simulationPresetKind()));
}

bool KvProject::moveChild(int from, int to)
{
    // Remembered because the tab rule needs both the old and the new first part.
    Part* formerFirst = part(0);
    if (!ProjectItem::moveChild(from, to))
        return false;
    if (part(0) != formerFirst)
        applyFirstPartTabRule(formerFirst);
    int& c = m_activePartIndex;
    // Only indices between from and to shift. With part 2 active, moving 0 to 3 makes it 1; with
    // part 1 active, moving 3 to 0 makes it 2. The same part stays active, so no activePartChanged
    // is sent.
    const int low = std::min(from, to), high = std::max(from, to);
    if (c >= low && c <= high) {
        if (c == from)
            c = to;
        else
            c += from < to ? -1 : 1;
    }
    return true;
}

Part* KvProject::partByName(const std::string& name) const
{
    // Searching from the end lets the last of several equal names win. An unknown name gives the
    // first part, not null.
    for (int i = numberOfParts() - 1; i >= 0; --i)
        if (part(i)->name() == name)
            return part(i);
    return part(0);
}

void KvProject::setActivePart(Part* p)
{
    // Read before the index changes, because the signal needs the part that was active until now.
    Part* previous = activePart();
    if (p == previous)
        return;
    m_activePartIndex = partIndex(p);
    setModified();
    m_signals->activePartChanged(activePart(), previous);
}

void KvProject::setActivePartIndex(int index)
{
    setActivePart(part(index));
}

PostProcessor* KvProject::postProcessor() const
{
    return m_machine ? m_machine->getPostProcessor() : nullptr;
}

void KvProject::setMillingMachine(MillingMachine* machine)
{
    if (machine == m_machine)
        return;
    // Must come before the assignment, since it unregisters from whatever m_machine points to.
    stopObservingMachine();
    m_machine = machine;
    for (Part* p : parts())
        p->onMillingMachineChanged();
    observeMachine();
    setModified();
}

bool KvProject::isDriverInUse(const void* driver) const
{
    if (!driver)
        return false;
    // Plain addresses are compared, so driver must be the address of the machine, postprocessor or
    // cutter object itself.
    if (driver == m_machine || (m_machine && driver == m_machine->getPostProcessor()))
        return true;
    for (OperationBase* operation : allOperations())
        if (driver == operation->cutter())
            return true;
    return false;
}

int KvProject::machineStatus()
{
    // 0 means machine and postprocessor are there, 1 that there is no machine, and 2 that its
    // postprocessor was not found. The code also becomes the project's status.
    const int code = !m_machine ? 1 : (m_machine->isPostProcessorFound() ? 0 : 2);
    setStatus(code);
    return code;
}

bool KvProject::isValid()
{
    // A status of -1 means not checked yet, so the check runs before the answer. Any other status
    // is taken as it stands.
    if (status() == -1)
        findErrors(nullptr, nullptr, nullptr);
    return status() == 0;
}

void KvProject::setUnmodified()
{
    clearOwnModified();
    for (Part* p : parts())
        p->setUnmodified();
}

bool KvProject::hasCalculatedToolpaths(bool requireMovements) const
{
    for (const Part* part : parts())
        for (const OperationBase* operation : part->allOperations())
            if (operation->isToolpathCalculated(requireMovements))
                return true;
    return false;
}

bool KvProject::isModified() const
{
    // The own flag covers only the project itself; changes inside a part are found by asking the
    // parts.
    if (ownModifiedFlag())
        return true;
    for (Part* p : parts())
        if (p->isModified())
            return true;
    return false;
}

void KvProject::applyFirstPartTabRule(Part* formerFirst)
{
    Part* first = part(0);
    if (!first || first == formerFirst)
        return;
    // The first part may not keep method 3. Moving a part with 3 to the front gives it 2, and the
    // part that was first takes over 3, provided it still belongs to the project.
    if (first->geometryTabMethod() != 3)
        return;
    first->setGeometryTabMethod(2);
    if (formerFirst && partIndex(formerFirst) >= 0)
        formerFirst->setGeometryTabMethod(3);
}

bool KvProject::firstPartTabChangeAffectsOthers(const std::vector<Part*>* list) const
{
    // Kept in a local even when a list is given, because candidates may refer to it and needs it
    // to live until the end.
    const std::vector<Part*> own = parts();
    const std::vector<Part*>& candidates = list ? *list : own;
    if (candidates.size() < 2)
        return false;
    bool laterCopies = false;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        laterCopies = laterCopies || candidates[i]->geometryTabMethod() == 3;
    // True when the second part has another method than 3 but some later one has 3: methods 2, 1,
    // 3 give true, while 2, 3, 3 give false.
    return laterCopies && candidates[1]->geometryTabMethod() != 3;
}

int KvProject::addNCProgram(const std::string& path, Part* p, OperationBase* operation, int fileNumber, int flag,
                            bool readModificationTime)
{
    // The project counts as modified even if the call only refreshes an existing entry.
    setModified();
    return m_ncProgramList->add(path, p, operation, fileNumber, flag, readModificationTime);
}

std::string KvProject::removeNCProgram(int index)
{
    std::string path = m_ncProgramList->remove(index);
    // An empty path means the index was out of range and nothing was removed.
    if (!path.empty())
        setModified();
    return path;
}

bool KvProject::deleteNCProgram(int index)
{
    // The entry leaves the list before the file is deleted, so it stays gone even if the deletion
    // fails and this returns false.
    const std::string path = removeNCProgram(index);
    return !path.empty() && removeFile(path);
}

bool KvProject::renameNCProgram(CNCProgramEntry* entry, const std::string& newName, int* resultFlags,
                                std::wstring* message)
{
    if (!entry || !entry->rename(newName, resultFlags, message))
        return false;
    setModified();
    return true;
}

void KvProject::onPostProcessorAxisFormatChanged(int axis)
{
    for (Part* p : parts())
        p->onPostProcessorChanged(axis);
}

void KvProject::onPostProcessorFeedrateFormatChanged()
{
    for (Part* p : parts())
        p->onPostProcessorReplaced();
}

void KvProject::notify(Observable* source, void*)
{
    // The machine is cast to Observable before comparing, because the base may lie at another
    // address within the object. Notifications from any other source, the postprocessor included,
    // end here.
    if (!m_machine || source != static_cast<Observable*>(m_machine))
        return;
    // the machine may have switched its postprocessor
    if (m_machine->getPostProcessor() != m_observedPostProcessor) {
        // Observation moves from the old postprocessor to the new one before the parts are told.
        // Either may be null.
        if (m_observedPostProcessor)
            m_observedPostProcessor->removeObserver(this);
        m_observedPostProcessor = m_machine->getPostProcessor();
        if (m_observedPostProcessor)
            m_observedPostProcessor->addObserver(this);
    }
    for (Part* p : parts())
        p->onMillingMachineChanged();
}

} // namespace kelvora
