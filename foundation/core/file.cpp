/*
 * Wraps m_path for the file classes: text comes in and goes out as UTF-8, and
 * std::filesystem::path cuts it into parts. Only exists(), remove() and getFileSize() touch the
 * disk; the others work on the path alone.
 */
#include "foundation/core/file.h"

#include "foundation/text/path_utils.h"
#include "foundation/text/string_utils.h"

#include <system_error>

namespace kelvora {

void File::setPath(const std::string& utf8Path)
{
    m_path = toPath(utf8Path);
}

void File::setPath(const char* utf8Path)
{
    m_path = toPath(utf8Path);
}

std::string File::getFileName() const
{
    return toUtf8String(m_path.filename());
}

std::string File::getFileTitle() const
{
    return stemString(m_path);
}

void File::setFileTitle(const std::string& title)
{
    // "part.v2.stl" with the title "lid" becomes "lid.stl", since only the last extension is kept.
    m_path.replace_filename(toPath(title + toUtf8String(m_path.extension())));
}

std::string File::getDirectory() const
{
    return toUtf8String(m_path.parent_path());
}

std::string File::getExtension() const
{
    return toUtf8String(m_path.extension());
}

std::string File::getExtensionLower() const
{
    const std::string extension = getExtension();
    // The empty case is split off because substr(1) on an empty view throws.
    return extension.empty() ? extension : toLowerCopy(std::string_view(extension).substr(1));
}

bool File::hasExtension() const
{
    const std::string extension = getExtension();
    return !extension.empty() && extension != ".";
}

void File::replaceExtension(const std::string& extension)
{
    m_path.replace_extension(toPath(extension));
}

bool File::exists() const
{
    std::error_code ec;
    // Links are not followed, so a link whose target is gone still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(m_path, ec));
}

bool File::remove() const
{
    return removeFile(m_path);
}

std::uint64_t File::getFileSize() const
{
    return std::filesystem::file_size(m_path);
}

} // namespace kelvora
