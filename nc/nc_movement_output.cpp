// One toolpath movement, or one single-axis move of a command set, as an NC line: the line
// head (rapid or movement command, feed, spindle), the axes under their output letters, the
// tail, rotary feeds, laser switching and hot-wire axes; the running A offset has a file of
// its own.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/nc_number_format.h"
#include "drivers/post_processor.h"
#include "foundation/math/numeric.h"
#include "nc/nc_movement_access.h"
#include "nc/nc_program_writer.h"

#include <cmath>
#include <numbers>

namespace kelvora {

namespace {
constexpr int dataX = 0;
constexpr int dataY = 1;
constexpr int dataZ = 2;
constexpr int dataA = 3;
constexpr int dataB = 4;
} // namespace

void NcProgramWriter::configureAxes()
{
    const std::string& order = m_pp->getOrder();
    std::array<int, 5> letterPosition{0, 1, 2, 3, 4};
    std::array<bool, 5> marked{};
    int position = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == '+') {
            continue;
        }
        const std::string letters = "XYZAB";
        const auto l = letters.find(order[i]);
        if (l == std::string::npos)
            continue;
        letterPosition[l] = position++;
        marked[l] = i > 0 && order[i - 1] == '+';
    }
    m_rotationAlongY = m_machine->getHasRotationAxis() && m_machine->getRotationAxisSwapYX();
    m_rotaryAsB = m_machine->getHasRotationAxis() && m_machine->isRotationAxisB();

    // Letters of the data axes (table of the axis mapping).
    std::array<int, 5> letter{0, 1, 2, 3, 4};
    std::array<bool, 5> negated{};
    if (m_hotWireOrHorizontal) {
        if (m_rotationAlongY) {
            letter = {1, 2, 0, 3, 4};
        } else {
            letter = {0, 2, 1, 3, 4};
            negated[dataY] = true;
        }
    } else if (m_rotationAlongY) {
        letter = {1, 0, 2, 3, 4};
        negated[dataY] = true;
    }
    if (m_rotaryAsB) {
        letter[dataA] = 4;
        letter[dataB] = 3;
    }
    // Positions of the data axes: each starts at its own letter's position, then the swaps.
    std::array<int, 5> dataPosition = letterPosition;
    if (m_hotWireOrHorizontal) {
        std::swap(dataPosition[dataZ], dataPosition[m_rotationAlongY ? dataX : dataY]);
    } else if (m_rotationAlongY) {
        std::swap(dataPosition[dataX], dataPosition[dataY]);
    }
    if (m_rotaryAsB)
        std::swap(dataPosition[dataA], dataPosition[dataB]);
    for (int d = 0; d < 5; ++d)
        m_dataAtPosition[static_cast<std::size_t>(dataPosition[static_cast<std::size_t>(d)])] = d;

    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    const bool useRotation = m_input->parts[static_cast<std::size_t>(op.partIndex)].useRotationAxis;
    const bool everyLine = !m_pp->writeOnlyIfChanged();
    for (int d = 0; d < 5; ++d) {
        AxisState& a = m_axes[static_cast<std::size_t>(d)];
        a.letter = letter[static_cast<std::size_t>(d)];
        a.negated = negated[static_cast<std::size_t>(d)];
        const bool mark = marked[static_cast<std::size_t>(d)];
        a.marked = mark;
        switch (d) {
        case dataX:
        case dataZ:
            a.alwaysWrite = mark || everyLine;
            break;
        case dataY:
            a.alwaysWrite = mark || (everyLine && !useRotation);
            break;
        case dataA:
            a.alwaysWrite = mark || (everyLine && useRotation);
            break;
        default:
            a.alwaysWrite = mark;
        }
        // Defaults belong to the letter the axis is written under.
        bool isText = false;
        double value = 0.0;
        std::string text;
        try {
            parseAxisDefault(m_pp->valueDefault(a.letter), isText, value, text);
        } catch (const std::exception&) {
            isText = true;
            text = m_pp->valueDefault(a.letter);
        }
        a.defaultIsText = isText;
        a.defaultValue = value;
        a.defaultText = text;
    }
    m_suppressX = false;
    m_suppressY = false;
    if (op.kind != NcOperationInput::Kind::Vector && m_hotWireOrHorizontal && !useRotation) {
        if (op.strategy == 0 || op.strategy == 10) {
            m_suppressY = !marked[dataY];
        } else {
            m_suppressX = !marked[dataX];
        }
    }
    m_hotWireSlaves = m_cutter->isHotWire() && m_pp->usesHotWireSlaves();
    m_otherHotWireZ = m_cutter->isHotWire() && m_pp->usesOtherHotWireZChar();
}

