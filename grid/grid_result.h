#pragma once
// The result of the grid fills, transforms and the drop-cutter step. The numbers are those of
// a calculation's result codes, so a pipeline passes them on as its own result.

namespace kelvora {

enum class GridResult : int {
    Done = 0,
    Cancelled = 1,   // progress refused a report; the grid was reset or cleared
    OutOfMemory = 2, // the cutter grid's tables could not be allocated
};

// The calculation result code a pipeline returns for it.
constexpr int gridResultCode(GridResult result)
{
    return static_cast<int>(result);
}

} // namespace kelvora
