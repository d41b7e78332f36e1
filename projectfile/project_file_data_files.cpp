// The data file keys and sections: geometry, vector and bitmap files.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "foundation/settings/isettings.h"
#include "model/kv_project.h"
#include "model/project_settings.h"

namespace kelvora {

void ProjectFileWriter::writeGeometryFiles(bool flagsOnly)
{
    if (!flagsOnly)
        m_state.settings->setInt("NumberOfGeometryFiles", 0);
    writeGeometryDataFlags(*m_state.project, *m_state.settings);
}

void ProjectFileWriter::writeVectorFiles(bool flagsOnly)
{
    if (!flagsOnly)
        m_state.settings->setInt("NumberOfVectorFiles", 0);
    writeVectorDataFlags(*m_state.project, *m_state.settings);
}

void ProjectFileWriter::writeBitmapFiles(bool flagsOnly)
{
    if (!flagsOnly)
        m_state.settings->setInt("NumberOfBitmapFiles", 0);
}

void ProjectFileReader::readGeometryFiles(IProgress&, bool)
{
    readGeometryDataFlags(*m_state.project, *m_state.settings);
}

void ProjectFileReader::readBitmapFiles(IProgress&, bool) {}

void ProjectFileReader::readVectorFiles(IProgress&, bool)
{
    readVectorDataFlags(*m_state.project, *m_state.settings);
}

void ProjectFileReader::askForMissingProjectData(IProgress&) {}

} // namespace kelvora
