#include "nc/devices/fd_write.h"

#include "foundation/platform/cancel_token.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace kelvora::devices {

void writeAllBytes(int fd, const std::string& bytes, platform::CancelToken* cancel, int stallMs,
                   const std::string& failureText)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (cancel && cancel->isCancelled())
            throw std::runtime_error(failureText + " (cancelled)");
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            throw std::runtime_error(failureText + " (" + std::strerror(errno) + ")");
        pollfd fds[2] = {{fd, POLLOUT, 0}, {cancel ? cancel->fd() : -1, POLLIN, 0}};
        const int ready = ::poll(fds, cancel ? 2 : 1, stallMs > 0 ? stallMs : -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            throw std::runtime_error(failureText + " (" + std::strerror(errno) + ")");
        if (ready == 0)
            throw std::runtime_error(failureText + " (the device takes no more data)");
        if (cancel && (fds[1].revents & POLLIN))
            throw std::runtime_error(failureText + " (cancelled)");
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            throw std::runtime_error(failureText + " (the device was disconnected)");
    }
}

} // namespace kelvora::devices
