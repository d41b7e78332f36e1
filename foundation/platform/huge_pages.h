#pragma once
// Large arrays filled once per calculation (a fine grid's movements run to tens of megabytes)
// fault in page by page on their first write, and on a loaded or virtual machine each fault
// is dear. Asking for huge pages over such a range makes the faults few.

#include <cstddef>

namespace kelvora::platform {

// Asks for huge pages over the whole 2 MB pages inside [data, data + bytes), before the range
// is first written. Only a hint: ranges below a few megabytes and systems without huge pages
// are left alone.
void adviseHugePages(void* data, std::size_t bytes);
// The same, then maps the whole range rather than a fault per page, in slices on the worker
// threads: for a range about to be written whole.
void populateWithHugePages(void* data, std::size_t bytes);
// The same in slices of sliceBytes (rounded up to whole 2 MB pages): smaller slices share a
// range of a few tens of megabytes among more threads, and one thread the system holds back
// delays it less.
void populateWithHugePages(void* data, std::size_t bytes, std::size_t sliceBytes);

} // namespace kelvora::platform
