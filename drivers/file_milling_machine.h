#pragma once
// The machine driver file (".mch"): a driver file whose reader resolves the machine's
// postprocessor by name in the postprocessor library.

#include "drivers/file_tool_base.h"

#include <memory>
#include <string>

namespace kelvora {

class Library_PostProcessor;
class MillingMachine;

class File_MillingMachine : public File_ToolBase {
public:
    // postProcessorLibrary is not owned and may be null (no postprocessor is then found).
    File_MillingMachine(const std::string& utf8Path, std::unique_ptr<MillingMachine> machine,
                        const Library_PostProcessor* postProcessorLibrary);

    MillingMachine* getMillingMachine() const;

protected:
    void readTool(ISettings& settings) override;

private:
    const Library_PostProcessor* m_postProcessorLibrary;
};

} // namespace kelvora
