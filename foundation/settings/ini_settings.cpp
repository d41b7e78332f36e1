#include "foundation/settings/ini_settings.h"

#include "foundation/settings/settings_values.h"
#include "foundation/text/encoding.h"
#include "foundation/text/string_utils.h"

#include <QSaveFile>

#include <filesystem>
#include <ios>
#include <stdexcept>
#include <system_error>

namespace kelvora {

namespace {

const std::string kLineFeedMark = "\xE2\x80\xA8";       // U+2028 LINE SEPARATOR
const std::string kCarriageReturnMark = "\xE2\x80\xA9"; // U+2029 PARAGRAPH SEPARATOR

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

} // namespace

std::string encodeIniLineBreaks(const std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\n')
            out += kLineFeedMark;
        else if (c == '\r')
            out += kCarriageReturnMark;
        else
            out += c;
    }
    return out;
}

std::string decodeIniLineBreaks(const std::string& text)
{
    if (text.find('\xE2') == std::string::npos)
        return text;
    std::string out = text;
    replaceAll(out, kLineFeedMark, "\n");
    replaceAll(out, kCarriageReturnMark, "\r");
    return out;
}

IniSettings::IniSettings(const File& file) : m_file(file) {}

IniSettings::~IniSettings() = default;

IniSettings::Section* IniSettings::findSection(const std::string& name) const
{
    const auto it = m_sectionIndex.find(toLowerCopy(name));
    return it == m_sectionIndex.end() ? nullptr : it->second;
}

IniSettings::Section* IniSettings::createSection(const std::string& name)
{
    auto section = std::make_unique<Section>();
    section->name = name;
    Section* raw = section.get();
    m_sections.push_back(std::move(section));
    m_sectionIndex[toLowerCopy(name)] = raw;
    return raw;
}

const std::string* IniSettings::findValue(const std::string& key) const
{
    if (!m_currentSection)
        return nullptr;
    const auto it = m_currentSection->values.find(toLowerCopy(key));
    return it == m_currentSection->values.end() ? nullptr : &it->second;
}

void IniSettings::addEntry(Section& section, const std::string& key, const std::string& value)
{
    const std::string lower = toLowerCopy(key);
    if (section.values.find(lower) == section.values.end())
        section.keyOrder.push_back(key);
    section.values[lower] = value;
}

bool IniSettings::read()
{
    m_createSections = true;
    std::error_code ec;
    const auto status = std::filesystem::status(m_file.getPath(), ec);
    if (ec || !std::filesystem::exists(status)) {
        m_createSections = false;
        return false;
    }
    std::string text;
    if (!readTextFileAsUtf8(m_file.getPath(), text)) {
        // The file is there but unreadable or undecodable: report it rather than loading an
        // empty store that a later save would write over the original.
        m_createSections = false;
        return false;
    }
    parseText(text);
    m_createSections = false;
    return true;
}

void IniSettings::parseText(const std::string& utf8Text)
{
    Section* section = nullptr;
    std::size_t pos = 0;
    const std::size_t size = utf8Text.size();
    while (pos < size) {
        std::size_t end = utf8Text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = size;
        const std::string line = trimmedCopy(utf8Text.substr(pos, end - pos));
        // A line ends at LF, at CR, or at CR LF.
        pos = (end + 1 < size && utf8Text[end] == '\r' && utf8Text[end + 1] == '\n') ? end + 2 : end + 1;

        if (line.empty())
            continue;
        if (line.front() == ';') {
            std::string comment = decodeIniLineBreaks(line.substr(1));
            (section ? section->comments : m_fileComments).push_back(std::move(comment));
            continue;
        }
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            const std::string name = decodeIniLineBreaks(line.substr(1, line.size() - 2));
            section = findSection(name);
            if (!section)
                section = createSection(name);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || !section)
            continue;
        addEntry(*section, decodeIniLineBreaks(trimmedCopy(line.substr(0, eq))),
                 decodeIniLineBreaks(trimmedCopy(line.substr(eq + 1))));
    }
}

std::string IniSettings::toText() const
{
    static const char* const eol = "\r\n";
    std::string out;
    for (const auto& comment : m_fileComments)
        out += ";" + encodeIniLineBreaks(comment) + eol;
    if (!m_fileComments.empty())
        out += eol;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const Section& section = *m_sections[i];
        if (section.keyOrder.empty() && section.comments.empty())
            continue;
        if (i != 0)
            out += eol;
        out += "[" + encodeIniLineBreaks(section.name) + "]" + eol;
        for (const auto& comment : section.comments)
            out += ";" + encodeIniLineBreaks(comment) + eol;
        for (const auto& key : section.keyOrder) {
            const std::string& value = section.values.at(toLowerCopy(key));
            out += encodeIniLineBreaks(trimmedCopy(key)) + " = " + encodeIniLineBreaks(trimmedCopy(value)) + eol;
        }
    }
    return out;
}

void IniSettings::write()
{
    const std::string text = toText();
    const QString target = QString::fromStdString(m_file.getPath().string());
    // QSaveFile writes a temporary file beside the target and renames it over the target only
    // when everything was written: a failure midway never destroys the old file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::ios_base::failure("could not write " + m_file.getPath().string());
    if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !out.commit())
        throw std::ios_base::failure("could not write " + m_file.getPath().string());
}

