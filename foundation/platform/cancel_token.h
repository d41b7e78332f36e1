#pragma once
// Breaking off a blocking device write from another thread. A device job owns one token;
// its writes wait in poll() on the device and on fd(), and the user-interface thread
// signals the token when the user cancels.

#include <atomic>

namespace kelvora::platform {

class CancelToken {
public:
    // Throws std::system_error when no event descriptor can be made: a job without one
    // could not be cancelled.
    CancelToken();
    ~CancelToken();
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    // Marks the token cancelled and makes fd() readable. Safe from any thread.
    void cancel();
    bool isCancelled() const;
    // Clears the cancellation so the token can serve the next job.
    void reset();

    // Readable (POLLIN) once cancel() was called, until reset().
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    std::atomic<bool> m_cancelled{false};
};

// Signals the token of a device job so its blocking write returns. True when the signal was
// delivered.
bool cancelThreadSynchronousIo(CancelToken& token);

} // namespace kelvora::platform
