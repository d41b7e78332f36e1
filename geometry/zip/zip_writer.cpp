/*
 * Streams files from disk into a ZIP archive through minizip. open() obtains the handle that
 * addFile() and close() work on; while it is null, both return false. Each added file is read
 * twice: a trial pass before an entry exists, then the pass that compresses it block by block. A
 * failure in the second pass closes the entry before returning false, so part of it can remain in
 * the archive.
 */
#include "geometry/zip/zip_writer.h"

#include "foundation/text/encoding.h"
#include "geometry/zip/file_handle.h"

#include <zip.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace kelvora {

namespace {

constexpr std::size_t kBlockSize = 65535;

FilePtr openForReading(const std::string& path)
{
    [[maybe_unused]] const Utf8LocaleGuard guard;
    return FilePtr(std::fopen(path.c_str(), "rb"));
}

// Reads the whole file once, so an unreadable source adds no entry at all.
bool isReadable(const std::string& path)
{
    FilePtr f = openForReading(path);
    if (!f)
        return false;
    std::vector<char> block(kBlockSize);
    // The first short block ends the loop, and ferror then tells a read error from the end of the
    // file. A file of 100000 bytes gives 65535, then 34465.
    while (std::fread(block.data(), 1, block.size(), f.get()) == block.size()) {}
    return !std::ferror(f.get());
}

std::string lastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void fillEntryTime(const struct stat& st, zip_fileinfo& info)
{
    std::tm local{};
    const std::time_t t = st.st_mtime;
    // On failure info keeps the zeros its caller gave it; the entry is still added.
    if (!localtime_r(&t, &local))
        return;
    info.tmz_date.tm_sec = uInt(local.tm_sec);
    info.tmz_date.tm_min = uInt(local.tm_min);
    info.tmz_date.tm_hour = uInt(local.tm_hour);
    info.tmz_date.tm_mday = uInt(local.tm_mday);
    // The month stays 0 to 11 here, while the packed date below needs 1 to 12.
    info.tmz_date.tm_mon = uInt(local.tm_mon);
    const int year = local.tm_year + 1900;
    info.tmz_date.tm_year = uInt(year > 1980 ? year - 1980 : 0);
    // MS-DOS date in the high word, time (two-second units) in the low word.
    const uLong dosDate =
        (uLong(year > 1980 ? year - 1980 : 0) << 9) | (uLong(local.tm_mon + 1) << 5) | uLong(local.tm_mday);
    const uLong dosTime = (uLong(local.tm_hour) << 11) | (uLong(local.tm_min) << 5) | uLong(local.tm_sec / 2);
    // 15 March 2024, 10:30:20 gives date 0x586F and time 0x53CA, so 0x586F53CA.
    info.dosDate = (dosDate << 16) | dosTime;
}

} // namespace

ZipWriter::ZipWriter(std::string path) : m_path(std::move(path)) {}

ZipWriter::~ZipWriter()
{
    close();
}

void ZipWriter::open()
{
    close();
    [[maybe_unused]] const Utf8LocaleGuard guard;
    m_handle = zipOpen64(m_path.c_str(), APPEND_STATUS_CREATE);
}

bool ZipWriter::addFile(const std::string& sourcePath, const std::string& entryName, const std::string& folder)
{
    if (!m_handle || !isReadable(sourcePath))
        return false;
    struct stat st {};
    if (::stat(sourcePath.c_str(), &st) != 0)
        return false;

    std::string stored = entryName.empty() ? lastComponent(sourcePath) : entryName;
    if (!folder.empty())
        stored = folder + (folder.back() == '/' ? "" : "/") + stored;

    zip_fileinfo info{};
    fillEntryTime(st, info);
    // Larger sizes do not fit the 32-bit size fields. minizip must know this when the entry is
    // opened, hence the stat beforehand.
    const int zip64 = std::uint64_t(st.st_size) > 0xFFFFFFFFull ? 1 : 0;
    constexpr uLong kVersionMadeBy = 36;
    constexpr uLong kUtf8NameFlag = 0x0800;
    // Negative window bits select raw deflate, without the zlib header, as ZIP entries require.
    if (zipOpenNewFileInZip4_64(m_handle, stored.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, kUtf8NameFlag, zip64)
        != ZIP_OK)
        return false;

    FilePtr source = openForReading(sourcePath);
    if (!source) {
        zipCloseFileInZip(m_handle);
        return false;
    }
    std::vector<char> block(kBlockSize);
    for (;;) {
        const std::size_t n = std::fread(block.data(), 1, block.size(), source.get());
        if (n > 0 && zipWriteInFileInZip(m_handle, block.data(), unsigned(n)) != ZIP_OK) {
            zipCloseFileInZip(m_handle);
            return false;
        }
        // An empty file, or one that is an exact multiple of the block size, ends with a read of 0
        // bytes.
        if (n < block.size()) {
            if (std::ferror(source.get())) {
                zipCloseFileInZip(m_handle);
                return false;
            }
            break;
        }
    }
    return zipCloseFileInZip(m_handle) == ZIP_OK;
}

bool ZipWriter::close()
{
    if (!m_handle)
        return false;
    const int result = zipClose(m_handle, nullptr);
    // zipClose has released the handle even if it failed, so it is dropped in both cases; a second
    // close() then just returns false.
    m_handle = nullptr;
    return result == ZIP_OK;
}

} // namespace kelvora
