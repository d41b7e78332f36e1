#pragma once
// The tab and dog-bone settings of vector profiling: an operation's own, in the sections
// that follow its operation section, and the program-wide defaults in the default project.

namespace kelvora {

class DogboneSettings;
class ISettings;
class ProfilingTabSettings;

void writeTabSettings(ISettings& settings, const ProfilingTabSettings& tabs);
// Absent keys take the program-wide default, not the value the record held.
void readTabSettings(ISettings& settings, ProfilingTabSettings& tabs);
void writeDogboneSettings(ISettings& settings, const DogboneSettings& dogbones);
void readDogboneSettings(ISettings& settings, DogboneSettings& dogbones);

// The program-wide defaults in the groups "VectorTabSettings" and "VectorDogboneSettings"
// of the current group; reading makes them the program's defaults.
void writeDefaultTabAndDogboneSettings(ISettings& settings);
void readDefaultTabAndDogboneSettings(ISettings& settings);

} // namespace kelvora
