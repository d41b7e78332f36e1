#pragma once
// What a progress handler tells the task it runs. Kept out of progress_handler.h so that only
// the tasks that connect pay for Boost.Signals2.

#include <boost/signals2/signal.hpp>

namespace kelvora {

class Worker;

struct ProgressHandlerSignals {
    // A task that blocks on a device connects here to interrupt itself when the user cancels.
    boost::signals2::signal<void(const Worker&)> cancelRequested;
};

} // namespace kelvora
