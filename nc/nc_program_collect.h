#pragma once
// From the project model to the writer's input: which operations of a part are written and
// in which order (every operation of its chains, or those shown in one view), and the
// recording of the written files in the project's NC program list.

#include "nc/nc_program_input.h"

namespace kelvora {

class IProgress;
class NcProgramWriter;
class Part;

// Chained: the chains that hold one of the part's chained operations, each once in the
// order of the part's operations, every operation of a chain in chain order. Otherwise the
// part's operations in part order, visible when shown in view viewIndex. Operations
// without a calculated toolpath get an empty movement list. Pointers refer into the model,
// which must not change while the input is used.
NcProgramInput collectNcProgram(const Part& part, int viewIndex, bool chained);

// Collects, writes and records each file written in the part's project; the writer's
// result code.
int writeNcProgram(NcProgramWriter& writer, Part& part, int viewIndex, bool chained, IProgress* progress);

} // namespace kelvora
