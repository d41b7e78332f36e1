#include "projectfile/project_load_report.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/product_version.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <algorithm>
#include <utility>

namespace kelvora {

namespace {

const char* const kNotSupported = "Currently the machine does not support this. Therefore this functionality will "
                                  "be ignored.";
const char* const kAutomaticReplacementOff = "You can disable this automatic replacement in the Preferences.";

std::string currentVersionText()
{
    const ProductVersion v = ProductVersion::current();
    return std::to_string(v.major()) + "." + std::to_string(v.minor());
}

// Fills "%1" and "%2" of text.
std::string fill(std::string text, const std::string& first, const std::string& second = std::string())
{
    for (const auto& [marker, value] : {std::pair<const char*, const std::string&>{"%1", first}, {"%2", second}})
        if (const std::size_t at = text.find(marker); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i > 0 ? separator : std::string()) + parts[i];
    return text;
}

std::string countEntries(const std::vector<MissingCountEntry>& entries, const char* head, const char* countText)
{
    std::vector<std::string> texts;
    for (const MissingCountEntry& e : entries)
        texts.push_back(fill(head, e.operationName, e.partName) + "\n- " + fill(countText, std::to_string(e.count)));
    return joined(texts, "\n\n");
}

std::string curveEntries(const std::vector<MissingCurvesEntry>& entries)
{
    std::vector<std::string> texts;
    for (const MissingCurvesEntry& e : entries) {
        std::vector<std::string> counts;
        const std::pair<int, const char*> kinds[] = {{e.profiling, "%1 curves for profiling"},
                                                     {e.pocketing, "%1 curves for pocketing"},
                                                     {e.vCarving, "%1 curves for v-carving"},
                                                     {e.drillHoles, "%1 drillholes"}};
        for (const auto& [count, text] : kinds)
            if (count != 0)
                counts.push_back(fill(text, std::to_string(count)));
        texts.push_back(fill("Not found for Vector Operation '%1' of Part '%2'", e.operationName, e.partName) + "\n- "
                        + joined(counts, ", "));
    }
    return joined(texts, "\n\n");
}

std::string flagText(int flag, KvProject& project, const MissingVectorItems& items)
{
    const std::string version = currentVersionText();
    switch (flag) {
    case 0x40:
        return fill("The machine '%1' in this project was not found.", project.missingMachineName()) + "\n\n"
               + "For this missing machine Kelvora now will ask you to select a replacement, unless you have "
                 "configured automatic replacement and the replacement is already known."
               + " " + kAutomaticReplacementOff;
    case 0x2000:
        return std::string("At least one of the cutters in this project was not found.") + "\n\n"
               + "Below you will find a list of missing cutters and corresponding parts / operations (only first "
                 "missing occurence displayed):"
               + "\n" + missingCuttersText(project) + "\n\n"
               + "For each of these missing cutters Kelvora now will ask you to select a replacement, unless you "
                 "have configured automatic replacement and the replacements are already known."
               + " " + kAutomaticReplacementOff;
    case 0x20:
        return "This project file contains an invalid chain: At least 1 operation has been chained more than once. "
               "The invalid chain items have been unchained.";
    case 0x400:
        return "One or more support tabs have not been loaded successfully!\n\nPossible causes are:\n- The shape "
               "could not be found in the support tabs map\n- Unable to convert properly because the geometry could "
               "not be loaded";
    case 0x1000:
        return "An error occured while reading the toolpath data from disk.\n\nPossible causes are:\n- The file "
               "with toolpath data (name.kvt) has been moved or deleted\n- Toolpath data of an older or newer "
               "Kelvora Version is incompatible: for instance Kelvora V7 cannot read toolpaths written by V6.\n\nIn "
               "these cases the rest of the project data will have been read correctly.";
    case 0x80: return std::string("This project needs a machine with a rotation axis (A-axis).") + " " + kNotSupported;
    case 0x100:
        // The sentence loses its full stop to make room for the qualifier.
        return std::string("This project needs a machine with a second rotation axis (B-axis)") + ", "
               + "CNC-controlled" + ". " + kNotSupported;
    case 0x200:
        return std::string("This project needs a machine with a rotation axis tilt option.") + " " + kNotSupported;
    case 0x400000:
        return fill("As a result of a conversion from Kelvora 2.x/3.0 to Kelvora %1 some settings for the extra part "
                    "translation have been reset to zero. The values can be adjusted by changing your part "
                    "translation parameters.",
                    version);
    case 0x800000:
        return fill("As a result of a conversion from older Kelvora versions to Kelvora %1 some settings for vector "
                    "files can not be set.",
                    version);
    case 0x1000000:
        return fill("As a result of a conversion from older Kelvora versions to Kelvora %1 using multiple machines is "
                    "not possible anymore.",
                    version);
    case 0x2000000:
        return fill("Could not convert all Bitmap Operations. Kelvora %1 only supports one bitmap file.", version);
    case 0x4000000:
        return fill("Could not convert all Bitmap Operations. In Kelvora %1 the bitmap settings are equal for all "
                    "Bitmap Operations within one Part. Kelvora will use the settings of the first Bitmap Operation "
                    "within each Part of this project file.",
                    version);
    case 0x8000000:
        return fill("Could not convert all Bitmap Operations. In Kelvora %1 the bitmap Z-levels are relative to "
                    "either the material block or when projection is used to the geometry. So please check if you "
                    "need to customize the y-scale of the bitmap at the Part Bitmap Settings.",
                    version);
    case 0x10000000:
        return "Due to a new Material Block implementation since Kelvora 7.1 for rotary Parts, a conversion of "
               "Material Block and possibly of Ambient Level and Operation Area was needed. Please verify the new "
               "settings.";
    case 0x8000:
        return std::string("Not all selected curves of the Vector Operations can be found in the Vector Data files. "
                           "This is probably caused by changes made in the Vector Data files.")
               + "\n\n" + curveEntries(items.curves);
    case 0x20000:
        return std::string("Not all custom tabs of the Vector Operations can be added. This is probably caused by "
                           "changes made in the Vector Data files.")
               + "\n\n" + countEntries(items.tabs, "Not possible for Vector Operation '%1' of Part '%2'", "%1 tabs");
    case 0x40000:
        return std::string("Not all custom dogbones of the Vector Operations can be added. This is probably caused "
                           "by changes made in the Vector Data files.")
               + "\n\n"
               + countEntries(items.dogbones, "Not possible for Vector Operation '%1' of Part '%2'", "%1 dogbones");
    case 0x10000:
        return std::string("Not all custom selected drillholes of the Vector Operations match with the cutter "
                           "diameter of that operation. This may be caused by missing cutter definitions. The "
                           "drillholes that did not match have been removed from the custom selection.")
               + "\n\n"
               + countEntries(items.drillHoles, "Not matching for Vector Operation '%1' of Part '%2'", "%1 drillholes");
    default: return std::string();
    }
}

} // namespace

std::vector<OperationBase*> operationsWithMissingCutters(KvProject& project)
{
    std::vector<OperationBase*> candidates;
    if (project.isDefaultProject())
        if (Part* first = project.part(0))
            for (int type : {OperationBase::kVector, OperationBase::kGeometry, OperationBase::kBitmap})
                if (OperationBase* fallback = first->defaultOperation(type))
                    candidates.push_back(fallback);
    for (OperationBase* operation : project.allOperations())
        candidates.push_back(operation);

    std::vector<OperationBase*> listed;
    std::vector<std::string> names;
    for (OperationBase* operation : candidates) {
        const std::string& name = operation->missingCutterName();
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end())
            continue;
        names.push_back(name);
        listed.push_back(operation);
    }
    return listed;
}

