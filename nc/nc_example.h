#pragma once
// The NC example that the postprocessor pages and the NC code editor show: a command text
// with its placeholders filled from one operation of the model, and the example numbers. A
// project without a part, operation, cutter or machine gets fixed example values instead.

#include <string>

namespace kelvora {

class KvProject;
class OperationBase;

// What the examples take when the project has no operation to take them from.
namespace ncexample {
inline constexpr double feedrateMmPerS = 1000.0 / 60.0;
inline constexpr int spindlespeed = 18000;
inline constexpr int toolNumber = 1;
} // namespace ncexample

// Every occurrence of placeholder index (getNcPlaceholder) becomes value: left to right, not
// overlapping; the inserted value is not searched again.
void replacePlaceholder(std::string& text, int index, const std::string& value);
// Every "{N}" becomes "[n]".
void markNewLinePlaceholder(std::string& text);
// "{N}" becomes "[n]", then every placeholder but "{TOOLLIST}" its example value, one after
// the other in placeholder order ("{TOOLNUMBER}" and "{TOOLNAME}" before "{ZFREE...}"), the
// brace escapes last. Values in the NC file's unit are formatted by the postprocessor of the
// project's machine. operation may be null.
void fillExamplePlaceholders(std::string& text, const OperationBase* operation, const std::string& feedrateText,
                             const std::string& feedrateNcText, const std::string& speedText);

// The first operation of the project's first part; null for a null project or none there.
const OperationBase* exampleOperationOf(const KvProject* project);

// value * factor in fixed notation with that many decimals, right-aligned to at least width
// characters, '.' as the decimal point. Width and decimals are limited to 0 .. 64.
std::string formatExampleNumber(int width, int decimals, double value, double factor);

// How a movement page writes a coordinate.
struct ExampleCoordinateStyle {
    bool signAlways = false;        // "+" before positive values
    bool skipTrailingZeros = false; // trailing fraction zeros dropped, the point kept
    char decimalCharacter = '.';
};
// formatExampleNumber with the style's sign, zero skipping and decimal character.
std::string formatExampleCoordinate(double value, int positions, int decimals, double factor,
                                    const ExampleCoordinateStyle& style);

} // namespace kelvora
