/*
 * Decides by content whether a file is ASCII or binary STL and forwards reading and writing to an
 * inner object of that kind. The constructor detects the type and creates the inner object;
 * isFileOfType detects again and replaces it when the answer changed. The inner object is null
 * exactly when the type is Unknown, and read and write test for that. Detection weighs the facet
 * count and attribute bytes of the binary layout against the keywords of the text form, and the
 * order of its tests matters.
 */
#include "geometry/io/file_stl.h"

#include "foundation/text/string_utils.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"

#include <array>
#include <cstring>
#include <fstream>
#include <ios>

namespace kelvora {

std::string stlSolidName(const GeometryCollection& geometries)
{
    return geometries.count() == 1 ? geometries.get(0)->getName() : geometries.getName();
}

File_STL::File_STL(std::filesystem::path path) : File_Geometry(std::move(path))
{
    m_defaultExtension = "stl";
    // The parameter has been moved from by now, so detection must use the m_path member.
    m_fileType = detectType(m_path);
    createInner();
}

File_STL::~File_STL() = default;

void File_STL::createInner()
{
    if (m_fileType == geometryfile::StlAscii)
        m_inner = std::make_unique<File_STLAscii>(m_path);
    else if (m_fileType == geometryfile::StlBinary)
        m_inner = std::make_unique<File_STLBinary>(m_path);
    else
        m_inner.reset();
}

bool File_STL::isFileOfType(bool* supported)
{
    const int type = detectType(m_path);
    // The inner object is kept while the kind is unchanged, and its error details with it.
    if (type != m_fileType || !m_inner) {
        m_fileType = type;
        createInner();
    }
    const bool stl = type != geometryfile::Unknown;
    if (supported)
        *supported = stl;
    return stl;
}

bool File_STL::write(IProgress* progress, const GeometryCollection* geometries, bool inch)
{
    if (!m_inner)
        throw std::ios_base::failure("no STL kind to write");
    return m_inner->write(progress, geometries, inch);
}

LoadResult File_STL::read(IProgress* progress, GeometryBuilder* builder, bool inch)
{
    if (!m_inner)
        return LoadResult::WrongContent;
    const LoadResult result = m_inner->read(progress, builder, inch);
    // Callers hold only this outer object, so the inner reader's error details are copied to where
    // the getters look.
    if (result != LoadResult::Loaded) {
        m_errorPosition = m_inner->getErrorPosition();
        m_errorText = m_inner->getErrorText();
        m_countMismatch = m_inner->getCountMismatch();
    }
    return result;
}

int File_STL::detectType(const std::filesystem::path& path)
{
    constexpr int kHead = 1023;
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return geometryfile::Unknown;
    // One byte more than is read, all zero: the text stays terminated, and a short file leaves
    // zeros behind its content.
    std::array<char, kHead + 1> buffer{};
    {
        std::ifstream in(path, std::ios_base::binary);
        if (!in)
            return geometryfile::Unknown;
        in.read(buffer.data(), kHead);
    }
    // Through unsigned char, since a negative char would spoil the comparisons and shifts below.
    const auto byte = [&](int i) { return static_cast<unsigned char>(buffer[std::size_t(i)]); };

    // Trailing zeros are left out of the text test, or the unfilled rest of the buffer would make
    // every short ASCII file look binary.
    int last = -1;
    for (int i = kHead - 1; i >= 0; --i)
        if (byte(i) != 0) {
            last = i;
            break;
        }
    if (last < 0)
        return geometryfile::Unknown;

    // Text never holds control bytes 1..7 or two zero bytes in a row; one zero is tolerated.
    bool binaryLooking = false;
    bool lowByte = false;
    bool previousZero = false;
    for (int i = 0; i <= last; ++i) {
        const unsigned char c = byte(i);
        if (c <= 7)
            lowByte = true;
        if (c >= 1 && c <= 7) {
            binaryLooking = true;
            break;
        }
        if (c == 0) {
            if (previousZero) {
                binaryLooking = true;
                break;
            }
            previousZero = true;
        } else {
            previousZero = false;
        }
    }

    // Bytes 80 to 83 hold the little-endian facet count: E8 03 00 00 gives 1000. In a text file
    // they are characters; four spaces read as 538976288 facets, a size near 27 GB.
    const std::uint32_t n = std::uint32_t(byte(80)) | std::uint32_t(byte(81)) << 8 | std::uint32_t(byte(82)) << 16
                            | std::uint32_t(byte(83)) << 24;
    // For n = 1000 this is 50084, and sizes from 49985 to 55091 match, so a slightly short or
    // padded file still counts as binary.
    const std::uint64_t expected = 84 + 50 * std::uint64_t(n);
    // Unsigned on purpose: for n of 0 or 1 the lower bound wraps and the size never matches.
    const bool sizeMatches = expected - 100 < size && size < expected + expected / 10;
    // The attribute word of the first record, 48 bytes into it: 84 + 48 = 132. It is used only
    // after the size test against 134 has shown that these bytes come from the file.
    const bool attributeZero = byte(132) == 0 && byte(133) == 0;

    // The searches below stop at the first zero, so zeros become spaces to let keywords behind
    // them be found.
    if (lowByte)
        for (int i = 0; i < kHead; ++i)
            if (buffer[std::size_t(i)] == 0)
                buffer[std::size_t(i)] = ' ';
    toUpperBuffer(buffer.data());
    const std::string_view text(buffer.data());
    const bool solid = text.find("SOLID") != std::string_view::npos;
    const bool facet = text.find("FACET") != std::string_view::npos;
    const bool vertex = text.find("VERTEX") != std::string_view::npos;
    const bool knownWriter =
        text.find("MICROSTATION") != std::string_view::npos || text.find("GEOMAGIC") != std::string_view::npos;
    const bool asciiLike = solid && !binaryLooking;

    if (size < 84)
        return asciiLike ? geometryfile::StlAscii : geometryfile::Unknown;
    // A count of 0 over whole records: a writer that never filled the count in. The records are
    // read, and the count's mismatch reported.
    if (n == 0 && size > 84 && (size - 84) % 50 == 0 && !asciiLike)
        return geometryfile::StlBinary;
    if (n == 0)
        return size == 84 ? geometryfile::StlBinary : geometryfile::Unknown;
    // 134 is the header, the count and one whole record; a shorter file with a nonzero count
    // cannot be binary.
    if (size < 134)
        return asciiLike ? geometryfile::StlAscii : geometryfile::Unknown;
    // Tested before the keywords, because a binary header may itself begin with "solid".
    if (attributeZero)
        return geometryfile::StlBinary;
    if (solid && facet && vertex && !binaryLooking)
        return geometryfile::StlAscii;
    // Reached when the attribute word is not zero and the text is not plainly ASCII; a fitting
    // size or one of the two names in the head then decides for binary.
    if (sizeMatches || knownWriter)
        return geometryfile::StlBinary;
    if (asciiLike)
        return geometryfile::StlAscii;
    return geometryfile::Unknown;
}

} // namespace kelvora
