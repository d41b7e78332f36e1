// Placeholder expansion of postprocessor texts and the line numbering of the NC writer.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/nc_placeholders.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/numtext.h"
#include "nc/nc_program_writer.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelvora {

namespace {

// "%1h:%2m:%3s": hours unpadded, minutes and seconds with two digits.
std::string durationText(std::int64_t seconds)
{
    // A negative duration is shown as zero. Hours are not wrapped at a day: 90000 seconds give
    // "25h:00m:00s", and 3725 seconds give "1h:02m:05s".
    if (seconds < 0)
        seconds = 0;
    auto two = [](std::int64_t v) {
        std::string t = numtext::toText(v);
        return t.size() < 2 ? "0" + t : t;
    };
    return numtext::toText(seconds / 3600) + "h:" + two(seconds / 60 % 60) + "m:" + two(seconds % 60) + "s";
}

} // namespace

// Collects the cutters in use, without repeats, for the tool list. Operations without a cutter are
// passed over. Repeats are found by pointer, so two cutter objects with the same number both stay
// in the list.
std::vector<const Cutter*> makeToolList(const std::vector<NcOperationInput>& operations)
{
    std::vector<const Cutter*> tools;
    for (const NcOperationInput& op : operations)
        if (op.cutter && std::find(tools.begin(), tools.end(), op.cutter) == tools.end())
            tools.push_back(op.cutter);
    // The stable sort keeps cutters that share a machine number in the order of their first use,
    // so the list comes out the same for the same operations.
    std::stable_sort(tools.begin(), tools.end(), [](const Cutter* a, const Cutter* b) {
        return a->getNumberInMachine() < b->getNumberInMachine();
    });
    return tools;
}

// Only the name goes through ncSafeText, as the rest of the entry is fixed text and digits. Number
// 7 named "End mill" gives "Tool#7: End mill".
std::string toolListEntryText(const Cutter& tool)
{
    return "Tool#" + numtext::toText(tool.getNumberInMachine()) + ": " + ncSafeText(tool.getDisplayName());
}

// Replaces control characters by blanks, so that a line break inside a name cannot start a new
// line in the NC program. The length of the text does not change.
std::string ncSafeText(std::string text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters, which would blank out the UTF-8 letters of a name.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return text;
}

// Keeps the postprocessor's line end in m_newline. writeNewline and expandPlaceholders both use
// it, so this has to run before either of them.
void NcProgramWriter::buildLineFormat()
{
    m_newline = m_pp->lineEnd();
}

// m_lineCount also grows with the breaks that expandPlaceholders inserts, so the start line refers
// to lines of output and not to calls of the writer.
bool NcProgramWriter::numberingActive() const
{
    return m_pp->isLineNumberingUsed() && m_lineCount >= m_pp->lineToStartAt();
}

void NcProgramWriter::writeLineNumber()
{
    if (!numberingActive())
        return;
    // While counting, the number is used up but nothing is appended to m_buffer. Both paths
    // advance m_lineNumber and m_lineNumbersTaken alike, so a change to one has to be made in the
    // other.
    if (m_counting) {
        m_lineNumber = m_pp->nextLineNumber(m_lineNumber);
        ++m_lineNumbersTaken;
        return;
    }
    // Prefix and suffix are joined to the digits as plain text: a "%" in them is no format.
    m_buffer += m_pp->lineNumberingStartCommand();
    // A 64-bit integer needs at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, m_lineNumber).ptr;
    const std::ptrdiff_t count = end - digits;
    const bool negative = m_lineNumber < 0;
    // The setting is the total width of the number, not the count of zeros to add. The clamp turns
    // a negative setting into no padding and limits a large one to 64 characters.
    const int width = std::clamp(m_pp->leadingZeroes(), 0, 64);
    // The sign goes before the zeros and is then left out of the digits. It counts towards the
    // width: with width 4, 5 becomes "0005" and -5 becomes "-005".
    if (negative)
        m_buffer += '-';
    if (count < width)
        m_buffer.append(static_cast<std::size_t>(width - count), '0');
    m_buffer.append(digits + (negative ? 1 : 0), end);
    m_buffer += m_pp->lineNumberingEndCommand();
    m_lineNumber = m_pp->nextLineNumber(m_lineNumber);
    ++m_lineNumbersTaken;
}

