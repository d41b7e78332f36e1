#pragma once
// Reads a project from a settings store, starting at the store's current group, and converts
// files written by older releases. Questions go through the load control; without one nothing
// is asked. Each section has its own read function; parts, operations and views are read in
// files of their own.

#include "projectfile/project_file_state.h"

#include <filesystem>
#include <string>

namespace kelvora {

class BitmapData;
class BitmapOperation;
class CadFileLoad;
class IProgress;
class IProjectLoadControl;
class ISettings;
class KvProject;
class OperationBase;
class Part;
class VectorData;
class VectorOperation;
struct TransformSet;
struct VectorReadCounts;
enum class CadType : int;

// The read result: the low four bits an error code, the bits above report bits.
namespace ProjectLoadResult {
constexpr int kErrorMask = 0xF;
constexpr int kCorrupt = 5;
constexpr int kCancelled = 6;
constexpr int kUnitDiffers = 0x10;
constexpr int kChainRepaired = 0x20;
constexpr int kMachineMissing = 64;
constexpr int kToolpathsNotLoaded = 0x1000;
constexpr int kNewerVersion = 0x100000;
constexpr int kSeveralMachines = 0x1000000;
} // namespace ProjectLoadResult

class ProjectFileReader {
public:
    ProjectFileReader(KvProject& project, ISettings& settings, IProjectLoadControl* loadControl);

    // Fills the project; returns the load result. Store errors (a required key missing, a
    // number key holding text) pass through as exceptions.
    int read(IProgress& progress);
    // The default project from group; version (may be null) receives the version read.
    int readDefaults(IProgress& progress, const std::string& group, ProductVersion* version);

    const ProductVersion& fileVersion() const { return m_state.fileVersion; }
    bool dataFilePathsChanged() const { return m_state.dataFilePathsChanged; }
    // The vector items the read could not restore; the load report lists them.
    const MissingVectorItems& missingVectorItems() const { return m_state.missingItems; }

    // The ten placement flags, then the machine; returns report bits.
    int readProjectFlags();
    // "Machine" of the current section; returns 0, kMachineMissing or kSeveralMachines.
    int readMachine();
    void readAlwaysShowFlags();
    void readNCFiles();

    void readGeometryFiles(IProgress& progress, bool flagsOnly);
    void readBitmapFiles(IProgress& progress, bool flagsOnly);
    void readVectorFiles(IProgress& progress, bool flagsOnly);
    void askForMissingProjectData(IProgress& progress);
    // Files before 7.0 without a geometry file: asks for one when an operation needs it.
    void askForMissingOlderGeometry(IProgress& progress);

    // Each loads one data file into the project; a missing file is searched for and asked
    // about first. False or null when nothing was loaded.
    bool loadGeometryFile(IProgress& progress, const std::string& path, const TransformSet* placement);
    BitmapData* loadBitmapFile(IProgress& progress, const std::string& path);
    VectorData* loadVectorFile(IProgress& progress, const std::string& path, const std::string& fileId,
                               const TransformSet* placement);
    // Completes a bare file name with the project's folder, looks for a missing file in the
    // search folders and asks the load control; gives the final path to job. False only for
    // no path at all.
    bool resolveDataFilePath(const std::string& storedPath, CadFileLoad& job, CadType kind);
    // Files that placed vector data per operation name its file in the operation section.
    void readOlderVectorGeometryFile(IProgress& progress, VectorOperation& operation);
    // Files before 7.0 named the bitmap in each bitmap operation; returns report bits.
    int readOlderBitmapFileName(IProgress& progress, BitmapOperation& operation);

    // Creates and appends the part, reads its operations, default operations and views.
    // Returns report bits, or kCorrupt.
    int readPart(IProgress& progress, int partIndex);
    // Creates the operation of the named section and adds it to part; report bits or kCorrupt.
    int readOperation(IProgress& progress, Part& part, int partIndex, const std::string& sectionName);
    // The default operations of the kinds the part has no operation of (default project).
    int readDefaultOperations(IProgress& progress, Part& part, int partIndex);
    // Files before 4.0: a contour companion for each operation that asked for a smooth contour.
    void addSmoothContourOperations(Part& part);

    void convertSingleFileProfilingSelections();
    // Drops chain links that close a cycle; false when a link was refused or dropped.
    bool resolveChains();

    ProjectFileState& state() { return m_state; }

private:
    int readProject(IProgress& progress, int maxParts);
    int checkUnit();
    bool usesInchForData() const;
    void recordMissingItems(const VectorOperation& operation, const VectorReadCounts& counts);
    std::string browseFor(CadType kind);
    // The folders a missing data file is looked for in, filled on the first missing file.
    void buildSearchDirectories();
    void moveSearchDirectoryToFront(const std::filesystem::path& folder);

    ProjectFileState m_state;
};

} // namespace kelvora