void NcProgramWriter::resetModalState()
{
    for (AxisState& a : m_axes)
        a.known = false;
    m_anyAxisWritten = false;
    m_lastRapid = false;
    m_feedWritten = false;
    m_feedEqualsOperation = false;
    m_lastRoundedFeed = -1.0;
    m_feedTextValue = -1.0;
    m_feedText.clear();
    m_inverseTimeState = -1;
    m_lineModeRotary = false;
    m_spindleWritten = false;
    m_laserOn = false;
}

void NcProgramWriter::setSpindleValue(int value)
{
    if (value == m_spindleValue && !m_spindleText.empty())
        return;
    m_spindleValue = value;
    if (m_laser && m_laserMethod == 1) {
        m_spindleText = m_pp->formatLaserPower(value, m_pp->laserPowerFormat());
    } else {
        m_spindleText = m_pp->formatSpindlespeed(value);
        m_spindleWritten = false;
    }
}

void NcProgramWriter::writeSpindleLine()
{
    writeLineNumber();
    outExpanded(m_pp->spindlespeedStartCommand(), PostProcessorCommand::SpindlespeedStart);
    out(m_spindleText);
    outExpanded(m_pp->spindlespeedEndCommand(), PostProcessorCommand::SpindlespeedEnd);
    writeNewline();
    m_spindleWritten = true;
}

void NcProgramWriter::writeInverseTimeSwitch(bool on)
{
    const int state = on ? 1 : 0;
    const std::string text = m_pp->getInverseTimeCommand(on);
    if (!text.empty() && state != m_inverseTimeState)
        writeOneLine(text,
                     on ? PostProcessorCommand::InverseTimeFeedrateOn : PostProcessorCommand::InverseTimeFeedrateOff);
    m_inverseTimeState = state;
}

void NcProgramWriter::switchLaser(const toolpath::TCMovementBaseData& m)
{
    m_laserChanged = false;
    if (m_laserMethod == 2 || !m_havePrevious) {
        m_spindleWritten = true;
        return;
    }
    const bool samePosition = std::abs(m.x() - m_previous.x()) <= 1e-6 &&
                              (std::abs(m.y() - m_previous.y()) <= 1e-6 ||
                               (m_rotaryMachining && m.isWrapAround() &&
                                std::abs(std::abs(m.y() - m_previous.y()) - m_fullTurn) <= 1e-6));
    const bool nonCutting = m.isNonCutting();
    bool on = m_laserOn;
    if (m_laserOn && (nonCutting || (samePosition && m.z() > m_previous.z())))
        on = false;
    else if (!m_laserOn && !nonCutting && !samePosition)
        on = true;
    if (m_bitmapLaser && on) {
        const std::string before = m_spindleText;
        const double power = m_machine->getMaximumSpindlespeed(true) * (ncMovementFraction(m) / 255.0);
        setSpindleValue(static_cast<int>(std::floor(power + 0.5)));
        m_laserChanged = on != m_laserOn || m_spindleText != before;
        if (m_laserChanged && m_laserMethod != 1)
            m_spindleWritten = false;
    } else if (on != m_laserOn) {
        setSpindleValue(on ? m_input->operations[static_cast<std::size_t>(m_current)].spindleSpeed : 0);
        m_laserChanged = true;
    }
    m_laserOn = on;
}

