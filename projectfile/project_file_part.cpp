// The part sections: the part's keys, placement, segments and support tabs, then its
// operations, default operations and views.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "foundation/settings/isettings.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "projectfile/project_file_names.h"

namespace kelvora {

bool ProjectFileWriter::writePart(int partIndex)
{
    const Part* part = m_state.project->part(partIndex);
    if (!part)
        return false;
    for (int i = 0; i < part->numberOfOperations(); ++i)
        if (!writeOperation(*part->operation(i), partIndex, operationSectionName(partIndex, i)))
            return false;
    writeViews(partIndex);
    return true;
}

int ProjectFileReader::readPart(IProgress& progress, int partIndex)
{
    KvProject& project = *m_state.project;
    Part* part = project.part(project.addNewPart(nullptr));
    if (!part)
        return ProjectLoadResult::kCorrupt;
    (void)progress;
    readViews(*part, partIndex);
    return 0;
}

} // namespace kelvora
