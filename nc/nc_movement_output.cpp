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
// Indexes of the data axes, meaning the values as the toolpath delivers them. The output letters
// use the same numbers 0 to 4 for X, Y, Z, A and B, but a data axis may be written under another
// letter.
constexpr int dataX = 0;
constexpr int dataY = 1;
constexpr int dataZ = 2;
constexpr int dataA = 3;
constexpr int dataB = 4;
} // namespace

// Works out for the current operation under which letter and at which place on the line each data
// axis is written, whether its sign flips and whether it is repeated when unchanged. The line
// writers just look these results up, so it has to run before the operation's first line.
void NcProgramWriter::configureAxes()
{
    const std::string& order = m_pp->getOrder();
    std::array<int, 5> letterPosition{0, 1, 2, 3, 4};
    std::array<bool, 5> marked{};
    int position = 0;
    // The order text names the letters in sequence, and a plus sign marks the letter after it as
    // one to write on each line. XY+Z gives X, Y and Z the places 0, 1 and 2 and marks Z; other
    // characters are skipped without using up a place.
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
    m_axes.rotationAlongY = m_machine->getHasRotationAxis() && m_machine->getRotationAxisSwapYX();
    m_axes.rotaryAsB = m_machine->getHasRotationAxis() && m_machine->isRotationAxisB();

    // Letters of the data axes (table of the axis mapping).
    std::array<int, 5> letter{0, 1, 2, 3, 4};
    std::array<bool, 5> negated{};
    // The array is indexed by data axis and holds letters: {0, 2, 1, 3, 4} writes data Y under Z,
    // with its sign flipped, and data Z under Y. With the rotation along Y, X goes to Y, Y to Z
    // and Z to X, all with their signs kept.
    if (m_axes.hotWireOrHorizontal) {
        if (m_axes.rotationAlongY) {
            letter = {1, 2, 0, 3, 4};
        } else {
            letter = {0, 2, 1, 3, 4};
            negated[dataY] = true;
        }
    } else if (m_axes.rotationAlongY) {
        // A quarter turn in the plane: data X is written as Y, and data Y as X with its sign
        // flipped.
        letter = {1, 0, 2, 3, 4};
        negated[dataY] = true;
    }
    if (m_axes.rotaryAsB) {
        letter[dataA] = 4;
        letter[dataB] = 3;
    }
    // Positions of the data axes: each starts at its own letter's position, then the swaps.
    std::array<int, 5> dataPosition = letterPosition;
    // Letters and places are swapped separately. For the order XYZ on hot-wire or horizontal axes
    // without rotation along Y, data Z takes place 1 and data Y place 2, so the line still reads
    // X, Y, Z.
    if (m_axes.hotWireOrHorizontal) {
        std::swap(dataPosition[dataZ], dataPosition[m_axes.rotationAlongY ? dataX : dataY]);
    } else if (m_axes.rotationAlongY) {
        std::swap(dataPosition[dataX], dataPosition[dataY]);
    }
    if (m_axes.rotaryAsB)
        std::swap(dataPosition[dataA], dataPosition[dataB]);
    // Turns the table round, from place per axis to axis per place, because writeLineAxes walks
    // the places.
    for (int d = 0; d < 5; ++d)
        m_axes.dataAtPosition[static_cast<std::size_t>(dataPosition[static_cast<std::size_t>(d)])] = d;

    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    const bool useRotation = m_input->parts[static_cast<std::size_t>(op.partIndex)].useRotationAxis;
    const bool everyLine = !m_pp->writeOnlyIfChanged();
    for (int d = 0; d < 5; ++d) {
        AxisState& a = m_axes.axis[static_cast<std::size_t>(d)];
        a.letter = letter[static_cast<std::size_t>(d)];
        a.negated = negated[static_cast<std::size_t>(d)];
        const bool mark = marked[static_cast<std::size_t>(d)];
        a.marked = mark;
        // On a part that uses the rotation axis, A is repeated in place of Y. B is repeated only
        // when marked.
        switch (d) {
        case dataX:
        case dataZ: a.alwaysWrite = mark || everyLine; break;
        case dataY: a.alwaysWrite = mark || (everyLine && !useRotation); break;
        case dataA: a.alwaysWrite = mark || (everyLine && useRotation); break;
        default: a.alwaysWrite = mark;
        }
        // Defaults belong to the letter the axis is written under.
        bool isText = false;
        double value = 0.0;
        std::string text;
        try {
            // A default that the parser rejects with an exception is no error: it is kept word for
            // word and later written as text.
            parseAxisDefault(m_pp->valueDefault(a.letter), isText, value, text);
        } catch (const std::exception&) {
            isText = true;
            text = m_pp->valueDefault(a.letter);
        }
        a.defaultIsText = isText;
        a.defaultValue = value;
        a.defaultText = text;
    }
    m_axes.suppressX = false;
    m_axes.suppressY = false;
    // Here one of the two horizontal data axes is left off the line: Y for strategies 0 and 10, X
    // for the others. A plus mark in the order keeps the axis on the line.
    if (op.kind != NcOperationInput::Kind::Vector && m_axes.hotWireOrHorizontal && !useRotation) {
        if (op.strategy == 0 || op.strategy == 10) {
            m_axes.suppressY = !marked[dataY];
        } else {
            m_axes.suppressX = !marked[dataX];
        }
    }
    m_hotWire.slaves = m_cutter->isHotWire() && m_pp->usesHotWireSlaves();
    m_hotWire.otherZ = m_cutter->isHotWire() && m_pp->usesOtherHotWireZChar();
}

