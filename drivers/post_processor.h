#pragma once
// The postprocessor driver: the syntax of the NC programs the system writes (line ends and
// numbers, command words, number formats, tool change, laser and hot-wire commands), the
// formatting and rounding of NC numbers with its settings, and its observers. The NC
// writer reads it; the dialog changes it through the group setters; its driver file
// (".ppr") is read and written by read and write.

#include "drivers/nc_number_format.h"
#include "drivers/post_processor_command.h"
#include "drivers/post_processor_settings.h"
#include "drivers/tool_base.h"
#include "foundation/settings/stored_keys.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvora {

class ISettings;
class Observer_PostProcessor;

// One word per command id; bit p set when that command text contains placeholder p.
using PlaceholderUsage = std::array<std::uint64_t, postProcessorCommandCount>;

// Some word of the usage list is not 0.
bool anyPlaceholderUsed(const PlaceholderUsage& usage);

// Every "\n" becomes "{N}"; a "\r" stays.
std::string replaceLineFeeds(const std::string& text);
// Splits a command text at its "{N}" (empty pieces kept); a text without one is one line.
std::vector<std::string> splitCommandText(const std::string& text);
// Each line followed by "{N}"; the last one only when trailing is set.
std::string joinCommandLines(const std::vector<std::string>& lines, bool trailing);

// How feed rates are shown to the user: in the postprocessor's own units, or in the units
// given here. The layer that owns the user preferences fills it from them.
struct FeedDisplayUnits {
    bool usePostProcessorUnits = true;
    FeedDistanceUnit distanceUnit = FeedDistanceUnit::Millimetre;
    TimeUnit timeUnit = TimeUnit::Second;
};

// Settings are stored as given: the dialog checks ranges, the model never rejects a value.
// Setters store and mark the postprocessor modified only when some value really changes.
// Feed rates inside the system are in mm/s, lengths in mm, angles in degrees.
class PostProcessor : public ToolBase {
public:
    static const std::string& fileExtension();   // ".ppr"
    static const std::string& defaultFileName(); // "nameless-postprocessor.ppr"
    static const std::string& getPlaceholderOpen();
    static const std::string& getPlaceholderClose();

    // All defaults, name "nameless-postprocessor"; counts as modified.
    PostProcessor();
    ~PostProcessor() override;

    // Copies name, comment lines, start and end lines and every setting, rebuilds the
    // derived values and marks this modified. Not copied: observers, file version, the
    // legacy spindle value. Notifies nobody. Throws std::bad_cast for another kind.
    void copyFrom(const ToolBase& other) override;
    void addCreationComment(std::string kind) override;
    void addCopyComment(const std::string& sourceName, std::string kind) override;

    // The ".ppr" driver file. write leaves the modified flag to the file object. read fills
    // a newly constructed postprocessor, converts files older than 7.1 and ends with the
    // flag cleared; it throws std::runtime_error "Value 'Version' not found" without a
    // Version and the store's parse errors for a value that is not a number; the keys read
    // before a throw stay.
    void write(ISettings& settings) override;
    void read(ISettings& settings);

    // ---- Groups as a whole ------------------------------------------------------------
    const PostProcessorGeneral& general() const { return m_general; }
    const PostProcessorLineNumbering& lineNumbering() const { return m_lineNumbering; }
    const PostProcessorMovement& movement() const { return m_movement; }
    const PostProcessorAxisFormat& axisSettings(int axis) const { return m_axes.at(static_cast<std::size_t>(axis)); }
    const PostProcessorCoordinateOptions& coordinateOptions() const { return m_coordinates; }
    const PostProcessorRapidMovement& rapidMovement() const { return m_rapidMovement; }
    const PostProcessorFeedrate& feedrate() const { return m_feedrate; }
    const PostProcessorInverseTimeFeedrate& inverseTimeFeedrate() const { return m_inverseTime; }
    const PostProcessorAngularFeedrate& angularFeedrate() const { return m_angularFeedrate; }
    const PostProcessorSpindlespeed& spindlespeed() const { return m_spindlespeed; }
    const PostProcessorToolChange& toolChange() const { return m_toolChange; }
    const PostProcessorLaser& laser() const { return m_laser; }
    const PostProcessorHotWire& hotWire() const { return m_hotWire; }

