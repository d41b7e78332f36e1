#include "geometry/io/bmp_header_check.h"

#include "foundation/text/numtext.h"

#include <cstdlib>

namespace kelvora {

namespace {

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kBitFields = 3;

// Uncompressed rows (and those of bit fields) take a fixed size, each padded to four bytes: the
// file must hold them all, or the decoder would make the missing rows up from nothing. Run-length
// and embedded JPEG or PNG data have no fixed size; their decoders end at the data's end.
std::string pixelDataProblem(std::string_view head, bool core, std::uint64_t fileSize, std::uint64_t pixelsAt)
{
    const std::uint32_t compression = core ? 0 : littleEndian(head, 30, 4);
    if (compression != 0 && compression != kBitFields)
        return {};
    const std::uint64_t width = core ? littleEndian(head, 18, 2) : littleEndian(head, 18, 4);
    const std::uint32_t rawHeight = core ? littleEndian(head, 20, 2) : littleEndian(head, 22, 4);
    // A negative height (top-down rows) counts as its size.
    const std::uint64_t height = core ? rawHeight : std::uint64_t(std::abs(std::int64_t(std::int32_t(rawHeight))));
    const std::uint64_t bitsPerPixel = littleEndian(head, core ? 24 : 28, 2);
    if (width == 0 || width > 0x7fffffff || bitsPerPixel == 0)
        return {};
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t needed = rowBytes * height;
    if (needed <= fileSize - pixelsAt)
        return {};
    return "The bitmap declares " + numtext::toText(width) + " x " + numtext::toText(height) + " pixels, "
           + numtext::toText(needed) + " bytes of pixel data from byte " + numtext::toText(pixelsAt)
           + ", but the file holds only " + numtext::toText(fileSize - pixelsAt) + " bytes of them.";
}

} // namespace

std::string bmpHeaderProblem(std::string_view head, std::uint64_t fileSize)
{
    if (head.size() < kFileHeaderBytes + 4 || head.substr(0, 2) != "BM")
        return {};
    const std::uint64_t pixelsAt = littleEndian(head, 10, 4);
    const std::uint32_t headerBytes = littleEndian(head, 14, 4);
    const std::string end = ", past the end of the file (" + numtext::toText(fileSize) + " bytes).";
    if (pixelsAt > fileSize)
        return "The bitmap's pixel data would start at byte " + numtext::toText(pixelsAt) + end;

    // The colour table follows the info header (and an info header's three bit masks).
    const bool core = headerBytes == kCoreHeaderBytes;
    if (core && head.size() < kFileHeaderBytes + kCoreHeaderBytes)
        return {};
    if (!core && (headerBytes < kInfoHeaderBytes || head.size() < kFileHeaderBytes + kInfoHeaderBytes))
        return {};
    const std::uint32_t bitsPerPixel = littleEndian(head, core ? 24 : 28, 2);
    std::uint64_t colours = core ? 0 : littleEndian(head, 46, 4);
    if (colours == 0 && bitsPerPixel <= 8)
        colours = std::uint64_t(1) << bitsPerPixel;
    std::uint64_t tableAt = kFileHeaderBytes + headerBytes;
    if (headerBytes == kInfoHeaderBytes && littleEndian(head, 30, 4) == kBitFields)
        tableAt += 12;
    const std::uint64_t tableEnd = tableAt + colours * (core ? 3 : 4);
    if (tableEnd > fileSize)
        return "The bitmap's colour table of " + numtext::toText(colours) + " colours would end at byte "
               + numtext::toText(tableEnd) + end;
    return pixelDataProblem(head, core, fileSize, pixelsAt);
}

} // namespace kelvora