void NcProgramWriter::writeNewline()
{
    out(m_newline);
    ++m_lineCount;
}

// Returns a bit mask in which bit p says that placeholder p occurs in the text. The 64 bits limit
// how many placeholders there can be. The tool list gets no bit here, so a text with this mask
// never has its tool list expanded.
std::uint64_t NcProgramWriter::maskOf(const std::string& text) const
{
    std::uint64_t mask = 0;
    if (text.find('{') == std::string::npos)
        return 0;
    for (int p = 0; p < ncPlaceholderCount; ++p)
        if (p != ncph::toolList && text.find(getNcPlaceholder(p)) != std::string::npos)
            mask |= std::uint64_t{1} << p;
    return mask;
}

// The slot of PostProcessorCommand::None is set after the copy, which would otherwise overwrite
// m_userMask with the postprocessor's entry.
void NcProgramWriter::buildPlaceholderMasks()
{
    const PlaceholderUsage usage = m_pp->placeholderUsage();
    std::copy(usage.begin(), usage.end(), m_masks.begin());
    m_masks[commandIndex(PostProcessorCommand::None)] = m_userMask;
    m_anyPlaceholder = true; // text 0 changes per operation; a zero mask still skips the search
}

// Formats a length for reading, in the display unit and decimals of the preferences. Without
// active preferences it stays in millimetres with three decimals, so 12.5 becomes "12.500".
std::string NcProgramWriter::displayLength(double mm) const
{
    const Preferences* prefs = activePreferences();
    if (!prefs)
        return numtext::fixed(mm, 3);
    return numtext::fixed(prefs->toDisplayDistance(mm), prefs->distanceTextDecimals(-1));
}

// Formats a length as a coordinate of the program, with the postprocessor's own format for the
// output letter: 0 is X, 1 is Y and any other value is Z.
std::string NcProgramWriter::ncLength(int letter, double mm) const
{
    switch (letter) {
    case 0: return m_pp->formatXValue(mm);
    case 1: return m_pp->formatYValue(mm);
    default: return m_pp->formatZValue(mm);
    }
}

