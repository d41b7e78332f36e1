#pragma once
// What the calculation scheduler and its workers need of the project's operations and parts.
// The project model implements these interfaces; the engine never sees the model's classes.
// Also the queued request (CalcJob) and the result codes of a job.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvora {

class IProgress;
class ICalcPart;

// Result codes of a calculation job. Other codes pass through from the calculation.
struct CalcResult {
    static constexpr std::int32_t Done = 0;
    static constexpr std::int32_t Cancelled = 1;
    static constexpr std::int32_t OutOfMemory = 2;
    static constexpr std::int32_t NoToolpath = 3;
    // The job ended by an unexpected exception, or its worker could not be started.
    static constexpr std::int32_t Failed = 4;
};

// An operation or a part, as the user interface is told about it.
class ICalcItem {
public:
    // The item's name in UTF-8, for the progress rows.
    virtual std::string calcItemName() const = 0;

protected:
    ~ICalcItem() = default;
};

class ICalcOperation : public ICalcItem {
public:
    // The part the operation belongs to; never null.
    virtual ICalcPart* calcPart() const = 0;
    // The operation's Z-grid must be filled again.
    virtual bool isZGridDirty() const = 0;
    virtual bool isToolpathCalculated(bool requireMovements) const = 0;
    // Bytes a calculation still has to allocate.
    virtual std::uint64_t additionalMemoryNeeded(bool zGridOnly) const = 0;
    // The whole calculation (grids and, unless zGridOnly, the toolpath) reporting to
    // progress; a CalcResult code. May throw.
    virtual int calculate(IProgress* progress, bool zGridOnly) = 0;
    virtual std::vector<std::int32_t> calculationWarningCodes() const = 0;
    // Releases the calculated grids and toolpath data, so no partial result is used.
    virtual void clearCalculatedData() = 0;
    virtual void invalidateGrids(bool updateCutterGrid) = 0;
    // Hides the operation's toolpath, Z-grid and simulation drawings in every view of its part.
    virtual void hideResultDrawings() = 0;

protected:
    ~ICalcOperation() = default;
};

class ICalcPart : public ICalcItem {
public:
    // All operations of the part, in order.
    virtual std::vector<ICalcOperation*> calcOperations() const = 0;
    // The operations whose drawings are visible in the part's scene of that view.
    virtual std::vector<ICalcOperation*> visibleCalcOperations(int view) const = 0;
    // Some operation the simulation uses holds no calculated toolpath.
    virtual bool hasOperationsWithoutToolpath() const = 0;
    virtual std::uint64_t simulationMemoryEstimate() const = 0;
    // Brings the simulation up to date reporting to progress; a CalcResult code (Done, Cancelled
    // or OutOfMemory). May throw.
    virtual int updateSimulation(IProgress* progress) = 0;
    // Marks the simulation (with comparison and triangulation) out of date.
    virtual void setSimulationModified(bool modified) = 0;
    virtual void hideSimulationDrawings() = 0;
    virtual void releaseSimulationMeshes() = 0;
    // Hides the simulation and every operation's result drawings in every view.
    virtual void hideAllCalculatedDrawings() = 0;

protected:
    ~ICalcPart() = default;
};

enum class CalcJobKind : std::int32_t {
    ZGrid = 0,          // the operation's grids, no toolpath
    Toolpath = 1,       // the operation's grids and toolpath
    PartSimulation = 2, // the part's simulation
};

// One queued request. Two jobs are equal when item and kind are equal.
struct CalcJob {
    ICalcOperation* operation = nullptr; // kinds ZGrid and Toolpath
    ICalcPart* part = nullptr;           // kind PartSimulation
    CalcJobKind kind = CalcJobKind::Toolpath;
    std::uint64_t memoryNeeded = 0; // bytes, estimated when the job is made
    std::int32_t value = 255;
    std::vector<std::int32_t> warnings; // copied after a toolpath calculation
    // Threads the job's row-parallel work may use, set by the scheduler when it starts the job
    // (0: all cores).
    int gridThreads = 0;

    static CalcJob forOperation(ICalcOperation* operation, CalcJobKind kind, std::uint64_t memoryNeeded);
    static CalcJob forPart(ICalcPart* part, std::uint64_t memoryNeeded, std::int32_t value);

    const ICalcItem* item() const;
    bool isPartJob() const { return kind == CalcJobKind::PartSimulation; }
    // The part itself, or the operation's part.
    ICalcPart* owningPart() const;

    friend bool operator==(const CalcJob& a, const CalcJob& b) { return a.item() == b.item() && a.kind == b.kind; }
};

} // namespace kelvora
