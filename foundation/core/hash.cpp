// Anchors the foundation library while it has no other source; hash.h is header-only.
#include "foundation/core/hash.h"
