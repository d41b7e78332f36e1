/*
 * Keeps a postprocessor's settings as groups of values that setters compare and store, and answers
 * questions about the command texts and numbers held in them. The start and end commands exist
 * twice, as split lines and as one joined text, and both forms have to change together. A table of
 * pointers to the command strings lets the placeholder searches walk the commands without knowing
 * their groups. Setters that change the resolution of an axis or a feed rate tell the observers
 * first and store afterwards. Values derived from the settings are recomputed after construction,
 * after copying and in the setters that affect them.
 */
#include "drivers/post_processor.h"

#include "drivers/nc_number_format.h"
#include "drivers/nc_placeholders.h"
#include "drivers/observer_post_processor.h"
#include "foundation/core/constants.h"
#include "foundation/core/program_state.h"
#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace kelvora {

namespace {

const std::string& lineBreakPlaceholder()
{
    return getNcPlaceholder(ncph::lineBreak);
}

// Stores the split lines: line by line when the count is unchanged, so that equal lines
// leave the flag alone. Returns whether anything changed.
bool storeLines(std::vector<std::string>& stored, const std::vector<std::string>& given)
{
    // A given line may itself contain the placeholder: "G90{N}G21" becomes two lines. The
    // comparisons below therefore work on the split result, not on the lines as given.
    std::vector<std::string> split;
    for (const std::string& line : given) {
        std::vector<std::string> pieces = splitCommandText(line);
        split.insert(split.end(), pieces.begin(), pieces.end());
    }
    // With a different count the whole list is replaced and reported as a change, without
    // comparing single lines.
    if (split.size() != stored.size()) {
        stored = std::move(split);
        return true;
    }
    bool changed = false;
    for (std::size_t i = 0; i < split.size(); ++i) {
        // Only differing lines are written, so storing the same list a second time returns false.
        if (stored[i] != split[i]) {
            stored[i] = std::move(split[i]);
            changed = true;
        }
    }
    return changed;
}

} // namespace

bool anyPlaceholderUsed(const PlaceholderUsage& usage)
{
    return std::any_of(usage.begin(), usage.end(), [](std::uint64_t word) { return word != 0; });
}

// Turns "M5\nM9" into "M5{N}M9". Text without line feeds comes back as it was, so applying this
// twice gives the same result as once. A "\r" before the line feed stays in the text.
std::string replaceLineFeeds(const std::string& text)
{
    std::string out = text;
    replaceAllOccurrences(out, "\n", lineBreakPlaceholder());
    return out;
}

std::vector<std::string> splitCommandText(const std::string& text)
{
    return splitString(text, lineBreakPlaceholder());
}

// With trailing set, the lines A and B give "A{N}B{N}", otherwise "A{N}B". An empty list gives an
// empty text in both cases.
std::string joinCommandLines(const std::vector<std::string>& lines, bool trailing)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (trailing || i + 1 < lines.size())
            text += lineBreakPlaceholder();
    }
    return text;
}

// ---- Construction and copying ------------------------------------------------------------

const std::string& PostProcessor::fileExtension()
{
    static const std::string extension = ".ppr";
    return extension;
}

const std::string& PostProcessor::defaultFileName()
{
    // Calls fileExtension() instead of reading a global, so the extension exists whenever the name
    // is built, whatever the order of static initialization.
    static const std::string name = "nameless-postprocessor" + fileExtension();
    return name;
}

const std::string& PostProcessor::getPlaceholderOpen()
{
    static const std::string text(placeholderOpen);
    return text;
}

const std::string& PostProcessor::getPlaceholderClose()
{
    static const std::string text(placeholderClose);
    return text;
}

