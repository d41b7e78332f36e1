/*
 * Ties a path to a MillingMachine and keeps the library pointer until File_ToolBase::load calls
 * readTool.
 */
#include "drivers/file_milling_machine.h"

#include "drivers/milling_machine.h"

namespace kelvora {

// The library must outlive every load made through this object.
File_MillingMachine::File_MillingMachine(const std::string& utf8Path, std::unique_ptr<MillingMachine> machine,
                                         const Library_PostProcessor* postProcessorLibrary)
    : File_ToolBase(utf8Path, std::move(machine)), m_postProcessorLibrary(postProcessorLibrary)
{
}

MillingMachine* File_MillingMachine::getMillingMachine() const
{
    return static_cast<MillingMachine*>(getTool());
}

void File_MillingMachine::readTool(ISettings& settings)
{
    getMillingMachine()->read(settings, m_postProcessorLibrary);
}

} // namespace kelvora
