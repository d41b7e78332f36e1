#pragma once
// The settings groups of a postprocessor, one plain struct per section of its driver file,
// with the defaults of a new postprocessor. Equality compares texts byte for byte and
// doubles exactly, so a NaN always counts as a change.

#include "drivers/nc_units.h"
#include "foundation/core/enum_codes.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelvora {

// How feed rates of movements that turn a rotary axis are written.
enum class RotaryFeedMethod : std::int32_t {
    None = 0,        // as every other feed rate
    InverseTime = 1, // 1 / movement time (Inverse Time Feedrate)
    Angular = 2,     // angle / movement time (Angular Feedrate)
};

template <>
struct EnumCodes<RotaryFeedMethod> {
    static constexpr RotaryFeedMethod last = RotaryFeedMethod::Angular;
};

// Axis numbers of the five settings arrays and of the required-axis bits.
inline constexpr int axisX = 0;
inline constexpr int axisY = 1;
inline constexpr int axisZ = 2;
inline constexpr int axisA = 3;
inline constexpr int axisB = 4;

struct PostProcessorGeneral {
    bool useMaximumOutputFilesize = false;
    std::int32_t maximumOutputFilesize = 1; // kilobytes
    std::string outputFileExtension = "NC"; // without the dot
    std::array<std::uint32_t, 4> newLineValues = {13, 10, 0, 0};
    char decimalCharacter = '.';
    bool operator==(const PostProcessorGeneral&) const = default;
};

struct PostProcessorLineNumbering {
    bool toBeUsed = false;
    std::int32_t lineToStartAt = 1;
    std::string startCommand{};
    std::string endCommand{};
    std::int32_t startValue = 0;
    std::int32_t increment = 1;
    std::int32_t leadingZeroes = 0;
    std::int32_t lineToEndAt = 0;
    bool operator==(const PostProcessorLineNumbering&) const = default;
};

struct PostProcessorMovement {
    std::string startCommand = "G01";
    std::string endCommand{};
    bool useCommandOnlyForFirstMovement = false;
    bool operator==(const PostProcessorMovement&) const = default;
};

// One axis of Movement Coordinates.
struct PostProcessorAxisFormat {
    std::string valueStartCommand{};
    std::string valueEndCommand{};
    std::string valueDefault; // empty, a number or a quoted text; stored trimmed
    std::int32_t numberOfPositions = 1;
    std::int32_t numberOfDecimals = 3;
    double factor = 1.0;
    bool operator==(const PostProcessorAxisFormat&) const = default;
};

struct PostProcessorCoordinateOptions {
    bool writeOnlyIfChanged = false;
    bool signAlways = false;
    bool skipTrailingZeros = false;
    std::string separator{};
    CoordinateUnit unit = CoordinateUnit::Millimetre;
    AngleUnit angleUnit = AngleUnit::Degree;
    bool operator==(const PostProcessorCoordinateOptions&) const = default;
};

struct PostProcessorRapidMovement {
    std::int32_t method = 0; // 0 own command, 1 maximum feedrate
    std::string startCommand = "G00";
    bool useCommandOnlyForFirst = false;
    bool operator==(const PostProcessorRapidMovement&) const = default;
};

struct PostProcessorFeedrate {
    bool toBeUsed = false;
    bool writeOnlyIfChanged = true;
    std::string startCommand = " F";
    std::string endCommand{};
    std::int32_t numberOfPositions = 1;
    std::int32_t numberOfDecimals = 0;
    double factor = 1.0;
    std::int32_t placement = 2; // 0 separate line, 1 before, 2 after the movement
    FeedDistanceUnit distanceUnit = FeedDistanceUnit::Millimetre;
    TimeUnit timeUnit = TimeUnit::Second;
    RotaryFeedMethod rotaryMethod = RotaryFeedMethod::None;
    bool operator==(const PostProcessorFeedrate&) const = default;
};

struct PostProcessorInverseTimeFeedrate {
    std::string onCommand = "G93";
    std::string offCommand = "G94";
    std::string startCommand = " F";
    std::string endCommand{};
    std::int32_t numberOfPositions = 1;
    std::int32_t numberOfDecimals = 1;
    double factor = 1.0;
    std::int32_t placement = 2;
    TimeUnit movTimeUnit = TimeUnit::Minute;
    bool operator==(const PostProcessorInverseTimeFeedrate&) const = default;
};

struct PostProcessorAngularFeedrate {
    std::string startCommand = " F";
    std::string endCommand{};
    std::int32_t numberOfPositions = 1;
    std::int32_t numberOfDecimals = 0;
    double factor = 1.0;
    std::int32_t placement = 2;
    AngleUnit angleUnit = AngleUnit::Degree;
    TimeUnit movTimeUnit = TimeUnit::Minute;
    bool operator==(const PostProcessorAngularFeedrate&) const = default;
};

struct PostProcessorSpindlespeed {
    bool toBeUsed = false;
    std::string startCommand = " S";
    std::string endCommand{};
    std::int32_t numberOfPositions = 1;
    std::int32_t numberOfDecimals = 0;
    double factor = 1.0;
    std::int32_t placement = 1; // 0 separate line, 1 after the first movement
    bool useDynamicControl = false;
    bool operator==(const PostProcessorSpindlespeed&) const = default;
};

struct PostProcessorToolChange {
    std::int32_t method = 2; // 0 change command, 1 pause command, 2 new NC program
    std::string startCommand{};
    std::string endCommand{};
    bool useFirstToolChangeNumber = true;
    bool useSecondToolChangeNumber = true;
    bool useThirdToolChangeNumber = false;
    bool useExtraCommandline = false;
    std::string extraStartCommand{};
    std::string extraEndCommand{};
    bool useThirdCommandline = false;
    std::string thirdStartCommand{};
    std::string thirdEndCommand{};
    std::string pauseCommand{};
    bool operator==(const PostProcessorToolChange&) const = default;
};

struct PostProcessorLaser {
    bool isLaserConfigured = false;
    std::string laserModeStart{};
    std::string laserModeEnd{};
    bool laserSkipToolChange = false;
    std::int32_t laserSwitchMethod = 0; // 0 spindle speed command, 1 custom commands, 2 none
    std::string laserSwitchOnCommand{};
    std::string laserSwitchOffCommand{};
    std::int32_t laserPowerNumberOfPositions = 1;
    std::int32_t laserPowerNumberOfDecimals = 0;
    double laserPowerFactor = 1.0;
    bool operator==(const PostProcessorLaser&) const = default;
};

struct PostProcessorHotWire {
    bool isHotWireConfigured = false;
    std::string hotWireModeStart{};
    std::string hotWireModeEnd{};
    bool hotWireSkipToolChange = false;
    std::string hotWireZChar = "Z";
    bool hotWireUseSlaves = false;
    std::string hotWireXSlaveChar = "U";
    std::string hotWireZSlaveChar = "V";
    bool operator==(const PostProcessorHotWire&) const = default;
};

} // namespace kelvora
