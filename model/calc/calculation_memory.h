#pragma once
// Whether a calculation's memory estimate fits what the process can still get. On Linux an
// allocation beyond that rarely fails where it is made: the kernel ends the process later, with
// no message. So a calculation that would not fit ends before it allocates, with the
// out-of-memory result, as it would where the allocation fails.

#include <cstdint>

namespace kelvora {

class KvProject;

namespace platform {
class IMemoryInfo;
} // namespace platform

// The figures the project's calculations are judged by: its calculation pool's, else the
// machine's. Defined with the project's calculation queueing (project_status.cpp), so that this
// check stays below the project.
const platform::IMemoryInfo& calculationMemoryInfo(const KvProject* project);

// CalcResult::OutOfMemory when bytes exceed the available virtual memory (without the reserve
// the memory questions keep), else CalcResult::Done. Figures that could not be read (a total
// of 0) refuse nothing.
int checkCalculationMemory(std::uint64_t bytes, const platform::IMemoryInfo& memory);

} // namespace kelvora
