#pragma once
// An operation's settings as the text of its project file section ("key=value" lines), and
// setting them from such a text: the keys that section holds are known, any other is an unknown
// identifier; a value the operation does not take as given is out of range.

#include <string>
#include <vector>

namespace kelvora {
class OperationBase;
} // namespace kelvora

namespace kvscript {

std::string operationSettingsText(const kelvora::OperationBase& operation);

struct SettingsTextResult {
    // The keys of the text that the operation's section does not hold, as spelled.
    std::vector<std::string> unknownKeys;
    // Set when a value was refused; the operation is then as it was.
    std::string rangeError;
};

// Reads the text's keys into the operation when every key is known and every value is taken;
// otherwise leaves the operation as it was and says why.
SettingsTextResult applyOperationSettingsText(kelvora::OperationBase& operation, const std::string& text);

} // namespace kvscript
