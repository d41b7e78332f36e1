#pragma once
// The "Segment" keys: a part's material block in the part section and an operation's
// machining area in the operation section, with the older form in which files before 7.1
// stored turned blocks as boxes, and the freeform polygons of an area as text.

namespace kelvora {

class ISettings;
class Operation;
class OperationArea;
class Part;
struct SectionReadState;

void writeMaterialBlock(ISettings& settings, const Part& part);
// Returns 0, or in the older form the report bit of a converted turned block (the state
// then carries the conversion flags for the part's operation areas).
int readMaterialBlock(ISettings& settings, SectionReadState& state, Part& part);

void writeOperationArea(ISettings& settings, const OperationArea& area);
void readOperationArea(ISettings& settings, const SectionReadState& state, Part& part, Operation& operation);

} // namespace kelvora