    // ---- General ----------------------------------------------------------------------
    bool useMaximumOutputFilesize() const { return m_general.useMaximumOutputFilesize; }
    std::int32_t maximumOutputFilesize() const { return m_general.maximumOutputFilesize; }
    const std::string& outputFileExtension() const { return m_general.outputFileExtension; }
    // OutputFileExtension, or "*" when it is empty.
    std::string getOutputFileExtension() const;
    const std::array<std::uint32_t, 4>& newLineValues() const { return m_general.newLineValues; }
    // The NewLineValues as bytes, up to the first 0.
    std::string lineEnd() const;
    char decimalCharacter() const { return m_general.decimalCharacter; }

    // ---- General Line Numbering -------------------------------------------------------
    bool isLineNumberingUsed() const { return m_lineNumbering.toBeUsed; }
    std::int32_t lineToStartAt() const { return m_lineNumbering.lineToStartAt; }
    const std::string& lineNumberingStartCommand() const { return m_lineNumbering.startCommand; }
    const std::string& lineNumberingEndCommand() const { return m_lineNumbering.endCommand; }
    std::int32_t startValue() const { return m_lineNumbering.startValue; }
    std::int32_t increment() const { return m_lineNumbering.increment; }
    std::int32_t leadingZeroes() const { return m_lineNumbering.leadingZeroes; }
    std::int32_t lineToEndAt() const { return m_lineNumbering.lineToEndAt; }
    // The number after previous: previous + Increment, counted in 64 bits. A result above
    // the highest number (10^LeadingZeroes - 1, or the int32 maximum without leading
    // zeroes) starts again at StartValue.
    std::int64_t nextLineNumber(std::int64_t previous) const;
    // Line numbering StartCommand, the number (zero-padded to LeadingZeroes digits) and
    // the line numbering EndCommand.
    std::string lineNumberText(std::int64_t number) const;

    // ---- StartEnd -----------------------------------------------------------------------
    int startCommandLineCount() const { return static_cast<int>(m_startCommandLines.size()); }
    const std::string& startCommandLine(int index) const
    {
        return m_startCommandLines.at(static_cast<std::size_t>(index));
    }
    int endCommandLineCount() const { return static_cast<int>(m_endCommandLines.size()); }
    const std::string& endCommandLine(int index) const { return m_endCommandLines.at(static_cast<std::size_t>(index)); }
    void getStartEndCommands(std::vector<std::string>& startLines, std::vector<std::string>& endLines) const;

    // ---- Movement and coordinates -------------------------------------------------------
    const std::string& movementStartCommand() const { return m_movement.startCommand; }
    const std::string& movementEndCommand() const { return m_movement.endCommand; }
    bool useCommandOnlyForFirstMovement() const { return m_movement.useCommandOnlyForFirstMovement; }
    // axis 0 X .. 4 B; throws std::out_of_range for another number.
    const std::string& valueStartCommand(int axis) const { return axisSettings(axis).valueStartCommand; }
    const std::string& valueEndCommand(int axis) const { return axisSettings(axis).valueEndCommand; }
    const std::string& valueDefault(int axis) const { return axisSettings(axis).valueDefault; }
    std::int32_t numberOfPositions(int axis) const { return axisSettings(axis).numberOfPositions; }
    std::int32_t numberOfDecimals(int axis) const { return axisSettings(axis).numberOfDecimals; }
    double factor(int axis) const { return axisSettings(axis).factor; }
    bool writeOnlyIfChanged() const { return m_coordinates.writeOnlyIfChanged; }
    bool signAlways() const { return m_coordinates.signAlways; }
    bool skipTrailingZeros() const { return m_coordinates.skipTrailingZeros; }
    const std::string& separator() const { return m_coordinates.separator; }
    CoordinateUnit unit() const { return m_coordinates.unit; }
    AngleUnit angleUnit() const { return m_coordinates.angleUnit; }

    // ---- Rapid movement, feed rates, spindle ---------------------------------------------
    std::int32_t rapidMovementMethod() const { return m_rapidMovement.method; }
    const std::string& rapidMovementStartCommand() const { return m_rapidMovement.startCommand; }
    bool useCommandOnlyForFirst() const { return m_rapidMovement.useCommandOnlyForFirst; }

