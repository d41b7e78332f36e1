#pragma once
// The reading options of the driver files.

#include "foundation/settings/stored_keys.h"

namespace kelvora {

// Driver files reject numbers that are not finite.
inline const StoredKeyOptions driverFileOptions{true};

} // namespace kelvora