// Works out the text for placeholder p. The part and operation cases use their pointers unchecked
// and rely on expandPlaceholders to skip them while m_current is negative. A new placeholder that
// reads op or part must therefore be added to needsOperation there.
std::string NcProgramWriter::placeholderValue(int p)
{
    const NcOperationInput* op = m_current >= 0 ? &m_input->operations[static_cast<std::size_t>(m_current)] : nullptr;
    const NcPartInput* part = op ? &m_input->parts[static_cast<std::size_t>(op->partIndex)] : nullptr;

    // The boxes along the output axes: letter l takes the data axis written under it.
    auto boxOnLetter = [this](const Box3D& box, int letter, bool max) {
        for (int d = 0; d < 3; ++d) {
            if (m_axes.axis[static_cast<std::size_t>(d)].letter != letter)
                continue;
            const double lo = d == 0 ? box.minX : d == 1 ? box.minY : box.minZ;
            const double hi = d == 0 ? box.maxX : d == 1 ? box.maxY : box.maxZ;
            // Negating an axis swaps its ends: a box from -10 to 30 becomes -30 to 10, so the
            // maximum is the negated minimum. The size stays 40.
            if (m_axes.axis[static_cast<std::size_t>(d)].negated)
                return max ? -lo : -hi;
            return max ? hi : lo;
        }
        // Reached when no data axis is written under this letter.
        return 0.0;
    };
    // As a difference of two ends, the size does not depend on where the block lies.
    auto blockSize = [&](int letter) {
        return part ? boxOnLetter(part->block, letter, true) - boxOnLetter(part->block, letter, false) : 0.0;
    };
    // In the machine's frame: each movement moved by its operation's part offsets.
    auto toolpathBox = [&]() {
        Box3D box = Box3D::emptyBox();
        for (std::size_t i = 0; i < m_input->operations.size(); ++i) {
            const NcOperationInput& o = m_input->operations[i];
            // Covers all operations that are written, not just the current one, which is why the
            // toolpath placeholders also work in texts without a current operation.
            if (!o.movements || !isWritten(static_cast<int>(i)))
                continue;
            for (const toolpath::TCMovementBaseData& m : *o.movements)
                box.extend(m.x() + o.partOffsets[0], m.y() + o.partOffsets[1], m.z() + o.partOffsets[2]);
        }
        return box;
    };
    // A fixed text, when set, replaces the clock and makes the output repeatable. The date and
    // time cases cut by position, so it has to follow the same pattern.
    auto dateTime = [this]() {
        if (!m_fixedDateTime.empty())
            return m_fixedDateTime;
        return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
    };

    switch (p) {
    case ncph::dateTime: return dateTime();
    case ncph::date: return dateTime().substr(0, 10);
    case ncph::time: {
        const std::string t = dateTime();
        // The date takes positions 0 to 9 and a blank position 10, so the time starts at 11. The
        // length check is needed because substr throws when the start lies beyond the end of the
        // text.
        return t.size() > 11 ? t.substr(11) : std::string();
    }
    case ncph::programNumber: return m_programNumberText;
    case ncph::projectPath:
        return ncSafeText(m_input->projectPath.empty() ? m_input->projectName : m_input->projectPath);
    case ncph::projectName: return ncSafeText(m_input->projectName);
    case ncph::machineName: return ncSafeText(m_machine->getDisplayName());
    case ncph::postProcessorName: return ncSafeText(m_pp->getDisplayName());
    case ncph::partName: return ncSafeText(part->name);
    case ncph::partMachiningTime: return durationText(part->machiningTimeSeconds);
    case ncph::blockXSize:
    case ncph::blockYSize:
    case ncph::blockZSize: return displayLength(blockSize(p - ncph::blockXSize));
    case ncph::blockXSizeNc:
    case ncph::blockYSizeNc:
    case ncph::blockZSizeNc: return ncLength(p - ncph::blockXSizeNc, blockSize(p - ncph::blockXSizeNc));
    case ncph::blockRSize:
    case ncph::blockDSize:
    case ncph::blockRSizeNc:
    case ncph::blockDSizeNc: {
        // Without a rotation axis the radius and diameter placeholders are replaced by nothing.
        if (!part->useRotationAxis)
            return {};
        // R is the thickness between inner and outer radius, D the outer diameter of a cylindrical
        // block. Radii of 5 and 25 give R 20 and D 50; a block that is not cylindrical gives D 0.
        const double value = (p == ncph::blockRSize || p == ncph::blockRSizeNc)
                                 ? part->blockMaxRadius - part->blockMinRadius
                                 : (part->cylindricalBlock ? 2.0 * part->blockMaxRadius : 0.0);
        // Relies on the display sizes having lower numbers than blockXSizeNc. The NC forms of R
        // and D use the Z format.
        return p < ncph::blockXSizeNc ? displayLength(value) : m_pp->formatZValue(value);
    }
    case ncph::operationName: return ncSafeText(op->name);
    case ncph::operationMachiningTime: return durationText(op->estimatedMillingTimeSeconds);
    case ncph::feedrate: return m_feedrateText;
    case ncph::feedrateNc:
    case ncph::feedrateShort: return m_feedrateNcText;
    case ncph::spindlespeed:
    case ncph::spindlespeedShort: return m_spindle.text;
    case ncph::zFreeNc: return m_zFreeText;
    case ncph::toolNumber: return numtext::toText(op->cutter->getNumberInMachine());
    case ncph::toolName: return ncSafeText(op->cutter->getDisplayName());
    default: break;
    }
    if (p >= ncph::toolpathXMin && p <= ncph::toolpathZMaxNc) {
        // The numbers run in two groups of six, first for display and then for NC, each ordered X
        // min, X max, Y min, Y max, Z min, Z max. Offset 9 gives k = 3, so letter 1 and the
        // maximum: Y max in NC format.
        const int k = (p - ncph::toolpathXMin) % 6;
        const int letter = k / 2;
        const double v = boxOnLetter(toolpathBox(), letter, k % 2 == 1);
        return p < ncph::toolpathXMinNc ? displayLength(v) : ncLength(letter, v);
    }
    return {};
}

