#pragma once
// The benchmarks measure the hemisphere the tests draw and coarsen.

#include "support/hemisphere_on_floor.h"

namespace kelvora::bench {
using test::hemisphereOnFloor;
} // namespace kelvora::bench
