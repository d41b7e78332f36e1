/*
 * Checks that cancelling a CancelToken makes its descriptor readable until reset, and that this
 * wakes a poll on another thread.
 */
#include "foundation/platform/cancel_token.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <thread>

namespace kelvora::platform {
namespace {

// A timeout of 0 looks without waiting; -1 waits without limit.
bool readable(const CancelToken& token, int timeoutMs)
{
    pollfd entry{token.fd(), POLLIN, 0};
    return poll(&entry, 1, timeoutMs) == 1 && (entry.revents & POLLIN);
}

TEST(CancelToken, SignalsPollUntilReset)
{
    CancelToken token;
    EXPECT_FALSE(token.isCancelled());
    EXPECT_FALSE(readable(token, 0));

    EXPECT_TRUE(cancelThreadSynchronousIo(token));
    EXPECT_TRUE(token.isCancelled());
    EXPECT_TRUE(readable(token, 0));

    // A second cancel before the job reads it still leaves one readable state to clear.
    token.cancel();
    token.reset();
    EXPECT_FALSE(token.isCancelled());
    EXPECT_FALSE(readable(token, 0));
}

TEST(CancelToken, WakesAWriterBlockedInPollOnAnotherThread)
{
    CancelToken token;
    bool woke = false;
    // Either order of poll and cancel works, because the descriptor stays readable. The plain bool
    // is read only after join.
    std::thread writer([&] { woke = readable(token, -1); });
    cancelThreadSynchronousIo(token);
    writer.join();
    EXPECT_TRUE(woke);
}

} // namespace
} // namespace kelvora::platform
