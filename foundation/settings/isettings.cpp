#include "foundation/settings/isettings.h"

#include <algorithm>

namespace kelvora {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A border before position pos splits no character and has no white space on either side.
bool isSafeBorder(const std::string& value, std::size_t pos)
{
    return !isUtf8Continuation(value[pos]) && !isBlank(value[pos]) && !isBlank(value[pos - 1]);
}

} // namespace

std::vector<std::size_t> chunkBorders(const std::string& value, std::size_t chunkLength)
{
    std::vector<std::size_t> borders;
    if (chunkLength == 0)
        return borders;
    std::size_t start = 0;
    while (value.size() - start > chunkLength) {
        const std::size_t limit = start + chunkLength;
        std::size_t cut = limit;
        while (cut > start + 1 && !isSafeBorder(value, cut))
            --cut;
        if (cut == start + 1 && !isSafeBorder(value, cut)) {
            // A run of white space longer than a piece: keep at least whole characters.
            cut = limit;
            while (cut > start + 1 && isUtf8Continuation(value[cut]))
                --cut;
        }
        borders.push_back(cut);
        start = cut;
    }
    return borders;
}

std::string unquoteSettingsValue(const std::string& value)
{
    std::string out = value;
    if (!out.empty() && out.front() == '~')
        out.erase(0, 1);
    if (!out.empty() && out.back() == '~')
        out.pop_back();
    return out;
}

int ISettings::getIntInRange(const std::string& key, const int& def, const int& bound1, const int& bound2)
{
    const int value = getInt(key, def);
    const int lo = std::min(bound1, bound2);
    const int hi = std::max(bound1, bound2);
    return (value >= lo && value <= hi) ? value : def;
}

double ISettings::getDoubleInRange(const std::string& key, const double& def, const double& bound1,
                                   const double& bound2)
{
    const double value = getDouble(key, def);
    const double lo = std::min(bound1, bound2);
    const double hi = std::max(bound1, bound2);
    return (value >= lo && value <= hi) ? value : def;
}

void ISettings::setNotes(const std::vector<std::string>& notes)
{
    for (std::size_t i = 0; i < notes.size(); ++i)
        setQuotedString("Note" + std::to_string(i), notes[i]);
}

bool ISettings::needsChunks(const std::string& value, bool forceChunks, std::int32_t chunkLength) const
{
    // Unsigned comparison: a negative length never triggers chunking.
    return forceChunks || value.size() > static_cast<std::size_t>(static_cast<std::uint32_t>(chunkLength));
}

std::string ISettings::getChunkedString(const std::string& key, const std::string& def)
{
    const int count = getInt(key + "_NumChunks", 0);
    std::string joined;
    // Pieces are written without gaps: a missing one ends a damaged count, which would
    // otherwise be walked up to its value.
    for (int i = 1; i <= count; ++i) {
        const std::string piece = key + "_" + std::to_string(i);
        if (!contains(piece))
            break;
        joined += getRawString(piece, "");
    }
    return joined.empty() ? def : joined;
}

void ISettings::setChunkedString(const std::string& key, const std::string& value, std::int32_t chunkLength)
{
    // A non-positive length (only reachable with forceChunks) keeps the value in one piece.
    const std::vector<std::size_t> borders =
        chunkLength > 0 ? chunkBorders(value, static_cast<std::size_t>(chunkLength)) : std::vector<std::size_t>{};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t border : borders) {
        pieces.push_back(value.substr(start, border - start));
        start = border;
    }
    if (start < value.size())
        pieces.push_back(value.substr(start));

    setInt(key + "_NumChunks", static_cast<std::int32_t>(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        setRawString(key + "_" + std::to_string(i + 1), pieces[i]);
}

std::string ISettings::getQuotedString(const std::string& key, const std::string& def)
{
    return unquoteSettingsValue(getRawString(key, def));
}

bool ISettings::readQuotedString(const std::string& key, std::string& out)
{
    out = getRawString(key, "");
    if (out.empty())
        return false;
    out = unquoteSettingsValue(out);
    return true;
}

void ISettings::setQuotedString(const std::string& key, const std::string& value)
{
    setRawString(key, "~" + value + "~");
}

void ISettings::getNotes(std::vector<std::string>& out)
{
    out.clear();
    for (int i = 0;; ++i) {
        const std::string key = "Note" + std::to_string(i);
        if (!contains(key))
            break;
        out.push_back(getQuotedString(key, ""));
    }
}

} // namespace kelvora
