// The structure of an NC program: checks, files, operations, tool changes, modes and the
// operations' command sets.

#include "nc/nc_program_writer.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/progress.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/settings.h"
#include "foundation/text/numtext.h"
#include "nc/nc_partial_file.h"
#include "nc/output_device.h"

#include <cmath>
#include <stdexcept>

namespace kelvora {

// The plain title is kept because a program in several files changes the title as it goes;
// writeProgram() builds the numbered title from it and puts it back at the end.
NcProgramWriter::NcProgramWriter(const std::filesystem::path& path, bool temporary, ISettings* programNumbers)
    : File(path), m_temporary(temporary), m_numberStore(programNumbers)
{
    m_baseName = getFileTitle();
    m_firstPath = path;
}

// m_device being set is what turns off the private file, the split into groups and the file
// records.
NcProgramWriter::NcProgramWriter(IOutputDevice* device, ISettings* programNumbers)
    : m_device(device), m_numberStore(programNumbers)
{
}

NcProgramWriter::~NcProgramWriter() = default;

bool NcProgramWriter::isWritten(int index) const
{
    return m_input->chained || m_input->operations[static_cast<std::size_t>(index)].visible;
}

// Steps onto hidden operations too, so the callers have to sort those out. With three operations
// the indices run 0, 1, 2 and then -1, which ends the loops.
int NcProgramWriter::nextOperationIndex(int index) const
{
    return index + 1 < static_cast<int>(m_input->operations.size()) ? index + 1 : -1;
}

// Sets up what the texts depend on, checks the tools and only then opens any output, so a rejected
// tool number leaves an existing target as it was. The input is held by pointer, so it and the
// model data it points to have to stay alive until the call returns.
int NcProgramWriter::write(const NcProgramInput& input, IProgress* progress)
{
    m_input = &input;
    m_progress = progress;
    m_machine = input.machine;
    m_pp = m_machine ? m_machine->getPostProcessor() : nullptr;
    if (!m_pp) {
        m_errorText = "The milling machine has no postprocessor.";
        return m_device ? NcWriteResult::DeviceFailed : NcWriteResult::FileOutputFailed;
    }
    // Made once, when no store was passed in. m_numberStore then points at it, so a later write()
    // with the same writer goes on with the same store.
    if (!m_numberStore) {
        auto settings = std::make_unique<Settings>();
        settings->beginGroup("Settings");
        m_ownNumberStore = std::move(settings);
        m_numberStore = m_ownNumberStore.get();
    }
    m_programNumberDigits = m_numberStore->getInt("NCProgNrNumDigits", 4);
    m_pp->updateRotaryFeedFactors(m_machine->getMaxDegreesPerMinute());
    m_rotary.fullTurn = m_pp->roundToAResolution(360.0);
    buildLineFormat();
    buildPlaceholderMasks();
    m_toolList = makeToolList(input.operations);
    const int check = checkToolNumbers();
    if (check != 0)
        return check;
    return writeProgram();
}

// Only method 0 writes tool numbers into the program, so only there can they clash. Hidden
// operations are checked as well. Cutters are told apart by address: one cutter used twice passes,
// while two cutters that both have number 1, in operations 0 and 2, fail with those two indices.
int NcProgramWriter::checkToolNumbers()
{
    if (m_pp->toolChangeMethod() != 0)
        return 0;
    const auto& ops = m_input->operations;
    // A shared number is accepted only if both cutters go without a tool change; one that skips it
    // still clashes with one that does not.
    auto skips = [this](const Cutter* c) {
        return (c->isLaser() && m_pp->laserSkipToolChange()) || (c->isHotWire() && m_pp->hotWireSkipToolChange());
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Cutter* ci = ops[i].cutter;
        for (std::size_t j = i + 1; j < ops.size(); ++j) {
            const Cutter* cj = ops[j].cutter;
            if (cj != ci && cj->getNumberInMachine() == ci->getNumberInMachine() && !(skips(ci) && skips(cj))) {
                m_failedOperation = static_cast<int>(i);
                m_failedOperation2 = static_cast<int>(j);
                return NcWriteResult::DuplicateToolNumber;
            }
        }
        // With a changer of 10 tools, number 10 passes and 11 fails. Without a changer there is no
        // upper limit.
        if (m_machine->getHasAutoToolChanger() && !skips(ci)
            && ci->getNumberInMachine() > m_machine->getNumberOfTools()) {
            m_failedOperation = static_cast<int>(i);
            return NcWriteResult::ToolNumberAboveMachine;
        }
    }
    return 0;
}

int NcProgramWriter::writeProgram()
{
    try {
        const auto& ops = m_input->operations;
        // Hidden operations add nothing and passes multiply: 1000 movements in 3 passes count
        // 3000. A total of 0 makes writeOperation() write nothing.
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (isWritten(static_cast<int>(i)) && ops[i].movements)
                m_totalMovements +=
                    ops[i].movements->size() * static_cast<std::uint64_t>(std::max(1, ops[i].laserPassCount));
        // Success without a file: no output has been opened yet, so the target keeps what it held.
        if (ops.empty())
            return NcWriteResult::Written;
        m_fileNumber = 1;
        m_current = 0;
        if (m_pp->useMaximumOutputFilesize() && !m_device) {
            // Each file holds the start and end commands; a limit that leaves no room for a
            // single movement would split into one file per movement.
            const std::uint64_t frame = m_pp->startCommandLineCount() * 64 + m_pp->endCommandLineCount() * 64;
            // Command lines are taken as 64 bytes each. With 10 start and 6 end lines the frame is
            // 1024 bytes: a limit of 3 KB leaves (3 - 2) * 1024 = 1024 and is refused, 4 KB leaves
            // 2048 and passes. The test for less than 3 comes first because a limit of 1 would
            // make the difference negative, which the unsigned cast would turn into a huge number
            // that passes.
            if (m_pp->maximumOutputFilesize() < 3
                || static_cast<std::uint64_t>(m_pp->maximumOutputFilesize() - 2) * 1024 <= frame) {
                m_errorText = "The maximum NC file size of " + numtext::toText(m_pp->maximumOutputFilesize())
                              + " KB is too small: every file would hold only its start and end commands.";
                return NcWriteResult::SizeLimitTooSmall;
            }
        }
        bool needsNewFile = false;
        const int end = groupEnd(0, needsNewFile);
        // Only a program that needs several files gets a number: the title plate becomes plate#1_
        // followed by the name of its first group.
        if (needsNewFile && !m_device)
            setFileTitle(m_baseName + "#1_" + groupName(0, end));
        if (m_progress)
            m_progress->setCaption(m_device ? 9 : (m_temporary ? 22 : 21));
        // The start texts speak of the first operation that is written, which need not be
        // operation 0, and have to be ready before startFile() expands them.
        for (int index = 0; index >= 0; index = nextOperationIndex(index))
            if (isWritten(index)) {
                prepareStartTexts(index);
                break;
            }
        if (const int r = startFile(); r != 0)
            return r;
        for (int index = 0; index >= 0; index = nextOperationIndex(index)) {
            // startFile() takes m_current as the operation its file begins with, so it is set
            // before writeOperation() can start a new file.
            m_current = index;
            if (const int r = writeOperation(index); r != 0) {
                // A program that stops half-way is no program: the partial file goes.
                abortOutput();
                return r;
            }
        }
        // The title goes back only after endFile(), because closeOutput() puts m_path into the
        // file record and would otherwise record the plain name for a numbered file.
        endFile();
        setFileTitle(m_baseName);
        return NcWriteResult::Written;
    } catch (const std::exception& e) {
        // A text set nearer to the failure wins over the exception's own.
        if (m_errorText.empty())
            m_errorText = e.what();
        abortOutput();
        return m_device ? NcWriteResult::DeviceFailed : NcWriteResult::FileOutputFailed;
    }
}

void NcProgramWriter::openOutput()
{
    m_buffer.clear();
    m_flushedBytes = 0;
    if (m_device)
        return;
    m_partial = std::make_unique<NcPartialFile>(m_path);
    m_stream = std::make_unique<std::ofstream>();
    // Switched on before open(), so that a failed open, write or close throws and ends in
    // writeProgram()'s handler instead of being tested at each call.
    m_stream->exceptions(std::ios::failbit | std::ios::badbit);
    try {
        m_stream->open(m_partial->writePath(), std::ios::binary | std::ios::trunc);
    } catch (const std::exception&) {
        // The stream goes before the private file, so the file is closed by the time
        // NcPartialFile's destructor removes it.
        m_stream.reset();
        m_partial.reset();
        throw std::runtime_error("could not open " + m_path.string());
    }
    m_open = true;
}

// Unforced calls wait until 64 KB have gathered, which keeps small writes away from the output.
// m_flushedBytes plus the buffer's size is the length of the output so far.
void NcProgramWriter::flushBuffer(bool force)
{
    if (!force && m_buffer.size() < 64 * 1024)
        return;
    if (m_buffer.empty())
        return;
    if (m_device)
        m_device->write(m_buffer);
    else if (m_stream)
        m_stream->write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_flushedBytes += m_buffer.size();
    m_buffer.clear();
}

void NcProgramWriter::writeOut(const std::string& text)
{
    // With 60000 bytes held, 5000 more make 65000, which fits into 65536 and is appended. With
    // 6000 more the buffer goes out first, to keep the order, and the text follows directly
    // without a copy into the buffer.
    if (m_buffer.size() + text.size() <= 64 * 1024) {
        m_buffer += text;
        return;
    }
    flushBuffer(true);
    if (m_device)
        m_device->write(text);
    else if (m_stream)
        m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    m_flushedBytes += text.size();
}

void NcProgramWriter::closeOutput()
{
    flushBuffer(true);
    if (m_device) {
        m_device->close();
        // Cleared before the throw, so that abortOutput() does not close the device a second time.
        m_open = false;
        if (!m_device->errorText().empty())
            throw std::runtime_error(m_device->errorText());
        return;
    }
    // commit() is reached only if flush and close went through, as both throw on failure; a file
    // whose last bytes could not be written is therefore not renamed onto the target. The record
    // comes last, when the file has its final name.
    m_stream->flush();
    m_stream->close();
    m_stream.reset();
    m_partial->commit();
    m_partial.reset();
    m_open = false;
    // A temporary program is not recorded. The record names the operation the file began with,
    // even if it holds several.
    if (!m_temporary && m_recorder) {
        const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_fileStartOperation)];
        m_recorder(NcFileRecord{m_path.string(), op.partIndex, m_fileStartOperation, m_fileNumber, m_splitBySize});
    }
}

