#pragma once
// The boxes shown on behalf of the calculation pool: the report of a failed job, the
// calculation warnings of an operation and the memory question asked before a job whose
// estimate exceeds the available memory. Free functions, so that controllers other than
// CalcControl (the vector edit controllers) can show the same boxes.

#include <QString>

#include <cstdint>

class QWidget;

namespace kelvora {

class OperationBase;
class ProjectItem;
struct MemoryStatus;

// The box for a job that ended with result (out of memory; no toolpath for a toolpath job; a
// job that failed unexpectedly); nothing for other results or items.
void showCalculationError(QWidget* parent, const ProjectItem* item, int result, bool isToolpath);

// How large the operation's part and grid are, for the out-of-memory box; with an estimate
// above what is available also the grid distance or the block that would fit. Empty for an
// operation without a grid.
QString memoryFitText(const OperationBase& operation, std::uint64_t estimateBytes, std::uint64_t availableBytes);

// The warnings the calculation of an operation left, switchable per project and operation type.
void showCalculationWarnings(QWidget* parent, const ProjectItem* item);

// The text of the memory question of level 1 (swap) or 2 (memory) for an operation or a part.
QString memoryCriticalText(int level, const ProjectItem* item, const MemoryStatus& status, std::uint64_t estimateBytes);

// Says, without asking, that a job needs more than the physical memory available and goes on
// (the batch output, where nobody answers).
void reportSwapping(QWidget* parent, const ProjectItem* item, const MemoryStatus* status, std::uint64_t estimateBytes);

// Asks whether to go on with a memory-critical job; true for Yes. applyToAll is the check box
// "Apply to all memory critical operations in this calculate command.", shown with its state on
// entry and written back.
bool confirmMemoryCritical(QWidget* parent, int level, const ProjectItem* item, const MemoryStatus* status,
                           std::uint64_t estimateBytes, bool* applyToAll);

} // namespace kelvora
