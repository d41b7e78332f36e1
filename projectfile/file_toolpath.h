#pragma once
// The toolpath data file (".kvt" beside the ".kvj"): for every operation of every part in
// project order, the calculated toolpath of its strategy object, in the record stream of
// toolpath/core/record_archive.h. Records belong to operations only by position, so the file
// means something only together with the project file saved with it.

#include "foundation/core/file.h"

#include <filesystem>
#include <string>

namespace kelvora {

class IProgress;
class KvProject;

class File_Toolpath : public File {
public:
    // The project is not owned; the caller sets the path (see pathForProject).
    explicit File_Toolpath(KvProject* project) : m_project(project) {}
    ~File_Toolpath() override = default;

    // The project file's path with its extension replaced by ".kvt".
    static std::filesystem::path pathForProject(const std::filesystem::path& projectPath);

    // Writes a temporary file beside the target and renames it over the target only when
    // every record is out, so a failed save leaves no partial file (and keeps an older one).
    // Returns 0; a failure throws (std::exception).
    int save(IProgress* progress);

    // True when every operation's record was read. A missing, foreign or damaged file gives
    // false: operations read before the damage keep their toolpaths, the operation whose
    // record was cut short is cleared and counts as not calculated, later ones are untouched.
    bool load(IProgress* progress);

private:
    KvProject* m_project;
};

} // namespace kelvora
