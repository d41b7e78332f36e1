// The postprocessor driver file (".ppr"): its sections and keys, the value forms, the
// defaults of missing keys and the conversion of files written by older releases.

#include "drivers/post_processor.h"

#include "drivers/driver_file_options.h"
#include "drivers/nc_number_format.h"
#include "drivers/nc_placeholders.h"
#include "foundation/core/constants.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"

#include <initializer_list>
#include <variant>

namespace kelvora {

namespace {

const std::string postMainSection = "Kelvora PostProcessor";

// The entry of one axis: its letter in place of the '%' of the key pattern.
StoredKey<PostProcessorAxisFormat> withAxisLetter(StoredKey<PostProcessorAxisFormat> entry, std::size_t axis)
{
    entry.key.replace(entry.key.find('%'), 1, 1, axisLetters[axis]);
    return entry;
}

void writeCommandLines(ISettings& settings, const std::string& key, const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        settings.setQuotedString(key + numtext::toText(i), lines[i]);
}

// Reads key0, key1, ... up to the first key that is missing or empty ("~~" is an empty line
// and goes on).
void readCommandLines(ISettings& settings, const std::string& key, std::vector<std::string>& lines)
{
    lines.clear();
    std::string line;
    for (std::size_t i = 0; settings.readQuotedString(key + numtext::toText(i), line); ++i)
        lines.push_back(line);
}

// Old files break a start or end line with the marker; the NC writer writes these lists
// line by line and leaves "{N}" in them alone, so the marker becomes a real line break.
std::vector<std::string> splitOldLineBreaks(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::vector<std::string> pieces = splitString(line, oldLineBreakMarker);
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

// ---- The key tables, one a section, in written order ------------------------------------

using General = PostProcessorGeneral;
using LineNumbering = PostProcessorLineNumbering;
using Movement = PostProcessorMovement;
using Axis = PostProcessorAxisFormat;
using Coordinates = PostProcessorCoordinateOptions;
using Rapid = PostProcessorRapidMovement;
using Feed = PostProcessorFeedrate;
using InverseTime = PostProcessorInverseTimeFeedrate;
using Angular = PostProcessorAngularFeedrate;
using Spindle = PostProcessorSpindlespeed;
using ToolChange = PostProcessorToolChange;
using Laser = PostProcessorLaser;
using HotWire = PostProcessorHotWire;

constexpr TextForm quoted = TextForm::Quoted;

template <class Values>
StoredKeys<Values> joinKeys(std::initializer_list<StoredKeys<Values>> parts)
{
    StoredKeys<Values> all;
    for (const StoredKeys<Values>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The command words and number format that feed rates and the spindle speed share.
template <class Group>
StoredKeys<Group> numberFormatKeys()
{
    return {{"StartCommand", &Group::startCommand, quoted},
            {"EndCommand", &Group::endCommand, quoted},
            {"NumberOfPositions", &Group::numberOfPositions},
            {"NumberOfDecimals", &Group::numberOfDecimals},
            {"Factor", &Group::factor},
            {"Placement", &Group::placement}};
}

const StoredKeys<General>& generalKeys()
{
    static const StoredKeys<General> keys = {
        {"UseMaximumOutputFilesize", &General::useMaximumOutputFilesize},
        {"MaximumOutputFilesize", &General::maximumOutputFilesize},
        {"OutputFileExtension", &General::outputFileExtension, TextForm::PlainReadQuoted},
    };
    return keys;
}

const StoredKeys<LineNumbering>& lineNumberingKeys()
{
    static const StoredKeys<LineNumbering> keys = {
        {"ToBeUsed", &LineNumbering::toBeUsed},
        {"Increment", &LineNumbering::increment},
        {"LeadingZeroes", &LineNumbering::leadingZeroes},
        {"StartValue", &LineNumbering::startValue},
        {"LineToStartAt", &LineNumbering::lineToStartAt},
        {"LineToEndAt", &LineNumbering::lineToEndAt},
        {"StartCommand", &LineNumbering::startCommand, quoted},
        {"EndCommand", &LineNumbering::endCommand, quoted},
    };
    return keys;
}

const StoredKeys<Movement>& movementKeys()
{
    static const StoredKeys<Movement> keys = {
        {"StartCommand", &Movement::startCommand, quoted},
        {"EndCommand", &Movement::endCommand, quoted},
        {"UseCommandOnlyForFirstMovement", &Movement::useCommandOnlyForFirstMovement},
    };
    return keys;
}

// One key an axis: the axis letter goes where the key has '%' ("%ValueStartCommand").
// Written attribute by attribute, X to B for each.
const StoredKeys<Axis>& axisKeys()
{
    static const StoredKeys<Axis> keys = {
        {"%ValueStartCommand", &Axis::valueStartCommand, quoted},
        {"%ValueEndCommand", &Axis::valueEndCommand, quoted},
        {"NumberOf%Positions", &Axis::numberOfPositions},
        {"NumberOf%Decimals", &Axis::numberOfDecimals},
        {"%Factor", &Axis::factor},
        {"%ValueDefault", &Axis::valueDefault, quoted},
    };
    return keys;
}

// The coordinate options before and after the Order key, which is not a field of theirs.
const StoredKeys<Coordinates>& coordinateKeysBeforeOrder()
{
    static const StoredKeys<Coordinates> keys = {
        {"writeOnlyIfChanged", &Coordinates::writeOnlyIfChanged},
        {"SignAlways", &Coordinates::signAlways},
        {"SkipTrailingZeros", &Coordinates::skipTrailingZeros},
        {"Separator", &Coordinates::separator, quoted},
    };
    return keys;
}

const StoredKeys<Coordinates>& coordinateKeysAfterOrder()
{
    static const StoredKeys<Coordinates> keys = {
        enumKey<&Coordinates::unit>("Unit"),
        enumKey<&Coordinates::angleUnit>("AngleUnit"),
    };
    return keys;
}

const StoredKeys<Rapid>& rapidMovementKeys()
{
    static const StoredKeys<Rapid> keys = {
        {"Method", &Rapid::method},
        {"UseCommandOnlyForFirst", &Rapid::useCommandOnlyForFirst},
        {"StartCommand", &Rapid::startCommand, quoted},
    };
    return keys;
}

const StoredKeys<Feed>& feedrateKeys()
{
    static const StoredKeys<Feed> keys = joinKeys<Feed>({
        {{"ToBeUsed", &Feed::toBeUsed}, {"writeOnlyIfChanged", &Feed::writeOnlyIfChanged}},
        numberFormatKeys<Feed>(),
        {enumKey<&Feed::distanceUnit>("DistanceUnit"), enumKey<&Feed::timeUnit>("TimeUnit"),
         enumKey<&Feed::rotaryMethod>("RotaryMethod")},
    });
    return keys;
}

const StoredKeys<InverseTime>& inverseTimeKeys()
{
    static const StoredKeys<InverseTime> keys = joinKeys<InverseTime>({
        {{"OnCommand", &InverseTime::onCommand, quoted}, {"OffCommand", &InverseTime::offCommand, quoted}},
        numberFormatKeys<InverseTime>(),
        {enumKey<&InverseTime::movTimeUnit>("MovTimeUnit")},
    });
    return keys;
}

const StoredKeys<Angular>& angularFeedrateKeys()
{
    static const StoredKeys<Angular> keys = joinKeys<Angular>({
        numberFormatKeys<Angular>(),
        {enumKey<&Angular::angleUnit>("AngleUnit"), enumKey<&Angular::movTimeUnit>("MovTimeUnit")},
    });
    return keys;
}

const StoredKeys<Spindle>& spindlespeedKeys()
{
    static const StoredKeys<Spindle> keys = joinKeys<Spindle>({
        {{"ToBeUsed", &Spindle::toBeUsed}},
        numberFormatKeys<Spindle>(),
        {{"UseDynamicControl", &Spindle::useDynamicControl}},
    });
    return keys;
}

const StoredKeys<ToolChange>& toolChangeKeys()
{
    static const StoredKeys<ToolChange> keys = {
        {"Method", &ToolChange::method},
        {"StartCommand", &ToolChange::startCommand, quoted},
        {"UseFirstToolChangeNumber", &ToolChange::useFirstToolChangeNumber},
        {"EndCommand", &ToolChange::endCommand, quoted},
        {"UseExtraCommandline", &ToolChange::useExtraCommandline},
        {"ExtraStartCommand", &ToolChange::extraStartCommand, quoted},
        {"UseSecondToolChangeNumber", &ToolChange::useSecondToolChangeNumber},
        {"ExtraEndCommand", &ToolChange::extraEndCommand, quoted},
        {"UseThirdCommandline", &ToolChange::useThirdCommandline},
        {"ThirdStartCommand", &ToolChange::thirdStartCommand, quoted},
        {"UseThirdToolChangeNumber", &ToolChange::useThirdToolChangeNumber},
        {"ThirdEndCommand", &ToolChange::thirdEndCommand, quoted},
        {"PauseCommand", &ToolChange::pauseCommand, quoted},
    };
    return keys;
}

const StoredKeys<Laser>& laserKeys()
{
    static const StoredKeys<Laser> keys = {
        {"IsLaserConfigured", &Laser::isLaserConfigured},
        {"LaserModeStart", &Laser::laserModeStart, quoted},
        {"LaserModeEnd", &Laser::laserModeEnd, quoted},
        {"LaserSkipToolChange", &Laser::laserSkipToolChange},
        {"LaserSwitchMethod", &Laser::laserSwitchMethod},
        {"LaserSwitchOnCommand", &Laser::laserSwitchOnCommand, quoted},
        {"LaserSwitchOffCommand", &Laser::laserSwitchOffCommand, quoted},
        {"LaserPowerNumberOfPositions", &Laser::laserPowerNumberOfPositions},
        {"LaserPowerNumberOfDecimals", &Laser::laserPowerNumberOfDecimals},
        {"LaserPowerFactor", &Laser::laserPowerFactor},
    };
    return keys;
}

const StoredKeys<HotWire>& hotWireKeys()
{
    static const StoredKeys<HotWire> keys = {
        {"IsHotWireConfigured", &HotWire::isHotWireConfigured},
        {"HotWireModeStart", &HotWire::hotWireModeStart, quoted},
        {"HotWireModeEnd", &HotWire::hotWireModeEnd, quoted},
        {"HotWireSkipToolChange", &HotWire::hotWireSkipToolChange},
        {"HotWireZChar", &HotWire::hotWireZChar},
        {"HotWireUseSlaves", &HotWire::hotWireUseSlaves},
        {"HotWireXSlaveChar", &HotWire::hotWireXSlaveChar},
        {"HotWireZSlaveChar", &HotWire::hotWireZSlaveChar},
    };
    return keys;
}

const std::string nameKey = "Name";
const std::string decimalCharacterKey = "DecimalCharacter";
const std::string newLineValuesKey = "NewLineValues";
const std::string startLinesKey = "StartCommand";
const std::string endLinesKey = "EndCommand";
const std::string orderKey = "Order";
const std::string spindleOffForRapidKey = "SpindleOffForRapid";

// Writing and reading walk the same sections; a visitor does the one or the other for a
// group of values and its table.
class SectionWriter {
public:
    explicit SectionWriter(ISettings& settings) : m_settings(settings) {}
    template <class Values>
    void operator()(const StoredKeys<Values>& keys, Values& values, const Values&) const
    {
        writeStoredKeys(m_settings, keys, values);
    }

private:
    ISettings& m_settings;
};

class SectionReader {
public:
    explicit SectionReader(ISettings& settings) : m_settings(settings) {}
    template <class Values>
    void operator()(const StoredKeys<Values>& keys, Values& values, const Values& defaults) const
    {
        readStoredKeys(m_settings, keys, values, defaults, driverFileOptions);
    }

private:
    ISettings& m_settings;
};

} // namespace

// Walks the sections in file order. visit(keys, values, defaults) handles each table; the
// keys that are no plain field go through the hooks, so that the order stays the file's.
template <class Visit, class Special>
void PostProcessor::forEachSection(ISettings& settings, const PostProcessor& defaults, Visit visit, Special special)
{
    // A section that holds one group's table and nothing else.
    const auto plain = [&](const char* name, const auto& keys, auto group) {
        settings.beginGroup(name);
        visit(keys, this->*group, defaults.*group);
        settings.endGroup();
    };

    settings.beginGroup("General");
    special(SpecialKey::Name);
    visit(generalKeys(), m_general, defaults.m_general);
    special(SpecialKey::DecimalAndNewLines);
    settings.endGroup();

    plain("General Line Numbering", lineNumberingKeys(), &PostProcessor::m_lineNumbering);

    settings.beginGroup("StartEnd");
    special(SpecialKey::StartEndLines);
    settings.endGroup();

    plain("Movement", movementKeys(), &PostProcessor::m_movement);

    settings.beginGroup("Movement Coordinates");
    special(SpecialKey::AxisFormats);
    visit(coordinateKeysBeforeOrder(), m_coordinates, defaults.m_coordinates);
    special(SpecialKey::Order);
    visit(coordinateKeysAfterOrder(), m_coordinates, defaults.m_coordinates);
    special(SpecialKey::CoordinatesDone);
    settings.endGroup();

    plain("Rapid Movement", rapidMovementKeys(), &PostProcessor::m_rapidMovement);
    plain("Feedrate", feedrateKeys(), &PostProcessor::m_feedrate);
    plain("Inverse Time Feedrate", inverseTimeKeys(), &PostProcessor::m_inverseTime);
    plain("Angular Feedrate", angularFeedrateKeys(), &PostProcessor::m_angularFeedrate);

    settings.beginGroup("Spindlespeed");
    visit(spindlespeedKeys(), m_spindlespeed, defaults.m_spindlespeed);
    special(SpecialKey::SpindleOffForRapid);
    settings.endGroup();

    plain("Tool Change", toolChangeKeys(), &PostProcessor::m_toolChange);
    plain("Laser", laserKeys(), &PostProcessor::m_laser);
    plain("HotWire", hotWireKeys(), &PostProcessor::m_hotWire);
}

void PostProcessor::write(ISettings& settings)
{
    writeFrameStart(settings, postMainSection);
    forEachSection(settings, *this, SectionWriter(settings), [&](SpecialKey key) {
        switch (key) {
        case SpecialKey::Name: settings.setString(nameKey, m_name); break;
        case SpecialKey::DecimalAndNewLines: {
            settings.setByte(decimalCharacterKey, static_cast<std::uint8_t>(m_general.decimalCharacter));
            std::string newLines;
            for (std::size_t i = 0; i < m_general.newLineValues.size(); ++i) {
                if (i > 0)
                    newLines += ',';
                newLines += numtext::toText(m_general.newLineValues[i]);
            }
            settings.setString(newLineValuesKey, newLines);
            break;
        }
        case SpecialKey::StartEndLines:
            writeCommandLines(settings, startLinesKey, m_startCommandLines);
            writeCommandLines(settings, endLinesKey, m_endCommandLines);
            break;
        case SpecialKey::AxisFormats:
            for (const StoredKey<Axis>& entry : axisKeys()) {
                for (std::size_t i = 0; i < m_axes.size(); ++i)
                    writeStoredKey(settings, withAxisLetter(entry, i), m_axes[i]);
            }
            break;
        case SpecialKey::Order: settings.setString(orderKey, m_order); break;
        case SpecialKey::CoordinatesDone:
        case SpecialKey::SpindleOffForRapid: break;
        }
    });
    settings.endGroup(); // main section
}

void PostProcessor::read(ISettings& settings)
{
    // A newly constructed postprocessor gives the defaults of missing keys.
    const PostProcessor defaults;
    readFrameStart(settings, postMainSection);
    forEachSection(settings, defaults, SectionReader(settings), [&](SpecialKey key) {
        switch (key) {
        case SpecialKey::Name: m_name = settings.getString(nameKey, ""); break;
        case SpecialKey::DecimalAndNewLines: {
            readNewLineValues(settings);
            // An empty value has no first character; it would put NUL bytes into the NC text.
            const std::string decimal = settings.getRawString(decimalCharacterKey, ".");
            setDecimalCharacter(decimal.empty() ? '.' : decimal.front());
            break;
        }
        case SpecialKey::StartEndLines:
            readCommandLines(settings, startLinesKey, m_startCommandLines);
            readCommandLines(settings, endLinesKey, m_endCommandLines);
            rebuildJoinedTexts();
            break;
        case SpecialKey::AxisFormats: readAxisFormats(settings, defaults); break;
        case SpecialKey::Order:
            if (m_version < ProductVersion(6, 0))
                setOrder(convertOldOrder(settings.getInt(orderKey, 0)));
            else
                setOrder(settings.getString(orderKey, "XYZAB"));
            break;
        case SpecialKey::CoordinatesDone:
            updateUnitScales();
            updateAxisFormats();
            break;
        case SpecialKey::SpindleOffForRapid:
            if (m_version < ProductVersion(8, 0))
                m_spindleOffForRapid = settings.getBool(spindleOffForRapidKey, false);
            break;
        }
    });
    settings.endGroup(); // main section

    if (m_version < ProductVersion(7, 1))
        convertOldCommandTexts();
    m_modified = false;
}

void PostProcessor::readAxisFormats(ISettings& settings, const PostProcessor& defaults)
{
    for (const StoredKey<Axis>& entry : axisKeys()) {
        // Files from before the rotary axes give A the number format of X, and B that of A;
        // the command words keep the defaults of their own axis.
        const bool numberFormat = !std::holds_alternative<std::string Axis::*>(entry.field);
        for (std::size_t i = 0; i < m_axes.size(); ++i) {
            const Axis& fallback = !numberFormat || i <= axisZ ? defaults.m_axes[i]
                                   : i == axisA                ? m_axes[axisX]
                                                               : m_axes[axisA];
            readStoredKey(settings, withAxisLetter(entry, i), m_axes[i], fallback, driverFileOptions);
        }
    }
}

void PostProcessor::readNewLineValues(ISettings& settings)
{
    const std::string text = settings.getString(newLineValuesKey, "13,10,0,0");
    // Positions the text does not give are 0: "10" is a single line feed.
    std::array<std::uint32_t, 4> values = {0, 0, 0, 0};
    std::size_t count = 0;
    for (const std::string& piece : splitString(text, ",")) {
        if (piece.empty())
            continue;
        if (count == values.size())
            break;
        values[count++] = static_cast<std::uint32_t>(numtext::atoi(piece));
    }
    if (values[0] == 0)
        values = {13, 10, 0, 0};
    m_general.newLineValues = values;
}

void PostProcessor::convertOldCommandTexts()
{
    // The lists feed the NC writer line by line: their markers become line breaks. The
    // joined texts follow the lists.
    m_startCommandLines = splitOldLineBreaks(m_startCommandLines);
    m_endCommandLines = splitOldLineBreaks(m_endCommandLines);
    rebuildJoinedTexts();

    const std::string& lineBreak = getNcPlaceholder(ncph::lineBreak);
    using C = PostProcessorCommand;
    const auto within = [](C c, C first, C last) { return c >= first && c <= last; };
    for (int id = 1; id < postProcessorCommandCount; ++id) {
        const auto command = static_cast<C>(id);
        std::string& text = *m_commands[commandIndex(command)];
        replaceAllOccurrences(text, oldLineBreakMarker, lineBreak);
        // The old value marker stood for the value that the text's own command writes.
        std::string_view value;
        if (within(command, C::SpindlespeedStart, C::SpindlespeedEnd))
            value = getNcPlaceholder(ncph::spindlespeed);
        else if (within(command, C::RapidMovementStart, C::AngularFeedrateEnd))
            value = getNcPlaceholder(ncph::feedrate);
        else if (within(command, C::ToolChangeStart, C::Pause))
            value = getNcPlaceholder(ncph::toolNumber);
        if (!value.empty())
            replaceAllOccurrences(text, oldValueMarker, value);
    }
}

} // namespace kelvora