    bool isFeedrateUsed() const { return m_feedrate.toBeUsed; }
    bool feedrateWriteOnlyIfChanged() const { return m_feedrate.writeOnlyIfChanged; }
    const std::string& feedrateStartCommand() const { return m_feedrate.startCommand; }
    const std::string& feedrateEndCommand() const { return m_feedrate.endCommand; }
    std::int32_t feedrateNumberOfPositions() const { return m_feedrate.numberOfPositions; }
    std::int32_t feedrateNumberOfDecimals() const { return m_feedrate.numberOfDecimals; }
    double feedrateFactor() const { return m_feedrate.factor; }
    std::int32_t feedratePlacement() const { return m_feedrate.placement; }
    FeedDistanceUnit distanceUnit() const { return m_feedrate.distanceUnit; }
    TimeUnit timeUnit() const { return m_feedrate.timeUnit; }
    RotaryFeedMethod rotaryMethod() const { return m_feedrate.rotaryMethod; }

    const std::string& inverseTimeOnCommand() const { return m_inverseTime.onCommand; }
    const std::string& inverseTimeOffCommand() const { return m_inverseTime.offCommand; }
    const std::string& inverseTimeStartCommand() const { return m_inverseTime.startCommand; }
    const std::string& inverseTimeEndCommand() const { return m_inverseTime.endCommand; }
    std::int32_t inverseTimeNumberOfPositions() const { return m_inverseTime.numberOfPositions; }
    std::int32_t inverseTimeNumberOfDecimals() const { return m_inverseTime.numberOfDecimals; }
    double inverseTimeFeedrateFactor() const { return m_inverseTime.factor; }
    std::int32_t inverseTimePlacement() const { return m_inverseTime.placement; }
    TimeUnit inverseTimeMovTimeUnit() const { return m_inverseTime.movTimeUnit; }

    const std::string& angularFeedrateStartCommand() const { return m_angularFeedrate.startCommand; }
    const std::string& angularFeedrateEndCommand() const { return m_angularFeedrate.endCommand; }
    std::int32_t angularFeedrateNumberOfPositions() const { return m_angularFeedrate.numberOfPositions; }
    std::int32_t angularFeedrateNumberOfDecimals() const { return m_angularFeedrate.numberOfDecimals; }
    double angularFeedrateFactor() const { return m_angularFeedrate.factor; }
    std::int32_t angularFeedratePlacement() const { return m_angularFeedrate.placement; }
    AngleUnit angularFeedrateAngleUnit() const { return m_angularFeedrate.angleUnit; }
    TimeUnit angularFeedrateMovTimeUnit() const { return m_angularFeedrate.movTimeUnit; }

    bool isSpindlespeedUsed() const { return m_spindlespeed.toBeUsed; }
    const std::string& spindlespeedStartCommand() const { return m_spindlespeed.startCommand; }
    const std::string& spindlespeedEndCommand() const { return m_spindlespeed.endCommand; }
    std::int32_t spindlespeedNumberOfPositions() const { return m_spindlespeed.numberOfPositions; }
    std::int32_t spindlespeedNumberOfDecimals() const { return m_spindlespeed.numberOfDecimals; }
    double spindlespeedFactor() const { return m_spindlespeed.factor; }
    std::int32_t spindlespeedPlacement() const { return m_spindlespeed.placement; }
    bool useDynamicControl() const { return m_spindlespeed.useDynamicControl; }

    // ---- Tool change, laser, hot wire ---------------------------------------------------
    std::int32_t toolChangeMethod() const { return m_toolChange.method; }
    const std::string& toolChangeStartCommand() const { return m_toolChange.startCommand; }
    const std::string& toolChangeEndCommand() const { return m_toolChange.endCommand; }
    bool useFirstToolChangeNumber() const { return m_toolChange.useFirstToolChangeNumber; }
    bool useExtraCommandline() const { return m_toolChange.useExtraCommandline; }
    const std::string& extraStartCommand() const { return m_toolChange.extraStartCommand; }
    bool useSecondToolChangeNumber() const { return m_toolChange.useSecondToolChangeNumber; }
    const std::string& extraEndCommand() const { return m_toolChange.extraEndCommand; }
    bool useThirdCommandline() const { return m_toolChange.useThirdCommandline; }
    const std::string& thirdStartCommand() const { return m_toolChange.thirdStartCommand; }
    bool useThirdToolChangeNumber() const { return m_toolChange.useThirdToolChangeNumber; }
    const std::string& thirdEndCommand() const { return m_toolChange.thirdEndCommand; }
    const std::string& pauseCommand() const { return m_toolChange.pauseCommand; }

