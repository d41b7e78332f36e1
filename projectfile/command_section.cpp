/*
 * Saves and loads the axis movements and the two user texts of an NC command set under a key
 * prefix. The flags value controls the axes: it is written with them, and the reader looks only at
 * the axis keys whose bit it holds. Movements that need a rotary axis the machine lacks are
 * dropped and reported as result bits. Older files additionally get their line marks converted or
 * their chain keys read into the set.
 */
#include "projectfile/command_section.h"

#include "drivers/milling_machine.h"
#include "drivers/nc_placeholders.h"
#include "foundation/settings/isettings.h"
#include "model/operation/nc_command_set.h"
#include "projectfile/section_read_state.h"

namespace kelvora {

namespace {

// One axis with its bit in the flags and its two keys. The blank at the start of a key separates
// it from the prefix: "PreStep" and " ARapid" make "PreStep ARapid".
struct AxisKeys {
    int axis;
    const char* value;
    const char* rapid;
};

// The order in which the axes are written.
constexpr AxisKeys kAxes[] = {
    {NcCommandSet::kAxisA, " Angle", " ARapid"},     {NcCommandSet::kAxisB, " BAngle", " BRapid"},
    {NcCommandSet::kAxisX, " XMovement", " XRapid"}, {NcCommandSet::kAxisY, " YMovement", " YRapid"},
    {NcCommandSet::kAxisZ, " ZMovement", " ZRapid"},
};

// The keys of a set after its prefix ("PreStep", "PostStep"); the axis keys are in kAxes.
const char* const kFlagsKey = " Flags";
const char* const kUserDefinedKey = " UserDefined";
const char* const kUserDefined2Key = " UserDefined2";

std::string wrapped(const std::string& text)
{
    return "~" + text + "~";
}

} // namespace

// Copies the text piece by piece and puts the placeholder where a mark stood, so "G0^\NM5" keeps
// "G0" before it and "M5" after it. A text without marks comes back unchanged.
std::string convertOlderLineNumberMarks(const std::string& text)
{
    static const std::string mark = "^\\N";
    const std::string& placeholder = getNcPlaceholder(0);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
        out.append(text, from, at - from);
        out += placeholder;
        from = at + mark.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

void writeNcCommandSet(ISettings& settings, const NcCommandSet& set, const std::string& prefix, bool writeAll)
{
    if (writeAll || set.hasAxes()) {
        // With writeAll this may store 0 beside a full list of axis keys; the reader then ignores
        // those values.
        settings.setInt(prefix + kFlagsKey, set.axisFlags());
        for (const AxisKeys& keys : kAxes) {
            if (!writeAll && !set.usesAxes(keys.axis))
                continue;
            settings.setDouble(prefix + keys.value, set.valueOfAxis(keys.axis));
            settings.setBool(prefix + keys.rapid, set.isRapidAxis(keys.axis));
        }
    }
    if (writeAll || set.hasUserDefined())
        settings.setRawString(prefix + kUserDefinedKey, wrapped(set.userDefined()));
    if (writeAll || set.hasUserDefined2())
        settings.setRawString(prefix + kUserDefined2Key, wrapped(set.userDefined2()));
}

int readNcCommandSet(ISettings& settings, const SectionReadState& state, const MillingMachine* machine,
                     NcCommandSet& set, const std::string& prefix)
{
    set.clear();
    // The bits are combined, so one call can report both rotary axes.
    int result = 0;
    const int flags = settings.getInt(prefix + kFlagsKey, 0);
    // Set before the loop, so that clearAxis can take a dropped axis out again.
    set.setAxisFlags(flags);
    if (flags != 0) {
        for (const AxisKeys& keys : kAxes) {
            if ((flags & keys.axis) == 0)
                continue;
            // Having no machine counts as having no rotary axes. X, Y and Z are accepted on any
            // machine.
            if (keys.axis == NcCommandSet::kAxisA && !(machine && machine->getHasRotationAxis())) {
                result |= report::NoRotationAxis;
                set.clearAxis(keys.axis);
                continue;
            }
            if (keys.axis == NcCommandSet::kAxisB && !(machine && machine->hasAutomatic5thAxis())) {
                result |= report::NoSecondRotationAxis;
                set.clearAxis(keys.axis);
                continue;
            }
            const bool rapid = settings.getBool(prefix + keys.rapid, false);
            set.setAxis(keys.axis, settings.getDouble(prefix + keys.value, 0.0), rapid, true);
        }
    }
    std::string text = unquoteSettingsValue(settings.getRawString(prefix + kUserDefinedKey, std::string()));
    std::string text2 = unquoteSettingsValue(settings.getRawString(prefix + kUserDefined2Key, std::string()));
    // Only texts from before 7.1 are converted; in later ones the same characters are left as the
    // user typed them.
    if (state.before7_1) {
        text = convertOlderLineNumberMarks(text);
        text2 = convertOlderLineNumberMarks(text2);
    }
    // The second argument follows the text, so an empty one is not marked as used.
    set.setUserDefined(text, !text.empty());
    set.setUserDefined2(text2, !text2.empty());
    return result;
}

// The method is a set of bits: 2 takes the angle for axis A, 1 the first text and 4 the second. A
// value of 5 takes both texts and leaves the axis alone. What is not selected keeps its value in
// the set.
int readOlderChainSettings(ISettings& settings, const MillingMachine* machine, NcCommandSet& after)
{
    const int method = settings.getInt("ChainMethod", -1);
    const double angle = settings.getDouble("ChainAngle", 0.0);
    const std::string text = settings.getString("ChainUserDefined", std::string());
    const std::string text2 = settings.getString("ChainUserDefined2", std::string());
    int result = 0;
    if (method & 2) {
        if (machine && machine->getHasRotationAxis())
            after.setA(angle, false, true);
        else
            result = report::NoRotationAxis;
    }
    if (method & 1)
        after.setUserDefined(text, !text.empty());
    if (method & 4)
        after.setUserDefined2(text2, !text2.empty());
    return result;
}

} // namespace kelvora