// Gives up only the output being written: files of the same program that were already committed
// stay. Buffered text is dropped, not written, and the call also works with nothing open.
void NcProgramWriter::abortOutput()
{
    m_buffer.clear();
    if (m_device) {
        if (m_open)
            m_device->close();
        m_open = false;
        return;
    }
    try {
        if (m_stream) {
            // The stream may have failed already, and with the exception mask still set close()
            // could throw again.
            m_stream->exceptions(std::ios::goodbit);
            m_stream->close();
        }
    } catch (const std::exception&) {
        // Clean-up of a failed output: the first failure is what the user hears about.
    }
    m_stream.reset();
    // The private file goes; whatever the target held stays.
    m_partial.reset();
    m_open = false;
}

// A device that does not open is reported by return code, a file by an exception from
// openOutput(); writeProgram() deals with both.
int NcProgramWriter::startFile()
{
    if (m_device) {
        if (m_device->open() != 0) {
            m_errorText = m_device->errorText();
            return NcWriteResult::DeviceFailed;
        }
        m_open = true;
        m_buffer.clear();
        m_flushedBytes = 0;
    } else {
        openOutput();
    }
    if (m_progress) {
        if (m_device)
            m_progress->setStatus(9, m_device->displayName(), {});
        else if (m_temporary)
            m_progress->setStatus(22, {}, {});
        else
            m_progress->setStatus(21, m_path.string(), {});
    }
    nextProgramNumber();
    // Kept apart from m_current, which moves on while the file takes in further operations;
    // closeOutput() needs the first one.
    m_fileStartOperation = m_current;
    resetModalState();
    resetAOffsetAtFileStart();
    m_lineCount = 1;
    if (m_pp->isLineNumberingUsed())
        m_lineNumber = m_pp->startValue();
    for (int i = 0; i < m_pp->startCommandLineCount(); ++i) {
        writeLineNumber();
        outExpanded(m_pp->startCommandLine(i), PostProcessorCommand::StartText);
        writeNewline();
    }
    return 0;
}

