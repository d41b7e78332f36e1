#pragma once
// The state the project file writer and reader share: one layout for both, so that the
// section writers and readers (project, data files, parts, operations, views) see the same
// fields whichever direction they run.

#include "foundation/core/product_version.h"
#include "projectfile/project_load_report.h"
#include "projectfile/section_read_state.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvora {

class IProjectLoadControl;
class ISettings;
class KvProject;
class OperationBase;
class VectorData;

struct ProjectFileState {
    KvProject* project = nullptr;
    ISettings* settings = nullptr;
    IProjectLoadControl* loadControl = nullptr; // null for writing and for the default project

    bool searchListPrepared = false;
    bool applyToAllInitialised = false;
    bool applyToAll = false;
    ProductVersion fileVersion = ProductVersion::current();
    std::vector<std::filesystem::path> dataFileSearchList; // no folder twice
    bool vectorFileListed = false;
    bool geometryFileListed = false;
    bool bitmapFileListed = false;

    // True when the file is older than the release named.
    bool olderThan4_0 = false;
    bool olderThan4_1 = false;
    bool olderThan5_0 = false;
    bool olderThan6_0 = false;
    bool olderThan6_1 = false;
    bool olderThan7_0 = false;
    bool olderThan7_1 = false;
    bool olderThan7_2 = false;
    bool olderThan8_0 = false;

    // Part conversion flags kept by the part reader.
    bool partWithoutVectorRotationZ = false; // a part of a file older than 7.1 had no "VectorRotationZ"

    // The next operation of a chain by part and operation name; linked once all parts are read.
    struct PendingChain {
        OperationBase* operation = nullptr;
        std::string partName;
        std::string operationName;
    };
    std::vector<PendingChain> pendingChains;
    // The version tests and per-part conversion flags the section readers share.
    SectionReadState sections;

    std::string machineName;
    bool dataFilePathsChanged = false;
    bool zValuesAsked = false;

    // Files that named vector data per operation.
    int olderVectorFilesLoaded = 0;
    std::string olderVectorFileName;
    VectorData* olderVectorData = nullptr;
    // What the vector operation readers could not restore, for the load report.
    MissingVectorItems missingItems;

    // Files that named the bitmap per operation (the settings flags are per part).
    std::string olderBitmapFileName;

    // Sets the nine flags from version (all false for a version newer than the current one).
    void setFileVersion(const ProductVersion& version);
};

} // namespace kelvora
