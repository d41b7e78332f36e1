#pragma once
// The cutter driver file (".ctr"): a driver file whose reader is the cutter's.

#include "drivers/file_tool_base.h"

#include <memory>
#include <string>

namespace kelvora {

class Cutter;

class File_Cutter : public File_ToolBase {
public:
    File_Cutter(const std::string& utf8Path, std::unique_ptr<Cutter> cutter);

    Cutter* getCutter() const;

protected:
    void readTool(ISettings& settings) override;
};

} // namespace kelvora