void NcProgramWriter::endFile()
{
    // Inverse time mode is switched off first, so that the end commands do not run in it.
    if (m_feed.inverseTimeState == 1)
        writeInverseTimeSwitch(false);
    const int n = m_pp->endCommandLineCount();
    const int unnumbered = std::abs(m_pp->lineToEndAt());
    for (int i = 0; i < n; ++i) {
        if (unnumbered == 0 || unnumbered < n - i)
            writeLineNumber();
        outExpanded(m_pp->endCommandLine(i), PostProcessorCommand::EndText);
        writeNewline();
    }
    closeOutput();
}

void NcProgramWriter::writeOneLine(const std::string& text, PostProcessorCommand command)
{
    writeLineNumber();
    outExpanded(text, command);
    writeNewline();
}

// Has to follow the tool change, which clears m_spindle.written: a new tool gets its speed line,
// while a speed already written is not repeated. A laser or hot wire gets its own start text, if
// there is one, and no spindle line. With a placement other than 0 no speed line is written here.
void NcProgramWriter::writeModeStart()
{
    if (m_laser.operation) {
        if (!m_pp->laserModeStart().empty())
            writeOneLine(m_pp->laserModeStart(), PostProcessorCommand::LaserModeStart);
    } else if (m_hotWire.operation) {
        if (!m_pp->hotWireModeStart().empty())
            writeOneLine(m_pp->hotWireModeStart(), PostProcessorCommand::HotWireModeStart);
    } else if (m_pp->isSpindlespeedUsed() && m_pp->spindlespeedPlacement() == 0 && !m_spindle.written) {
        writeSpindleLine();
    }
}

