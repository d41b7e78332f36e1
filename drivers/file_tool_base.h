#pragma once
// A driver file: the path of one driver's INI file together with the driver it owns. The
// libraries hold their drivers through these; each kind connects its own reader.

#include "foundation/core/file.h"

#include <memory>
#include <string>

namespace kelvora {

class ISettings;
class ToolBase;

class File_ToolBase : public File {
public:
    // The path is UTF-8 text; tool is freshly constructed with its kind's defaults.
    File_ToolBase(const std::string& utf8Path, std::unique_ptr<ToolBase> tool);
    ~File_ToolBase() override;
    File_ToolBase(const File_ToolBase&) = delete;
    File_ToolBase& operator=(const File_ToolBase&) = delete;

    ToolBase* getTool() const { return m_tool.get(); }

    // Writes exactly what the driver writes (keys the driver no longer knows are dropped),
    // replacing the file, and then clears the driver's modified flag. Throws
    // std::ios_base::failure when the file cannot be written; the driver then stays
    // modified and the old file is left as it was.
    virtual void save();
    // Reads the driver from the file. False when nothing exists at the path or it cannot be
    // read; the driver then keeps its defaults. The reader's exceptions (a missing Version,
    // a value that does not parse) pass through.
    virtual bool load();

protected:
    // The kind's reader, called on the loaded store.
    virtual void readTool(ISettings& settings) = 0;

private:
    std::unique_ptr<ToolBase> m_tool;
};

} // namespace kelvora
