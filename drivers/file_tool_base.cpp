#include "drivers/file_tool_base.h"

#include "drivers/tool_base.h"
#include "foundation/settings/ini_settings.h"

namespace kelvora {

File_ToolBase::File_ToolBase(const std::string& utf8Path, std::unique_ptr<ToolBase> tool) : m_tool(std::move(tool))
{
    setPath(utf8Path);
}

File_ToolBase::~File_ToolBase() = default;

void File_ToolBase::save()
{
    // The store starts empty: the file is not read first.
    IniSettings store{File(*this)};
    m_tool->write(store);
    store.write();
    // Only a written file makes the driver unmodified; after a failed write the next save
    // must try again.
    m_tool->clearModified();
}

bool File_ToolBase::load()
{
    IniSettings store{File(*this)};
    if (!store.read())
        return false;
    readTool(store);
    return true;
}

} // namespace kelvora