void NcProgramWriter::writeMovement(const toolpath::TCMovementBaseData& m, bool firstOfOperation)
{
    (void)firstOfOperation;
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    const bool rapid = m.isRapid();
    const double feed = m.feedFactor() * m_feedrate;
    if (m_dynamicSpindle)
        setSpindleValue(static_cast<int>(std::ceil(m.feedFactor() * op.spindleSpeed)));
    std::array<double, 5> v{m.x() + op.partOffsets[0], m.y() + op.partOffsets[1], m.z() + op.partOffsets[2],
                            m.y() + op.partOffsets[3] + m_aOffset, 0.0};
    if (m_laser && m_machine->isLaserCombined()) {
        v[dataX] -= m_machine->getLaserCombiOffset().x;
        if (!m_useRotation)
            v[dataY] -= m_machine->getLaserCombiOffset().y;
    }
    m_laserChanged = false;
    if (m_laser)
        switchLaser(m);
    if (m_hotWire && m_machine->isHotWireCombined())
        v[dataX] -= m_machine->getHotWireCombiOffset().x;
    m_layerRadius = -DBL_MAX;
    if (m.hasExtraValue() && op.layers && !op.layers->values().empty())
        m_layerRadius = op.layers->layerLimit(m.extraValue(), v[dataX]);
    writeLine(v, rapid, feed, -1, false);
}

NcProgramWriter::FeedTexts NcProgramWriter::feedTexts(bool rotary) const
{
    using C = PostProcessorCommand;
    const bool inverseTime = m_pp->rotaryMethod() == RotaryFeedMethod::InverseTime;
    return {rotary ? m_pp->getRotaryFeedStartCommand() : m_pp->feedrateStartCommand(),
            rotary ? m_pp->getRotaryFeedEndCommand() : m_pp->feedrateEndCommand(),
            rotary ? (inverseTime ? C::InverseTimeFeedrateStart : C::AngularFeedrateStart) : C::FeedrateStart,
            rotary ? (inverseTime ? C::InverseTimeFeedrateEnd : C::AngularFeedrateEnd) : C::FeedrateEnd};
}

void NcProgramWriter::writeFeed(bool rotary)
{
    if (m_feedTextWhole) {
        out(m_feedText);
        return;
    }
    const FeedTexts texts = feedTexts(rotary);
    outExpanded(texts.start, texts.startCommand);
    out(m_feedText);
    outExpanded(texts.end, texts.endCommand);
}

void NcProgramWriter::writeLine(const std::array<double, 5>& values, bool rapid, double feed, int onlyAxis,
                                bool commandSet)
{
    const LinePlan plan = planLine(values, rapid, feed, onlyAxis, commandSet);
    writeLineHead(plan);
    writeLineAxes(values, onlyAxis);
    writeLineTail(plan);
}

bool NcProgramWriter::rotaryFeedOf(const std::array<double, 5>& values, int onlyAxis, double& length,
                                   double& angle) const
{
    // Rotary feed: the part turns and A changes on this line.
    const AxisState& a = m_axes[dataA];
    const bool movesA = onlyAxis < 0 || onlyAxis == dataA;
    const RotaryFeedMethod rotaryMethod = m_pp->rotaryMethod();
    const bool inverseTime = rotaryMethod == RotaryFeedMethod::InverseTime;
    if (!(m_useRotation && (inverseTime || rotaryMethod == RotaryFeedMethod::Angular) && movesA &&
          (!a.known || values[dataA] != a.last)))
        return false;
    const AxisState& z = m_axes[dataZ];
    const AxisState& x = m_axes[dataX];
    const double newZ = onlyAxis < 0 ? values[dataZ] : z.last;
    const double newX = onlyAxis < 0 ? values[dataX] : x.last;
    double r0 = z.known ? z.last : newZ;
    double r1 = newZ;
    const double x0 = x.known ? x.last : newX;
    if (onlyAxis < 0 && m_layerRadius > -1e300) {
        // A roughing layer: the tool moves no lower than the layer's radius.
        r0 = std::max(r0, m_layerRadius);
        r1 = std::max(r1, m_layerRadius);
    }
    if (std::abs(r0) < 0.01 && std::abs(r1) < 0.01) {
        r0 = r0 < 0 ? -0.01 : 0.01;
        r1 = r1 < 0 ? -0.01 : 0.01;
    }
    angle = a.known ? std::abs(values[dataA] - a.last) : 180.0;
    length = spiralLength(x0, 0.0, r0, newX, angle * std::numbers::pi / 180.0, r1);
    return true;
}

