/*
 * Composes both data paths from the environment, the password database and the program's location,
 * without checking that the folders exist.
 */
#include "foundation/platform/data_folders.h"

#include "foundation/core/product_version.h"

#include <QCoreApplication>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace kelvora::platform {
namespace {

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system names no size, hence the fallback. The buffer holds the
    // strings that entry points to, so it has to live until pw_dir is copied into the result.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string dataHome()
{
    // Relative values are invalid by the XDG rules and would move with the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    const std::string home = homeFolder();
    return home.empty() ? std::string{} : home + "/.local/share";
}

std::filesystem::path programFolder()
{
    // applicationDirPath() needs the application object, so earlier callers take the /proc route
    // below.
    if (QCoreApplication::instance())
        return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

} // namespace

std::filesystem::path sharedDataFolder()
{
    std::string base = dataHome();
    // Keeps the separator added below from doubling: "/data//" becomes "/data", and a bare "/"
    // becomes empty.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    if (base == "/")
        base.clear();
    return std::filesystem::path(base + '/' + productNameWithVersion() + '/');
}

std::filesystem::path installedDataDir()
{
    return (programFolder() / ".." / "share" / "kelvora").lexically_normal();
}

} // namespace kelvora::platform