std::string partOperationText(const OperationBase& operation)
{
    const Part* part = operation.part();
    return "(" + (part ? part->name() : std::string()) + " -> " + operation.name() + ")";
}

std::string missingCutterLine(const OperationBase& operation, int line)
{
    if (operation.missingCutterName().empty())
        return std::string();
    if (line >= 3)
        return "\n...";
    return "\n- " + operation.missingCutterName() + " " + partOperationText(operation);
}

std::string missingCuttersText(KvProject& project)
{
    std::string text;
    int n = 0;
    for (const OperationBase* operation : operationsWithMissingCutters(project)) {
        if (n > 3)
            break;
        const std::string line = missingCutterLine(*operation, n);
        if (!line.empty()) {
            text += line;
            ++n;
        }
    }
    return text;
}

std::vector<LoadReportMessage> loadReportMessages(int result, KvProject& project, const MissingVectorItems& items)
{
    std::vector<LoadReportMessage> messages;
    if (result == 6)
        return messages;
    if (result & 0x100000)
        messages.push_back({0x100000, "This project file has been created by a newer version of Kelvora.\nAny new "
                                      "settings that are not yet available in the current version will be ignored."});
    static const int kOrder[] = {0x40,       0x2000,   0x20,     0x400,     0x1000,    0x80,      0x100,
                                 0x200,      0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000, 0x8000000,
                                 0x10000000, 0x8000,   0x20000,  0x40000,   0x10000};
    for (int flag : kOrder)
        if (result & flag)
            messages.push_back({flag, flagText(flag, project, items)});
    return messages;
}

