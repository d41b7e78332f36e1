#pragma once
// Base64 text (RFC 4648 alphabet, "=" padding, no line breaks) of byte strings, for binary
// values carried inside text files such as the exported settings.

#include <string>
#include <string_view>

namespace kelvora {

std::string encodeBase64(std::string_view bytes);

// Trailing "=" are optional; an "=" inside the text reads as value 0. Any other character
// outside the alphabet (blank, line break, "-", "_") gives the empty result. Never throws.
std::string decodeBase64(std::string_view text);

} // namespace kelvora
