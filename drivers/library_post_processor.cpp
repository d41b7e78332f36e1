#include "drivers/library_post_processor.h"

#include "drivers/file_post_processor.h"
#include "drivers/post_processor.h"

namespace kelvora {

namespace {

constexpr TimeUnit kDefaultFeedTimeUnit = TimeUnit::Minute;
constexpr int kSpindleOwnLine = 0; // the spindle line before the movement

} // namespace

Library_PostProcessor::Library_PostProcessor() = default;

Library_PostProcessor::~Library_PostProcessor() = default;

void Library_PostProcessor::loadFiles(const std::filesystem::path& folder,
                                      const std::vector<std::filesystem::path>& firstFiles)
{
    loadFolder(folder, "ppr", firstFiles);
}

bool Library_PostProcessor::loadFile(const std::string& utf8Path)
{
    auto postProcessor = std::make_unique<PostProcessor>();
    PostProcessor* loaded = postProcessor.get();
    if (!loadEntry(std::make_unique<File_PostProcessor>(utf8Path, std::move(postProcessor))))
        return false;
    if (loaded->spindleOffForRapid())
        m_oldLaserPostProcessors.push_back(m_entries.back().get());
    return true;
}

void Library_PostProcessor::createDefault()
{
    auto postProcessor = std::make_unique<PostProcessor>();
    // The generated postprocessor writes G-code (G00, G01) that is safe on a controller left
    // in any mode: units, absolute coordinates and the XY plane first; the spindle started at
    // the operation's speed on its own line before the first cut and stopped before the
    // program end, which controllers need; a feed rate per minute on every cutting move. The
    // postprocessor's own defaults stay as they are for files that leave values out.
    const bool inch = postProcessor->coordinateOptions().unit == CoordinateUnit::Inch;
    PostProcessorFeedrate feed = postProcessor->feedrate();
    feed.toBeUsed = true;
    feed.writeOnlyIfChanged = false;
    if (inch)
        feed.distanceUnit = FeedDistanceUnit::Inch;
    feed.timeUnit = kDefaultFeedTimeUnit;
    postProcessor->setFeedrate(feed);
    const PostProcessorSpindlespeed spindle = postProcessor->spindlespeed();
    postProcessor->setSpindlespeed(true, "S", " M3", spindle.numberOfPositions, spindle.numberOfDecimals,
                                   spindle.factor, kSpindleOwnLine, false);
    postProcessor->setStartEndCommands({inch ? "G20" : "G21", "G90", "G17"}, {"M5", "M30"});
    postProcessor->setModified();
    appendEntry(std::make_unique<File_PostProcessor>(pathInDirectory(PostProcessor::defaultFileName()),
                                                     std::move(postProcessor)));
}

std::string Library_PostProcessor::getFileExtension() const
{
    return PostProcessor::fileExtension();
}

bool Library_PostProcessor::addTool(std::unique_ptr<PostProcessor> postProcessor, const std::string& fileTitle)
{
    if (!isSafeDriverFileTitle(fileTitle))
        return false;
    return addEntry(std::make_unique<File_PostProcessor>(pathInDirectory(fileTitle + getFileExtension()),
                                                         std::move(postProcessor)));
}

void Library_PostProcessor::markOldLaserPostProcessorsModified()
{
    for (File_ToolBase* entry : m_oldLaserPostProcessors)
        entry->getTool()->setModified();
}

void Library_PostProcessor::forgetEntry(const File_ToolBase* entry)
{
    Library_ToolBase::forgetEntry(entry);
    if (entry)
        std::erase(m_oldLaserPostProcessors, entry);
    else
        m_oldLaserPostProcessors.clear();
}

} // namespace kelvora
