/*
 * Holds one KvProject for the life of the object and refills it in place: both load methods end in
 * read, which differs only in group and source version. The modified flag is cleared after a read
 * and after a write, so save without force writes only what was changed since.
 */
#include "projectfile/stored_default_project.h"

#include "foundation/core/observer_no_progress.h"
#include "model/project/kv_project.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"
#include "projectfile/project_load_report.h"

namespace kelvora {

StoredDefaultProject::StoredDefaultProject() : m_project(std::make_unique<KvProject>(true, nullptr)) {}

StoredDefaultProject::~StoredDefaultProject() = default;

std::unique_ptr<DefaultProject> StoredDefaultProject::create()
{
    return std::make_unique<StoredDefaultProject>();
}

Part* StoredDefaultProject::defaultPart()
{
    return m_project->part(0);
}

int StoredDefaultProject::load(ISettings& settings, std::string*)
{
    return read(settings, std::string(), nullptr);
}

int StoredDefaultProject::loadFrom(ISettings& settings, const std::string& group, const ProductVersion& source)
{
    return read(settings, group, &source);
}

int StoredDefaultProject::read(ISettings& settings, const std::string& group, const ProductVersion* source)
{
    // Parts of an earlier load have to go first, since defaultPart takes whatever stands at index
    // 0.
    m_project->removeAllParts();
    ProductVersion version = source ? *source : ProductVersion::current();
    ProjectFileReader reader(*m_project, settings, nullptr);
    Observer_NoProgress progress;
    const int result = reader.readDefaults(progress, group, &version);
    adjustFeedratesAfterLoad(*m_project, defaultPart());
    clearVCarveSelectionsOfNonConicalCutters(*m_project);
    // Comes after both adjustments, so that their changes don't count as edits that an unforced
    // save would write.
    m_project->setUnmodified();
    return result;
}

void StoredDefaultProject::save(ISettings& settings, bool force)
{
    if (!force && !m_project->isModified())
        return;
    ProjectFileWriter writer(*m_project, settings);
    writer.writeDefaults();
    m_project->setUnmodified();
}

} // namespace kelvora
