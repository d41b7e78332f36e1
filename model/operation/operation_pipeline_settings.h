#pragma once
// What every strategy reads from its operation before it calculates.

#include "toolpath/core/pipeline_settings.h"

namespace kelvora {

class OperationBase;

// The settings the operation, its part, cutter and machine hold; the grid and its placement are
// left to the caller.
toolpath::PipelineSettings pipelineSettingsFrom(const OperationBase& operation);

} // namespace kelvora