// Forgets what the output has already stated, so that the next lines give axes, feed and spindle
// speed anew. An axis keeps its last value, but with known cleared that value no longer counts.
void NcProgramWriter::resetModalState()
{
    for (AxisState& a : m_axes.axis)
        a.known = false;
    m_axes.anyWritten = false;
    m_feed.lastRapid = false;
    m_feed.written = false;
    m_feed.equalsOperation = false;
    // No real feed is negative, so the next comparison with -1 finds a change.
    m_feed.lastRounded = -1.0;
    m_feed.textValue = -1.0;
    m_feed.text.clear();
    // -1 means the feed mode is unknown, which makes the next line that is not a rapid with its
    // own command state it again.
    m_feed.inverseTimeState = -1;
    m_feed.lineModeRotary = false;
    m_spindle.written = false;
    m_laser.on = false;
}

void NcProgramWriter::setSpindleValue(int value)
{
    // An unchanged value keeps its text and does not make the speed due again.
    if (value == m_spindle.value && !m_spindle.text.empty())
        return;
    m_spindle.value = value;
    // Laser method 1 gets a power text and leaves the written flag alone; its change reaches the
    // output through m_laser.changed, which writeLineTail turns into a switch command.
    if (m_laser.operation && m_laser.method == 1) {
        m_spindle.text = m_pp->formatLaserPower(value, m_pp->laserPowerFormat());
    } else {
        m_spindle.text = m_pp->formatSpindlespeed(value);
        m_spindle.written = false;
    }
}

// Gives the speed a line of its own and marks it as written, so that the movement line that
// follows does not repeat it.
void NcProgramWriter::writeSpindleLine()
{
    writeLineNumber();
    outExpanded(m_pp->spindlespeedStartCommand(), PostProcessorCommand::SpindlespeedStart);
    out(m_spindle.text);
    outExpanded(m_pp->spindlespeedEndCommand(), PostProcessorCommand::SpindlespeedEnd);
    writeNewline();
    m_spindle.written = true;
}

// The command is left out when it is empty or the mode is already set. The state is recorded in
// both cases, and an unknown state of -1 equals neither mode, so it leads to a command.
void NcProgramWriter::writeInverseTimeSwitch(bool on)
{
    const int state = on ? 1 : 0;
    const std::string text = m_pp->getInverseTimeCommand(on);
    if (!text.empty() && state != m_feed.inverseTimeState)
        writeOneLine(text,
                     on ? PostProcessorCommand::InverseTimeFeedrateOn : PostProcessorCommand::InverseTimeFeedrateOff);
    m_feed.inverseTimeState = state;
}

