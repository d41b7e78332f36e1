#include "geometry/io/cad_file_load.h"

#include "geometry/io/cad_load_result.h"

namespace kelvora {

CadFileLoad::~CadFileLoad() = default;

bool CadFileLoad::hasNoFileName() const
{
    return m_fileName.empty() || m_fileName == cadload::NoFileText;
}

LoadResult CadFileLoad::judgeReadResult(LoadResult result, bool anythingRead)
{
    if (result == LoadResult::Loaded && !anythingRead)
        return LoadResult::Empty;
    if (result == LoadResult::Unreadable && anythingRead)
        return LoadResult::UnreadablePartialKept;
    return result;
}

} // namespace kelvora
