#pragma once
// What one NC program is made from, as plain values: the machine (with its postprocessor),
// the parts and the operations in writing order with their movement arrays. The writer reads
// only this, so it runs without the project model's widgets and scenes; the collector in
// nc_program_collect.h fills it from a part.

#include "foundation/math/box3d.h"
#include "model/operation/nc_command_set.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvora {

class Cutter;
class MillingMachine;

struct NcPartInput {
    std::string name;
    bool useRotationAxis = false; // the part turns on the machine's rotation axis
    bool useTiltOption = false;
    Box3D block; // material block, mm
    bool cylindricalBlock = false;
    double blockMinRadius = 0.0; // rotary parts, mm
    double blockMaxRadius = 0.0;
    std::int64_t machiningTimeSeconds = 0; // over the operations written
};

struct NcOperationInput {
    enum class Kind { Vector = 0, Geometry = 1, Bitmap = 2 };

    std::string name;
    int partIndex = 0;                                                    // into NcProgramInput::parts
    const Cutter* cutter = nullptr;                                       // not owned, never null when written
    const std::vector<toolpath::TCMovementBaseData>* movements = nullptr; // not owned
    const toolpath::TCLayerDataArray* layers = nullptr;                   // rotary layer radii; may be null
    Kind kind = Kind::Geometry;
    int strategy = 0;    // StrategyType; 0 and 10 are parallel in X
    bool visible = true; // shown in the view whose operations are written
    double feedrateMmPerS = 10.0;
    int spindleSpeed = 10000;                              // rpm, or the laser power as S-value
    double freeMovementHeightMm = 5.0;                     // Z of the free movements, in the toolpath's frame
    std::array<double, 4> partOffsets{0.0, 0.0, 0.0, 0.0}; // x, y, z mm and a degrees
    bool rotaryMachining = false;
    double plungeFactor = 1.0;    // the plunge feed as a share of the feedrate
    bool usesFeedFactors = false; // per-movement feed factors (dynamic spindle control)
    int laserPassCount = 1;       // vector and bitmap laser operations
    double tiltAngleDeg = 0.0;
    std::int64_t estimatedMillingTimeSeconds = 0;
    NcCommandSet before;
    NcCommandSet after;
};

struct NcProgramInput {
    std::string projectName;
    std::string projectPath;                 // empty for an unsaved project
    const MillingMachine* machine = nullptr; // with its postprocessor; not owned
    std::vector<NcPartInput> parts;
    std::vector<NcOperationInput> operations; // in writing order
    bool chained = false;                     // every operation is written whatever its visibility
};

} // namespace kelvora
