/*
 * Ties a path to the Cutter it owns, so that File_ToolBase::load reaches Cutter::read through
 * readTool once the store is filled.
 */
#include "drivers/file_cutter.h"

#include "drivers/cutter.h"

namespace kelvora {

File_Cutter::File_Cutter(const std::string& utf8Path, std::unique_ptr<Cutter> cutter)
    : File_ToolBase(utf8Path, std::move(cutter))
{
}

Cutter* File_Cutter::getCutter() const
{
    // The constructor only accepts a cutter.
    return static_cast<Cutter*>(getTool());
}

void File_Cutter::readTool(ISettings& settings)
{
    getCutter()->read(settings);
}

} // namespace kelvora
