/*
 * Converts byte strings to Base64 text and back by moving bits through a 32-bit integer. The
 * encoder packs three bytes into four characters; the decoder hands out a byte as soon as eight
 * bits are waiting and gives up on the whole text at the first foreign character.
 */
#include "foundation/text/base64.h"

#include <cstdint>

namespace kelvora {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return 0;
    return -1;
}

} // namespace

std::string encodeBase64(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t step stops a negative char from sign-extending over its neighbours: byte
        // 0xFF must add 255, not 0xFFFFFFFF.
        const std::uint32_t v = (std::uint32_t(std::uint8_t(bytes[i])) << 16)
                                | (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8)
                                | std::uint32_t(std::uint8_t(bytes[i + 2]));
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2)
            v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // One byte left over gives two characters and "==", two give three and "=": "M" becomes
        // "TQ==", "Ma" becomes "TWE=".
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string decodeBase64(std::string_view text)
{
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    // The exact byte count: the padding bits of the last group never become a byte, so
    // zero bytes at the end of the result are data and are kept.
    const std::size_t length = text.size() * 6 / 8;
    std::string out;
    out.reserve(length);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const int v = sextet(c);
        if (v < 0)
            return {};
        // Bits already handed out just drift off the top. For "TQ" this holds 19, then 19 * 64 +
        // 16 = 1232 with 12 bits waiting; 1232 >> 4 is 77, 'M', and the last four bits are
        // dropped.
        bits = (bits << 6) | std::uint32_t(v);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    out.resize(length);
    return out;
}

} // namespace kelvora
