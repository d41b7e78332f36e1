/*
 * Unpacks the entries of a ZIP archive whose names end in a given suffix into a folder named after
 * the archive. unzipEntries finds the central directory, collects the matching entries from it,
 * and then writes them one by one, copying stored data and inflating the rest. Archive does the
 * reading, with bounds checks against the file size, so a damaged offset shows up as a failed
 * read. Sizes and offsets come from the central directory; the local header is consulted again
 * just to find where the data begins. The first failure ends the run, and files written before it
 * stay on disk.
 */
#include "geometry/zip/unzip_entries.h"

#include "foundation/text/encoding.h"
#include "geometry/zip/file_handle.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace kelvora {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kWide = 0xFFFFFFFF; // the real value is in the ZIP64 extra field
constexpr std::uint16_t kZip64ExtraId = 0x0001;
// Fixed parts only: the name and the extra field follow, with lengths stored in the header, and a
// central header also has a comment.
constexpr std::int64_t kLocalHeaderSize = 30;
constexpr std::int64_t kCentralHeaderSize = 46;

FilePtr openFile(const std::string& path, const char* mode)
{
    // The guard needs a name to live until fopen has returned; an unnamed temporary would be gone
    // before the call.
    [[maybe_unused]] const Utf8LocaleGuard guard;
    return FilePtr(std::fopen(path.c_str(), mode));
}

// Random access to the archive; every read is checked against the size taken at the start.
class Archive {
public:
    explicit Archive(FilePtr file) : m_file(std::move(file))
    {
        // If opening, seeking or ftello fails, m_size is -1 and isOpen() reports false.
        if (m_file && fseeko(m_file.get(), 0, SEEK_END) == 0)
            m_size = ftello(m_file.get());
    }
    bool isOpen() const { return m_file && m_size >= 0; }
    std::int64_t size() const { return m_size; }
    std::FILE* file() const { return m_file.get(); }

    bool read(std::int64_t offset, void* out, std::int64_t count) const
    {
        // Subtracting instead of adding offset and count avoids overflow. In a file of 100 bytes,
        // offset 98 allows a count of 2 but not 3.
        if (offset < 0 || count < 0 || offset > m_size || count > m_size - offset)
            return false;
        // Each read seeks for itself, so callers can read in whatever order they like.
        if (fseeko(m_file.get(), offset, SEEK_SET) != 0)
            return false;
        return std::fread(out, 1, std::size_t(count), m_file.get()) == std::size_t(count);
    }
    std::optional<std::uint16_t> u16(std::int64_t offset) const
    {
        unsigned char b[2];
        if (!read(offset, b, 2))
            return std::nullopt;
        // ZIP numbers are little-endian; building them from bytes gives the same result on any
        // host: 0x34, 0x12 becomes 0x1234.
        return std::uint16_t(b[0] | (b[1] << 8));
    }
    std::optional<std::uint32_t> u32(std::int64_t offset) const
    {
        unsigned char b[4];
        if (!read(offset, b, 4))
            return std::nullopt;
        // The bytes are widened to unsigned first, because shifting a promoted int by 24 could run
        // into its sign bit.
        return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16)
               | (std::uint32_t(b[3]) << 24);
    }
    std::optional<std::uint64_t> u64(std::int64_t offset) const
    {
        const auto lo = u32(offset);
        const auto hi = u32(offset + 4);
        if (!lo || !hi)
            return std::nullopt;
        return std::uint64_t(*lo) | (std::uint64_t(*hi) << 32);
    }
    bool hasSignature(std::int64_t offset, std::uint32_t signature) const
    {
        // An offset too near the end gives no value and so false, which also ends the loops that
        // walk from header to header.
        const auto v = u32(offset);
        return v && *v == signature;
    }
    // The first offset at or after from where the signature stands, or -1.
    std::int64_t findSignature(std::int64_t from, std::uint32_t signature) const
    {
        constexpr std::int64_t kBlock = 8191;
        std::vector<unsigned char> buffer(static_cast<std::size_t>(kBlock));
        // Blocks overlap by three bytes so that a signature across a boundary is found. The first
        // block tests starts up to 8187, and the second begins at 8188.
        for (std::int64_t at = from; at + 4 <= m_size; at += kBlock - 3) {
            const std::int64_t n = std::min(kBlock, m_size - at);
            if (!read(at, buffer.data(), n))
                return -1;
            for (std::int64_t i = 0; i + 4 <= n; ++i) {
                const std::uint32_t v = std::uint32_t(buffer[i]) | (std::uint32_t(buffer[i + 1]) << 8)
                                        | (std::uint32_t(buffer[i + 2]) << 16) | (std::uint32_t(buffer[i + 3]) << 24);
                if (v == signature)
                    return at + i;
            }
            if (n < kBlock)
                break;
        }
        return -1;
    }