void NcProgramWriter::writeToolChange()
{
    // INT_MAX marks a cutter that goes without a tool change. A number equal to the last one
    // called needs no lines either.
    if (m_toolNumber == INT_MAX || m_toolNumber == m_previousToolNumber)
        return;
    const std::string number = numtext::toText(m_toolNumber);
    using C = PostProcessorCommand;
    auto line = [&](C start, bool withNumber, C end) {
        writeLineNumber();
        outExpanded(m_pp->commandText(start), start);
        if (withNumber)
            out(number);
        outExpanded(m_pp->commandText(end), end);
        writeNewline();
    };
    line(C::ToolChangeStart, m_pp->useFirstToolChangeNumber(), C::ToolChangeEnd);
    if (m_pp->useExtraCommandline())
        line(C::ToolChangeExtraStart, m_pp->useSecondToolChangeNumber(), C::ToolChangeExtraEnd);
    if (m_pp->useThirdCommandline())
        line(C::ToolChangeThirdStart, m_pp->useThirdToolChangeNumber(), C::ToolChangeThirdEnd);
    // The speed has to be given again for the new tool, even if the value is the same;
    // writeModeStart() sees to that.
    m_spindle.written = false;
}

void NcProgramWriter::writeCommandSet(const NcCommandSet& set)
{
    if (!set.hasCommands())
        return;
    if (set.hasUserDefined()) {
        writeOneLine(set.userDefined(), PostProcessorCommand::None);
        // A user's text can change the feed on the machine without the writer knowing; the flag
        // makes the next prepareOperation() forget the feed it remembers.
        m_userCommandWritten = true;
    }
    if (set.hasAxes() && m_pp->checkAxisWords(m_machine->getHasRotationAxis(), m_machine->hasAutomatic5thAxis())) {
        // Each axis gets a line of its own, so they move one after the other, Z first. The bits
        // follow that order while values is indexed x, y, z, a, b: with X and Z in use, the first
        // line fills slot 2 and the second slot 0, and the slot's index is passed on to
        // writeLine().
        const int order[5] = {NcCommandSet::kAxisZ, NcCommandSet::kAxisY, NcCommandSet::kAxisX, NcCommandSet::kAxisA,
                              NcCommandSet::kAxisB};
        const int dataAxis[5] = {2, 1, 0, 3, 4};
        for (int k = 0; k < 5; ++k) {
            const int bit = order[k];
            if (!set.usesAxes(bit))
                continue;
            // An axis the machine lacks gets no line, even if the set uses it.
            if (bit == NcCommandSet::kAxisA && !m_machine->getHasRotationAxis())
                continue;
            if (bit == NcCommandSet::kAxisB && !m_machine->hasAutomatic5thAxis())
                continue;
            std::array<double, 5> values{};
            values[static_cast<std::size_t>(dataAxis[k])] = set.valueOfAxis(bit);
            writeLine(values, set.isRapidAxis(bit), m_feedrate, dataAxis[k], true);
        }
    }
    if (set.hasUserDefined2()) {
        writeOneLine(set.userDefined2(), PostProcessorCommand::None);
        m_userCommandWritten = true;
    }
}