NcProgramWriter::LinePlan NcProgramWriter::planLine(const std::array<double, 5>& values, bool rapid, double feed,
                                                    int onlyAxis, bool commandSet)
{
    const PostProcessor& pp = *m_pp;
    LinePlan plan;
    plan.rapid = rapid;
    double length = 0.0;
    double angle = 0.0;
    plan.rotary = rotaryFeedOf(values, onlyAxis, length, angle);
    const bool rotary = plan.rotary;
    const bool inverseTime = pp.rotaryMethod() == RotaryFeedMethod::InverseTime;
    plan.ownRapid = rapid && pp.rapidMovementMethod() == 0;
    if (plan.ownRapid) {
        plan.commandDue = !(m_anyAxisWritten && m_lastRapid && pp.useCommandOnlyForFirst());
        if (rotary != m_lineModeRotary) {
            m_inverseTimeState = -1;
            m_feedWritten = false;
            m_feedEqualsOperation = false;
        }
    } else if (rapid) {
        const double maxFeed = m_machine->getMaximumFeedrate();
        plan.feedRotary = rotary;
        plan.feedValue = rotary ? pp.rotaryFeedValue(maxFeed, length, angle) : maxFeed;
        plan.feedDue = pp.isFeedrateUsed() && (!m_anyAxisWritten || !m_lastRapid || !pp.feedrateWriteOnlyIfChanged()
                                               || (rotary && inverseTime));
        plan.commandDue = !(m_anyAxisWritten && m_lastRapid && pp.useCommandOnlyForFirstMovement());
    } else {
        planMovementFeed(plan, feed, length, angle, commandSet);
    }
    plan.feedPlacement = rotary ? (inverseTime ? pp.inverseTimePlacement() : pp.angularFeedratePlacement())
                                : pp.feedratePlacement();
    plan.spindleDue = pp.isSpindlespeedUsed() && !m_spindleWritten && m_spindleOnMovementLines;
    plan.spindlePlacement = pp.spindlespeedPlacement();

    // The feed text is only made for a line that is written: counting leaves the text and the
    // value it belongs to as they were.
    if (plan.feedDue && !m_counting &&
        (plan.feedValue != m_feedTextValue || plan.feedRotary != m_feedTextRotary || m_feedText.empty())) {
        m_feedText = plan.feedRotary ? pp.formatRotaryFeedrate(plan.feedValue, pp.rotaryFeedrateFormat())
                                     : pp.formatFeedrate(plan.feedValue);
        // Texts without placeholders around the number: the line takes the feed in one piece.
        const FeedTexts texts = feedTexts(plan.feedRotary);
        m_feedTextWhole =
            m_masks[commandIndex(texts.startCommand)] == 0 && m_masks[commandIndex(texts.endCommand)] == 0;
        if (m_feedTextWhole)
            m_feedText = texts.start + m_feedText + texts.end;
        m_feedTextValue = plan.feedValue;
        m_feedTextRotary = plan.feedRotary;
    }
    m_lastRapid = rapid;
    return plan;
}

// A cutting line's feed, at least the machine's minimum; rotary feeds per the postprocessor's
// rotary method over the line's length and angle.
void NcProgramWriter::planMovementFeed(LinePlan& plan, double feed, double length, double angle, bool commandSet)
{
    const PostProcessor& pp = *m_pp;
    const bool rotary = plan.rotary;
    const bool inverseTime = pp.rotaryMethod() == RotaryFeedMethod::InverseTime;
    const double f = std::max(m_machine->getMinimumFeedrate(), feed);
    double rounded;
    if (rotary) {
        rounded = pp.roundRotaryFeedrate(pp.rotaryFeedValue(f, length, angle));
        rounded = std::max(rounded, pp.rotaryFeedrateResolution());
        plan.feedValue = rounded;
    } else {
        // Most lines run at one of a few feeds: the rounding (a pow) is kept per value.
        if (f != m_roundedFeedInput) {
            m_roundedFeedInput = f;
            m_roundedFeedOutput = pp.roundFeedrateMmPerSecond(f);
        }
        rounded = m_roundedFeedOutput;
        plan.feedValue = f;
    }
    plan.feedRotary = rotary;
    if (rounded != m_lastRoundedFeed || rotary != m_lastFeedRotary) {
        m_feedWritten = false;
        m_feedEqualsOperation = false;
    }
    m_lastRoundedFeed = rounded;
    m_lastFeedRotary = rotary;
    const bool written = commandSet ? m_feedEqualsOperation : m_feedWritten;
    plan.feedDue = pp.isFeedrateUsed() && (!written || !pp.feedrateWriteOnlyIfChanged() || (rotary && inverseTime));
    plan.commandDue = !(m_anyAxisWritten && !m_lastRapid && pp.useCommandOnlyForFirstMovement());
}

