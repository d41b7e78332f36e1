/*
 * Pairs a path with a PostProcessor: File_ToolBase::load fills a store from the file, then
 * readTool hands it to the postprocessor's own reader.
 */
#include "drivers/file_post_processor.h"

#include "drivers/post_processor.h"

namespace kelvora {

File_PostProcessor::File_PostProcessor(const std::string& utf8Path, std::unique_ptr<PostProcessor> postProcessor)
    : File_ToolBase(utf8Path, std::move(postProcessor))
{
}

PostProcessor* File_PostProcessor::getPostProcessor() const
{
    // The constructor only accepts a postprocessor.
    return static_cast<PostProcessor*>(getTool());
}

void File_PostProcessor::readTool(ISettings& settings)
{
    getPostProcessor()->read(settings);
}

} // namespace kelvora