private:
    FilePtr m_file;
    std::int64_t m_size = -1;
};

// The 64-bit values of a ZIP64 extended-information field, in their order of appearance.
std::vector<std::uint64_t> zip64Values(const Archive& archive, std::int64_t extraStart, std::int64_t extraLength)
{
    std::vector<std::uint64_t> values;
    std::int64_t at = extraStart;
    const std::int64_t end = extraStart + extraLength;
    // An extra field is a row of records, each with a 2-byte id, a 2-byte length and that many
    // bytes of data.
    while (at + 4 <= end) {
        const auto id = archive.u16(at);
        const auto length = archive.u16(at + 2);
        // A record that claims to run past the field ends the search, and the caller gets an empty
        // list.
        if (!id || !length || at + 4 + *length > end)
            break;
        if (*id == kZip64ExtraId) {
            // Takes whole 8-byte values only: a record of 28 bytes gives three, and its last 4
            // bytes are ignored.
            for (std::int64_t v = at + 4; v + 8 <= at + 4 + *length; v += 8)
                if (const auto value = archive.u64(v))
                    values.push_back(*value);
            break;
        }
        at += 4 + *length;
    }
    return values;
}

// What the central directory says about one entry. localOffset points to the local header, not to
// the data.
struct Entry {
    std::string name;
    std::int64_t localOffset = 0;
    std::uint16_t method = 0;
    std::int64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
};

// Where the central directory starts: past the last local entry when the local headers
// carry sizes, else the first central header of the file.
std::int64_t centralDirectoryStart(const Archive& archive)
{
    std::int64_t offset = 0;
    // Walks the local entries from the start of the file. Each step moves on by at least the 30
    // header bytes, so the walk ends.
    while (archive.hasSignature(offset, kLocalHeaderSignature)) {
        const auto compressed = archive.u32(offset + 18);
        const auto nameLength = archive.u16(offset + 26);
        const auto extraLength = archive.u16(offset + 28);
        if (!compressed || !nameLength || !extraLength)
            return -1;
        std::int64_t size = *compressed;
        if (*compressed == kWide) {
            // Local ZIP64 fields: uncompressed size, then compressed size.
            const auto values = zip64Values(archive, offset + kLocalHeaderSize + *nameLength, *extraLength);
            // Compared while still unsigned, so that a huge value cannot turn negative in the cast
            // below.
            if (values.size() < 2 || values[1] > std::uint64_t(archive.size()))
                return -1;
            size = std::int64_t(values[1]);
        }
        // Zero can mean an empty entry or a size that is written only after the data. The two look
        // alike here, so the walk is given up for a scan.
        if (size == 0)
            return archive.findSignature(0, kCentralHeaderSignature);
        // Example: a header at 0 with a 5-byte name, no extra field and 100 bytes of data puts the
        // next one at 135.
        const std::int64_t next = offset + kLocalHeaderSize + *nameLength + *extraLength + size;
        if (next > archive.size())
            return -1;
        offset = next;
    }
    if (archive.hasSignature(offset, kCentralHeaderSignature))
        return offset;
    // Data descriptors or other records between the entries: fall back to the scan.
    return archive.findSignature(0, kCentralHeaderSignature);
}

