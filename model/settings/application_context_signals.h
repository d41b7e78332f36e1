#pragma once
// What the application context tells its listeners. Kept out of application_context.h so that
// only the few files that connect or emit pay for Boost.Signals2.

#include <boost/signals2/signal.hpp>

namespace kelvora {

struct ApplicationContextSignals {
    // Around every load of the driver libraries; projects drop and re-take their drivers.
    boost::signals2::signal<void()> librariesAboutToReload;
    boost::signals2::signal<void()> librariesReloaded;
};

} // namespace kelvora
