#include "geometry/io/cad_file_load.h"

#include "geometry/io/cad_load_result.h"

namespace kelvora {

CadFileLoad::~CadFileLoad() = default;

bool CadFileLoad::hasNoFileName() const
{
    return m_fileName.empty() || m_fileName == cadload::NoFileText;
}

int CadFileLoad::judgeReadResult(int result, bool anythingRead)
{
    if (result == cadload::Loaded && !anythingRead)
        return cadload::Empty;
    if (result == cadload::Unreadable && anythingRead)
        return cadload::UnreadablePartialKept;
    return result;
}

} // namespace kelvora