// Moves the writer's state on to one operation; the tool change, modes and movements that follow
// read it. A hidden operation returns before the cutter and tool number move on, so the next
// visible one is compared with the last one written, not with the hidden one.
int NcProgramWriter::prepareOperation(int index)
{
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(index)];
    const NcPartInput& part = m_input->parts[static_cast<std::size_t>(op.partIndex)];
    m_rotary.useAxis = part.useRotationAxis;
    m_axes.yZero = m_rotary.useAxis && m_machine->getHasRotationAxis() && m_machine->getNeedsWriteYZeroAtStart();
    if (!m_input->chained && !op.visible)
        return NcWriteResult::OperationNotVisible;
    // The feed in force is unknown after a user's text, so the remembered one is replaced by -1,
    // which no real feed equals.
    if (m_userCommandWritten) {
        m_feed.written = false;
        m_feed.equalsOperation = false;
        m_feed.lastRounded = -1.0;
        m_feed.inverseTimeState = -1;
        m_userCommandWritten = false;
    }
    m_feedrate = op.feedrateMmPerS;
    m_feed.textValue = -1.0;
    m_feed.text.clear();
    for (LetterCache& c : m_axes.letterCache)
        c.valid = false;
    // Taken before m_cutter changes: writeOperation() compares the two by address to choose
    // between a tool change, a pause and a new file.
    m_previousCutter = m_cutter;
    m_cutter = op.cutter;
    m_axes.hotWireOrHorizontal = m_cutter->isHotWireOrHorizontal();
    configureAxes();

    m_laser.operation = m_cutter->isLaser();
    m_hotWire.operation = false;
    m_laser.bitmap = false;
    m_passCount = 1;
    if (m_laser.operation) {
        m_laser.bitmap = op.kind == NcOperationInput::Kind::Bitmap;
        m_laser.method = m_pp->laserSwitchMethod();
        m_spindle.written = false;
        // Method 0 switches the laser through the spindle speed value, so it cannot work with a
        // postprocessor that writes none.
        if (m_laser.method == 0 && !m_pp->isSpindlespeedUsed())
            return NcWriteResult::LaserNeedsSpindlespeed;
        if (!m_machine->getHasLaser() || !m_pp->isLaserConfigured())
            return NcWriteResult::LaserNotConfigured;
        // Only vector and bitmap operations repeat their movements; geometry runs once.
        if (op.kind != NcOperationInput::Kind::Geometry)
            m_passCount = std::max(1, op.laserPassCount);
    }
    if (m_cutter->isHotWire()) {
        if (!m_machine->getHasHotWire() || !m_pp->isHotWireConfigured())
            return NcWriteResult::HotWireNotConfigured;
        m_hotWire.operation = true;
    }
    const bool skip =
        (m_laser.operation && m_pp->laserSkipToolChange()) || (m_hotWire.operation && m_pp->hotWireSkipToolChange());
    const int number = skip ? INT_MAX : m_cutter->getNumberInMachine();
    // m_previousToolNumber holds the last tool called, not the last operation's. Take tool 3, a
    // laser that skips the change, then tool 3 again: the laser sets the previous number to 3, and
    // the third operation finds m_toolNumber at INT_MAX and leaves it at 3, so no change is
    // written. Before the first operation it is INT_MAX, which differs from the tool's number, so
    // the first tool is called.
    if (!m_firstOperationWritten)
        m_previousToolNumber = INT_MAX;
    else if (m_toolNumber != INT_MAX)
        m_previousToolNumber = m_toolNumber;
    m_toolNumber = number;

    if (m_laser.operation) {
        // Starts at 0 instead of the operation's own value, so that the laser's power is not yet
        // set when the mode start and the first command set are written.
        setSpindleValue(0);
        m_spindle.onMovementLines = m_laser.method == 0;
    } else if (m_hotWire.operation) {
        m_spindle.onMovementLines = false;
    } else {
        m_spindle.onMovementLines = true;
        setSpindleValue(op.spindleSpeed);
    }
    m_spindle.dynamic = op.usesFeedFactors && m_pp->isSpindlespeedUsed() && m_pp->useDynamicControl();
    // The machine may have moved during a change of cutter, so the remembered axis positions no
    // longer hold. Method 2 is left out, as it asks for a new file instead of a change within the
    // program.
    if (m_previousCutter && m_previousCutter != m_cutter && m_pp->toolChangeMethod() != 2)
        for (AxisState& a : m_axes.axis)
            a.known = false;
    m_havePrevious = false;
    // Without the tilt option the tilt counts as 0, so a later tilted operation is compared with
    // 0: going from 0 to 30 degrees makes writeOperation() ask for a new file.
    if (part.useTiltOption) {
        m_previousTilt = m_tilt;
        m_tilt = op.tiltAngleDeg;
    } else {
        m_tilt = 0.0;
    }
    m_rotary.machining = op.rotaryMachining;
    // One mask covers all four user texts. It is filed under None because writeCommandSet()
    // expands them with that command, and it has to be in place before either set is written.
    m_userMask =
        maskOf(op.before.userDefined() + op.before.userDefined2() + op.after.userDefined() + op.after.userDefined2());
    m_masks[commandIndex(PostProcessorCommand::None)] = m_userMask;

    buildOperationTexts(op);
    return NcWriteResult::OperationReady;
}

