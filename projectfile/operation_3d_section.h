#pragma once
// The keys of 3D operations (geometry and bitmap) in their operation sections: spacing,
// machining area, borders, strategy and its options, roughing, direction, feeds, ambient
// skipping and tilt, with the conversions of files from older releases.

namespace kelvora {

class ISettings;
class Operation;
struct SectionReadState;

void writeOperation3DKeys(ISettings& settings, const Operation& operation);
// roughingLayers is the roughing flag read before (files before 4.1 clear skin and surface
// protection when it is off). Returns report bits.
int readOperation3DKeys(ISettings& settings, SectionReadState& state, Operation& operation, bool roughingLayers);

} // namespace kelvora