    bool isLaserConfigured() const { return m_laser.isLaserConfigured; }
    const std::string& laserModeStart() const { return m_laser.laserModeStart; }
    const std::string& laserModeEnd() const { return m_laser.laserModeEnd; }
    bool laserSkipToolChange() const { return m_laser.laserSkipToolChange; }
    std::int32_t laserSwitchMethod() const { return m_laser.laserSwitchMethod; }
    const std::string& laserSwitchOnCommand() const { return m_laser.laserSwitchOnCommand; }
    const std::string& laserSwitchOffCommand() const { return m_laser.laserSwitchOffCommand; }
    std::int32_t laserPowerNumberOfPositions() const { return m_laser.laserPowerNumberOfPositions; }
    std::int32_t laserPowerNumberOfDecimals() const { return m_laser.laserPowerNumberOfDecimals; }
    double laserPowerFactor() const { return m_laser.laserPowerFactor; }

    bool isHotWireConfigured() const { return m_hotWire.isHotWireConfigured; }
    const std::string& hotWireModeStart() const { return m_hotWire.hotWireModeStart; }
    const std::string& hotWireModeEnd() const { return m_hotWire.hotWireModeEnd; }
    bool hotWireSkipToolChange() const { return m_hotWire.hotWireSkipToolChange; }
    const std::string& hotWireZChar() const { return m_hotWire.hotWireZChar; }
    bool hotWireUseSlaves() const { return m_hotWire.hotWireUseSlaves; }
    const std::string& hotWireXSlaveChar() const { return m_hotWire.hotWireXSlaveChar; }
    const std::string& hotWireZSlaveChar() const { return m_hotWire.hotWireZSlaveChar; }
    // HotWireZChar is neither "z" nor "Z".
    bool usesOtherHotWireZChar() const;
    // A G-code postprocessor configured for hot wire with slave axes.
    bool usesHotWireSlaves() const;

    // The legacy SpindleOffForRapid of files older than 8.0; never written or used.
    bool spindleOffForRapid() const { return m_spindleOffForRapid; }

    // ---- Command texts and placeholders -----------------------------------------------
    // The command's text; the empty text for None. Throws std::out_of_range for a value outside
    // the table.
    const std::string& commandText(PostProcessorCommand command) const;
    // Some command text contains "{PROGNUMBER}".
    bool usesProgramNumber() const;
    // Bit p of word i: command text i contains placeholder p. "{N}" is left out of the
    // start and end texts, "{TOOLLIST}" counts only there; word 0 is 0.
    PlaceholderUsage placeholderUsage() const;

    // ---- Feed rate units -----------------------------------------------------------------
    double feedToMmPerSecond(double value) const;
    double feedFromMmPerSecond(double mmPerSecond) const;
    // The postprocessor's feed units when units asks for them (the default), else those of
    // units.
    FeedDistanceUnit displayFeedDistanceUnit(const FeedDisplayUnits& units = {}) const;
    TimeUnit displayFeedTimeUnit(const FeedDisplayUnits& units = {}) const;
    double feedToDisplayUnit(double mmPerSecond, const FeedDisplayUnits& units = {}) const;
    double feedFromDisplayUnit(double value, const FeedDisplayUnits& units = {}) const;

    // ---- Observers -----------------------------------------------------------------------
    void addObserver(Observer_PostProcessor* observer);
    void removeObserver(Observer_PostProcessor* observer);
    // Observers may add or remove observers while being notified: each call goes to the
    // observers registered when the notification began and still registered.
    void notifyAxisFormatChanged(int axis);
    void notifyFeedrateFormatChanged();

