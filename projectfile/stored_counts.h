#pragma once
// Counts read from a project file are bounded by what the file holds: every entry a count
// stands for needs a section or a key of its own, so an edited count near INT_MAX ends with
// the entries the file has instead of a loop over empty sections or keys.

namespace kelvora {

class ISettings;

// At most the number of sections of the file (stores other than INI files: count as it is).
int boundedBySections(ISettings& store, int count);
// At most the number of keys of the current section.
int boundedByKeys(ISettings& store, int count);

} // namespace kelvora
