#include "geometry/io/cad_file_load.h"

#include "geometry/io/cad_load_result.h"

namespace kelvora {

CadFileLoad::~CadFileLoad() = default;

bool CadFileLoad::hasNoFileName() const
{
    return m_fileName.empty() || m_fileName == cadload::NoFileText;
}

} // namespace kelvora