std::string loadErrorText(int result)
{
    switch (result & 0xF) {
    case 1: return "Project file not found.";
    case 2: return "Unable to open project file.";
    case 4: return "Project file is empty.";
    case 5: return "Project file is corrupt.";
    default: return std::string();
    }
}

void adjustOperationFeedrate(KvProject& project, OperationBase& operation, Part* defaultPart)
{
    double feedrate = operation.feedrate();
    if (defaultPart && operation.isFeedrateMissingInFile()) {
        const int type = operation.type();
        const OperationBase* source = defaultPart->defaultOperation(
            type == OperationBase::kVector || type == OperationBase::kGeometry ? type : OperationBase::kBitmap);
        if (source)
            feedrate = source->feedrate();
    } else if (project.fileVersion() < ProductVersion(7, 2)) {
        // Older releases stored feedrates in the postprocessor's own unit.
        const MillingMachine* machine = project.millingMachine();
        const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
        if (post)
            feedrate = post->feedToMmPerSecond(feedrate);
    }
    if (feedrate != operation.feedrate())
        operation.setSpeeds(feedrate, operation.spindlespeed());
}

void adjustFeedratesAfterLoad(KvProject& project, Part* defaultPart)
{
    for (int p = 0; p < project.numberOfParts(); ++p) {
        Part& part = *project.part(p);
        const std::vector<OperationBase*> operations = part.allOperations();
        for (OperationBase* operation : operations)
            adjustOperationFeedrate(project, *operation, defaultPart);
        if (!part.ownsDefaultOperations())
            continue;
        for (int type : {OperationBase::kGeometry, OperationBase::kBitmap, OperationBase::kVector}) {
            OperationBase* fallback = part.defaultOperation(type);
            if (fallback && std::find(operations.begin(), operations.end(), fallback) == operations.end())
                adjustOperationFeedrate(project, *fallback, nullptr);
        }
    }
}

void clearVCarveSelectionsOfNonConicalCutters(KvProject& project)
{
    for (int p = 0; p < project.numberOfParts(); ++p) {
        Part& part = *project.part(p);
        for (OperationBase* operation : part.allOperations()) {
            auto* vector = dynamic_cast<VectorOperation*>(operation);
            const Cutter* cutter = vector ? vector->cutter() : nullptr;
            if (vector && !(cutter && cutter->isConical()))
                vector->setVCarveSelection(0, {}, std::string());
        }
        part.updateBoundings(true);
    }
}

} // namespace kelvora
