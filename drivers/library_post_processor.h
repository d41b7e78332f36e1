#pragma once
// The postprocessor library: every ".ppr" driver of the user. Loaded before the machine
// library, whose machines find their postprocessors in it by name.

#include "drivers/library_tool_base.h"

namespace kelvora {

class PostProcessor;

class Library_PostProcessor : public Library_ToolBase {
public:
    Library_PostProcessor();
    ~Library_PostProcessor() override;

    void loadFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& firstFiles) override;
    bool loadFile(const std::string& utf8Path) override;
    // "nameless-postprocessor", in the file "nameless-postprocessor.ppr" of the directory: the
    // constructor's G-code with feed rates in mm/min and the program end M30.
    void createDefault() override;
    std::string getFileExtension() const override;

    // Takes the new postprocessor, writes its file fileTitle + ".ppr" in the directory at
    // once and sorts. False when the file could not be written (see addEntry), and, writing
    // nothing, for a title that is not isSafeDriverFileTitle.
    bool addTool(std::unique_ptr<PostProcessor> postProcessor, const std::string& fileTitle);

    // Postprocessors read with the retired "spindle off for rapid moves" setting.
    bool hasOldLaserPostProcessors() const { return !m_oldLaserPostProcessors.empty(); }
    const std::vector<File_ToolBase*>& getOldLaserPostProcessors() const { return m_oldLaserPostProcessors; }
    // So that the next saveModified writes them without the setting.
    void markOldLaserPostProcessorsModified();

protected:
    void forgetEntry(const File_ToolBase* entry) override;

private:
    std::vector<File_ToolBase*> m_oldLaserPostProcessors;
};

} // namespace kelvora