PostProcessor::PostProcessor()
{
    m_name = defaultPostProcessorName();
    // Each axis starts with its own letter as start command; m_axes and axisLetters must therefore
    // list the axes in the same order.
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        m_axes[i].valueStartCommand = std::string(1, axisLetters[i]);

    // commandText looks an entry up by commandIndex of its PostProcessorCommand, so the order here
    // must match that numbering; a new command needs its entry at the matching place. Entry 0
    // stands for no command and is skipped by the searches. The pointers refer to members of this
    // very object, so they must not be taken over from another one. For the start and end commands
    // they point to the joined texts, not to the lists of lines.
    m_commands = {
        &m_noCommand,
        &m_lineNumbering.startCommand,
        &m_lineNumbering.endCommand,
        &m_startCommandText,
        &m_endCommandText,
        &m_movement.startCommand,
        &m_movement.endCommand,
        &m_axes[0].valueStartCommand,
        &m_axes[1].valueStartCommand,
        &m_axes[2].valueStartCommand,
        &m_axes[3].valueStartCommand,
        &m_axes[4].valueStartCommand,
        &m_axes[0].valueEndCommand,
        &m_axes[1].valueEndCommand,
        &m_axes[2].valueEndCommand,
        &m_axes[3].valueEndCommand,
        &m_axes[4].valueEndCommand,
        &m_axes[0].valueDefault,
        &m_axes[1].valueDefault,
        &m_axes[2].valueDefault,
        &m_axes[3].valueDefault,
        &m_axes[4].valueDefault,
        &m_rapidMovement.startCommand,
        &m_feedrate.startCommand,
        &m_feedrate.endCommand,
        &m_inverseTime.onCommand,
        &m_inverseTime.offCommand,
        &m_inverseTime.startCommand,
        &m_inverseTime.endCommand,
        &m_angularFeedrate.startCommand,
        &m_angularFeedrate.endCommand,
        &m_spindlespeed.startCommand,
        &m_spindlespeed.endCommand,
        &m_toolChange.startCommand,
        &m_toolChange.endCommand,
        &m_toolChange.extraStartCommand,
        &m_toolChange.extraEndCommand,
        &m_toolChange.thirdStartCommand,
        &m_toolChange.thirdEndCommand,
        &m_toolChange.pauseCommand,
        &m_laser.laserModeStart,
        &m_laser.laserModeEnd,
        &m_laser.laserSwitchOnCommand,
        &m_laser.laserSwitchOffCommand,
        &m_hotWire.hotWireModeStart,
        &m_hotWire.hotWireModeEnd,
    };
    // Runs after the defaults are in place, because it computes from them.
    rebuildDerivedValues();
    m_modified = true;
}

PostProcessor::~PostProcessor() = default;

// Recomputes what depends on the general settings, the units, the axes and the order. It has to
// run after those groups were assigned directly, since a direct assignment bypasses the setters
// that would otherwise refresh these values.
void PostProcessor::rebuildDerivedValues()
{
    setDecimalCharacter(m_general.decimalCharacter);
    updateUnitScales();
    updateAxisFormats();
    m_requiredAxes = requiredAxesOfOrder(m_order);
}

// Needed after the line lists were filled directly. m_commands points to the joined texts, so
// without this commandText and the placeholder searches would still see the old commands.
void PostProcessor::rebuildJoinedTexts()
{
    m_startCommandText = joinCommandLines(m_startCommandLines, true);
    m_endCommandText = joinCommandLines(m_endCommandLines, true);
}

// Takes over the settings only. The observers stay those registered with this object, and
// m_commands stays as built because its pointers must refer to this object's own strings.
void PostProcessor::copyFrom(const ToolBase& other)
{
    // Throws std::bad_cast if other is not a PostProcessor, before anything here has changed.
    const auto& source = dynamic_cast<const PostProcessor&>(other);
    // Copying an object onto itself skips the assignments, but still recomputes the derived values
    // and sets the modified flag.
    if (&source != this) {
        m_name = source.m_name;
        m_commentLines = source.m_commentLines;
        m_startCommandLines = source.m_startCommandLines;
        m_endCommandLines = source.m_endCommandLines;
        // The joined texts are copied along with their lines, so the two forms agree without a
        // call of rebuildJoinedTexts.
        m_startCommandText = source.m_startCommandText;
        m_endCommandText = source.m_endCommandText;
        m_general = source.m_general;
        m_lineNumbering = source.m_lineNumbering;
        m_movement = source.m_movement;
        m_axes = source.m_axes;
        m_coordinates = source.m_coordinates;
        m_order = source.m_order;
        m_rapidMovement = source.m_rapidMovement;
        m_feedrate = source.m_feedrate;
        m_inverseTime = source.m_inverseTime;
        m_angularFeedrate = source.m_angularFeedrate;
        m_spindlespeed = source.m_spindlespeed;
        m_toolChange = source.m_toolChange;
        m_laser = source.m_laser;
        m_hotWire = source.m_hotWire;
    }
    rebuildDerivedValues();
    m_modified = true;
}

// The argument is ignored; the base class is given the fixed kind "PostProcessor".
void PostProcessor::addCreationComment(std::string)
{
    ToolBase::addCreationComment("PostProcessor");
}

void PostProcessor::addCopyComment(const std::string& sourceName, std::string)
{
    ToolBase::addCopyComment(sourceName, "PostProcessor");
}

