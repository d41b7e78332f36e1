// The shared data folder as text; the folder itself is the platform layer's.

#include "foundation/platform/data_folders.h"
#include "foundation/text/path_utils_qt.h"

namespace kelvora {

QString dataLocation()
{
    return toNativeAbsolutePath(platform::sharedDataFolder());
}

} // namespace kelvora
