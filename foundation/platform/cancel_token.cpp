/*
 * Pairs an atomic flag, which a loop can test, with a non-blocking eventfd, which poll() can wait
 * on. cancel() sets the flag before it writes the counter, so a thread woken through the
 * descriptor finds isCancelled() already true.
 */
#include "foundation/platform/cancel_token.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace kelvora::platform {

CancelToken::CancelToken() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_fd < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

CancelToken::~CancelToken()
{
    close(m_fd);
}

void CancelToken::cancel()
{
    m_cancelled.store(true);
    const std::uint64_t one = 1;
    // Only a counter at its maximum refuses the write, and that counter is readable already.
    while (write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {}
}

bool CancelToken::isCancelled() const
{
    return m_cancelled.load();
}

void CancelToken::reset()
{
    std::uint64_t count = 0;
    // One read zeroes the counter however many cancel() calls added to it; on a zero counter it
    // fails with EAGAIN, which ends the loop.
    while (read(m_fd, &count, sizeof count) < 0 && errno == EINTR) {}
    m_cancelled.store(false);
}

bool cancelThreadSynchronousIo(CancelToken& token)
{
    token.cancel();
    return token.isCancelled();
}

} // namespace kelvora::platform
