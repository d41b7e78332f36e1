#pragma once
// An operation's NC commands before and after it and its chain link, stored under the
// prefixes "PreStep" and "PostStep" in the operation section, with the older chain keys of
// files from before 5.0.

#include <string>

namespace kelvora {

class ISettings;
class MillingMachine;
class NcCommandSet;
struct SectionReadState;

// Writes only the axes that are used and the texts that are not empty, except for the
// default project (writeAll), which keeps every key. Texts are wrapped in "~" so that
// leading and trailing blanks survive the store's trimming.
void writeNcCommandSet(ISettings& settings, const NcCommandSet& set, const std::string& prefix, bool writeAll);
// Returns 0 or the report bits of a rotary movement the machine cannot make (the movement
// is dropped).
int readNcCommandSet(ISettings& settings, const SectionReadState& state, const MillingMachine* machine,
                     NcCommandSet& set, const std::string& prefix);
// The chain keys of files before 5.0, into the set after the operation (not reset first).
int readOlderChainSettings(ISettings& settings, const MillingMachine* machine, NcCommandSet& after);

// "^\N" of texts before 7.1 becomes the line-number placeholder.
std::string convertOlderLineNumberMarks(const std::string& text);

} // namespace kelvora