// Decides before the line is written whether this movement switches the beam. A cutting movement
// that leaves the spot turns it on; a non-cutting movement, or a lift on the spot, turns it off.
// What it leaves in m_laser.changed and the spindle state is read while the line is planned and
// written.
void NcProgramWriter::switchLaser(const toolpath::TCMovementBaseData& m)
{
    m_laser.changed = false;
    // With method 2, or with no earlier movement to compare with, nothing is switched, and marking
    // the speed as written keeps it off this line.
    if (m_laser.method == 2 || !m_havePrevious) {
        m_spindle.written = true;
        return;
    }
    // The same spot within 1e-6. On a rotary part a wrap-around movement may differ in y by one
    // full turn: with a turn of 360, y 0 and y 360 are the same place.
    const bool samePosition = std::abs(m.x() - m_previous.x()) <= 1e-6
                              && (std::abs(m.y() - m_previous.y()) <= 1e-6
                                  || (m_rotary.machining && m.isWrapAround()
                                      && std::abs(std::abs(m.y() - m_previous.y()) - m_rotary.fullTurn) <= 1e-6));
    const bool nonCutting = m.isNonCutting();
    bool on = m_laser.on;
    if (m_laser.on && (nonCutting || (samePosition && m.z() > m_previous.z())))
        on = false;
    else if (!m_laser.on && !nonCutting && !samePosition)
        on = true;
    // In a bitmap the grey value scales the power while the beam is on: 128 of 255 at a maximum of
    // 1000 gives 501.96, which is rounded to 502.
    if (m_laser.bitmap && on) {
        const std::string before = m_spindle.text;
        const double power = m_machine->getMaximumSpindlespeed(true) * (ncMovementFraction(m) / 255.0);
        setSpindleValue(static_cast<int>(std::floor(power + 0.5)));
        // The texts are compared and not the numbers, so two grey values that are written alike
        // cause no new command.
        m_laser.changed = on != m_laser.on || m_spindle.text != before;
        if (m_laser.changed && m_laser.method != 1)
            m_spindle.written = false;
    } else if (on != m_laser.on) {
        // Outside a bitmap the power changes at switching points alone: the operation's value for
        // on, 0 for off.
        setSpindleValue(on ? m_input->operations[static_cast<std::size_t>(m_current)].spindleSpeed : 0);
        m_laser.changed = true;
    }
    m_laser.on = on;
}

// Turns a toolpath point into the five data axis values, settles spindle and laser for it and
// hands the line to writeLine. Spindle and laser come first because planLine reads their state.
void NcProgramWriter::writeMovement(const toolpath::TCMovementBaseData& m, bool firstOfOperation)
{
    (void)firstOfOperation;
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    const bool rapid = m.isRapid();
    const double feed = m.feedFactor() * m_feedrate;
    // The speed follows the feed: a factor of 0.5 on 18000 gives 9000, and fractions are rounded
    // up.
    if (m_spindle.dynamic)
        setSpindleValue(static_cast<int>(std::ceil(m.feedFactor() * op.spindleSpeed)));
    // The point's y is used twice: as a distance for Y, and as an angle for A with A's own offset
    // and the running offset added. writeLineAxes takes the one that fits the part. B gets 0
    // because a movement does not move it.
    std::array<double, 5> v{m.x() + op.partOffsets[0], m.y() + op.partOffsets[1], m.z() + op.partOffsets[2],
                            m.y() + op.partOffsets[3] + m_rotary.aOffset, 0.0};
    // The laser sits beside the spindle on a combined machine, so its offset is taken off. With
    // the rotation axis in use y is an angle, and a distance must not be subtracted from it.
    if (m_laser.operation && m_machine->isLaserCombined()) {
        v[dataX] -= m_machine->getLaserCombiOffset().x;
        if (!m_rotary.useAxis)
            v[dataY] -= m_machine->getLaserCombiOffset().y;
    }
    m_laser.changed = false;
    if (m_laser.operation)
        switchLaser(m);
    if (m_hotWire.operation && m_machine->isHotWireCombined())
        v[dataX] -= m_machine->getHotWireCombiOffset().x;
    // The lowest double stands for no layer; rotaryFeedOf tests for it with -1e300.
    m_rotary.layerRadius = -DBL_MAX;
    if (m.hasExtraValue() && op.layers && !op.layers->values().empty())
        m_rotary.layerRadius = op.layers->layerLimit(m.extraValue(), v[dataX]);
    writeLine(v, rapid, feed, -1, false);
}

