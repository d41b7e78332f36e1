#pragma once
// Memory a calculation freed stays with the process: the heap keeps freed blocks for the next
// allocations, and blocks freed below one still in use never shrink the heap by themselves.
// After a cancelled or failed calculation of a large grid that is gigabytes the user sees the
// program hold; handing the free pages back to the system makes them available again.

namespace kelvora::platform {

// Returns the heap's free pages (of every thread's heap) to the system.
void returnFreeHeapToSystem();

} // namespace kelvora::platform
