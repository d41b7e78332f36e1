// The shared data folder as text. The folder itself is the platform layer's; this file
// is kept apart so that code which never asks for it does not link the platform layer.

#include "foundation/text/path_utils_qt.h"

#include <filesystem>

namespace kelvora {

namespace platform {
// Defined by the platform layer (foundation/platform/data_folders.h).
std::filesystem::path sharedDataFolder();
} // namespace platform

QString dataLocation()
{
    return toNativeAbsolutePath(platform::sharedDataFolder());
}

} // namespace kelvora
