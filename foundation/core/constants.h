#pragma once
// Program-wide constant tables that several subsystems read: NC output device names,
// languages, vector operation type names, default settings values, operation setting masks,
// file types by extension, postprocessor axis letters, 3D mouse ids and precision steps.
// All are constant-initialised, so they are ready before any other program-wide object.
// Mutable program-wide state lives in program_state.h.

#include "foundation/math/angles.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kelvora {

// ---- NC output devices ----

inline constexpr std::string_view noOutputDeviceName = "None";
inline constexpr std::string_view printerDriverDeviceName = "Printer driver";
inline constexpr std::string_view externalProgramDeviceName = "External program";
inline constexpr std::string_view lpt1DeviceName = "LPT1";
inline constexpr std::string_view lpt2DeviceName = "LPT2";
inline constexpr std::string_view com1DeviceName = "COM1";
inline constexpr std::string_view com2DeviceName = "COM2";
inline constexpr std::string_view com3DeviceName = "COM3";
inline constexpr std::string_view com4DeviceName = "COM4";

// The device choices in the order the preference lists them; "None" comes first.
inline constexpr std::array<std::string_view, 9> ncOutputDeviceNames = {
    noOutputDeviceName, printerDriverDeviceName, externalProgramDeviceName,
    lpt1DeviceName,     lpt2DeviceName,          com1DeviceName,
    com2DeviceName,     com3DeviceName,          com4DeviceName,
};

// ---- Languages ----

// The user-interface languages offered, in menu order. "tw" is traditional Chinese. Russian
// is known to the name tables below but not offered.
inline constexpr std::array<std::string_view, 10> languageCodes = {
    "de", "en", "es", "fr", "it", "ja", "nl", "pl", "zh", "tw",
};

using TextPair = std::pair<std::string_view, std::string_view>;

// Language code -> the language's own name (UTF-8).
inline constexpr std::array<TextPair, 11> languageDisplayNames = {{
    {"de", "Deutsch"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"it", "Italiano"},
    {"nl", "Nederlands"},
    {"pl", "Polski"},
    {"ru", "Русский"},
    {"zh", "中文"},
    {"tw", "繁體中文"},
    {"ja", "日本語"},
}};

// English or native language name -> language code.
inline constexpr std::array<TextPair, 17> languageCodesByName = {{
    {"Chinese", "zh"},
    {"Dutch", "nl"},
    {"Nederlands", "nl"},
    {"English", "en"},
    {"French", "fr"},
    {"Francais", "fr"},
    {"German", "de"},
    {"Deutsch", "de"},
    {"Italian", "it"},
    {"Italiano", "it"},
    {"Japanese", "ja"},
    {"Spanish", "es"},
    {"Español", "es"},
    {"Russian", "ru"},
    {"Russkiy", "ru"},
    {"Simplified Chinese", "zh"},
    {"Traditional Chinese", "tw"},
}};

// Exact-key lookups in the two tables above; nullopt for an unknown key.
std::optional<std::string_view> languageDisplayName(std::string_view code);
std::optional<std::string_view> languageCodeForName(std::string_view name);

// ---- Vector operations ----

// Indexed by the vector operation type; the project file stores the type by these names.
inline constexpr std::array<std::string_view, 4> vectorOperationTypeNames = {
    "Profile",
    "Pocket",
    "VCarve",
    "Drillhole",
};

// Default values of the profiling-tab settings record of vector operations, field for field;
// the record itself belongs to the project model.
struct ProfilingTabSettingsDefaults {
    int heightMethod = 0;      // 0 percent of the block height, 1 fixed
    double heightPercent = 50; // percent of the block height
    double heightFixed = 0;
    int lengthMethod = 0;       // 0 percent of the cutter diameter, 1 fixed
    double lengthPercent = 200; // percent of the flute diameter
    double lengthFixed = 0;
    int distanceMethod = 0;        // 0 percent of the cutter diameter, 1 fixed
    double distancePercent = 2000; // percent of the flute diameter
    double distanceFixed = 0;
    bool useMinimumCount = false;
    bool useMaximumCount = false;
    int minimumCount = 0;
    int maximumCount = 0;
    bool includeXExtremes = false;
    bool includeYExtremes = false;
};
static_assert(std::is_trivially_copyable_v<ProfilingTabSettingsDefaults>);