std::vector<std::string> IniSettings::sectionNames() const
{
    std::vector<std::string> names;
    names.reserve(m_sections.size());
    for (const auto& section : m_sections)
        names.push_back(section->name);
    return names;
}

std::size_t IniSettings::keyCount() const
{
    return m_currentSection ? m_currentSection->values.size() : 0;
}

void IniSettings::beginGroup(const std::string& name)
{
    m_groupStack.push_back(m_currentSection);
    Section* section = findSection(name);
    if (!section && m_createSections)
        section = createSection(name);
    m_currentSection = section;
}

void IniSettings::remove(const std::string& keyOrGroup)
{
    if (!m_currentSection)
        return;
    const std::string lower = toLowerCopy(keyOrGroup);
    if (m_currentSection->values.erase(lower) == 0)
        return;
    auto& order = m_currentSection->keyOrder;
    std::erase_if(order, [&](const std::string& key) { return toLowerCopy(key) == lower; });
}

void IniSettings::endGroup()
{
    // An unpaired endGroup leaves no section current rather than reading past the stack.
    if (m_groupStack.empty()) {
        m_currentSection = nullptr;
        return;
    }
    m_currentSection = m_groupStack.back();
    m_groupStack.pop_back();
}

std::string IniSettings::group() const
{
    return m_currentSection ? m_currentSection->name : std::string();
}

bool IniSettings::contains(const std::string& key) const
{
    return findValue(key) != nullptr;
}

std::string IniSettings::getString(const std::string& key, const std::string& def, bool chunked)
{
    if (const std::string* value = findValue(key))
        return *value;
    return chunked ? getChunkedString(key, def) : def;
}

std::string IniSettings::getRawString(const std::string& key, const std::string& def)
{
    const std::string* value = findValue(key);
    return value ? *value : def;
}

std::string IniSettings::getRequiredString(const std::string& key)
{
    if (const std::string* value = findValue(key))
        return *value;
    throw std::runtime_error("Value '" + key + "' not found");
}

int IniSettings::getInt(const std::string& key, const int& def)
{
    const std::string* value = findValue(key);
    return value ? settingsvalue::parseInt(*value) : def;
}

std::uint64_t IniSettings::getUInt64(const std::string& key, const std::uint64_t& def)
{
    const std::string* value = findValue(key);
    return value ? settingsvalue::parseUInt64(*value) : def;
}

double IniSettings::getDouble(const std::string& key, const double& def)
{
    const std::string* value = findValue(key);
    return value ? settingsvalue::parseDouble(*value) : def;
}

float IniSettings::getFloat(const std::string& key, const float& def)
{
    const std::string* value = findValue(key);
    return value ? settingsvalue::parseFloat(*value) : def;
}

bool IniSettings::getBool(const std::string& key, const bool& def)
{
    const std::string* value = findValue(key);
    return value ? settingsvalue::parseInt(*value) == 1 : def;
}

std::uint8_t IniSettings::getByte(const std::string& key, const std::uint8_t& def)
{
    const std::string* value = findValue(key);
    if (!value)
        return def;
    return value->empty() ? 0 : static_cast<std::uint8_t>((*value)[0]);
}

void IniSettings::getComments(std::vector<std::string>& out)
{
    const auto& comments = m_currentSection ? m_currentSection->comments : m_fileComments;
    out.insert(out.end(), comments.begin(), comments.end());
}

void IniSettings::getAllComments(std::vector<std::string>& out)
{
    out.insert(out.end(), m_fileComments.begin(), m_fileComments.end());
    for (const auto& section : m_sections)
        out.insert(out.end(), section->comments.begin(), section->comments.end());
}

void IniSettings::setRawString(const std::string& key, const std::string& value)
{
    if (m_currentSection)
        addEntry(*m_currentSection, key, value);
}

void IniSettings::setByte(const std::string& key, const std::uint8_t& value)
{
    setRawString(key, std::string(1, static_cast<char>(value)));
}

void IniSettings::setBool(const std::string& key, const bool& value)
{
    setRawString(key, value ? "1" : "0");
}

void IniSettings::setUInt64(const std::string& key, const std::uint64_t& value)
{
    setRawString(key, std::to_string(value));
}

void IniSettings::setInt(const std::string& key, const std::int32_t& value)
{
    setRawString(key, std::to_string(value));
}

void IniSettings::setFloat(const std::string& key, const float& value)
{
    setRawString(key, settingsvalue::formatFixed(value));
}

void IniSettings::setDouble(const std::string& key, const double& value)
{
    setRawString(key, settingsvalue::formatFixed(value));
}

void IniSettings::setDoubleCompact(const std::string& key, const double& value)
{
    setRawString(key, settingsvalue::formatCompact(value));
}

void IniSettings::setString(const std::string& key, const std::string& value, bool forceChunks,
                            std::int32_t chunkLength)
{
    if (needsChunks(value, forceChunks, chunkLength))
        setChunkedString(key, value, chunkLength);
    else
        setRawString(key, value);
}

void IniSettings::setComments(const std::vector<std::string>& comments)
{
    auto& target = m_currentSection ? m_currentSection->comments : m_fileComments;
    target.insert(target.end(), comments.begin(), comments.end());
}

} // namespace kelvora
