/*
 * The cancelled flag starts false and is only ever cleared here, so setPercentage() always returns
 * true and isCancelled() false.
 */
#include "foundation/core/observer_no_progress.h"

namespace kelvora {

Observer_NoProgress::~Observer_NoProgress() = default;

void Observer_NoProgress::setCaption(int)
{
    m_cancelled = false;
}

void Observer_NoProgress::setStatus(int, const std::string&, const std::string&) {}

bool Observer_NoProgress::setPercentage(int)
{
    return !m_cancelled;
}

bool Observer_NoProgress::isCancelled()
{
    return m_cancelled;
}

void Observer_NoProgress::setBusy(bool) {}

} // namespace kelvora
