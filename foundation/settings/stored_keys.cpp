/*
 * Reads a double setting and passes on only finite values; NaN or infinity throws an error naming
 * the key.
 */
#include "foundation/settings/stored_keys.h"

#include <cmath>
#include <stdexcept>

namespace kelvora {

double readFiniteDouble(ISettings& settings, const std::string& key, double def)
{
    const double value = settings.getDouble(key, def);
    if (!std::isfinite(value))
        throw std::invalid_argument("Value '" + key + "' is not a finite number");
    return value;
}

} // namespace kelvora
