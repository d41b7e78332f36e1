#pragma once
// The defaults a preferences page's fields take on Restore Defaults: what new preferences
// hold, metric or in the unit the edited preferences use.

#include "foundation/preferences/preferences.h"

#include <functional>

namespace kelvora {

template <class Get>
auto metricDefault(Get get)
{
    return [get] { return std::invoke(get, Preferences(false)); };
}

template <class Get>
auto unitDefault(const Preferences* edited, Get get)
{
    return [edited, get] { return std::invoke(get, Preferences(edited->isInch())); };
}

} // namespace kelvora