// Returns the text with its placeholders replaced. Line breaks added on the way advance
// m_lineCount, m_lineNumber and m_lineNumbersTaken, so expanding the same text twice also counts
// its lines twice.
std::string NcProgramWriter::expandPlaceholders(const std::string& text, PostProcessorCommand command)
{
    const std::uint64_t mask = m_masks[commandIndex(command)];
    // A zero mask has to mean that not even a literal brace marker is in the text, since step 4 is
    // skipped as well.
    if (!m_anyPlaceholder || mask == 0)
        return text;
    std::string result = text;
    const std::uint64_t bit = 1;

    // 1. "{TOOLLIST}" repeats a start or end line once per tool.
    if (isStartOrEndText(command) && (mask & (bit << ncph::toolList))) {
        const std::string& marker = getNcPlaceholder(ncph::toolList);
        if (result.find(marker) != std::string::npos) {
            std::string joined;
            bool first = true;
            // The whole text is repeated, not just the marker. Three tools give three copies with
            // two breaks between them, and m_lineCount grows by 2.
            for (const Cutter* tool : m_toolList) {
                if (!first) {
                    joined += m_newline;
                    // Counting the line before asking numberingActive lets the new line be judged
                    // by its own index: with a start at 10 and a count of 9, it is already
                    // numbered.
                    ++m_lineCount;
                    if (numberingActive()) {
                        joined += m_pp->lineNumberText(m_lineNumber);
                        m_lineNumber = m_pp->nextLineNumber(m_lineNumber);
                        ++m_lineNumbersTaken;
                    }
                }
                first = false;
                std::string copy = result;
                replaceAllOccurrences(copy, marker, toolListEntryText(*tool));
                joined += copy;
            }
            // With no tools, joined is empty and the whole text disappears, including what stood
            // around the marker.
            result = joined;
        }
    }
    // 2. "{N}" starts a new, numbered line (not in the start and end lists).
    if (!isStartOrEndText(command) && (mask & (bit << ncph::lineBreak))) {
        const std::string& marker = getNcPlaceholder(ncph::lineBreak);
        std::string expanded;
        std::size_t from = 0;
        // Runs before the values are filled in, so a break marker inside a part or tool name adds
        // no line. "A{N}B" becomes "A", the line end, the number if numbering is active, and "B".
        for (std::size_t at; (at = result.find(marker, from)) != std::string::npos; from = at + marker.size()) {
            expanded.append(result, from, at - from);
            expanded += m_newline;
            ++m_lineCount;
            if (numberingActive()) {
                expanded += m_pp->lineNumberText(m_lineNumber);
                m_lineNumber = m_pp->nextLineNumber(m_lineNumber);
                ++m_lineNumbersTaken;
            }
        }
        expanded.append(result, from, std::string::npos);
        result = std::move(expanded);
    }
    // 3. Values; texts without a current operation keep the part and operation placeholders.
    for (int p = 1; p < ncph::literalOpen; ++p) {
        if (p == ncph::toolList || !(mask & (bit << p)))
            continue;
        const bool needsOperation = p == ncph::partName || p == ncph::partMachiningTime
                                    || (p >= ncph::blockXSize && p <= ncph::blockDSizeNc) || p == ncph::operationName
                                    || p == ncph::operationMachiningTime || p == ncph::toolNumber
                                    || p == ncph::toolName;
        if (needsOperation && m_current < 0)
            continue;
        const std::string& marker = getNcPlaceholder(p);
        // The marker is looked up before its value is worked out, because a toolpath value walks
        // through the movements of all written operations.
        if (result.find(marker) == std::string::npos)
            continue;
        replaceAllOccurrences(result, marker, placeholderValue(p));
    }
    // 4. Literal braces last, so that "{{}F}" stays the text "{F}".
    replaceAllOccurrences(result, getNcPlaceholder(ncph::literalOpen), "{");
    replaceAllOccurrences(result, getNcPlaceholder(ncph::literalClose), "}");
    return result;
}

} // namespace kelvora