// Default values of the dog-bone settings record of vector operations; the record itself
// belongs to the project model. The radian limits copy HALF_PI, which is initialised first.
struct DogboneSettingsDefaults {
    int boneType = 1;          // 1 along the corner bisector, 0 and 2 T-bone
    int slotSizeMethod = 0;    // 0 any corner, 1 block height, else custom
    double slotSize = 0;       // custom slot width
    int slotSizeTolerance = 5; // percent
    double slotMinAngle = 90;
    double slotMaxAngle = 90;
    double slotMinAngleRad = HALF_PI;
    double slotMaxAngleRad = HALF_PI;
};
static_assert(std::is_trivially_copyable_v<DogboneSettingsDefaults>);

// Setting bit -> the mask of 64-bit record flags that must all be set for the setting to be
// handled by the map-keyed operation settings records.
inline constexpr std::array<std::pair<int, std::int64_t>, 5> operationSettingMasks = {{
    {1, 64},
    {2, 32},
    {4, 16},
    {8, 4},
    {16, 8},
}};

// The mask of a setting bit; throws std::out_of_range ("invalid map<K, T> key") for a bit
// that has none.
std::int64_t operationSettingMask(int settingBit);

// ---- File types by extension (lower case, without the point; exact-key lookup) ----

using FileTypeEntry = std::pair<std::string_view, int>;

// 3D geometry: 1 STL, 2 DXF, 3 VRML, 4 3MF.
inline constexpr std::array<FileTypeEntry, 5> geometryFileTypesByExtension = {{
    {"stl", 1},
    {"dxf", 2},
    {"wrl", 3},
    {"vrml", 3},
    {"3mf", 4},
}};

// 2D vector data: 1 DXF, 2 SVG, 3 PostScript family.
inline constexpr std::array<FileTypeEntry, 5> vectorFileTypesByExtension = {{
    {"dxf", 1},
    {"svg", 2},
    {"ai", 3},
    {"eps", 3},
    {"ps", 3},
}};

// nullopt for an extension the table does not know.
std::optional<int> geometryFileType(std::string_view extension);
std::optional<int> vectorFileType(std::string_view extension);

// ---- Postprocessor ----

// The five machine axes in their standard order.
inline constexpr std::string_view axisLetters = "XYZAB";
inline constexpr int axisCount = static_cast<int>(axisLetters.size());
// The brackets around NC placeholders such as {FEEDRATE}.
inline constexpr std::string_view placeholderOpen = "{";
inline constexpr std::string_view placeholderClose = "}";

// ---- 3D mouse devices (16-bit USB ids) ----

inline constexpr std::array<std::uint16_t, 2> spaceMouseVendorIds = {0x046D, 0x256F};
inline constexpr std::array<std::uint16_t, 15> spaceMouseProductIds = {
    0xC635, 0xC633, 0xC631, 0xC62E, 0xC62B, 0xC629, 0xC628, 0xC627,
    0xC626, 0xC625, 0xC623, 0xC621, 0xC606, 0xC605, 0xC603,
};
inline constexpr std::array<std::uint16_t, 3> spaceMouseWirelessProductIds = {0xC652, 0xC632, 0xC62F};

// The HID usage of a multi-axis controller.
inline constexpr std::uint16_t spaceMouseUsage = 8;

enum class SpaceMouseKind { None, Wired, Wireless };

// Whether a HID device is a 3D mouse: usage 8, a known vendor and a product of the wired or
// the wireless list.
SpaceMouseKind spaceMouseKind(std::uint16_t usage, std::uint16_t vendorId, std::uint16_t productId);

// ---- Precision steps of the precision combo box (fractions or multiples of the diameter) ----

inline constexpr std::array<int, 9> precisionDivisorsOddSeries = {1, 3, 5, 9, 17, 33, 65, 129, 257};
inline constexpr std::array<int, 9> precisionDivisorsEvenSeries = {3, 4, 6, 8, 16, 32, 64, 128, 256};
inline constexpr std::array<int, 13> precisionDivisorsMixed = {1, 1, 1, 1, 1, 3, 5, 7, 9, 11, 13, 15, 17};
// Paired by position with precisionDivisorsMixed.
inline constexpr std::array<int, 13> precisionMultipliers = {5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static_assert(precisionDivisorsMixed.size() == precisionMultipliers.size());

// ---- NC program list ----

// Default pixel widths of the NC file list's columns that the stored layout does not give.
inline constexpr std::array<int, 2> ncListColumnWidths = {130, 110};

// ---- Texts ----

// The separator the NC code editor joins lines with.
inline constexpr std::string_view lineBreak = "\n";

// Base name of the debug log file (the file is this plus ".log").
inline constexpr std::string_view debugLogName = "KelvoraDebugLogging";

} // namespace kelvora
