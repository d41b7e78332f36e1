/*
 * Fills a command text with sample values and formats sample numbers for display. From one
 * operation the code climbs to its part, project, machine and postprocessor; where a link is
 * missing, everything above it is null too and fixed values stand in. The placeholders are
 * replaced one after another in the same text, so the order of the calls is part of the result.
 */
#include "nc/nc_example.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/nc_placeholders.h"
#include "drivers/post_processor.h"
#include "foundation/core/date_time_text.h"
#include "foundation/core/whole_units.h"
#include "foundation/math/box3d.h"
#include "foundation/text/numtext.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <algorithm>
#include <cstdio>

namespace kelvora {

namespace {

// The example block when there is no part: 100 x 100 x 20 mm with its top at zero.
Box3D exampleBlock()
{
    Box3D box;
    box.minZ = -20.0;
    box.maxX = 100.0;
    box.maxY = 100.0;
    return box;
}
// Millimetres above the block's top, used as free height without an operation: the example block's
// top at 0 gives 5.
constexpr double kExampleFreeHeight = 5.0;

// Lengths come in millimetres: 100 is shown as 100.00, or as 3.9370 when inches are chosen.
std::string userDistance(double mm)
{
    return usesInchUnits() ? numtext::fixed(mm / 25.4, 4) : numtext::fixed(mm, 2);
}

// The format holds only our own numbers; the size comes from a first, counting call.
std::string printFixed(bool sign, int width, int decimals, double value)
{
    // Besides limiting the length, this keeps printf from reading a negative width as left
    // alignment and a negative precision as none given, which would mean six decimals.
    width = std::clamp(width, 0, maxNcFormatDigits);
    decimals = std::clamp(decimals, 0, maxNcFormatDigits);
    const char* pattern = sign ? "%+*.*f" : "%*.*f";
    const int size = std::snprintf(nullptr, 0, pattern, width, decimals, value);
    if (size <= 0)
        return {};
    // One character more than counted, for the terminating null that snprintf writes; the resize
    // below drops it again.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, width, decimals, value);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

std::int64_t partMachiningSeconds(const Part& part)
{
    // The sum is rounded once at the end and not per operation.
    double seconds = 0.0;
    for (const OperationBase* op : part.allOperations())
        seconds += double(op->estimatedMillingTime());
    return wholeUnitsUp(seconds);
}

} // namespace

void replacePlaceholder(std::string& text, int index, const std::string& value)
{
    replaceAllOccurrences(text, getNcPlaceholder(index), value);
}

void markNewLinePlaceholder(std::string& text)
{
    replacePlaceholder(text, ncph::lineBreak, "[n]");
}

const OperationBase* exampleOperationOf(const KvProject* project)
{
    // Null is a normal answer here: fillExamplePlaceholders accepts it and uses the fixed values.
    if (!project || project->numberOfParts() < 1)
        return nullptr;
    const Part* part = project->part(0);
    return part ? part->firstOperation() : nullptr;
}

// First resolves the sources from the operation upward, then runs one replacement per placeholder
// over the whole text. A later call also searches what earlier calls inserted, so moving a line
// can change the result.
void fillExamplePlaceholders(std::string& text, const OperationBase* operation, const std::string& feedrateText,
                             const std::string& feedrateNcText, const std::string& speedText)
{
    const Cutter* cutter = operation ? operation->cutter() : nullptr;
    const Part* part = operation ? operation->part() : nullptr;
    const KvProject* project = part ? part->project() : nullptr;
    const MillingMachine* machine = project ? project->millingMachine() : nullptr;
    const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;

    const Box3D block = part ? part->materialBlock().box() : exampleBlock();
    const bool rotary = part && part->useRotationAxis();
    // Wall thickness of the block, outer minus inner radius: 25 and 10 give 15. It is 0 when the
    // part does not use the rotation axis.
    const double radial = rotary ? part->materialBlock().maxR() - part->materialBlock().minR() : 0.0;
    // A block that is not cylindrical has no single diameter and gets 0; a cylinder with an outer
    // radius of 25 gets 50.
    const double diameter = rotary && part->materialBlock().isCylindrical() ? 2.0 * part->materialBlock().maxR() : 0.0;
    // Formats a length as the NC file would show it: letter 0 is X, 1 is Y and the rest Z. Without
    // a postprocessor it is plain millimetres with three decimals, so 12.5 becomes 12.500.
    auto nc = [post](int letter, double mm) {
        if (!post)
            return numtext::fixed(mm, 3);
        return letter == 0 ? post->formatXValue(mm) : letter == 1 ? post->formatYValue(mm) : post->formatZValue(mm);
    };
    double zFree = block.maxZ + kExampleFreeHeight;
    if (operation) {
        double x = 0.0, y = 0.0, z = 0.0;
        if (part)
            part->translation(x, y, z);
        // The operation's free height is shifted by the part's Z translation. The x and y values
        // are fetched because the call fills all three.
        zFree = operation->freeMovementZ() + z;
    }
    const std::string projectName = project ? project->name() : std::string("Example");

    markNewLinePlaceholder(text);
    replacePlaceholder(text, ncph::dateTime, currentDateTimeText());
    replacePlaceholder(text, ncph::date, currentDateText());
    replacePlaceholder(text, ncph::time, currentTimeText());
    replacePlaceholder(text, ncph::programNumber, "1001");
    // A project without a file path shows its name here.
    replacePlaceholder(text, ncph::projectPath,
                       project && !project->filePath().empty() ? project->filePath() : projectName);
    replacePlaceholder(text, ncph::projectName, projectName);
    replacePlaceholder(text, ncph::machineName, machine ? machine->getDisplayName() : std::string("Machine"));
    replacePlaceholder(text, ncph::postProcessorName, post ? post->getDisplayName() : std::string("PostProcessor"));
    replacePlaceholder(text, ncph::partName, part ? part->name() : std::string("Part"));
    replacePlaceholder(text, ncph::partMachiningTime, formatDuration(part ? partMachiningSeconds(*part) : 0));
    replacePlaceholder(text, ncph::blockXSize, userDistance(block.sizeX()));
    replacePlaceholder(text, ncph::blockYSize, userDistance(block.sizeY()));
    replacePlaceholder(text, ncph::blockZSize, userDistance(block.sizeZ()));
    replacePlaceholder(text, ncph::blockRSize, userDistance(radial));
    replacePlaceholder(text, ncph::blockDSize, userDistance(diameter));
    replacePlaceholder(text, ncph::blockXSizeNc, nc(0, block.sizeX()));
    replacePlaceholder(text, ncph::blockYSizeNc, nc(1, block.sizeY()));
    replacePlaceholder(text, ncph::blockZSizeNc, nc(2, block.sizeZ()));
    // Empty without a rotation axis, unlike the sizes in the user's unit above, which show a zero.
    replacePlaceholder(text, ncph::blockRSizeNc, rotary ? nc(2, radial) : std::string());
    replacePlaceholder(text, ncph::blockDSizeNc, rotary ? nc(2, diameter) : std::string());
    replacePlaceholder(text, ncph::operationName, operation ? operation->name() : std::string("Operation"));
    // A negative estimate is shown as no time at all.
    replacePlaceholder(text, ncph::operationMachiningTime,
                       formatDuration(operation ? std::max<std::int64_t>(0, operation->estimatedMillingTime()) : 0));
    replacePlaceholder(text, ncph::feedrate, feedrateText);
    // The caller's NC feed text serves the full and the short placeholder alike, and so does the
    // speed text below.
    replacePlaceholder(text, ncph::feedrateNc, feedrateNcText);
    replacePlaceholder(text, ncph::feedrateShort, feedrateNcText);
    replacePlaceholder(text, ncph::spindlespeed, speedText);
    replacePlaceholder(text, ncph::spindlespeedShort, speedText);
    replacePlaceholder(text, ncph::toolNumber,
                       numtext::toText(cutter ? cutter->getNumberInMachine() : ncexample::toolNumber));
    replacePlaceholder(text, ncph::toolName, cutter ? cutter->getDisplayName() : std::string("Cutter"));
    replacePlaceholder(text, ncph::zFreeNc, nc(2, zFree));
    // The toolpath extents of an example are the block's: no toolpath needs to be calculated.
    const double extents[3][2] = {{block.minX, block.maxX}, {block.minY, block.maxY}, {block.minZ, block.maxZ}};
    // Relies on six consecutive placeholder indexes in the order X min, X max, Y min, Y max, Z
    // min, Z max: letter 1 with max 1 gives offset 3, the Y maximum.
    for (int letter = 0; letter < 3; ++letter)
        for (int max = 0; max < 2; ++max) {
            const int offset = letter * 2 + max;
            replacePlaceholder(text, ncph::toolpathXMin + offset, userDistance(extents[letter][max]));
        }
    // The same index layout, counted from the first NC placeholder; the letter also picks the axis
    // format.
    for (int letter = 0; letter < 3; ++letter)
        for (int max = 0; max < 2; ++max) {
            const int offset = letter * 2 + max;
            replacePlaceholder(text, ncph::toolpathXMinNc + offset, nc(letter, extents[letter][max]));
        }
    // Last, so that a brace written with them can never start a placeholder.
    replacePlaceholder(text, ncph::literalOpen, "{");
    replacePlaceholder(text, ncph::literalClose, "}");
}

std::string formatExampleNumber(int width, int decimals, double value, double factor)
{
    // Width 8, three decimals, value 12.5 and factor 1 give 12.500 with two blanks before it. A
    // number longer than the width is not cut.
    return printFixed(false, width, decimals, value * factor);
}

std::string formatExampleCoordinate(double value, int positions, int decimals, double factor,
                                    const ExampleCoordinateStyle& style)
{
    std::string text = printFixed(style.signAlways, positions, decimals, value * factor);
    const std::size_t point = text.find('.');
    // Without a point the zeros belong to the whole number, and cutting them would turn 100 into
    // 1. With one, the search stops at the point at the latest. The cut follows the padding, so
    // the text can end up narrower than positions.
    if (style.skipTrailingZeros && point != std::string::npos)
        text.erase(text.find_last_not_of('0') + 1);
    // Done after the zeros are cut, because that step looks for '.'.
    if (style.decimalCharacter != '.')
        std::replace(text.begin(), text.end(), '.', style.decimalCharacter);
    return text;
}

} // namespace kelvora