// Pairs the texts around a feed number with their command ids. The ids are needed to expand
// placeholders and to look up in the masks whether a text has any.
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
    // The text already includes the start and end commands here, so adding them again would double
    // them.
    if (m_feed.textWhole) {
        out(m_feed.text);
        return;
    }
    const FeedTexts texts = feedTexts(rotary);
    outExpanded(texts.start, texts.startCommand);
    out(m_feed.text);
    outExpanded(texts.end, texts.endCommand);
}

void NcProgramWriter::writeLine(const std::array<double, 5>& values, bool rapid, double feed, int onlyAxis,
                                bool commandSet)
{
    // The plan must come first: it measures the line from the axes' last values, which
    // writeLineAxes replaces with the new ones.
    const LinePlan plan = planLine(values, rapid, feed, onlyAxis, commandSet);
    writeLineHead(plan);
    writeLineAxes(values, onlyAxis);
    writeLineTail(plan);
}

// Tells whether this line needs a rotary feed and, if so, gives the angle in degrees and the
// length of the spiral the tool follows on the turning part. On false, length and angle keep what
// the caller put in.
bool NcProgramWriter::rotaryFeedOf(const std::array<double, 5>& values, int onlyAxis, double& length,
                                   double& angle) const
{
    // Rotary feed: the part turns and A changes on this line.
    const AxisState& a = m_axes.axis[dataA];
    const bool movesA = onlyAxis < 0 || onlyAxis == dataA;
    const RotaryFeedMethod rotaryMethod = m_pp->rotaryMethod();
    const bool inverseTime = rotaryMethod == RotaryFeedMethod::InverseTime;
    // An A whose value is not known yet counts as moving, so the first line of a rotary part
    // qualifies.
    if (!(m_rotary.useAxis && (inverseTime || rotaryMethod == RotaryFeedMethod::Angular) && movesA
          && (!a.known || values[dataA] != a.last)))
        return false;
    const AxisState& z = m_axes.axis[dataZ];
    const AxisState& x = m_axes.axis[dataX];
    // A single-axis move of A leaves Z and X where they are, so the last values serve as the end
    // point too.
    const double newZ = onlyAxis < 0 ? values[dataZ] : z.last;
    const double newX = onlyAxis < 0 ? values[dataX] : x.last;
    double r0 = z.known ? z.last : newZ;
    double r1 = newZ;
    const double x0 = x.known ? x.last : newX;
    if (onlyAxis < 0 && m_rotary.layerRadius > -1e300) {
        // A roughing layer: the tool moves no lower than the layer's radius.
        r0 = std::max(r0, m_rotary.layerRadius);
        r1 = std::max(r1, m_rotary.layerRadius);
    }
    // On the turning axis the spiral shrinks to almost nothing. A radius of at least 0.01, with
    // its sign kept, leaves a length to work a feed out from.
    if (std::abs(r0) < 0.01 && std::abs(r1) < 0.01) {
        r0 = r0 < 0 ? -0.01 : 0.01;
        r1 = r1 < 0 ? -0.01 : 0.01;
    }
    // With the start angle unknown, half a turn is assumed. spiralLength gets radians, so 180
    // degrees go in as pi.
    angle = a.known ? std::abs(values[dataA] - a.last) : 180.0;
    length = spiralLength(x0, 0.0, r0, newX, angle * std::numbers::pi / 180.0, r1);
    return true;
}

