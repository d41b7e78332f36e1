#pragma once
// The postprocessor driver file (".ppr"): a driver file whose reader is the postprocessor's.

#include "drivers/file_tool_base.h"

#include <memory>
#include <string>

namespace kelvora {

class PostProcessor;

class File_PostProcessor : public File_ToolBase {
public:
    File_PostProcessor(const std::string& utf8Path, std::unique_ptr<PostProcessor> postProcessor);

    PostProcessor* getPostProcessor() const;

protected:
    void readTool(ISettings& settings) override;
};

} // namespace kelvora