// Needs configureAxes() and the feedrate to have been set. An offset of 10 mm and a free height of
// 5 mm give 15 mm, formatted for the axis that carries the depth: index 2, Z, or for a hot wire or
// horizontal cutter X or Y, index 0 or 1.
void NcProgramWriter::buildOperationTexts(const NcOperationInput& op)
{
    // The texts of "{ZFREE_IN_NCFILE_UNIT}", "{FEEDRATE}" and "{F}".
    const double zFree = op.partOffsets[2] + op.freeMovementHeightMm;
    const int depthLetter = m_axes.hotWireOrHorizontal ? (m_axes.rotationAlongY ? 0 : 1) : 2;
    m_zFreeText = ncLength(depthLetter, zFree);
    m_feedrateText = m_pp->formatDisplayFeedrate(m_feedrate);
    m_feedrateNcText = m_pp->formatFeedrate(m_feedrate);
}

void NcProgramWriter::prepareStartTexts(int index)
{
    // The start sequence may name the first operation's feed, spindle speed and free height,
    // and the block and toolpath along the output axes: they are set before it is written.
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(index)];
    m_current = index;
    m_rotary.useAxis = m_input->parts[static_cast<std::size_t>(op.partIndex)].useRotationAxis;
    m_cutter = op.cutter;
    m_axes.hotWireOrHorizontal = m_cutter->isHotWireOrHorizontal();
    configureAxes();
    m_feedrate = op.feedrateMmPerS;
    buildOperationTexts(op);
    // prepareOperation() sets the speed again later; here it serves the start texts. A laser or
    // hot wire has no spindle speed to name.
    if (!m_cutter->isLaser() && !m_cutter->isHotWire())
        setSpindleValue(op.spindleSpeed);
    // The first operation's own preparation starts without a previous cutter.
    m_cutter = nullptr;
}

