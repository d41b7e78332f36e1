#pragma once
// The keys of the part section that place the project's data in the part: the geometry
// placement, the vector placement (also its older per-operation form) and the part's
// translation with its two older forms.

namespace kelvora {

class ISettings;
class Part;
class PartGeometrySettings;
class VectorSettings;
struct SectionReadState;

void writeGeometrySettings(ISettings& settings, const PartGeometrySettings& geometry);
void readGeometrySettings(ISettings& settings, PartGeometrySettings& geometry);

void writeVectorSettings(ISettings& settings, const VectorSettings& vector);
void readVectorSettings(ISettings& settings, VectorSettings& vector);
// The vector keys older files kept in the vector operation sections; their panning was
// stored in translated coordinates.
void readOlderVectorTransform(ISettings& settings, const Part& part, VectorSettings& vector);

void writeTranslation(ISettings& settings, const Part& part);
// Returns 0 or the report bit for dropped extra translation values of the oldest form.
int readTranslation(ISettings& settings, const SectionReadState& state, Part& part, double blockMinX, double blockMinY);

} // namespace kelvora