// ---- Queries ---------------------------------------------------------------------------

std::string PostProcessor::getOutputFileExtension() const
{
    // The "*" exists only in the returned value; the stored extension stays empty.
    return m_general.outputFileExtension.empty() ? std::string("*") : m_general.outputFileExtension;
}

// Builds the bytes that end an output line from up to four character codes. The first 0 ends the
// list: 13, 10, 0, 0 gives "\r\n", while 13, 0, 10, 0 gives only "\r".
std::string PostProcessor::lineEnd() const
{
    std::string bytes;
    for (std::uint32_t value : m_general.newLineValues) {
        if (value == 0)
            break;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// Adds the increment and returns to the start value once the result passes the highest number. The
// highest number itself is still used.
std::int64_t PostProcessor::nextLineNumber(std::int64_t previous) const
{
    // 64 bits: a large increment would overflow an int before the wrap test.
    std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // The number of digits also sets the limit: 4 allows up to 9999. With increment 10, the number
    // 9990 is followed by 10000, which is too large, so the start value comes next. Without
    // leading zeroes the limit is the largest 32-bit integer.
    if (m_lineNumbering.leadingZeroes > 0) {
        highest = 1;
        // Ten to the 18th still fits into 64 bits and ten to the 19th does not, hence the cap.
        for (int i = 0; i < std::min(m_lineNumbering.leadingZeroes, 18); ++i)
            highest *= 10;
        highest -= 1;
    }
    const std::int64_t next = previous + m_lineNumbering.increment;
    return next > highest ? m_lineNumbering.startValue : next;
}

std::string PostProcessor::lineNumberText(std::int64_t number) const
{
    std::string digits = numtext::toText(static_cast<long long>(number));
    // As printf "%0<n>d": the width counts a sign, the zeros go after it.
    const std::size_t width = static_cast<std::size_t>(std::clamp(m_lineNumbering.leadingZeroes, 0, 64));
    // With width 5, 42 becomes "00042" and -42 becomes "-0042". A number that already has more
    // digits is written in full, never cut.
    if (digits.size() < width)
        digits.insert(number < 0 ? 1 : 0, width - digits.size(), '0');
    return m_lineNumbering.startCommand + digits + m_lineNumbering.endCommand;
}

void PostProcessor::getStartEndCommands(std::vector<std::string>& startLines, std::vector<std::string>& endLines) const
{
    startLines = m_startCommandLines;
    endLines = m_endCommandLines;
}

bool PostProcessor::usesOtherHotWireZChar() const
{
    return m_hotWire.hotWireZChar != "z" && m_hotWire.hotWireZChar != "Z";
}

// All three conditions must hold, so slave letters have no effect while the movement command is
// not G1 or G01 or the hot wire is not configured.
bool PostProcessor::usesHotWireSlaves() const
{
    return isGCodePostProcessor() && m_hotWire.isHotWireConfigured && m_hotWire.hotWireUseSlaves;
}

// Compares the whole word after trimming and upper-casing: " g01 " matches, "G1 F100" and "G001"
// do not.
bool PostProcessor::isLinearMovementCommand(std::string_view command)
{
    const std::string word = toUpperCopy(trimmedCopy(command));
    return word == "G1" || word == "G01";
}

// The movement start command alone decides this, so changing it through setMovement can also
// switch usesHotWireSlaves on or off.
bool PostProcessor::isGCodePostProcessor() const
{
    return isLinearMovementCommand(m_movement.startCommand);
}

// Returns a reference to the live member, so the text changes with the next setter call. An index
// outside the table throws std::out_of_range.
const std::string& PostProcessor::commandText(PostProcessorCommand command) const
{
    return *m_commands.at(commandIndex(command));
}

bool PostProcessor::usesProgramNumber() const
{
    const std::string& placeholder = getNcPlaceholder(ncph::programNumber);
    // Starts at 1 to leave out the entry that stands for no command. The first hit is enough.
    for (int id = 1; id < postProcessorCommandCount; ++id) {
        if (m_commands[static_cast<std::size_t>(id)]->find(placeholder) != std::string::npos)
            return true;
    }
    return false;
}

// Gives one word per command, in which bit p says that placeholder p occurs in its text. A command
// with only "{FEEDRATE}" gets bit 23. The word of entry 0 stays zero.
PlaceholderUsage PostProcessor::placeholderUsage() const
{
    PlaceholderUsage usage{};
    for (int id = 1; id < postProcessorCommandCount; ++id) {
        const auto command = static_cast<PostProcessorCommand>(id);
        const std::string& text = commandText(command);
        std::uint64_t word = 0;
        for (int p = 0; p < ncPlaceholderCount; ++p) {
            // The braces belong to the searched text, so "{F}" is not found inside "{FEEDRATE}".
            // The 1 must be 64 bits wide because placeholder numbers go up to 45, beyond the range
            // of an int shift.
            if (text.find(getNcPlaceholder(p)) != std::string::npos)
                word |= std::uint64_t{1} << p;
        }
        // Start and end lists are already lines; the tool list expands only there.
        if (isStartOrEndText(command))
            word &= ~(std::uint64_t{1} << ncph::lineBreak);
        else
            word &= ~(std::uint64_t{1} << ncph::toolList);
        usage[commandIndex(command)] = word;
    }
    return usage;
}

// ---- Feed rate units ---------------------------------------------------------------------

double PostProcessor::feedToMmPerSecond(double value) const
{
    // The factor converts one feed unit into mm/s: for millimetres per minute it is 1/60, so 600
    // becomes 10. The separate m_feedrate.factor takes no part in this.
    return value * feedUnitFactor(m_feedrate.distanceUnit, m_feedrate.timeUnit);
}

double PostProcessor::feedFromMmPerSecond(double mmPerSecond) const
{
    return mmPerSecond / feedUnitFactor(m_feedrate.distanceUnit, m_feedrate.timeUnit);
}

FeedDistanceUnit PostProcessor::displayFeedDistanceUnit(const FeedDisplayUnits& units) const
{
    // The same flag decides here and in displayFeedTimeUnit, so distance and time units come from
    // the same source and are never mixed.
    return units.usePostProcessorUnits ? m_feedrate.distanceUnit : units.distanceUnit;
}

TimeUnit PostProcessor::displayFeedTimeUnit(const FeedDisplayUnits& units) const
{
    return units.usePostProcessorUnits ? m_feedrate.timeUnit : units.timeUnit;
}

double PostProcessor::feedToDisplayUnit(double mmPerSecond, const FeedDisplayUnits& units) const
{
    // The exact inverse of feedFromDisplayUnit for the same units. If the units or the
    // postprocessor's own feed units change in between, a value does not convert back to itself.
    return mmPerSecond / feedUnitFactor(displayFeedDistanceUnit(units), displayFeedTimeUnit(units));
}

double PostProcessor::feedFromDisplayUnit(double value, const FeedDisplayUnits& units) const
{
    return value * feedUnitFactor(displayFeedDistanceUnit(units), displayFeedTimeUnit(units));
}

// ---- Observers ---------------------------------------------------------------------------

void PostProcessor::addObserver(Observer_PostProcessor* observer)
{
    // Only the pointer is kept, so an observer has to be removed before it is destroyed.
    m_observers.insert(observer);
}

void PostProcessor::removeObserver(Observer_PostProcessor* observer)
{
    m_observers.erase(observer);
}

void PostProcessor::notifyAxisFormatChanged(int axis)
{
    // A snapshot: an observer may register or unregister others (or itself) while it is
    // told; one removed meanwhile is skipped, since it may be gone.
    const std::vector<Observer_PostProcessor*> snapshot(m_observers.begin(), m_observers.end());
    for (Observer_PostProcessor* observer : snapshot) {
        if (m_observers.count(observer))
            observer->onPostProcessorAxisFormatChanged(axis);
    }
}

void PostProcessor::notifyFeedrateFormatChanged()
{
    // Same scheme as for the axis formats: an observer added during the walk is not in the
    // snapshot and hears of the next change only.
    const std::vector<Observer_PostProcessor*> snapshot(m_observers.begin(), m_observers.end());
    for (Observer_PostProcessor* observer : snapshot) {
        if (m_observers.count(observer))
            observer->onPostProcessorFeedrateFormatChanged();
    }
}

// ---- Group setters -----------------------------------------------------------------------

void PostProcessor::setGeneral(bool useMaximumOutputFilesize, int maximumOutputFilesize,
                               const std::string& outputFileExtension, int newLine1, int newLine2, int newLine3,
                               int newLine4, char decimalCharacter)
{
    const auto line = [](int value) { return static_cast<std::uint32_t>(value); };
    // The decimal character is passed on only if the group really changed.
    if (storeGroup(m_general, {useMaximumOutputFilesize,
                               maximumOutputFilesize,
                               outputFileExtension,
                               {line(newLine1), line(newLine2), line(newLine3), line(newLine4)},
                               decimalCharacter}))
        setDecimalCharacter(decimalCharacter);
}

void PostProcessor::setLineNumbering(bool toBeUsed, int lineToStartAt, const std::string& startCommand,
                                     const std::string& endCommand, int startValue, int increment, int leadingZeroes,
                                     int lineToEndAt)
{
    // Line feeds are replaced before the comparison, so a command given with "\n" equals the
    // stored one with "{N}".
    storeGroup(m_lineNumbering, {toBeUsed, lineToStartAt, replaceLineFeeds(startCommand), replaceLineFeeds(endCommand),
                                 startValue, increment, leadingZeroes, lineToEndAt});
}

void PostProcessor::setStartEndCommands(const std::vector<std::string>& startLines,
                                        const std::vector<std::string>& endLines)
{
    // The joined text is refreshed on every call, while the modified flag depends on the split
    // lines alone. Lines given as "A{N}B" or as A and B produce the same joined text and the same
    // stored list.
    m_startCommandText = joinCommandLines(startLines, true);
    if (storeLines(m_startCommandLines, startLines))
        m_modified = true;
    m_endCommandText = joinCommandLines(endLines, true);
    if (storeLines(m_endCommandLines, endLines))
        m_modified = true;
}

void PostProcessor::setMovement(const std::string& startCommand, const std::string& endCommand,
                                bool useCommandOnlyForFirstMovement)
{
    storeGroup(m_movement,
               {replaceLineFeeds(startCommand), replaceLineFeeds(endCommand), useCommandOnlyForFirstMovement});
}

void PostProcessor::setRapidMovement(int method, const std::string& startCommand, bool useCommandOnlyForFirst)
{
    storeGroup(m_rapidMovement, {method, replaceLineFeeds(startCommand), useCommandOnlyForFirst});
}

void PostProcessor::setCoordinateOptions(bool writeOnlyIfChanged, bool signAlways, bool skipTrailingZeros,
                                         const std::string& separator, int unit, int angleUnit)
{
    // Like every setter this stores the numbers as given: the dialog offers only known ones.
    if (storeGroup(m_coordinates, {writeOnlyIfChanged, signAlways, skipTrailingZeros, separator,
                                   static_cast<CoordinateUnit>(unit), static_cast<AngleUnit>(angleUnit)})) {
        // Scales and formats depend on the units just stored, so both steps come after storing and
        // are skipped when nothing changed.
        updateUnitScales();
        updateAxisFormats();
    }
}

// Ignores an axis number outside X to B without any message. Command texts get their line feeds
// replaced, while the default value is only trimmed.
void PostProcessor::setAxisFormat(int axis, const std::string& startCommand, const std::string& endCommand,
                                  int positions, int decimals, double factor, const std::string& defaultValue)
{
    if (axis < axisX || axis > axisB)
        return;
    PostProcessorAxisFormat value{replaceLineFeeds(startCommand),
                                  replaceLineFeeds(endCommand),
                                  trimmedCopy(defaultValue),
                                  positions,
                                  decimals,
                                  factor};
    PostProcessorAxisFormat& stored = m_axes[static_cast<std::size_t>(axis)];
    // B has no rounding operation, so nothing computed depends on its resolution.
    if (axis != axisB && (decimals != stored.numberOfDecimals || factor != stored.factor))
        notifyAxisFormatChanged(axis);
    // Stored after the notification above, so an observer that reads the format inside its
    // callback still gets the old decimals and factor. A change of commands, positions or default
    // value alone is stored without telling anyone.
    storeGroup(stored, std::move(value));
    updateAxisFormats();
}

void PostProcessor::setFeedrate(const PostProcessorFeedrate& feedrate)
{
    // Only decimals, factor and the two units count as a change of resolution; new command texts
    // or positions do not make toolpaths out of date. The check needs the old values and therefore
    // precedes storing.
    if (feedrate.numberOfDecimals != m_feedrate.numberOfDecimals || feedrate.factor != m_feedrate.factor
        || feedrate.distanceUnit != m_feedrate.distanceUnit || feedrate.timeUnit != m_feedrate.timeUnit)
        notifyFeedrateFormatChanged();
    // Works on a copy because the parameter is const and the command texts have to be normalized
    // before they are compared and stored.
    PostProcessorFeedrate value = feedrate;
    value.startCommand = replaceLineFeeds(feedrate.startCommand);
    value.endCommand = replaceLineFeeds(feedrate.endCommand);
    storeGroup(m_feedrate, std::move(value));
}

void PostProcessor::setInverseTimeFeedrate(const PostProcessorInverseTimeFeedrate& inverseTime)
{
    // Inverse-time settings share the feed rate notification, so observers cannot tell from the
    // call which kind of feed rate changed.
    if (inverseTime.numberOfDecimals != m_inverseTime.numberOfDecimals || inverseTime.factor != m_inverseTime.factor
        || inverseTime.movTimeUnit != m_inverseTime.movTimeUnit)
        notifyFeedrateFormatChanged();
    PostProcessorInverseTimeFeedrate value = inverseTime;
    // The list holds pointers, so the loop rewrites the members of value itself and not copies of
    // the strings.
    for (std::string* command : {&value.onCommand, &value.offCommand, &value.startCommand, &value.endCommand})
        *command = replaceLineFeeds(*command);
    storeGroup(m_inverseTime, std::move(value));
}

void PostProcessor::setAngularFeedrate(const std::string& startCommand, const std::string& endCommand, int positions,
                                       int decimals, double factor, int placement, int angleUnit, int movTimeUnit)
{
    // The units arrive as plain integers, so the stored enumerators are turned into their codes
    // for the comparison.
    if (decimals != m_angularFeedrate.numberOfDecimals || factor != m_angularFeedrate.factor
        || angleUnit != enumCode(m_angularFeedrate.angleUnit) || movTimeUnit != enumCode(m_angularFeedrate.movTimeUnit))
        notifyFeedrateFormatChanged();
    storeGroup(m_angularFeedrate,
               {replaceLineFeeds(startCommand), replaceLineFeeds(endCommand), positions, decimals, factor, placement,
                static_cast<AngleUnit>(angleUnit), static_cast<TimeUnit>(movTimeUnit)});
}

void PostProcessor::setSpindlespeed(bool toBeUsed, const std::string& startCommand, const std::string& endCommand,
                                    int positions, int decimals, double factor, int placement, bool useDynamicControl)
{
    // Observers are not told of spindle speed changes, not even of new decimals or a new factor.
    storeGroup(m_spindlespeed, {toBeUsed, replaceLineFeeds(startCommand), replaceLineFeeds(endCommand), positions,
                                decimals, factor, placement, useDynamicControl});
}

void PostProcessor::setToolChange(const PostProcessorToolChange& toolChange)
{
    PostProcessorToolChange value = toolChange;
    for (std::string* command : {&value.startCommand, &value.endCommand, &value.extraStartCommand,
                                 &value.extraEndCommand, &value.thirdStartCommand, &value.thirdEndCommand})
        *command = replaceLineFeeds(*command);
    storeGroup(m_toolChange, std::move(value));
}

void PostProcessor::setLaser(const PostProcessorLaser& given)
{
    // Every given value counts for the change, also those the switch method does not take.
    if (given == m_laser)
        return;
    PostProcessorLaser value = given;
    // Switch commands and power format are taken only with method 1. For any other method the five
    // stored values survive, so they are still there when method 1 is chosen again.
    if (given.laserSwitchMethod != 1) {
        value.laserSwitchOnCommand = m_laser.laserSwitchOnCommand;
        value.laserSwitchOffCommand = m_laser.laserSwitchOffCommand;
        value.laserPowerNumberOfPositions = m_laser.laserPowerNumberOfPositions;
        value.laserPowerNumberOfDecimals = m_laser.laserPowerNumberOfDecimals;
        value.laserPowerFactor = m_laser.laserPowerFactor;
    }
    m_laser = std::move(value);
    m_modified = true;
}

void PostProcessor::setHotWire(bool isHotWireConfigured, const std::string& hotWireModeStart,
                               const std::string& hotWireModeEnd, bool hotWireSkipToolChange,
                               const std::string& hotWireZChar, bool hotWireUseSlaves,
                               const std::string& hotWireXSlaveChar, const std::string& hotWireZSlaveChar)
{
    // Slaves need both letters: with an X letter but no Z letter the flag is stored as false,
    // while the letters themselves are kept as given.
    const bool useSlaves = hotWireUseSlaves && !hotWireXSlaveChar.empty() && !hotWireZSlaveChar.empty();
    storeGroup(m_hotWire, {isHotWireConfigured, hotWireModeStart, hotWireModeEnd, hotWireSkipToolChange, hotWireZChar,
                           useSlaves, hotWireXSlaveChar, hotWireZSlaveChar});
}

} // namespace kelvora
