#pragma once
// The sanity of a Windows bitmap's header against the file's size, before the image decoder
// sees it: a colour table or pixel data said to lie past the end of the file would be decoded
// from nothing, and the relief machined from whatever the decoder made up.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvora {

// head: the file's first bytes (at least the file header and the info header, 54 bytes, where
// the file has them); fileSize: the whole file's. Empty when head is no BMP or its header fits
// the file; otherwise why not, in a sentence.
std::string bmpHeaderProblem(std::string_view head, std::uint64_t fileSize);

} // namespace kelvora
