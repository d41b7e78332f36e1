#pragma once
// Writes a project into any settings store, starting at the store's current group: the
// project file (.kvj) and the default project in the user settings use the same code. Each
// section has its own write function; parts, operations and views are written in files of
// their own.

#include "projectfile/project_file_state.h"

#include <string>

namespace kelvora {

class ISettings;
class KvProject;
class OperationBase;
class Part;

class ProjectFileWriter {
public:
    ProjectFileWriter(KvProject& project, ISettings& settings);

    // False only when a part could not be written; the parts after it and the NC list are
    // then left out.
    bool write();
    // The default project (the template of new projects) into the store's current group.
    void writeDefaults();

    // Project section keys and the data file sections; with flagsOnly only the flags.
    void writeGeometryFiles(bool flagsOnly);
    void writeVectorFiles(bool flagsOnly);
    void writeBitmapFiles(bool flagsOnly);
    // The ten placement flags and "Machine".
    void writeProjectFlags();
    void writeAlwaysShowFlags();
    // The "NCFiles" section; nothing when the list is empty.
    void writeNCFiles();

    // The part's sections: its keys, its operations, default operations and views. Selects
    // its own sections and returns to the project section before it returns.
    bool writePart(int partIndex);
    // The default operations of the kinds the part has no operation of (default project).
    bool writeDefaultOperations(const Part& part, int partIndex);
    // One operation into the named section (an ordinary or a default operation section).
    bool writeOperation(const OperationBase& operation, int partIndex, const std::string& sectionName);

    const ProjectFileState& state() const { return m_state; }

private:
    ProjectFileState m_state;
};

} // namespace kelvora
