#pragma once
// The fixed table of NC placeholders ("{FEEDRATE}", "{N}" ...) that postprocessor command
// texts may contain. A placeholder's number is its index here and its bit in the
// postprocessor's placeholder-usage words, so the numbering never changes.

#include <string>
#include <string_view>

namespace kelvora {

inline constexpr int ncPlaceholderCount = 46;

// Placeholder numbers; the NC writer and the dialogs refer to placeholders by them.
namespace ncph {
inline constexpr int lineBreak = 0; // "{N}"
inline constexpr int dateTime = 1;
inline constexpr int date = 2;
inline constexpr int time = 3;
inline constexpr int programNumber = 4;
inline constexpr int projectPath = 5;
inline constexpr int projectName = 6;
inline constexpr int machineName = 7;
inline constexpr int postProcessorName = 8;
inline constexpr int partName = 9;
inline constexpr int partMachiningTime = 10;
inline constexpr int blockXSize = 11;
inline constexpr int blockYSize = 12;
inline constexpr int blockZSize = 13;
inline constexpr int blockRSize = 14;
inline constexpr int blockDSize = 15;
inline constexpr int blockXSizeNc = 16;
inline constexpr int blockYSizeNc = 17;
inline constexpr int blockZSizeNc = 18;
inline constexpr int blockRSizeNc = 19;
inline constexpr int blockDSizeNc = 20;
inline constexpr int operationName = 21;
inline constexpr int operationMachiningTime = 22;
inline constexpr int feedrate = 23;
inline constexpr int feedrateNc = 24;
inline constexpr int feedrateShort = 25; // "{F}"
inline constexpr int spindlespeed = 26;
inline constexpr int spindlespeedShort = 27; // "{S}"
inline constexpr int zFreeNc = 28;
inline constexpr int toolNumber = 29;
inline constexpr int toolName = 30;
inline constexpr int toolList = 31;
inline constexpr int toolpathXMin = 32;
inline constexpr int toolpathXMax = 33;
inline constexpr int toolpathYMin = 34;
inline constexpr int toolpathYMax = 35;
inline constexpr int toolpathZMin = 36;
inline constexpr int toolpathZMax = 37;
inline constexpr int toolpathXMinNc = 38;
inline constexpr int toolpathXMaxNc = 39;
inline constexpr int toolpathYMinNc = 40;
inline constexpr int toolpathYMaxNc = 41;
inline constexpr int toolpathZMinNc = 42;
inline constexpr int toolpathZMaxNc = 43;
inline constexpr int literalOpen = 44;  // "{{}"
inline constexpr int literalClose = 45; // "{}}"
} // namespace ncph

// The placeholder text of number index (0 .. 45).
const std::string& getNcPlaceholder(int index);

// Markers of files from before 7.1: a line break, and the value of the command (feed rate,
// spindle speed or tool number, depending on the command).
inline constexpr std::string_view oldLineBreakMarker = "^\\N";
inline constexpr std::string_view oldValueMarker = "^\\V";

// Replaces every occurrence of search, scanning left to right without rescanning what was
// inserted. An empty search changes nothing.
void replaceAllOccurrences(std::string& text, std::string_view search, std::string_view replacement);

} // namespace kelvora