int NcProgramWriter::writeOperation(int index)
{
    // The total is for the whole program: if no written operation has a movement, tool changes and
    // command sets are left out too, and the file holds only its start and end commands.
    if (m_totalMovements == 0)
        return 0;
    const int prepared = prepareOperation(index);
    // A hidden operation is skipped as a success; any other result but OperationReady ends the
    // program.
    if (prepared == NcWriteResult::OperationNotVisible)
        return 0;
    if (prepared != NcWriteResult::OperationReady)
        return prepared;
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(index)];
    const NcPartInput& part = m_input->parts[static_cast<std::size_t>(op.partIndex)];

    const int method = m_pp->toolChangeMethod();
    // The first operation has no cutter before it: method 0 still calls its tool, while methods 1
    // and 2 have nothing to pause for or to split from.
    if (m_firstOperationWritten) {
        bool newFile = false;
        if (m_previousCutter != m_cutter) {
            if (method == 0) {
                writeToolChange();
            } else if (method == 1) {
                writeOneLine(m_pp->pauseCommand(), PostProcessorCommand::Pause);
                m_spindle.written = false;
            } else if (method == 2) {
                newFile = true;
            }
        }
        // A changed tilt asks for a new file even if the cutter stays the same.
        if (part.useTiltOption && std::abs(m_tilt - m_previousTilt) > 1e-6)
            newFile = true;
        if (newFile && !m_device)
            if (const int r = startNewFileForGroup(); r != 0)
                return r;
    } else if (method == 0) {
        writeToolChange();
    }
    m_firstOperationWritten = true;

    writeModeStart();
    // Y is shifted by minus the offset before the operation's own commands and by plus the offset
    // after them, so an offset of 40 is written as -40 and later as 40. The same condition guards
    // both, which keeps them in pairs.
    const bool laserOffsetY = m_laser.operation && part.useRotationAxis && m_machine->isLaserCombined()
                              && m_machine->getLaserCombiOffset().y != 0.0;
    if (laserOffsetY) {
        NcCommandSet in;
        in.setY(-m_machine->getLaserCombiOffset().y, true, true);
        writeCommandSet(in);
    }
    writeCommandSet(op.before);

    const std::vector<toolpath::TCMovementBaseData>& moves = *op.movements;
    if (canWriteInSlices(moves.size())) {
        if (const int r = writeMovementsInSlices(moves); r != 0)
            return r;
    } else {
        // Counts on over the passes: with 100 movements the second pass begins at 100, so only the
        // very first movement of the operation is passed on as first.
        std::uint64_t movementIndex = 0;
        for (int pass = 0; pass < m_passCount; ++pass) {
            for (std::size_t i = 0; i < moves.size(); ++i, ++movementIndex) {
                const toolpath::TCMovementBaseData& m = moves[i];
                const bool first = movementIndex == 0;
                // The size is looked at only on every 64th movement, at index 63, 127, 191 and so
                // on, and not for a device.
                if (!first && m_pp->useMaximumOutputFilesize() && !m_device && movementIndex % 64 == 63)
                    if (const int r = checkSizeLimit(); r != 0)
                        return r;
                // After a split, which writes the last movement again with the offset it had.
                if (m_rotary.machining)
                    updateAOffset(moves, i);
                // The result goes up to writeProgram(), which drops the private file, so
                // cancelling leaves the current target as it was.
                if (!progressAllows())
                    return NcWriteResult::Cancelled;
                writeUnlessRepeated(m, first);
                flushBuffer(false);
            }
        }
    }

    writeCommandSet(op.after);
    if (laserOffsetY) {
        NcCommandSet back;
        back.setY(m_machine->getLaserCombiOffset().y, true, true);
        writeCommandSet(back);
    }
    // The laser goes off after the operation's last command set and before the mode end text:
    // method 0 by a spindle value of 0, method 1 by its own command and only if the laser is on.
    if (m_laser.operation) {
        if (m_laser.method == 0) {
            setSpindleValue(0);
            if (!m_spindle.written)
                writeSpindleLine();
        } else if (m_laser.method == 1 && m_laser.on) {
            setSpindleValue(0);
            writeOneLine(m_pp->laserSwitchOffCommand(), PostProcessorCommand::LaserSwitchOff);
            m_laser.on = false;
        }
        if (!m_pp->laserModeEnd().empty())
            writeOneLine(m_pp->laserModeEnd(), PostProcessorCommand::LaserModeEnd);
    } else if (m_hotWire.operation && !m_pp->hotWireModeEnd().empty()) {
        writeOneLine(m_pp->hotWireModeEnd(), PostProcessorCommand::HotWireModeEnd);
    }
    // Switched off here so that the next operation's tool change and command sets do not run in
    // inverse time mode.
    if (m_feed.inverseTimeState == 1)
        writeInverseTimeSwitch(false);
    return 0;
}

} // namespace kelvora
