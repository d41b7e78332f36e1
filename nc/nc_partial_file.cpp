#include "nc/nc_partial_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace kelvora {

namespace {

// A name no other writer picks: the target's own name hidden behind a dot with a random tail.
std::filesystem::path partialName(const std::filesystem::path& target, std::mt19937_64& random)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string tail;
    for (int i = 0; i < 8; ++i)
        tail += kLetters[random() % (sizeof(kLetters) - 1)];
    return target.parent_path() / ("." + target.filename().string() + "." + tail + ".partial");
}

// The program a rename replaces is freed when its last name and descriptor go, and freeing
// tens of megabytes of it takes about as long as writing the new one's last slices. A
// descriptor held across the rename keeps it; closing that on a thread of its own frees it
// there. -1 for a small file, which costs less to free than a thread to start, or one that
// cannot be opened.
int holdLargeFile(const std::filesystem::path& target)
{
    constexpr off_t kLargeBytes = off_t(4) << 20;
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_size < kLargeBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void releaseAside(int fd)
{
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd); // no thread to be had: freed here
    }
}

} // namespace

NcPartialFile::NcPartialFile(const std::filesystem::path& target) : m_target(target)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(m_target, ec)) {
        const std::filesystem::path resolved = std::filesystem::canonical(m_target, ec);
        if (!ec)
            m_target = resolved;
    }
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        m_direct = true;
        return;
    }
    // A new program gets what the umask leaves of rw for all, as a plain open would give it.
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = partialName(m_target, random);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw std::runtime_error("could not open " + m_target.string() + ": " + std::strerror(errno));
        }
        if (exists)
            ::fchmod(fd, mode);
        ::close(fd);
        m_partial = candidate;
        return;
    }
    throw std::runtime_error("could not open " + m_target.string());
}

NcPartialFile::~NcPartialFile()
{
    if (!m_committed && !m_partial.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_partial, ec);
    }
}

void NcPartialFile::commit()
{
    if (m_direct || m_committed)
        return;
    const int replaced = holdLargeFile(m_target);
    std::error_code ec;
    std::filesystem::rename(m_partial, m_target, ec);
    if (ec) {
        if (replaced >= 0)
            ::close(replaced);
        throw std::runtime_error("could not replace " + m_target.string() + ": " + ec.message());
    }
    m_committed = true;
    if (replaced >= 0)
        releaseAside(replaced);
}

} // namespace kelvora