    // ---- Group setters (texts marked n get "{N}" for every line feed) -------------------
    void setGeneral(bool useMaximumOutputFilesize, int maximumOutputFilesize, const std::string& outputFileExtension,
                    int newLine1, int newLine2, int newLine3, int newLine4, char decimalCharacter);
    void setLineNumbering(bool toBeUsed, int lineToStartAt, const std::string& startCommand /*n*/,
                          const std::string& endCommand /*n*/, int startValue, int increment, int leadingZeroes,
                          int lineToEndAt);
    // Lines that contain "{N}" are split there. Equal lines leave the flag as it was.
    void setStartEndCommands(const std::vector<std::string>& startLines, const std::vector<std::string>& endLines);
    void setMovement(const std::string& startCommand /*n*/, const std::string& endCommand /*n*/,
                     bool useCommandOnlyForFirstMovement);
    void setRapidMovement(int method, const std::string& startCommand /*n*/, bool useCommandOnlyForFirst);
    void setCoordinateOptions(bool writeOnlyIfChanged, bool signAlways, bool skipTrailingZeros,
                              const std::string& separator, int unit, int angleUnit);
    // Notifies an axis format change first when the decimals or the factor of X, Y, Z or A
    // change. Rebuilds the axis formats on every call. An axis outside 0 .. 4 changes nothing.
    void setAxisFormat(int axis, const std::string& startCommand /*n*/, const std::string& endCommand /*n*/,
                       int positions, int decimals, double factor, const std::string& defaultValue);
    // Notifies a feed rate format change first when decimals, factor or the units change.
    // The record's commands are texts marked n.
    void setFeedrate(const PostProcessorFeedrate& feedrate);
    void setFeedrate(bool toBeUsed, bool writeOnlyIfChanged, const std::string& startCommand /*n*/,
                     const std::string& endCommand /*n*/, int positions, int decimals, double factor, int placement,
                     int distanceUnit, int timeUnit, int rotaryMethod)
    {
        setFeedrate({.toBeUsed = toBeUsed,
                     .writeOnlyIfChanged = writeOnlyIfChanged,
                     .startCommand = startCommand,
                     .endCommand = endCommand,
                     .numberOfPositions = positions,
                     .numberOfDecimals = decimals,
                     .factor = factor,
                     .placement = placement,
                     .distanceUnit = static_cast<FeedDistanceUnit>(distanceUnit),
                     .timeUnit = static_cast<TimeUnit>(timeUnit),
                     .rotaryMethod = static_cast<RotaryFeedMethod>(rotaryMethod)});
    }
    // Notifies a feed rate format change first when decimals, factor or the time unit change.
    // The record's four commands are texts marked n.
    void setInverseTimeFeedrate(const PostProcessorInverseTimeFeedrate& inverseTime);
    void setInverseTimeFeedrate(const std::string& onCommand /*n*/, const std::string& offCommand /*n*/,
                                const std::string& startCommand /*n*/, const std::string& endCommand /*n*/,
                                int positions, int decimals, double factor, int placement, int movTimeUnit)
    {
        setInverseTimeFeedrate({.onCommand = onCommand,
                                .offCommand = offCommand,
                                .startCommand = startCommand,
                                .endCommand = endCommand,
                                .numberOfPositions = positions,
                                .numberOfDecimals = decimals,
                                .factor = factor,
                                .placement = placement,
                                .movTimeUnit = static_cast<TimeUnit>(movTimeUnit)});
    }
    void setAngularFeedrate(const std::string& startCommand /*n*/, const std::string& endCommand /*n*/, int positions,
                            int decimals, double factor, int placement, int angleUnit, int movTimeUnit);
    void setSpindlespeed(bool toBeUsed, const std::string& startCommand /*n*/, const std::string& endCommand /*n*/,
                         int positions, int decimals, double factor, int placement, bool useDynamicControl);
    // The record's start and end commands of the three lines are texts marked n; the pause
    // command is stored as given.
    void setToolChange(const PostProcessorToolChange& toolChange);
    void setToolChange(int method, const std::string& startCommand /*n*/, bool useFirstToolChangeNumber,
                       const std::string& endCommand /*n*/, bool useExtraCommandline,
                       const std::string& extraStartCommand /*n*/, bool useSecondToolChangeNumber,
                       const std::string& extraEndCommand /*n*/, bool useThirdCommandline,
                       const std::string& thirdStartCommand /*n*/, bool useThirdToolChangeNumber,
                       const std::string& thirdEndCommand /*n*/, const std::string& pauseCommand)
    {
        setToolChange({.method = method,
                       .startCommand = startCommand,
                       .endCommand = endCommand,
                       .useFirstToolChangeNumber = useFirstToolChangeNumber,
                       .useSecondToolChangeNumber = useSecondToolChangeNumber,
                       .useThirdToolChangeNumber = useThirdToolChangeNumber,
                       .useExtraCommandline = useExtraCommandline,
                       .extraStartCommand = extraStartCommand,
                       .extraEndCommand = extraEndCommand,
                       .useThirdCommandline = useThirdCommandline,
                       .thirdStartCommand = thirdStartCommand,
                       .thirdEndCommand = thirdEndCommand,
                       .pauseCommand = pauseCommand});
    }
    // Texts are stored as given. The switch commands and the power format are taken only with
    // switch method 1.
    void setLaser(const PostProcessorLaser& laser);
    void setLaser(bool isLaserConfigured, const std::string& laserModeStart, const std::string& laserModeEnd,
                  bool laserSkipToolChange, int laserSwitchMethod, const std::string& laserSwitchOnCommand,
                  const std::string& laserSwitchOffCommand, int powerPositions, int powerDecimals, double powerFactor)
    {
        setLaser({.isLaserConfigured = isLaserConfigured,
                  .laserModeStart = laserModeStart,
                  .laserModeEnd = laserModeEnd,
                  .laserSkipToolChange = laserSkipToolChange,
                  .laserSwitchMethod = laserSwitchMethod,
                  .laserSwitchOnCommand = laserSwitchOnCommand,
                  .laserSwitchOffCommand = laserSwitchOffCommand,
                  .laserPowerNumberOfPositions = powerPositions,
                  .laserPowerNumberOfDecimals = powerDecimals,
                  .laserPowerFactor = powerFactor});
    }
    // Slaves are used only when asked and both slave letters are given.
    void setHotWire(bool isHotWireConfigured, const std::string& hotWireModeStart, const std::string& hotWireModeEnd,
                    bool hotWireSkipToolChange, const std::string& hotWireZChar, bool hotWireUseSlaves,
                    const std::string& hotWireXSlaveChar, const std::string& hotWireZSlaveChar);