// Decides what the line has to contain and writes nothing, but it updates the remembered feed
// state, so it may run just once per line.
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
    // Method 0 gives rapids their own command and no feed. With another method a rapid is written
    // as an ordinary movement at the machine's maximum feed.
    plan.ownRapid = rapid && pp.rapidMovementMethod() == 0;
    if (plan.ownRapid) {
        // The command is dropped only if coordinates have been written before, the last line was a
        // rapid too and the postprocessor wants it on the first one alone.
        plan.commandDue = !(m_axes.anyWritten && m_feed.lastRapid && pp.useCommandOnlyForFirst());
        // A rapid with its own command states no feed. When it changes between turning and
        // straight movement, the mode and feed are forgotten, so the next feed line gives both
        // again.
        if (rotary != m_feed.lineModeRotary) {
            m_feed.inverseTimeState = -1;
            m_feed.written = false;
            m_feed.equalsOperation = false;
        }
    } else if (rapid) {
        const double maxFeed = m_machine->getMaximumFeedrate();
        plan.feedRotary = rotary;
        plan.feedValue = rotary ? pp.rotaryFeedValue(maxFeed, length, angle) : maxFeed;
        // An inverse-time value depends on the length of its own line, so it cannot be carried
        // over from the line before.
        plan.feedDue =
            pp.isFeedrateUsed()
            && (!m_axes.anyWritten || !m_feed.lastRapid || !pp.feedrateWriteOnlyIfChanged() || (rotary && inverseTime));
        plan.commandDue = !(m_axes.anyWritten && m_feed.lastRapid && pp.useCommandOnlyForFirstMovement());
    } else {
        planMovementFeed(plan, feed, length, angle, commandSet);
    }
    plan.feedPlacement =
        rotary ? (inverseTime ? pp.inverseTimePlacement() : pp.angularFeedratePlacement()) : pp.feedratePlacement();
    plan.spindleDue = pp.isSpindlespeedUsed() && !m_spindle.written && m_spindle.onMovementLines;
    plan.spindlePlacement = pp.spindlespeedPlacement();

    // The feed text is only made for a line that is written: counting leaves the text and the
    // value it belongs to as they were.
    if (plan.feedDue && !m_counting
        && (plan.feedValue != m_feed.textValue || plan.feedRotary != m_feed.textRotary || m_feed.text.empty())) {
        // Formatted again only for another value or another kind of feed; a run of lines at one
        // feed shares the text.
        m_feed.text = plan.feedRotary ? pp.formatRotaryFeedrate(plan.feedValue, pp.rotaryFeedrateFormat())
                                      : pp.formatFeedrate(plan.feedValue);
        // Texts without placeholders around the number: the line takes the feed in one piece.
        const FeedTexts texts = feedTexts(plan.feedRotary);
        // A mask of 0 means the command has no placeholders. If both texts are plain, they can be
        // joined with the number once and reused.
        m_feed.textWhole =
            m_masks[commandIndex(texts.startCommand)] == 0 && m_masks[commandIndex(texts.endCommand)] == 0;
        if (m_feed.textWhole)
            m_feed.text = texts.start + m_feed.text + texts.end;
        m_feed.textValue = plan.feedValue;
        m_feed.textRotary = plan.feedRotary;
    }
    // Set at the end, because the decisions above compare with the previous line.
    m_feed.lastRapid = rapid;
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
        // At least one step of the format's resolution, so that a very slow rotary feed is not
        // rounded to zero.
        rounded = std::max(rounded, pp.rotaryFeedrateResolution());
        plan.feedValue = rounded;
    } else {
        // Most lines run at one of a few feeds: the rounding (a pow) is kept per value.
        if (f != m_feed.roundedInput) {
            m_feed.roundedInput = f;
            m_feed.roundedOutput = pp.roundFeedrateMmPerSecond(f);
        }
        rounded = m_feed.roundedOutput;
        plan.feedValue = f;
    }
    plan.feedRotary = rotary;
    // Judged by the rounded feed: two feeds that round to the same value count as unchanged and
    // the feed is not written again.
    if (rounded != m_feed.lastRounded || rotary != m_feed.lastRotary) {
        m_feed.written = false;
        m_feed.equalsOperation = false;
    }
    m_feed.lastRounded = rounded;
    m_feed.lastRotary = rotary;
    // A command set needs the operation's own feed to be in force, while for a movement it is
    // enough that its current feed has been written.
    const bool written = commandSet ? m_feed.equalsOperation : m_feed.written;
    plan.feedDue = pp.isFeedrateUsed() && (!written || !pp.feedrateWriteOnlyIfChanged() || (rotary && inverseTime));
    plan.commandDue = !(m_axes.anyWritten && !m_feed.lastRapid && pp.useCommandOnlyForFirstMovement());
}

// A rapid's maximum feed does not count as written, so the next cutting line states its own. A
// rotary feed does not count as the operation's feed, even if the numbers agree.
void NcProgramWriter::noteFeedWritten(const LinePlan& plan)
{
    if (plan.rapid) {
        m_feed.written = false;
        m_feed.equalsOperation = false;
    } else {
        m_feed.written = true;
        m_feed.equalsOperation = !plan.feedRotary && std::abs(plan.feedValue - m_feedrate) <= 1e-6;
    }
}

