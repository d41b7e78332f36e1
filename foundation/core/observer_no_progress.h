#pragma once
// The progress observer for work that runs without a progress display: it never asks the
// work to stop, so loaders and writers given it always run to their end.

#include "foundation/core/progress.h"

namespace kelvora {

class Observer_NoProgress final : public IProgress {
public:
    ~Observer_NoProgress() override;
    // Starts a new piece of work: clears the cancelled flag. The caption is not shown.
    void setCaption(int textId) override;
    void setStatus(int textId, const std::string& text1, const std::string& text2) override;
    // True (go on) while not cancelled.
    bool setPercentage(int percent) override;
    bool isCancelled() override;
    void setBusy(bool busy) override;

private:
    bool m_cancelled = false;
};

} // namespace kelvora