    // ---- Number formats (see nc_number_format.h) -------------------------------------
    // Stores the decimal character and rebuilds the templates and the axis formats. Does
    // not mark the postprocessor modified (setGeneral does).
    void setDecimalCharacter(char c);
    std::string buildAxisFormat(int positions, int decimals) const;
    std::string buildPlainFormat(int positions, int decimals) const;
    void updateAxisFormats();
    void updateUnitScales();
    const std::string& axisFormat(int axis) const { return m_axisFormats.at(static_cast<std::size_t>(axis)); }
    const std::string& zeroText() const { return m_zeroText; }
    double distanceScale() const { return m_distanceScale; }
    double angleScale() const { return m_angleScale; }

    std::string feedrateFormat() const;
    std::string spindlespeedFormat() const;
    std::string laserPowerFormat() const;
    std::string rotaryFeedrateFormat() const;
    std::string displayFeedrateFormat(const FeedDisplayUnits& units = {}) const;
    // Feed rate decimals shown to the user: the feed decimals widened by the digits the
    // feed factor adds in the display unit; never negative.
    int feedrateDisplayDecimals(const FeedDisplayUnits& units = {}) const;

    std::string formatXValue(double mm) const;
    // What formatXValue .. formatBValue (letter 0 .. 4) return, appended to out: NC output
    // writes every coordinate through here without a string of its own.
    void appendLetterValue(std::string& out, int letter, double value) const;
    std::string formatYValue(double mm) const;
    std::string formatZValue(double mm) const;
    std::string formatAValue(double degrees) const;
    std::string formatBValue(double degrees) const;
    std::string formatFeedrate(double mmPerSecond) const;
    std::string formatFeedrate(double mmPerSecond, const std::string& format) const;
    std::string formatDisplayFeedrate(double mmPerSecond, const FeedDisplayUnits& units = {}) const;
    std::string formatRotaryFeedrate(double value, const std::string& format) const;
    std::string formatSpindlespeed(int rpm) const;
    std::string formatSpindlespeed(int rpm, const std::string& format) const;
    std::string formatLaserPower(int power, const std::string& format) const;

    // Inverse time on/off command when the rotary method is inverse time, else empty.
    std::string getInverseTimeCommand(bool on) const;
    const std::string& getRotaryFeedStartCommand() const;
    const std::string& getRotaryFeedEndCommand() const;

    // ---- Rounding to the output resolution ---------------------------------------------
    double roundToXResolution(double mm) const;
    double roundToYResolution(double mm) const;
    double roundToZResolution(double mm) const;
    double roundToAResolution(double degrees) const;
    // feed in the postprocessor's feed unit.
    double roundFeedrate(double feed) const;
    double roundFeedrateMmPerSecond(double mmPerSecond) const;
    double roundInverseTimeFeedrate(double value) const;
    double roundAngularFeedrate(double value) const;
    double roundRotaryFeedrate(double value) const;
    double rotaryFeedrateResolution() const;

