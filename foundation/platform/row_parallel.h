#pragma once
// The one parallel loop of the program (the grids, the strategies, the loaded mesh's sorts):
// independent rows, columns or runs are handed out in chunks to the calling thread and the
// process's worker pool; the calling thread alone reports progress.

#include <functional>

namespace kelvora {

// The calling thread's share of the cores (platform/thread_budget.h): the cores the process
// was given (platform/available_cores.h) unless the scheduler granted the calculation less.
int defaultThreadCount();

// Called on the calling thread only, with the number of finished items; false stops the loop.
using ChunkProgress = std::function<bool(int doneItems)>;

// Runs body(first, last) (inclusive item range) over items [0, count) in chunks of
// chunkSize items, on threadCount threads (at most one per chunk; 1 runs inline). Each chunk
// must write only its own items, so the result does not depend on the thread count. As chunks
// finish, progress (when set) is asked on the calling thread, between its own chunks and while
// it waits for the last ones; a false answer
// skips the chunks not yet started and throws ProcessException(1) once all threads are
// joined. An exception thrown by body, or by progress while chunks run, is rethrown the same way.
void forEachChunk(int count, int chunkSize, int threadCount, const std::function<void(int, int)>& body,
                  const ChunkProgress& progress = {});

} // namespace kelvora
