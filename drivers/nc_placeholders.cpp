/*
 * Keeps the placeholder texts in one array ordered by number and substitutes text inside strings.
 * getNcPlaceholder hands out references into that array, so a lookup copies nothing.
 * replaceAllOccurrences edits the caller's string in place and shares no state with the table.
 */
#include "drivers/nc_placeholders.h"

#include <array>

namespace kelvora {

namespace {

// Built on first use, so static initializers of other files may call getNcPlaceholder too.
const std::array<std::string, ncPlaceholderCount>& placeholderTable()
{
    // The position in this list is the placeholder's number: "{FEEDRATE}" stands at 23, the value
    // of ncph::feedrate. A dropped entry still compiles, but shifts the later ones and leaves an
    // empty string at the end.
    static const std::array<std::string, ncPlaceholderCount> table = {
        "{N}",
        "{DATETIME}",
        "{DATE}",
        "{TIME}",
        "{PROGNUMBER}",
        "{PROJPATH}",
        "{PROJNAME}",
        "{MACHINENAME}",
        "{POSTPROCNAME}",
        "{PARTNAME}",
        "{PARTMACHTIME}",
        "{BLOCKXSIZE}",
        "{BLOCKYSIZE}",
        "{BLOCKZSIZE}",
        "{BLOCKRSIZE}",
        "{BLOCKDSIZE}",
        "{BLOCKXSIZE_IN_NCFILE_UNIT}",
        "{BLOCKYSIZE_IN_NCFILE_UNIT}",
        "{BLOCKZSIZE_IN_NCFILE_UNIT}",
        "{BLOCKRSIZE_IN_NCFILE_UNIT}",
        "{BLOCKDSIZE_IN_NCFILE_UNIT}",
        "{OPERNAME}",
        "{OPERMACHTIME}",
        "{FEEDRATE}",
        "{FEEDRATE_IN_NCFILE_UNIT}",
        "{F}",
        "{SPINDLESPEED}",
        "{S}",
        "{ZFREE_IN_NCFILE_UNIT}",
        "{TOOLNUMBER}",
        "{TOOLNAME}",
        "{TOOLLIST}",
        "{TOOLPATHXMIN}",
        "{TOOLPATHXMAX}",
        "{TOOLPATHYMIN}",
        "{TOOLPATHYMAX}",
        "{TOOLPATHZMIN}",
        "{TOOLPATHZMAX}",
        "{TOOLPATHXMIN_IN_NCFILE_UNIT}",
        "{TOOLPATHXMAX_IN_NCFILE_UNIT}",
        "{TOOLPATHYMIN_IN_NCFILE_UNIT}",
        "{TOOLPATHYMAX_IN_NCFILE_UNIT}",
        "{TOOLPATHZMIN_IN_NCFILE_UNIT}",
        "{TOOLPATHZMAX_IN_NCFILE_UNIT}",
        "{{}",
        "{}}",
    };
    return table;
}

} // namespace

const std::string& getNcPlaceholder(int index)
{
    // Callers pass constants of ncph; a wrong number is our bug and throws std::out_of_range.
    return placeholderTable().at(static_cast<std::size_t>(index));
}

void replaceAllOccurrences(std::string& text, std::string_view search, std::string_view replacement)
{
    // find reports an empty search at every position, so the loop below would never end.
    if (search.empty())
        return;
    std::size_t pos = text.find(search);
    while (pos != std::string::npos) {
        text.replace(pos, search.size(), replacement);
        // Continues behind the inserted text. Replacing "\n" by "{N}" in "a\n\nb" matches at 1,
        // then at 4.
        pos = text.find(search, pos + replacement.size());
    }
}

} // namespace kelvora