    // ---- Rotary feed ---------------------------------------------------------------------
    // Called by the NC writer before it formats; a limit of 0 or less keeps the old limit.
    void updateRotaryFeedFactors(int maxDegreesPerMinute);
    // feed in mm/s, distance in mm, angle in degrees.
    double rotaryFeedValue(double feed, double distance, double angle) const;
    double inverseTimeFeedValue(double feed, double distance, double angle) const;
    double angularFeedValue(double feed, double distance, double angle) const;
    double maxDegreesPerSecond() const { return m_maxDegreesPerSecond; }

    // ---- Axis defaults and order -------------------------------------------------------
    // parseAxisDefault of that axis's default value; throws as it does.
    void parseXDefault(bool& isText, double& value, std::string& text) const;
    void parseYDefault(bool& isText, double& value, std::string& text) const;
    void parseZDefault(bool& isText, double& value, std::string& text) const;
    void parseADefault(bool& isText, double& value, std::string& text) const;
    void parseBDefault(bool& isText, double& value, std::string& text) const;

    const std::string& getOrder() const { return m_order; }
    // Upper-cases the text (ASCII); an invalid order is ignored.
    void setOrder(const std::string& order);
    bool isAxisRequired(int axis) const;
    bool areAllAxesRequired(bool useA, bool useB) const;
    // All used axes are required, or every used axis has its own start word and X's word
    // differs from the others'.
    bool checkAxisWords(bool useA, bool useB) const;

    // The Movement StartCommand is a linear movement command.
    bool isGCodePostProcessor() const;
    // "G1" or "G01" once trimmed and upper-cased.
    static bool isLinearMovementCommand(std::string_view command);

private:
    // Stores a changed group and marks the postprocessor modified; false when it was equal.
    template <class Group>
    bool storeGroup(Group& stored, Group value)
    {
        if (!storeIfChanged(stored, std::move(value)))
            return false;
        m_modified = true;
        return true;
    }
    void rebuildDerivedValues();
    void rebuildJoinedTexts();
    void convertOldCommandTexts();
    // The driver file's keys that are not plain fields of a settings group.
    enum class SpecialKey {
        Name,
        DecimalAndNewLines,
        StartEndLines,
        AxisFormats,
        Order,
        CoordinatesDone,
        SpindleOffForRapid
    };
    template <class Visit, class Special>
    void forEachSection(ISettings& settings, const PostProcessor& defaults, Visit visit, Special special);
    void readAxisFormats(ISettings& settings, const PostProcessor& defaults);
    void readNewLineValues(ISettings& settings);
    void appendAxisValue(std::string& out, int axis, double scaledValue) const;

    PostProcessorGeneral m_general;
    PostProcessorLineNumbering m_lineNumbering;
    PostProcessorMovement m_movement;
    std::array<PostProcessorAxisFormat, 5> m_axes;
    PostProcessorCoordinateOptions m_coordinates;
    PostProcessorRapidMovement m_rapidMovement;
    PostProcessorFeedrate m_feedrate;
    PostProcessorInverseTimeFeedrate m_inverseTime;
    PostProcessorAngularFeedrate m_angularFeedrate;
    PostProcessorSpindlespeed m_spindlespeed;
    PostProcessorToolChange m_toolChange;
    PostProcessorLaser m_laser;
    PostProcessorHotWire m_hotWire;

    std::unordered_set<Observer_PostProcessor*> m_observers;
    std::string m_startCommandText; // each start line followed by "{N}"
    std::string m_endCommandText;
    std::vector<std::string> m_startCommandLines;
    std::vector<std::string> m_endCommandLines;
    std::string m_order = "XYZAB";
    std::string m_signedTemplate;
    std::string m_plainTemplate;
    std::string m_zeroText;

    std::array<std::string, 5> m_axisFormats;
    // m_axisFormats taken apart once, so that numbers need not parse them again.
    std::array<NcNumberFormat, 5> m_parsedAxisFormats;
    std::array<bool, 5> m_axisFormatValid{};
    double m_distanceScale = 1.0;
    double m_angleScale = 1.0;
    std::uint8_t m_requiredAxes = 0;
    double m_maxDegreesPerSecond = 60.0;
    double m_inverseTimeFactor = 0.0;
    double m_angularFeedFactor = 0.0;
    // Points into this object's own members; built by the constructor, never copied.
    std::string m_noCommand; // command id 0
    std::array<std::string*, postProcessorCommandCount> m_commands{};
    bool m_spindleOffForRapid = false;
};

} // namespace kelvora
