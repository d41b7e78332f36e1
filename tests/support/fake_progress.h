#pragma once
// A progress sink for tests: records the caption and every percentage, and refuses reports
// when told to, so cancellation paths can be driven.

#include "foundation/core/progress.h"

#include <string>
#include <vector>

namespace kelvora::test {

class FakeProgress : public IProgress {
public:
    void setCaption(int textId) override { caption = textId; }
    void setStatus(int, const std::string&, const std::string&) override {}
    // Refused when cancel is set, or once more than acceptedReports reports came (-1: never).
    bool setPercentage(int percent) override
    {
        percents.push_back(percent);
        return !cancel && (acceptedReports < 0 || static_cast<int>(percents.size()) <= acceptedReports);
    }
    bool isCancelled() override { return cancel; }
    void setBusy(bool) override {}

    int lastPercent() const { return percents.empty() ? -1 : percents.back(); }

    int caption = -1;
    bool cancel = false;
    int acceptedReports = -1;
    std::vector<int> percents;
};

} // namespace kelvora::test