void NcProgramWriter::noteFeedWritten(const LinePlan& plan)
{
    if (plan.rapid) {
        m_feedWritten = false;
        m_feedEqualsOperation = false;
    } else {
        m_feedWritten = true;
        m_feedEqualsOperation = !plan.feedRotary && std::abs(plan.feedValue - m_feedrate) <= 1e-6;
    }
}

void NcProgramWriter::writeLineHead(const LinePlan& plan)
{
    const PostProcessor& pp = *m_pp;
    if (plan.ownRapid) {
        if (m_laserChanged && plan.spindleDue && plan.spindlePlacement == 0)
            writeSpindleLine();
        writeLineNumber();
        if (plan.commandDue)
            outExpanded(pp.rapidMovementStartCommand(), PostProcessorCommand::RapidMovementStart);
        return;
    }
    if (plan.rotary != m_lineModeRotary || m_inverseTimeState < 0)
        writeInverseTimeSwitch(plan.rotary);
    if (plan.feedDue && plan.feedPlacement == 0) {
        writeLineNumber();
        writeFeed(plan.feedRotary);
        writeNewline();
        noteFeedWritten(plan);
    }
    if (plan.spindleDue && plan.spindlePlacement == 0)
        writeSpindleLine();
    writeLineNumber();
    if (plan.feedDue && plan.feedPlacement == 1) {
        writeFeed(plan.feedRotary);
        noteFeedWritten(plan);
    }
    if (plan.commandDue && !pp.movementStartCommand().empty())
        outExpanded(pp.movementStartCommand(), PostProcessorCommand::MovementStart);
    m_lineModeRotary = plan.rotary;
}

void NcProgramWriter::writeLineAxes(const std::array<double, 5>& values, int onlyAxis)
{
    m_coordinateOnLine = false;
    for (int position = 0; position < 5; ++position) {
        const int d = m_dataAtPosition[static_cast<std::size_t>(position)];
        AxisState& axis = m_axes[static_cast<std::size_t>(d)];
        const bool taken = onlyAxis < 0 ? d != dataB : d == onlyAxis;
        double value = values[static_cast<std::size_t>(d)];
        bool changed = taken && (!axis.known || value != axis.last);
        switch (d) {
        case dataX:
            if (m_suppressX)
                continue;
            break;
        case dataY:
            if (m_suppressY)
                continue;
            if (taken && m_yZero && onlyAxis < 0) {
                value = 0.0;
                changed = !axis.known || axis.last != 0.0;
            } else if (m_useRotation && onlyAxis < 0) {
                // On a rotary part a movement's y is the angle; a command set's Y is a move.
                changed = false;
            }
            break;
        case dataA:
            if (!m_useRotation && onlyAxis < 0)
                changed = false;
            break;
        default:
            break;
        }
        if (m_counting && axis.known && (changed || axis.alwaysWrite)) {
            // Counting: a known axis written anew or repeated leaves the same state, so the
            // line need not choose between the two.
            axis.last = changed ? value : axis.last;
            m_coordinateOnLine = true;
        } else if (changed) {
            writeAxisValue(d, value);
        } else if (axis.alwaysWrite) {
            rewriteAxis(d);
        }
    }
    if (!m_anyAxisWritten)
        for (const AxisState& axis : m_axes)
            if (axis.known)
                m_anyAxisWritten = true;
}

void NcProgramWriter::writeLineTail(const LinePlan& plan)
{
    const PostProcessor& pp = *m_pp;
    outExpanded(pp.movementEndCommand(), PostProcessorCommand::MovementEnd);
    if (!plan.ownRapid && plan.feedDue && plan.feedPlacement == 2) {
        writeFeed(plan.feedRotary);
        noteFeedWritten(plan);
    }
    if (plan.spindleDue && plan.spindlePlacement == 1) {
        outExpanded(pp.spindlespeedStartCommand(), PostProcessorCommand::SpindlespeedStart);
        out(m_spindleText);
        outExpanded(pp.spindlespeedEndCommand(), PostProcessorCommand::SpindlespeedEnd);
        m_spindleWritten = true;
    }
    if (m_laser && m_laserMethod == 1 && m_laserChanged) {
        outExpanded(m_laserOn ? pp.laserSwitchOnCommand() : pp.laserSwitchOffCommand(),
                    m_laserOn ? PostProcessorCommand::LaserSwitchOn : PostProcessorCommand::LaserSwitchOff);
    }
    writeNewline();
}

