#pragma once
// Sending an existing NC file to a device on the task worker: every byte of the file goes out
// as it was read, in chunks, with the share done as progress.

#include <string>

namespace kelvora {

class IOutputDevice;
class IProgress;

// Bytes per chunk: the progress moves and a cancel is seen between chunks.
inline constexpr std::size_t ncSendChunkSize = 256;

// Sends the file at path to device (opened and closed here). destination names it in the
// progress text. Result 0 sent, 1 cancelled, 138 the device did not open. An empty file opens
// nothing and reports 100 %. A file that cannot be read, or a failed write that was not a
// cancel, throws std::runtime_error.
int sendNcFileToDevice(const std::string& path, IOutputDevice& device, IProgress* progress,
                       const std::string& destination);

} // namespace kelvora
