#pragma once
// What a project tells its listeners. Kept out of kv_project.h so that only the few files that
// connect or emit pay for Boost.Signals2.

#include <boost/signals2/signal.hpp>

namespace kelvora {

class Part;

struct KvProjectSignals {
    // The design data of that kind changed; the argument says whether any is left. Emitted
    // after the parts and the modified flag were brought up to date.
    boost::signals2::signal<void(bool present)> geometryDataChanged;
    boost::signals2::signal<void(bool present)> bitmapDataChanged;
    boost::signals2::signal<void(bool present)> vectorDataChanged;
    boost::signals2::signal<void(const Part* current, const Part* previous)> activePartChanged;
};

} // namespace kelvora