std::optional<std::vector<Entry>> matchingEntries(const Archive& archive, std::int64_t offset,
                                                  const std::string& suffix)
{
    // An empty list means that nothing matched; no value at all means that the directory could not
    // be read or makes no sense.
    std::vector<Entry> entries;
    // The first record with another signature ends the directory, so no stored entry count is
    // needed.
    while (archive.hasSignature(offset, kCentralHeaderSignature)) {
        const auto method = archive.u16(offset + 10);
        const auto compressed = archive.u32(offset + 20);
        const auto uncompressed = archive.u32(offset + 24);
        const auto nameLength = archive.u16(offset + 28);
        const auto extraLength = archive.u16(offset + 30);
        const auto commentLength = archive.u16(offset + 32);
        const auto local = archive.u32(offset + 42);
        if (!method || !compressed || !uncompressed || !nameLength || !extraLength || !commentLength || !local)
            return std::nullopt;
        std::string name(*nameLength, '\0');
        if (!archive.read(offset + kCentralHeaderSize, name.data(), *nameLength))
            return std::nullopt;
        // The comparison is exact, including case, and covers the full name with its folders. An
        // empty suffix matches every entry.
        const bool matches =
            name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (matches) {
            // Central ZIP64 fields hold only the wide values, in this order.
            const auto values = zip64Values(archive, offset + kCentralHeaderSize + *nameLength, *extraLength);
            std::size_t next = 0;
            // Hands out the 64-bit values in turn, so the three calls below must keep their order.
            // If only the local offset is wide, the first two calls return their narrow values,
            // next stays 0, and the offset takes values[0].
            auto wide = [&](std::uint32_t narrow) -> std::optional<std::uint64_t> {
                if (narrow != kWide)
                    return narrow;
                if (next >= values.size())
                    return std::nullopt;
                return values[next++];
            };
            const auto uncompressedSize = wide(*uncompressed);
            const auto compressedSize = wide(*compressed);
            const auto localOffset = wide(*local);
            // These limits also make the casts to signed below lossless. The uncompressed size is
            // not held to the archive size, since it may rightly be larger.
            if (!uncompressedSize || !compressedSize || !localOffset || *localOffset >= std::uint64_t(archive.size())
                || *compressedSize > std::uint64_t(archive.size()))
                return std::nullopt;
            entries.push_back({std::move(name), std::int64_t(*localOffset), *method, std::int64_t(*compressedSize),
                               *uncompressedSize});
        }
        // Non-matching entries are stepped over here as well, which is why their lengths are
        // needed too.
        offset += kCentralHeaderSize + *nameLength + *extraLength + *commentLength;
    }
    return entries;
}

// Copies a stored entry.
bool copyStored(const Archive& archive, std::int64_t start, std::int64_t size, std::FILE* out)
{
    std::vector<char> buffer(32768);
    while (size > 0) {
        const std::int64_t n = std::min<std::int64_t>(size, std::int64_t(buffer.size()));
        // A size that reaches past the archive fails in read; blocks copied before that remain in
        // the output.
        if (!archive.read(start, buffer.data(), n)
            || std::fwrite(buffer.data(), 1, std::size_t(n), out) != std::size_t(n))
            return false;
        start += n;
        size -= n;
    }
    return true;
}

// Inflates a raw deflate stream from start; true only when the stream ended properly. The
// input runs at most to the end of the archive; the output stops at the entry's declared size,
// so that a few kilobytes of hostile stream cannot fill the disk.
bool inflateEntry(const Archive& archive, std::int64_t start, std::uint64_t declaredSize, std::FILE* out)
{
    std::uint64_t written = 0;
    // Zeroing the structure leaves the allocator fields null, which makes zlib use its own, and
    // starts with no input.
    z_stream stream{};
    // Negative window bits select raw deflate, as ZIP entries carry no zlib header or checksum
    // around the stream.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    std::vector<unsigned char> input(32768);
    std::vector<unsigned char> output(32767);
    std::int64_t position = start;
    bool ended = false;
    bool failed = false;
    while (!ended && !failed) {
        // New input is loaded only once the old is used up, so that unread bytes are not
        // overwritten.
        if (stream.avail_in == 0) {
            const std::int64_t n = std::min<std::int64_t>(std::int64_t(input.size()), archive.size() - position);
            if (n <= 0 || !archive.read(position, input.data(), n)) {
                failed = true; // the archive ends inside the stream
                break;
            }
            position += n;
            stream.next_in = input.data();
            stream.avail_in = uInt(n);
        }
        // A full output buffer may mean that more is waiting inside zlib, so inflate is called
        // again before new input is read.
        do {
            stream.next_out = output.data();
            stream.avail_out = uInt(output.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that no progress was possible, for instance when the previous
            // call had filled the output exactly and used all input. The outer loop then loads
            // more.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                failed = true;
                break;
            }
            const std::size_t produced = output.size() - stream.avail_out;
            written += produced;
            // Checked before writing, so the file never exceeds the declared size. With 40000
            // declared, the first 32767 bytes are written; another full buffer brings the total to
            // 65534 and fails.
            if (written > declaredSize) {
                failed = true;
                break;
            }
            if (produced > 0 && std::fwrite(output.data(), 1, produced, out) != produced) {
                failed = true;
                break;
            }
            if (result == Z_STREAM_END) {
                ended = true;
                break;
            }
        } while (stream.avail_out == 0);
    }
    // The loops leave by break instead of return so that zlib's memory is released on success and
    // failure alike.
    const bool cleanEnd = inflateEnd(&stream) == Z_OK;
    return ended && !failed && cleanEnd;
}

