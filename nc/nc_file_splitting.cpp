// Program numbers, the names of the files of a split program, and the splits by tool group
// and by file size.

#include "drivers/cutter.h"
#include "drivers/post_processor.h"
#include "foundation/settings/isettings.h"
#include "foundation/text/numtext.h"
#include "foundation/text/path_utils.h"
#include "nc/nc_program_writer.h"

#include <cmath>

namespace kelvora {

// Gives this program the stored number and stores the one after it. With four digits, 7 becomes
// 0007 and 8 is stored; after 9999 the next number would need a fifth digit, so 1 is stored.
void NcProgramWriter::nextProgramNumber()
{
    const int n = m_numberStore->getInt("NCNextProgNumber", 1);
    std::string digits = numtext::toText(n);
    // At most 18 digits, so that the power of ten built below still fits a long long.
    const std::size_t width = static_cast<std::size_t>(std::clamp(m_programNumberDigits, 0, 18));
    // The zeros go behind a minus sign: -5 at width 4 becomes -005.
    if (digits.size() < width)
        digits.insert(n < 0 ? 1 : 0, width - digits.size(), '0');
    m_programNumberText = digits;
    long long limit = 1;
    for (std::size_t i = 0; i < width; ++i)
        limit *= 10;
    // Widened before the addition, so that INT_MAX + 1 does not overflow.
    const long long next = static_cast<long long>(n) + 1;
    m_numberStore->setInt("NCNextProgNumber", (limit <= next || next > INT_MAX) ? 1 : static_cast<int>(next));
}

// Two operations part ways when tool change method 2 meets different cutters, or when either part
// uses the tilt option and the tilt angles differ.
bool NcProgramWriter::sameFile(int a, int b) const
{
    const NcOperationInput& opA = m_input->operations[static_cast<std::size_t>(a)];
    const NcOperationInput& opB = m_input->operations[static_cast<std::size_t>(b)];
    if (m_pp->toolChangeMethod() == 2 && opA.cutter != opB.cutter)
        return false;
    const bool tilt = m_input->parts[static_cast<std::size_t>(opA.partIndex)].useTiltOption
                      || m_input->parts[static_cast<std::size_t>(opB.partIndex)].useTiltOption;
    // The tolerance of 1e-6 degrees keeps rounding noise from splitting a file.
    return !(tilt && std::abs(opA.tiltAngleDeg - opB.tiltAngleDeg) > 1e-6);
}

// Walks on from first, compares each written operation with the written one before it and returns
// the last that still fits. needsNewFile is true when a misfit ended the walk and false when the
// operations ran out.
int NcProgramWriter::groupEnd(int first, bool& needsNewFile) const
{
    needsNewFile = false;
    int last = first;
    for (int next = nextOperationIndex(first); next >= 0; next = nextOperationIndex(next)) {
        // Operations that are not written neither join a group nor break one.
        if (!isWritten(next))
            continue;
        if (!sameFile(last, next)) {
            needsNewFile = true;
            break;
        }
        last = next;
    }
    return last;
}

std::string NcProgramWriter::groupName(int first, int last) const
{
    std::string name = m_input->operations[static_cast<std::size_t>(first)].name;
    if (last != first)
        name += "_to_" + m_input->operations[static_cast<std::size_t>(last)].name;
    // Operation names become file names: no folder parts, no control characters.
    sanitizeFileName(name);
    std::string clean;
    // A run of dots shrinks to one, so a..b becomes a.b.
    for (char c : name)
        if (!(c == '.' && !clean.empty() && clean.back() == '.'))
            clean += c;
    // A name of nothing but dots, or an empty one, is no usable file name and becomes an
    // underscore.
    if (clean == "." || clean.empty())
        clean = "_";
    return clean;
}

// Ends the running file before the number and title change, then names the next after its group:
// base name Part, file 2 and operation Drill give Part#2_Drill.
int NcProgramWriter::startNewFileForGroup()
{
    endFile();
    ++m_fileNumber;
    bool needsNewFile = false;
    const int last = groupEnd(m_current, needsNewFile);
    m_groupName = groupName(m_current, last);
    setFileTitle(m_baseName + "#" + numtext::toText(m_fileNumber) + "_" + m_groupName);
    return startFile();
}

int NcProgramWriter::checkSizeLimit()
{
    // Counts what has been flushed and what still waits in the buffer.
    const std::uint64_t size = m_flushedBytes + m_buffer.size();
    // Compared in units of 1024 bytes with 2 added as a margin: 2048 bytes count as 4 and exceed a
    // limit of 3. Without a last written movement there is no point to resume from, so no split
    // takes place.
    if (static_cast<std::int64_t>(size / 1024 + 2) > m_pp->maximumOutputFilesize() && m_haveLastWritten)
        return splitForSize(m_lastWritten);
    return 0;
}

// Splits in the middle of an operation: the old file ends with a rapid lift above the last point,
// and the new one starts with the same lift and then returns to that point, so that the path goes
// on where it stopped.
int NcProgramWriter::splitForSize(const toolpath::TCMovementBaseData& lastWritten)
{
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    toolpath::TCMovementBaseData lift(lastWritten.x(), lastWritten.y(), op.freeMovementHeightMm);
    lift.setRapid();
    writeMovement(lift, false);
    endFile();
    m_splitBySize = true;
    ++m_fileNumber;
    std::string title = m_baseName + "#" + numtext::toText(m_fileNumber);
    if (!m_groupName.empty())
        title += "_" + m_groupName;
    setFileTitle(title);
    // When the new file cannot be started, the code goes back to the caller and no movement is
    // written.
    if (const int r = startFile(); r != 0)
        return r;
    writeModeStart();
    writeMovement(lift, false);
    writeMovement(lastWritten, false);
    return 0;
}

} // namespace kelvora
