/*
 * Drives the observer through the IProgress interface and checks that it doesn't ask the work to
 * stop, even for percentages outside 0 to 100.
 */
#include "foundation/core/observer_no_progress.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(ObserverNoProgress, WorkAlwaysRunsToItsEnd)
{
    Observer_NoProgress observer;
    IProgress& progress = observer;
    EXPECT_FALSE(progress.isCancelled());
    progress.setCaption(7);
    progress.setStatus(3, "a", "b");
    progress.setBusy(true);
    for (const int percent : {0, 50, 100, -1, 1000}) {
        SCOPED_TRACE(percent);
        EXPECT_TRUE(progress.setPercentage(percent));
        EXPECT_FALSE(progress.isCancelled());
    }
}

} // namespace
} // namespace kelvora
