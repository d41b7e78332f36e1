// The postprocessor driver file (".ppr"): its sections and keys, the value forms, the
// defaults of missing keys and the conversion of files written by older releases.

#include "drivers/post_processor.h"

#include "drivers/nc_number_format.h"
#include "drivers/nc_placeholders.h"
#include "foundation/core/constants.h"
#include "foundation/settings/isettings.h"
#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"

namespace kelvora {

namespace {

const std::string mainSection = "Kelvora PostProcessor";

// The axis keys are the axis letter inserted into a pattern ("XValueStartCommand").
std::string axisKey(std::size_t axis, const char* before, const char* after)
{
    return std::string(before) + axisLetters[axis] + after;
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

} // namespace

void PostProcessor::write(ISettings& settings)
{
    writeFrameStart(settings, mainSection);

    settings.beginGroup("General");
    settings.setString("Name", m_name);
    settings.setBool("UseMaximumOutputFilesize", m_general.useMaximumOutputFilesize);
    settings.setInt("MaximumOutputFilesize", m_general.maximumOutputFilesize);
    settings.setString("OutputFileExtension", m_general.outputFileExtension);
    settings.setByte("DecimalCharacter", static_cast<std::uint8_t>(m_general.decimalCharacter));
    std::string newLines;
    for (std::size_t i = 0; i < m_general.newLineValues.size(); ++i) {
        if (i > 0)
            newLines += ',';
        newLines += numtext::toText(m_general.newLineValues[i]);
    }
    settings.setString("NewLineValues", newLines);
    settings.endGroup();

    settings.beginGroup("General Line Numbering");
    settings.setBool("ToBeUsed", m_lineNumbering.toBeUsed);
    settings.setInt("Increment", m_lineNumbering.increment);
    settings.setInt("LeadingZeroes", m_lineNumbering.leadingZeroes);
    settings.setInt("StartValue", m_lineNumbering.startValue);
    settings.setInt("LineToStartAt", m_lineNumbering.lineToStartAt);
    settings.setInt("LineToEndAt", m_lineNumbering.lineToEndAt);
    settings.setQuotedString("StartCommand", m_lineNumbering.startCommand);
    settings.setQuotedString("EndCommand", m_lineNumbering.endCommand);
    settings.endGroup();

    settings.beginGroup("StartEnd");
    writeCommandLines(settings, "StartCommand", m_startCommandLines);
    writeCommandLines(settings, "EndCommand", m_endCommandLines);
    settings.endGroup();

    settings.beginGroup("Movement");
    settings.setQuotedString("StartCommand", m_movement.startCommand);
    settings.setQuotedString("EndCommand", m_movement.endCommand);
    settings.setBool("UseCommandOnlyForFirstMovement", m_movement.useCommandOnlyForFirstMovement);
    settings.endGroup();

    settings.beginGroup("Movement Coordinates");
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        settings.setQuotedString(axisKey(i, "", "ValueStartCommand"), m_axes[i].valueStartCommand);
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        settings.setQuotedString(axisKey(i, "", "ValueEndCommand"), m_axes[i].valueEndCommand);
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        settings.setInt(axisKey(i, "NumberOf", "Positions"), m_axes[i].numberOfPositions);
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        settings.setInt(axisKey(i, "NumberOf", "Decimals"), m_axes[i].numberOfDecimals);
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        settings.setDouble(axisKey(i, "", "Factor"), m_axes[i].factor);
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        settings.setQuotedString(axisKey(i, "", "ValueDefault"), m_axes[i].valueDefault);
    settings.setBool("writeOnlyIfChanged", m_coordinates.writeOnlyIfChanged);
    settings.setBool("SignAlways", m_coordinates.signAlways);
    settings.setBool("SkipTrailingZeros", m_coordinates.skipTrailingZeros);
    settings.setQuotedString("Separator", m_coordinates.separator);
    settings.setString("Order", m_order);
    settings.setInt("Unit", m_coordinates.unit);
    settings.setInt("AngleUnit", m_coordinates.angleUnit);
    settings.endGroup();

    settings.beginGroup("Rapid Movement");
    settings.setInt("Method", m_rapidMovement.method);
    settings.setBool("UseCommandOnlyForFirst", m_rapidMovement.useCommandOnlyForFirst);
    settings.setQuotedString("StartCommand", m_rapidMovement.startCommand);
    settings.endGroup();

    settings.beginGroup("Feedrate");
    settings.setBool("ToBeUsed", m_feedrate.toBeUsed);
    settings.setBool("writeOnlyIfChanged", m_feedrate.writeOnlyIfChanged);
    settings.setQuotedString("StartCommand", m_feedrate.startCommand);
    settings.setQuotedString("EndCommand", m_feedrate.endCommand);
    settings.setInt("NumberOfPositions", m_feedrate.numberOfPositions);
    settings.setInt("NumberOfDecimals", m_feedrate.numberOfDecimals);
    settings.setDouble("Factor", m_feedrate.factor);
    settings.setInt("Placement", m_feedrate.placement);
    settings.setInt("DistanceUnit", m_feedrate.distanceUnit);
    settings.setInt("TimeUnit", m_feedrate.timeUnit);
    settings.setInt("RotaryMethod", m_feedrate.rotaryMethod);
    settings.endGroup();

    settings.beginGroup("Inverse Time Feedrate");
    settings.setQuotedString("OnCommand", m_inverseTime.onCommand);
    settings.setQuotedString("OffCommand", m_inverseTime.offCommand);
    settings.setQuotedString("StartCommand", m_inverseTime.startCommand);
    settings.setQuotedString("EndCommand", m_inverseTime.endCommand);
    settings.setInt("NumberOfPositions", m_inverseTime.numberOfPositions);
    settings.setInt("NumberOfDecimals", m_inverseTime.numberOfDecimals);
    settings.setDouble("Factor", m_inverseTime.factor);
    settings.setInt("Placement", m_inverseTime.placement);
    settings.setInt("MovTimeUnit", m_inverseTime.movTimeUnit);
    settings.endGroup();

    settings.beginGroup("Angular Feedrate");
    settings.setQuotedString("StartCommand", m_angularFeedrate.startCommand);
    settings.setQuotedString("EndCommand", m_angularFeedrate.endCommand);
    settings.setInt("NumberOfPositions", m_angularFeedrate.numberOfPositions);
    settings.setInt("NumberOfDecimals", m_angularFeedrate.numberOfDecimals);
    settings.setDouble("Factor", m_angularFeedrate.factor);
    settings.setInt("Placement", m_angularFeedrate.placement);
    settings.setInt("AngleUnit", m_angularFeedrate.angleUnit);
    settings.setInt("MovTimeUnit", m_angularFeedrate.movTimeUnit);
    settings.endGroup();

    settings.beginGroup("Spindlespeed");
    settings.setBool("ToBeUsed", m_spindlespeed.toBeUsed);
    settings.setQuotedString("StartCommand", m_spindlespeed.startCommand);
    settings.setQuotedString("EndCommand", m_spindlespeed.endCommand);
    settings.setInt("NumberOfPositions", m_spindlespeed.numberOfPositions);
    settings.setInt("NumberOfDecimals", m_spindlespeed.numberOfDecimals);
    settings.setDouble("Factor", m_spindlespeed.factor);
    settings.setInt("Placement", m_spindlespeed.placement);
    settings.setBool("UseDynamicControl", m_spindlespeed.useDynamicControl);
    settings.endGroup();

    settings.beginGroup("Tool Change");
    settings.setInt("Method", m_toolChange.method);
    settings.setQuotedString("StartCommand", m_toolChange.startCommand);
    settings.setBool("UseFirstToolChangeNumber", m_toolChange.useFirstToolChangeNumber);
    settings.setQuotedString("EndCommand", m_toolChange.endCommand);
    settings.setBool("UseExtraCommandline", m_toolChange.useExtraCommandline);
    settings.setQuotedString("ExtraStartCommand", m_toolChange.extraStartCommand);
    settings.setBool("UseSecondToolChangeNumber", m_toolChange.useSecondToolChangeNumber);
    settings.setQuotedString("ExtraEndCommand", m_toolChange.extraEndCommand);
    settings.setBool("UseThirdCommandline", m_toolChange.useThirdCommandline);
    settings.setQuotedString("ThirdStartCommand", m_toolChange.thirdStartCommand);
    settings.setBool("UseThirdToolChangeNumber", m_toolChange.useThirdToolChangeNumber);
    settings.setQuotedString("ThirdEndCommand", m_toolChange.thirdEndCommand);
    settings.setQuotedString("PauseCommand", m_toolChange.pauseCommand);
    settings.endGroup();

    settings.beginGroup("Laser");
    settings.setBool("IsLaserConfigured", m_laser.isLaserConfigured);
    settings.setQuotedString("LaserModeStart", m_laser.laserModeStart);
    settings.setQuotedString("LaserModeEnd", m_laser.laserModeEnd);
    settings.setBool("LaserSkipToolChange", m_laser.laserSkipToolChange);
    settings.setInt("LaserSwitchMethod", m_laser.laserSwitchMethod);
    settings.setQuotedString("LaserSwitchOnCommand", m_laser.laserSwitchOnCommand);
    settings.setQuotedString("LaserSwitchOffCommand", m_laser.laserSwitchOffCommand);
    settings.setInt("LaserPowerNumberOfPositions", m_laser.laserPowerNumberOfPositions);
    settings.setInt("LaserPowerNumberOfDecimals", m_laser.laserPowerNumberOfDecimals);
    settings.setDouble("LaserPowerFactor", m_laser.laserPowerFactor);
    settings.endGroup();

    settings.beginGroup("HotWire");
    settings.setBool("IsHotWireConfigured", m_hotWire.isHotWireConfigured);
    settings.setQuotedString("HotWireModeStart", m_hotWire.hotWireModeStart);
    settings.setQuotedString("HotWireModeEnd", m_hotWire.hotWireModeEnd);
    settings.setBool("HotWireSkipToolChange", m_hotWire.hotWireSkipToolChange);
    settings.setString("HotWireZChar", m_hotWire.hotWireZChar);
    settings.setBool("HotWireUseSlaves", m_hotWire.hotWireUseSlaves);
    settings.setString("HotWireXSlaveChar", m_hotWire.hotWireXSlaveChar);
    settings.setString("HotWireZSlaveChar", m_hotWire.hotWireZSlaveChar);
    settings.endGroup();

    settings.endGroup(); // main section
}

void PostProcessor::read(ISettings& settings)
{
    readFrameStart(settings, mainSection);
    readSettings(settings);
    settings.endGroup(); // main section

    if (m_version < ProductVersion(7, 1))
        convertOldCommandTexts();
    m_modified = false;
}

void PostProcessor::readNewLineValues(ISettings& settings)
{
    const std::string text = settings.getString("NewLineValues", "13,10,0,0");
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

void PostProcessor::readSettings(ISettings& settings)
{
    settings.beginGroup("General");
    m_name = settings.getString("Name", "");
    m_general.useMaximumOutputFilesize =
        settings.getBool("UseMaximumOutputFilesize", m_general.useMaximumOutputFilesize);
    m_general.maximumOutputFilesize = settings.getInt("MaximumOutputFilesize", m_general.maximumOutputFilesize);
    m_general.outputFileExtension = settings.getQuotedString("OutputFileExtension", m_general.outputFileExtension);
    readNewLineValues(settings);
    // An empty value has no first character; it would put NUL bytes into the NC text.
    const std::string decimal = settings.getRawString("DecimalCharacter", ".");
    setDecimalCharacter(decimal.empty() ? '.' : decimal.front());
    settings.endGroup();

    settings.beginGroup("General Line Numbering");
    m_lineNumbering.toBeUsed = settings.getBool("ToBeUsed", m_lineNumbering.toBeUsed);
    m_lineNumbering.startValue = settings.getInt("StartValue", m_lineNumbering.startValue);
    m_lineNumbering.increment = settings.getInt("Increment", m_lineNumbering.increment);
    m_lineNumbering.leadingZeroes = settings.getInt("LeadingZeroes", m_lineNumbering.leadingZeroes);
    m_lineNumbering.lineToStartAt = settings.getInt("LineToStartAt", m_lineNumbering.lineToStartAt);
    m_lineNumbering.lineToEndAt = settings.getInt("LineToEndAt", m_lineNumbering.lineToEndAt);
    m_lineNumbering.startCommand = settings.getQuotedString("StartCommand", m_lineNumbering.startCommand);
    m_lineNumbering.endCommand = settings.getQuotedString("EndCommand", m_lineNumbering.endCommand);
    settings.endGroup();

    settings.beginGroup("StartEnd");
    readCommandLines(settings, "StartCommand", m_startCommandLines);
    readCommandLines(settings, "EndCommand", m_endCommandLines);
    rebuildJoinedTexts();
    settings.endGroup();

    settings.beginGroup("Movement");
    m_movement.startCommand = settings.getQuotedString("StartCommand", m_movement.startCommand);
    m_movement.endCommand = settings.getQuotedString("EndCommand", m_movement.endCommand);
    m_movement.useCommandOnlyForFirstMovement =
        settings.getBool("UseCommandOnlyForFirstMovement", m_movement.useCommandOnlyForFirstMovement);
    settings.endGroup();

    settings.beginGroup("Movement Coordinates");
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        m_axes[i].valueStartCommand =
            settings.getQuotedString(axisKey(i, "", "ValueStartCommand"), m_axes[i].valueStartCommand);
    }
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        m_axes[i].valueEndCommand =
            settings.getQuotedString(axisKey(i, "", "ValueEndCommand"), m_axes[i].valueEndCommand);
    }
    // Files from before the rotary axes give A the values of X, and B those of A.
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        const std::int32_t def = i > axisZ ? m_axes[i == axisA ? axisX : axisA].numberOfPositions
                                           : m_axes[i].numberOfPositions;
        m_axes[i].numberOfPositions = settings.getInt(axisKey(i, "NumberOf", "Positions"), def);
    }
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        const std::int32_t def = i > axisZ ? m_axes[i == axisA ? axisX : axisA].numberOfDecimals
                                           : m_axes[i].numberOfDecimals;
        m_axes[i].numberOfDecimals = settings.getInt(axisKey(i, "NumberOf", "Decimals"), def);
    }
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        const double def = i > axisZ ? m_axes[i == axisA ? axisX : axisA].factor : m_axes[i].factor;
        m_axes[i].factor = readFiniteDouble(settings, axisKey(i, "", "Factor"), def);
    }
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        m_axes[i].valueDefault = settings.getQuotedString(axisKey(i, "", "ValueDefault"), m_axes[i].valueDefault);
    m_coordinates.writeOnlyIfChanged = settings.getBool("writeOnlyIfChanged", m_coordinates.writeOnlyIfChanged);
    m_coordinates.signAlways = settings.getBool("SignAlways", m_coordinates.signAlways);
    m_coordinates.skipTrailingZeros = settings.getBool("SkipTrailingZeros", m_coordinates.skipTrailingZeros);
    m_coordinates.separator = settings.getQuotedString("Separator", m_coordinates.separator);
    if (m_version < ProductVersion(6, 0))
        setOrder(convertOldOrder(settings.getInt("Order", 0)));
    else
        setOrder(settings.getString("Order", "XYZAB"));
    m_coordinates.unit = settings.getInt("Unit", m_coordinates.unit);
    m_coordinates.angleUnit = settings.getInt("AngleUnit", m_coordinates.angleUnit);
    updateUnitScales();
    updateAxisFormats();
    settings.endGroup();

    settings.beginGroup("Rapid Movement");
    m_rapidMovement.method = settings.getInt("Method", m_rapidMovement.method);
    m_rapidMovement.useCommandOnlyForFirst =
        settings.getBool("UseCommandOnlyForFirst", m_rapidMovement.useCommandOnlyForFirst);
    m_rapidMovement.startCommand = settings.getQuotedString("StartCommand", m_rapidMovement.startCommand);
    settings.endGroup();

    settings.beginGroup("Feedrate");
    m_feedrate.toBeUsed = settings.getBool("ToBeUsed", m_feedrate.toBeUsed);
    m_feedrate.writeOnlyIfChanged = settings.getBool("writeOnlyIfChanged", m_feedrate.writeOnlyIfChanged);
    m_feedrate.startCommand = settings.getQuotedString("StartCommand", m_feedrate.startCommand);
    m_feedrate.endCommand = settings.getQuotedString("EndCommand", m_feedrate.endCommand);
    m_feedrate.numberOfPositions = settings.getInt("NumberOfPositions", m_feedrate.numberOfPositions);
    m_feedrate.numberOfDecimals = settings.getInt("NumberOfDecimals", m_feedrate.numberOfDecimals);
    m_feedrate.factor = readFiniteDouble(settings, "Factor", m_feedrate.factor);
    m_feedrate.placement = settings.getInt("Placement", m_feedrate.placement);
    m_feedrate.distanceUnit = settings.getInt("DistanceUnit", m_feedrate.distanceUnit);
    m_feedrate.timeUnit = settings.getInt("TimeUnit", m_feedrate.timeUnit);
    m_feedrate.rotaryMethod = settings.getInt("RotaryMethod", m_feedrate.rotaryMethod);
    settings.endGroup();

    settings.beginGroup("Inverse Time Feedrate");
    m_inverseTime.onCommand = settings.getQuotedString("OnCommand", m_inverseTime.onCommand);
    m_inverseTime.offCommand = settings.getQuotedString("OffCommand", m_inverseTime.offCommand);
    m_inverseTime.startCommand = settings.getQuotedString("StartCommand", m_inverseTime.startCommand);
    m_inverseTime.endCommand = settings.getQuotedString("EndCommand", m_inverseTime.endCommand);
    m_inverseTime.numberOfPositions = settings.getInt("NumberOfPositions", m_inverseTime.numberOfPositions);
    m_inverseTime.numberOfDecimals = settings.getInt("NumberOfDecimals", m_inverseTime.numberOfDecimals);
    m_inverseTime.factor = readFiniteDouble(settings, "Factor", m_inverseTime.factor);
    m_inverseTime.placement = settings.getInt("Placement", m_inverseTime.placement);
    m_inverseTime.movTimeUnit = settings.getInt("MovTimeUnit", m_inverseTime.movTimeUnit);
    settings.endGroup();

    settings.beginGroup("Angular Feedrate");
    m_angularFeedrate.startCommand = settings.getQuotedString("StartCommand", m_angularFeedrate.startCommand);
    m_angularFeedrate.endCommand = settings.getQuotedString("EndCommand", m_angularFeedrate.endCommand);
    m_angularFeedrate.numberOfPositions = settings.getInt("NumberOfPositions", m_angularFeedrate.numberOfPositions);
    m_angularFeedrate.numberOfDecimals = settings.getInt("NumberOfDecimals", m_angularFeedrate.numberOfDecimals);
    m_angularFeedrate.factor = readFiniteDouble(settings, "Factor", m_angularFeedrate.factor);
    m_angularFeedrate.placement = settings.getInt("Placement", m_angularFeedrate.placement);
    m_angularFeedrate.angleUnit = settings.getInt("AngleUnit", m_angularFeedrate.angleUnit);
    m_angularFeedrate.movTimeUnit = settings.getInt("MovTimeUnit", m_angularFeedrate.movTimeUnit);
    settings.endGroup();

    settings.beginGroup("Spindlespeed");
    m_spindlespeed.toBeUsed = settings.getBool("ToBeUsed", m_spindlespeed.toBeUsed);
    m_spindlespeed.startCommand = settings.getQuotedString("StartCommand", m_spindlespeed.startCommand);
    m_spindlespeed.endCommand = settings.getQuotedString("EndCommand", m_spindlespeed.endCommand);
    m_spindlespeed.numberOfPositions = settings.getInt("NumberOfPositions", m_spindlespeed.numberOfPositions);
    m_spindlespeed.numberOfDecimals = settings.getInt("NumberOfDecimals", m_spindlespeed.numberOfDecimals);
    m_spindlespeed.factor = readFiniteDouble(settings, "Factor", m_spindlespeed.factor);
    m_spindlespeed.placement = settings.getInt("Placement", m_spindlespeed.placement);
    m_spindlespeed.useDynamicControl = settings.getBool("UseDynamicControl", m_spindlespeed.useDynamicControl);
    if (m_version < ProductVersion(8, 0))
        m_spindleOffForRapid = settings.getBool("SpindleOffForRapid", false);
    settings.endGroup();

    settings.beginGroup("Tool Change");
    m_toolChange.method = settings.getInt("Method", m_toolChange.method);
    m_toolChange.startCommand = settings.getQuotedString("StartCommand", m_toolChange.startCommand);
    m_toolChange.useFirstToolChangeNumber =
        settings.getBool("UseFirstToolChangeNumber", m_toolChange.useFirstToolChangeNumber);
    m_toolChange.endCommand = settings.getQuotedString("EndCommand", m_toolChange.endCommand);
    m_toolChange.useExtraCommandline = settings.getBool("UseExtraCommandline", m_toolChange.useExtraCommandline);
    m_toolChange.extraStartCommand = settings.getQuotedString("ExtraStartCommand", m_toolChange.extraStartCommand);
    m_toolChange.useSecondToolChangeNumber =
        settings.getBool("UseSecondToolChangeNumber", m_toolChange.useSecondToolChangeNumber);
    m_toolChange.extraEndCommand = settings.getQuotedString("ExtraEndCommand", m_toolChange.extraEndCommand);
    m_toolChange.useThirdCommandline = settings.getBool("UseThirdCommandline", m_toolChange.useThirdCommandline);
    m_toolChange.thirdStartCommand = settings.getQuotedString("ThirdStartCommand", m_toolChange.thirdStartCommand);
    m_toolChange.useThirdToolChangeNumber =
        settings.getBool("UseThirdToolChangeNumber", m_toolChange.useThirdToolChangeNumber);
    m_toolChange.thirdEndCommand = settings.getQuotedString("ThirdEndCommand", m_toolChange.thirdEndCommand);
    m_toolChange.pauseCommand = settings.getQuotedString("PauseCommand", m_toolChange.pauseCommand);
    settings.endGroup();

    settings.beginGroup("Laser");
    m_laser.isLaserConfigured = settings.getBool("IsLaserConfigured", m_laser.isLaserConfigured);
    m_laser.laserModeStart = settings.getQuotedString("LaserModeStart", m_laser.laserModeStart);
    m_laser.laserModeEnd = settings.getQuotedString("LaserModeEnd", m_laser.laserModeEnd);
    m_laser.laserSkipToolChange = settings.getBool("LaserSkipToolChange", m_laser.laserSkipToolChange);
    m_laser.laserSwitchMethod = settings.getInt("LaserSwitchMethod", m_laser.laserSwitchMethod);
    m_laser.laserSwitchOnCommand = settings.getQuotedString("LaserSwitchOnCommand", m_laser.laserSwitchOnCommand);
    m_laser.laserSwitchOffCommand = settings.getQuotedString("LaserSwitchOffCommand", m_laser.laserSwitchOffCommand);
    m_laser.laserPowerNumberOfPositions =
        settings.getInt("LaserPowerNumberOfPositions", m_laser.laserPowerNumberOfPositions);
    m_laser.laserPowerNumberOfDecimals =
        settings.getInt("LaserPowerNumberOfDecimals", m_laser.laserPowerNumberOfDecimals);
    m_laser.laserPowerFactor = readFiniteDouble(settings, "LaserPowerFactor", m_laser.laserPowerFactor);
    settings.endGroup();

    settings.beginGroup("HotWire");
    m_hotWire.isHotWireConfigured = settings.getBool("IsHotWireConfigured", m_hotWire.isHotWireConfigured);
    m_hotWire.hotWireModeStart = settings.getQuotedString("HotWireModeStart", m_hotWire.hotWireModeStart);
    m_hotWire.hotWireModeEnd = settings.getQuotedString("HotWireModeEnd", m_hotWire.hotWireModeEnd);
    m_hotWire.hotWireSkipToolChange = settings.getBool("HotWireSkipToolChange", m_hotWire.hotWireSkipToolChange);
    m_hotWire.hotWireZChar = settings.getString("HotWireZChar", m_hotWire.hotWireZChar);
    m_hotWire.hotWireUseSlaves = settings.getBool("HotWireUseSlaves", m_hotWire.hotWireUseSlaves);
    m_hotWire.hotWireXSlaveChar = settings.getString("HotWireXSlaveChar", m_hotWire.hotWireXSlaveChar);
    m_hotWire.hotWireZSlaveChar = settings.getString("HotWireZSlaveChar", m_hotWire.hotWireZSlaveChar);
    settings.endGroup();
}

void PostProcessor::convertOldCommandTexts()
{
    // The lists feed the NC writer line by line: their markers become line breaks. The
    // joined texts follow the lists.
    m_startCommandLines = splitOldLineBreaks(m_startCommandLines);
    m_endCommandLines = splitOldLineBreaks(m_endCommandLines);
    rebuildJoinedTexts();

    const std::string& lineBreak = getNcPlaceholder(ncph::lineBreak);
    for (int id = 1; id < postProcessorCommandCount; ++id) {
        std::string& text = *m_commands[static_cast<std::size_t>(id)];
        replaceAllOccurrences(text, oldLineBreakMarker, lineBreak);
        std::string_view value;
        if (id == 31 || id == 32)
            value = getNcPlaceholder(ncph::spindlespeed);
        else if (id >= 22 && id <= 30)
            value = getNcPlaceholder(ncph::feedrate);
        else if (id >= 33 && id <= 39)
            value = getNcPlaceholder(ncph::toolNumber);
        if (!value.empty())
            replaceAllOccurrences(text, oldValueMarker, value);
    }
}

} // namespace kelvora