void NcProgramWriter::writeAxisValue(int dataAxis, double value)
{
    AxisState& axis = m_axes[static_cast<std::size_t>(dataAxis)];
    const int letter = axis.letter;
    const double shown = axis.negated ? -value : value;
    if (m_counting) {
        m_coordinateOnLine = true;
        axis.last = value;
        axis.known = true;
        return;
    }
    LetterCache& cache = m_letterCache[static_cast<std::size_t>(letter)];
    if (!m_hotWire && m_masks[commandIndex(valueStartCommandOf(letter))] == 0 &&
        m_masks[commandIndex(valueEndCommandOf(letter))] == 0) {
        // Texts without placeholders: the cache holds the whole coordinate, letter and end
        // text around the number, so that a line takes it in one piece.
        if (!cache.valid || cache.value != shown) {
            cache.text.assign(m_pp->valueStartCommand(letter));
            m_pp->appendLetterValue(cache.text, letter, shown);
            if (const std::string& end = m_pp->valueEndCommand(letter); !end.empty())
                cache.text += end;
            cache.value = shown;
            cache.valid = true;
        }
        if (m_coordinateOnLine)
            out(m_pp->separator());
        m_buffer += cache.text;
        m_coordinateOnLine = true;
        axis.last = value;
        axis.known = true;
        return;
    }
    if (!cache.valid || cache.value != shown) {
        // Reusing the cached text's storage: no allocation per number.
        cache.text.clear();
        m_pp->appendLetterValue(cache.text, letter, shown);
        cache.value = shown;
        cache.valid = true;
    }
    auto coordinate = [&](const std::string& startCommand) {
        if (m_coordinateOnLine)
            out(m_pp->separator());
        outExpanded(startCommand, valueStartCommandOf(letter));
        out(cache.text);
        outExpanded(m_pp->valueEndCommand(letter), valueEndCommandOf(letter));
        m_coordinateOnLine = true;
    };
    if (!m_hotWire) {
        coordinate(m_pp->valueStartCommand(letter));
        axis.last = value;
        axis.known = true;
        return;
    }
    std::string start = m_pp->valueStartCommand(letter);
    if (letter == 2 && m_otherHotWireZ) {
        const auto at = start.find('Z');
        if (at != std::string::npos)
            start.replace(at, 1, m_pp->hotWireZChar());
    }
    coordinate(start);
    if (m_hotWireSlaves && (letter == 0 || letter == 2)) {
        std::string slave = start;
        const char marker = letter == 0 ? 'X' : 'Z';
        const std::string& with = letter == 0 ? m_pp->hotWireXSlaveChar() : m_pp->hotWireZSlaveChar();
        std::size_t at = slave.find(marker);
        if (letter == 2 && m_otherHotWireZ)
            at = slave.find(m_pp->hotWireZChar());
        if (at != std::string::npos)
            slave.replace(at, 1, with);
        coordinate(slave);
    }
    axis.last = value;
    axis.known = true;
}

void NcProgramWriter::rewriteAxis(int dataAxis)
{
    AxisState& axis = m_axes[static_cast<std::size_t>(dataAxis)];
    if (axis.known) {
        writeAxisValue(dataAxis, axis.last);
        return;
    }
    if (!axis.defaultIsText) {
        // A numeric default is already in the letter's frame: no negation.
        writeAxisValue(dataAxis, axis.negated ? -axis.defaultValue : axis.defaultValue);
        axis.known = false;
        return;
    }
    // An empty default still writes the letter's own texts: a "+" axis is never left out. An
    // axis written on every line only because the postprocessor repeats coordinates waits for
    // its first value: a bare letter is no coordinate.
    if (axis.defaultText.empty() && !axis.marked)
        return;
    if (m_coordinateOnLine)
        out(m_pp->separator());
    outExpanded(m_pp->valueStartCommand(axis.letter), valueStartCommandOf(axis.letter));
    outExpanded(axis.defaultText, valueDefaultOf(axis.letter));
    outExpanded(m_pp->valueEndCommand(axis.letter), valueEndCommandOf(axis.letter));
    m_coordinateOnLine = true;
}

} // namespace kelvora
