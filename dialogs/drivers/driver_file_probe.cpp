#include "dialogs/drivers/driver_file_probe.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace kelvora {

std::string driverFileWriteError(const std::filesystem::path& file)
{
    // Asks without creating anything: nothing may lie at the path yet, and the folder must
    // exist and be writable.
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        return std::strerror(EEXIST);
    const std::filesystem::path folder = file.parent_path();
    if (::access(folder.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return std::generic_category().message(EIO);
}

} // namespace kelvora
