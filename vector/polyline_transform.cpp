#include "vector/polyline.h"

namespace kelvora {

} // namespace kelvora
