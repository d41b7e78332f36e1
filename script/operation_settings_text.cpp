/*
 * Turns an operation into key=value lines and takes such lines back, using the project file's
 * readers and writers for both directions. Applying a text first writes the operation out in full;
 * that copy gives the known keys, the base the given values are laid over and the state to go back
 * to. No ranges are listed here: a refused value is found by writing the operation out again after
 * the read and comparing what was given with what was kept.
 */
#include "script/operation_settings_text.h"

#include "foundation/core/file.h"
#include "foundation/settings/ini_settings.h"
#include "model/operation/operation.h"
#include "model/vector/vector_operation.h"
#include "projectfile/operation_3d_section.h"
#include "projectfile/operation_common_keys.h"
#include "projectfile/section_read_state.h"
#include "projectfile/vector_operation_section.h"
#include "ui/toolkit/txt.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <utility>

namespace kvscript {
namespace {

using kelvora::IniSettings;
using kelvora::OperationBase;

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The group that is written, read and searched for; all three must agree, or no key would be
// found.
constexpr const char* kSection = "Operation";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string lowered(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Must stay in step with readKeys: a key written here but not read there would count as known and
// yet never take a given value.
void writeKeys(kelvora::ISettings& settings, const OperationBase& operation)
{
    kelvora::writeOperationCommonKeys(settings, operation);
    if (const auto* vector = dynamic_cast<const kelvora::VectorOperation*>(&operation))
        kelvora::writeVectorOperation(settings, *vector, kSection, false);
    else if (const auto* operation3D = dynamic_cast<const kelvora::Operation*>(&operation))
        kelvora::writeOperation3DKeys(settings, *operation3D);
}

void readKeys(kelvora::ISettings& settings, OperationBase& operation)
{
    kelvora::readOperationCommonKeys(settings, operation);
    // The project file readers need state and counts, but nothing here looks at them afterwards;
    // refused values show up in the later comparison.
    kelvora::SectionReadState state;
    if (auto* vector = dynamic_cast<kelvora::VectorOperation*>(&operation)) {
        kelvora::VectorReadCounts counts;
        kelvora::readVectorOperation(settings, state, *vector, kSection, false, counts);
    } else if (auto* operation3D = dynamic_cast<kelvora::Operation*>(&operation)) {
        kelvora::readOperation3DKeys(settings, state, *operation3D, operation3D->useRoughingLayers());
    }
}

// Everything the operation writes: its section and the tab and dog-bone sections a vector
// operation writes beside it, which a read of the section takes back too.
std::string writtenText(const OperationBase& operation)
{
    IniSettings settings{kelvora::File()};
    settings.beginGroup(kSection);
    writeKeys(settings, operation);
    settings.endGroup();
    return settings.toText();
}

// The lines of the operation's own section, in the written order.
KeyValues sectionKeys(const std::string& written)
{
    KeyValues keys;
    std::istringstream lines(written);
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        line = trimmed(line);
        if (!line.empty() && line.front() == '[') {
            // Every header line sets the flag anew, so the keys of the sections written beside
            // this one stay out.
            inSection = lowered(line) == lowered(std::string("[") + kSection + "]");
            continue;
        }
        // The first equals sign splits the line, so a=b=c gives the key a and the value b=c.
        const auto equals = line.find('=');
        if (inSection && equals != std::string::npos)
            keys.emplace_back(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
    return keys;
}

KeyValues sectionKeys(const OperationBase& operation)
{
    return sectionKeys(writtenText(operation));
}

// Reads the written text, with the given values in place of the section's, into the operation.
void readWritten(OperationBase& operation, const std::string& written, const KeyValues& given)
{
    IniSettings settings{kelvora::File()};
    settings.parseText(written);
    // The group has to be open before the values are set, so that they land in the section
    // readKeys reads from.
    settings.beginGroup(kSection);
    for (const auto& [key, value] : given)
        settings.setRawString(key, value);
    readKeys(settings, operation);
    settings.endGroup();
}

// Two spellings of one value: numbers compare as numbers, everything else ignoring case.
bool sameValue(const std::string& a, const std::string& b)
{
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA);
    const double y = std::strtod(b.c_str(), &endB);
    // Both texts must be used up by strtod, so 12mm is compared as text; an empty text would pass
    // that test, hence the separate check. The slack grows with the value: for 2000 it is 0.002,
    // so 2000.001 still counts as the same.
    if (!a.empty() && !b.empty() && *endA == '\0' && *endB == '\0')
        return std::abs(x - y) <= 1e-6 * std::max(1.0, std::abs(x));
    // Makes true equal to 1 and false equal to 0, as the written spelling may differ from the
    // given one.
    auto asBool = [](const std::string& t) {
        return lowered(t) == "true" ? std::string("1") : lowered(t) == "false" ? std::string("0") : lowered(t);
    };
    return asBool(a) == asBool(b);
}

const std::string* valueOf(const KeyValues& keys, const std::string& key)
{
    for (const auto& [k, v] : keys)
        if (lowered(k) == lowered(key))
            return &v;
    return nullptr;
}

// The first given value the operation did not keep as given.
std::string firstChangedValue(const KeyValues& given, const KeyValues& after)
{
    for (const auto& [key, value] : given) {
        const std::string* kept = valueOf(after, key);
        // A key no longer written after the read is passed over. If a key is given twice with
        // clearly different values, at least one of them differs from the kept value and is
        // reported.
        if (kept && !sameValue(value, *kept))
            return key + " = " + value + " is out of range (the operation takes " + *kept + ").";
    }
    return std::string();
}

} // namespace

std::string operationSettingsText(const OperationBase& operation)
{
    // The lines carry no section header, and the sections written beside the operation's own are
    // not among them.
    std::string text;
    for (const auto& [key, value] : sectionKeys(operation))
        text += key + "=" + value + "\n";
    return text;
}

SettingsTextResult applyOperationSettingsText(OperationBase& operation, const std::string& text)
{
    SettingsTextResult result;
    // Keeps the full text, not just the section's keys, because going back must also restore the
    // neighbouring sections.
    const std::string written = writtenText(operation);
    const KeyValues before = sectionKeys(written);
    KeyValues given;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = trimmed(line);
        if (line.empty() || line.front() == '[' || line.front() == ';' || line.front() == '#')
            continue;
        const auto equals = line.find('=');
        const std::string key = trimmed(line.substr(0, equals));
        // A line without an equals sign is reported whole as an unknown key.
        if (equals == std::string::npos || !valueOf(before, key))
            result.unknownKeys.push_back(key);
        else
            given.emplace_back(key, trimmed(line.substr(equals + 1)));
    }
    if (!result.unknownKeys.empty())
        return result;
    // Taken before the read, so that an operation already in error can still be edited: the same
    // code afterwards is accepted, a different nonzero one is refused.
    const int codeBefore = operation.validate();
    try {
        readWritten(operation, written, given);
        result.rangeError = firstChangedValue(given, sectionKeys(operation));
    } catch (const std::exception&) {
        result.rangeError = "A value of the settings text is not a number.";
    }
    if (result.rangeError.empty()) {
        const int codeAfter = operation.validate();
        if (codeAfter != 0 && codeAfter != codeBefore)
            result.rangeError = ::Txt::getOperationErrorText(operation, codeAfter).toStdString();
    }
    // Also reached after an exception, when part of the values may already have been read in.
    if (!result.rangeError.empty())
        readWritten(operation, written, {});
    return result;
}

} // namespace kvscript