// Writes what stands before the coordinates. Placement 0 puts the feed on a line of its own ahead,
// 1 puts it in front of the movement command, and 2 leaves it to writeLineTail.
void NcProgramWriter::writeLineHead(const LinePlan& plan)
{
    const PostProcessor& pp = *m_pp;
    if (plan.ownRapid) {
        // On a rapid with its own command a separate speed line appears only for a laser change;
        // otherwise that speed waits for a later line.
        if (m_laser.changed && plan.spindleDue && plan.spindlePlacement == 0)
            writeSpindleLine();
        writeLineNumber();
        if (plan.commandDue)
            outExpanded(pp.rapidMovementStartCommand(), PostProcessorCommand::RapidMovementStart);
        return;
    }
    // Comes before the feed, since the mode decides what the feed number means.
    if (plan.rotary != m_feed.lineModeRotary || m_feed.inverseTimeState < 0)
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
    m_feed.lineModeRotary = plan.rotary;
}

// Goes through the places on the line and writes an axis when its value changed, repeats it when
// it must stand on each line, or leaves it out. A negative onlyAxis means a movement, which takes
// every axis but B; otherwise one axis moves and the others can at most be repeated.
void NcProgramWriter::writeLineAxes(const std::array<double, 5>& values, int onlyAxis)
{
    m_axes.coordinateOnLine = false;
    for (int position = 0; position < 5; ++position) {
        const int d = m_axes.dataAtPosition[static_cast<std::size_t>(position)];
        AxisState& axis = m_axes.axis[static_cast<std::size_t>(d)];
        const bool taken = onlyAxis < 0 ? d != dataB : d == onlyAxis;
        double value = values[static_cast<std::size_t>(d)];
        // Values are compared exactly, and an axis not written yet counts as changed.
        bool changed = taken && (!axis.known || value != axis.last);
        switch (d) {
        case dataX:
            if (m_axes.suppressX)
                continue;
            break;
        case dataY:
            if (m_axes.suppressY)
                continue;
            // Y is held at zero here: it is written once, if it was unknown or elsewhere, and then
            // counts as unchanged.
            if (taken && m_axes.yZero && onlyAxis < 0) {
                value = 0.0;
                changed = !axis.known || axis.last != 0.0;
            } else if (m_rotary.useAxis && onlyAxis < 0) {
                // On a rotary part a movement's y is the angle; a command set's Y is a move.
                changed = false;
            }
            break;
        case dataA:
            // Without the rotation axis a movement's A is just a copy of y and must not appear as
            // a change.
            if (!m_rotary.useAxis && onlyAxis < 0)
                changed = false;
            break;
        default: break;
        }
        if (m_counting && axis.known && (changed || axis.alwaysWrite)) {
            // Counting: a known axis written anew or repeated leaves the same state, so the
            // line need not choose between the two.
            axis.last = changed ? value : axis.last;
            m_axes.coordinateOnLine = true;
        } else if (changed) {
            writeAxisValue(d, value);
        } else if (axis.alwaysWrite) {
            rewriteAxis(d);
        }
    }
    // Looks for a known axis and not for text on the line: a default that was written leaves its
    // axis unknown and does not count.
    if (!m_axes.anyWritten)
        for (const AxisState& axis : m_axes.axis)
            if (axis.known)
                m_axes.anyWritten = true;
}

// Adds what follows the coordinates in a fixed order: movement end, feed, spindle speed, laser
// switch, line end.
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
        out(m_spindle.text);
        outExpanded(pp.spindlespeedEndCommand(), PostProcessorCommand::SpindlespeedEnd);
        m_spindle.written = true;
    }
    // Method 1 switches the beam with a command at the end of the line on which the state or the
    // bitmap power changed.
    if (m_laser.operation && m_laser.method == 1 && m_laser.changed) {
        outExpanded(m_laser.on ? pp.laserSwitchOnCommand() : pp.laserSwitchOffCommand(),
                    m_laser.on ? PostProcessorCommand::LaserSwitchOn : PostProcessorCommand::LaserSwitchOff);
    }
    writeNewline();
}

