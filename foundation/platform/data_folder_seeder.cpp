/*
 * Walks a fixed list of subfolders and copies what the target lacks, file by file. The filesystem
 * calls report through error codes, so a file that cannot be copied is noted in the shared
 * SeedResult and the walk goes on.
 */
#include "foundation/platform/data_folder_seeder.h"

#include "foundation/platform/data_folders.h"

#include <system_error>

namespace kelvora::platform {

namespace fs = std::filesystem;

namespace {

void seedFolder(const fs::path& from, const fs::path& to, SeedResult& result)
{
    std::error_code error;
    fs::create_directories(to, error);
    if (!fs::is_directory(from, error))
        return;
    fs::recursive_directory_iterator it(from, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = to / relative;
        std::error_code entryError;
        // Has to come first: is_directory() and is_regular_file() follow links and would accept
        // whatever the link points to.
        if (it->is_symlink(entryError))
            continue;
        if (it->is_directory(entryError)) {
            fs::create_directories(target, entryError);
            continue;
        }
        // symlink_status() looks at the link itself, so even a dangling link at the target counts
        // as present and is left alone.
        if (!it->is_regular_file(entryError) || fs::exists(fs::symlink_status(target, entryError)))
            continue;
        if (fs::copy_file(it->path(), target, fs::copy_options::none, entryError))
            result.copied.push_back(target);
        else
            result.failed.push_back(target);
    }
}

} // namespace

SeedResult seedDataFolders(const fs::path& source, const fs::path& target)
{
    SeedResult result;
    for (const char* name : {"Drivers", "Samples", "Supports", "CustomWizards", "Scripts"})
        seedFolder(source / name, target / name, result);
    return result;
}

SeedResult seedDataFolders()
{
    return seedDataFolders(installedDataDir(), sharedDataFolder());
}

} // namespace kelvora::platform
