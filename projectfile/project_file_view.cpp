// The view sections of a part and their operation sections.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

namespace kelvora {

void ProjectFileWriter::writeViews(int) {}

void ProjectFileReader::readViews(Part&, int) {}

} // namespace kelvora
