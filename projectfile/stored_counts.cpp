/*
 * Caps stored counts by what an INI store reports; other stores pass the count through unchanged,
 * even a negative one.
 */
#include "projectfile/stored_counts.h"

#include "foundation/settings/ini_settings.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace kelvora {

namespace {

// Negatives become 0 before the cast, which would turn -1 into a huge size: with limit 12, 5000
// gives 12.
int bounded(int count, std::size_t limit)
{
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                                                  std::min<std::size_t>(limit, std::numeric_limits<int>::max())));
}

} // namespace

int boundedBySections(ISettings& store, int count)
{
    if (const auto* ini = dynamic_cast<const IniSettings*>(&store))
        return bounded(count, ini->sectionNames().size());
    return count;
}

int boundedByKeys(ISettings& store, int count)
{
    if (const auto* ini = dynamic_cast<const IniSettings*>(&store))
        return bounded(count, ini->keyCount());
    return count;
}

} // namespace kelvora
