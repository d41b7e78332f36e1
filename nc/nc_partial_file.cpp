#include "nc/nc_partial_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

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
    std::error_code ec;
    std::filesystem::rename(m_partial, m_target, ec);
    if (ec)
        throw std::runtime_error("could not replace " + m_target.string() + ": " + ec.message());
    m_committed = true;
}

} // namespace kelvora