void NcProgramWriter::writeAxisValue(int dataAxis, double value)
{
    AxisState& axis = m_axes.axis[static_cast<std::size_t>(dataAxis)];
    const int letter = axis.letter;
    const double shown = axis.negated ? -value : value;
    // Counting needs the state a written line would leave behind, but no text.
    if (m_counting) {
        m_axes.coordinateOnLine = true;
        axis.last = value;
        axis.known = true;
        return;
    }
    LetterCache& cache = m_axes.letterCache[static_cast<std::size_t>(letter)];
    if (!m_hotWire.operation && m_masks[commandIndex(valueStartCommandOf(letter))] == 0
        && m_masks[commandIndex(valueEndCommandOf(letter))] == 0) {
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
        // The separator stands between coordinates, so the first one on the line gets none.
        if (m_axes.coordinateOnLine)
            out(m_pp->separator());
        m_buffer += cache.text;
        m_axes.coordinateOnLine = true;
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
    // Writes the cached number between a start text and the letter's end text. A hot-wire line may
    // use it twice, with different start texts.
    auto coordinate = [&](const std::string& startCommand) {
        if (m_axes.coordinateOnLine)
            out(m_pp->separator());
        outExpanded(startCommand, valueStartCommandOf(letter));
        out(cache.text);
        outExpanded(m_pp->valueEndCommand(letter), valueEndCommandOf(letter));
        m_axes.coordinateOnLine = true;
    };
    if (!m_hotWire.operation) {
        coordinate(m_pp->valueStartCommand(letter));
        axis.last = value;
        axis.known = true;
        return;
    }
    std::string start = m_pp->valueStartCommand(letter);
    // Replaces the first Z of the start text with the character configured for the hot wire.
    if (letter == 2 && m_hotWire.otherZ) {
        const auto at = start.find('Z');
        if (at != std::string::npos)
            start.replace(at, 1, m_pp->hotWireZChar());
    }
    coordinate(start);
    // The slave axis repeats the same number under its own letter: with start text X, slave letter
    // U and value 10, X10 is followed by U10.
    if (m_hotWire.slaves && (letter == 0 || letter == 2)) {
        std::string slave = start;
        const char marker = letter == 0 ? 'X' : 'Z';
        const std::string& with = letter == 0 ? m_pp->hotWireXSlaveChar() : m_pp->hotWireZSlaveChar();
        std::size_t at = slave.find(marker);
        // The Z was already replaced in this text, so the replacement is what has to be found.
        if (letter == 2 && m_hotWire.otherZ)
            at = slave.find(m_pp->hotWireZChar());
        if (at != std::string::npos)
            slave.replace(at, 1, with);
        coordinate(slave);
    }
    axis.last = value;
    axis.known = true;
}

// Puts an unchanged axis on the line again: its last value if there is one, otherwise the default
// of its letter.
void NcProgramWriter::rewriteAxis(int dataAxis)
{
    AxisState& axis = m_axes.axis[static_cast<std::size_t>(dataAxis)];
    if (axis.known) {
        writeAxisValue(dataAxis, axis.last);
        return;
    }
    // The flip here cancels the one in writeAxisValue: a default of 5 on a negated axis goes in as
    // -5 and is written as 5.
    if (!axis.defaultIsText) {
        // A numeric default is already in the letter's frame: no negation.
        writeAxisValue(dataAxis, axis.negated ? -axis.defaultValue : axis.defaultValue);
        // writeAxisValue has marked the axis as known, but a default is no position reached;
        // cleared again, the first real value is written even if it equals the default.
        axis.known = false;
        return;
    }
    // An empty default still writes the letter's own texts: a "+" axis is never left out. An
    // axis written on every line only because the postprocessor repeats coordinates waits for
    // its first value: a bare letter is no coordinate.
    if (axis.defaultText.empty() && !axis.marked)
        return;
    if (m_axes.coordinateOnLine)
        out(m_pp->separator());
    // A text default leaves the axis unknown as well, so it is repeated until a movement gives a
    // value.
    outExpanded(m_pp->valueStartCommand(axis.letter), valueStartCommandOf(axis.letter));
    outExpanded(axis.defaultText, valueDefaultOf(axis.letter));
    outExpanded(m_pp->valueEndCommand(axis.letter), valueEndCommandOf(axis.letter));
    m_axes.coordinateOnLine = true;
}

} // namespace kelvora
