/*
 * Supplies the machine kind to the shared driver library: it wraps each MillingMachine in a
 * File_MillingMachine and leaves listing, name numbering, sorting and error collecting to
 * Library_ToolBase. Each file object receives the same postprocessor library pointer. Entries are
 * added here only as machines, and the casts from ToolBase rely on that.
 */
#include "drivers/library_milling_machine.h"

#include "drivers/file_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"

namespace kelvora {

Library_MillingMachine::Library_MillingMachine(Library_PostProcessor* postProcessorLibrary)
    : m_postProcessorLibrary(postProcessorLibrary)
{
}

Library_MillingMachine::~Library_MillingMachine() = default;

void Library_MillingMachine::loadFiles(const std::filesystem::path& folder,
                                       const std::vector<std::filesystem::path>& firstFiles)
{
    loadFolder(folder, "mch", firstFiles);
}

bool Library_MillingMachine::loadFile(const std::string& utf8Path)
{
    return loadEntry(
        std::make_unique<File_MillingMachine>(utf8Path, std::make_unique<MillingMachine>(), m_postProcessorLibrary));
}

void Library_MillingMachine::createDefault()
{
    auto machine = std::make_unique<MillingMachine>();
    // first() goes by display name, so the default machine gets the postprocessor that leads the
    // sorted list, or null when that library is empty.
    PostProcessor* first =
        m_postProcessorLibrary ? static_cast<PostProcessor*>(m_postProcessorLibrary->first()) : nullptr;
    machine->setPostProcessor(first);
    // A fresh machine is modified already; with no postprocessor to set it must stay so.
    machine->setModified();
    // This adds the entry in memory only; the file is written once saveModified finds the machine
    // modified.
    appendEntry(std::make_unique<File_MillingMachine>(pathInDirectory(MillingMachine::defaultFileName()),
                                                      std::move(machine), m_postProcessorLibrary));
}

std::string Library_MillingMachine::getFileExtension() const
{
    return MillingMachine::fileExtension();
}

bool Library_MillingMachine::addTool(std::unique_ptr<MillingMachine> machine, const std::string& fileTitle)
{
    return addEntry(std::make_unique<File_MillingMachine>(pathInDirectory(fileTitle + getFileExtension()),
                                                          std::move(machine), m_postProcessorLibrary));
}

bool Library_MillingMachine::isPostProcessorUsed(const PostProcessor* postProcessor) const
{
    for (const auto& entry : m_entries) {
        // Pointers are compared, not names, so a null argument matches a machine that has no
        // postprocessor.
        if (static_cast<const MillingMachine*>(entry->getTool())->getPostProcessor() == postProcessor)
            return true;
    }
    return false;
}

} // namespace kelvora