// The archive's file name without its extension; a name that would not stay inside the target
// folder is replaced.
std::string archiveBaseName(const std::string& archivePath)
{
    const std::size_t slash = archivePath.find_last_of('/');
    std::string name = slash == std::string::npos ? archivePath : archivePath.substr(slash + 1);
    // Only the last extension goes: "model.v2.zip" gives "model.v2". A bare ".zip" leaves nothing
    // and becomes "archive".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (name.empty() || name == "." || name == "..")
        name = "archive";
    return name;
}

// Whether an entry's file name can stand as it is on disk: UTF-8 (so that every layer that
// names the file as text names the same bytes) without control characters.
bool isPortableName(const std::string& name)
{
    // Invalid UTF-8 is replaced during decoding, so converting back gives different bytes and
    // reveals it.
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (text.toUtf8() != QByteArray(name.data(), qsizetype(name.size())))
        return false;
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
    // would count as control characters.
    return std::none_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; });
}

bool extractEntry(const Archive& archive, const Entry& entry, const std::string& outputPath)
{
    if (!archive.hasSignature(entry.localOffset, kLocalHeaderSignature))
        return false;
    // The lengths are read from the local header because its extra field can differ in size from
    // the one in the central directory.
    const auto nameLength = archive.u16(entry.localOffset + 26);
    const auto extraLength = archive.u16(entry.localOffset + 28);
    if (!nameLength || !extraLength)
        return false;
    const std::int64_t dataStart = entry.localOffset + kLocalHeaderSize + *nameLength + *extraLength;
    // Equality is allowed: an empty stored entry may have its data start right at the end of the
    // file.
    if (dataStart > archive.size())
        return false;
    FilePtr out = openFile(outputPath, "wb");
    if (!out)
        return false;
    const bool ok = entry.method == 0 ? copyStored(archive, dataStart, entry.compressedSize, out.get())
                                      : inflateEntry(archive, dataStart, entry.uncompressedSize, out.get());
    // Closing by hand reveals write errors that appear only when buffers are flushed, which the
    // deleter would ignore. fclose stands first so that it runs even when ok is false.
    return std::fclose(out.release()) == 0 && ok;
}

} // namespace

bool unzipEntries(const std::string& archivePath, const QString& targetFolder, std::vector<std::string>& extracted,
                  const std::string& suffix, std::uint64_t maxEntryBytes, UnzipOutcome* outcome)
{
    // The target folder must already exist; only the subfolder for this archive is created.
    if (!QDir(targetFolder).exists())
        return false;
    const Archive archive(openFile(archivePath, "rb"));
    if (!archive.isOpen())
        return false;
    const std::int64_t directory = centralDirectoryStart(archive);
    if (directory < 0)
        return false;
    const auto entries = matchingEntries(archive, directory, suffix);
    if (!entries)
        return false;

    const std::string baseName = archiveBaseName(archivePath);
    const QString folder = targetFolder + QLatin1Char('/') + QString::fromStdString(baseName);
    bool any = false;
    int number = 0;
    for (const Entry& entry : *entries) {
        // Just the last part of the entry's path is used, so "a/b/part.model" is written as
        // "part.model" directly in the folder.
        const std::size_t slash = entry.name.find_last_of('/');
        std::string fileName = slash == std::string::npos ? entry.name : entry.name.substr(slash + 1);
        if (fileName.empty())
            continue; // a folder entry
        if (fileName == "." || fileName == "..")
            return false;
        // Counts the entries that name a file, whether renamed or not: if the third has an
        // unusable name and the suffix is ".model", it becomes "entry3.model".
        ++number;
        if (!isPortableName(fileName))
            fileName = "entry" + std::to_string(number) + (isPortableName(suffix) ? suffix : std::string());
        // Mirrors what extractEntry will write: a stored entry copies its compressed size, and an
        // inflated one stops at its uncompressed size.
        const std::uint64_t declared = entry.method == 0 ? std::uint64_t(entry.compressedSize) : entry.uncompressedSize;
        // Tested before the output file is opened, so an oversized entry leaves no file of its
        // own. outcome may be null.
        if (declared > maxEntryBytes) {
            if (outcome) {
                outcome->tooLarge = true;
                outcome->declaredBytes = declared;
            }
            return false;
        }
        // Created with the first entry to be written, so an archive without matches leaves no
        // empty folder behind.
        if (!any && !QDir().mkpath(folder))
            return false;
        any = true;
        const std::string outputPath = folder.toStdString() + "/" + fileName;
        // Recorded before extraction, so the caller also learns of a file that was left incomplete
        // by a failure.
        extracted.push_back(outputPath);
        if (!extractEntry(archive, entry, outputPath))
            return false;
    }
    // An archive in which nothing matched counts as a failure.
    return any;
}

} // namespace kelvora
