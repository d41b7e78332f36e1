#pragma once
// A user's Cancel as the calculation dialog gives it: from the press on, every report is refused
// and every poll answers cancelled. The press comes at the first report of at least a given
// percentage or at the nth poll. And the heap a calculation holds, to see that a cancelled one
// hands back what it took.

#include "foundation/core/progress.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace kelvora::test {

// The heap the program holds: what malloc handed out, its own blocks and its mapped ones. The
// node pool's chunks come straight from the system and are not counted: the pool keeps some for
// the next calculation, and its own tests check how it gives them back.
inline std::size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

class PressesCancel final : public IProgress {
public:
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int percent) override
    {
        percents.push_back(percent);
        peakHeap = std::max(peakHeap, heapInUse());
        if (atPercent >= 0 && percent >= atPercent && !pressed)
            press();
        if (pressed)
            ++reportsAfter;
        return !pressed;
    }
    bool isCancelled() override
    {
        if (++polls == atPoll)
            press();
        return pressed;
    }
    void setBusy(bool) override {}

    int atPercent = -1;
    int atPoll = -1;
    int polls = 0;
    bool pressed = false;
    int pressedAt = -1; // the last percentage reported before the press
    int reportsAfter = 0;
    std::size_t peakHeap = 0; // the most heap in use at a report
    std::vector<int> percents;

private:
    void press()
    {
        pressed = true;
        pressedAt = percents.empty() ? 0 : percents.back();
    }
};

} // namespace kelvora::test
