// The operation sections: common, 3D, vector and bitmap keys, commands and chains.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

namespace kelvora {

bool ProjectFileWriter::writeOperation(const OperationBase&, int, const std::string&)
{
    return true;
}

int ProjectFileReader::readOperation(IProgress&, Part&, int, const std::string&)
{
    return 0;
}

} // namespace kelvora
