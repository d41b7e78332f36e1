#pragma once
// The machine library: every ".mch" driver of the user. Its machines resolve their
// postprocessors by name in the postprocessor library it is given, which must be loaded
// first and must outlive it.

#include "drivers/library_tool_base.h"

namespace kelvora {

class Library_PostProcessor;
class MillingMachine;
class PostProcessor;

class Library_MillingMachine : public Library_ToolBase {
public:
    // postProcessorLibrary is not owned.
    explicit Library_MillingMachine(Library_PostProcessor* postProcessorLibrary);
    ~Library_MillingMachine() override;

    void loadFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& firstFiles) override;
    bool loadFile(const std::string& utf8Path) override;
    // "nameless-machine" using the postprocessor library's first postprocessor, in the file
    // "nameless-machine.mch" of the directory.
    void createDefault() override;
    std::string getFileExtension() const override;

    // Takes the new machine, writes its file fileTitle + ".mch" in the directory at once and
    // sorts. False when the file could not be written (see addEntry).
    bool addTool(std::unique_ptr<MillingMachine> machine, const std::string& fileTitle);

    // Some machine of the library uses that postprocessor.
    bool isPostProcessorUsed(const PostProcessor* postProcessor) const;

    Library_PostProcessor* getPostProcessorLibrary() const { return m_postProcessorLibrary; }

private:
    Library_PostProcessor* m_postProcessorLibrary;
};

} // namespace kelvora
