#include "foundation/text/path_utils.h"

#include "foundation/text/path_utils_qt.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <system_error>

namespace kelvora {

std::filesystem::path toPath(std::string_view utf8)
{
    return std::filesystem::path(utf8);
}

std::string toUtf8String(const std::filesystem::path& path)
{
    return path.string();
}

std::string genericPathString(const std::filesystem::path& path)
{
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string stemString(const std::filesystem::path& path)
{
    return path.stem().string();
}

bool ensureDirectoryExists(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return true;
    std::filesystem::create_directories(path, ec);
    return !ec && std::filesystem::is_directory(path, ec);
}

bool removeFile(const std::filesystem::path& path)
{
    // The Windows read-only attribute has no counterpart here: unlinking depends on the
    // folder's permissions, not on the file's.
    std::error_code ec;
    return std::filesystem::remove(path, ec) && !ec;
}

bool removeFile(const std::string& utf8Path)
{
    return removeFile(toPath(utf8Path));
}

bool renameFile(std::string& utf8Path, const std::string& newName, int* error, std::filesystem::path* newPath)
{
    if (error)
        *error = RenameOk;
    std::string folder = toPath(utf8Path).parent_path().string();
    std::string target;
    if (folder.empty())
        target = newName;
    else
        target = folder + (folder.back() == '/' ? "" : "/") + newName;
    if (newPath)
        *newPath = toPath(target);

    const auto fail = [&](int code) {
        if (error)
            *error = code;
        return false;
    };
    if (target == utf8Path)
        return fail(RenameSameName);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(toPath(target), ec)))
        return fail(RenameTargetExists);
    std::filesystem::rename(toPath(utf8Path), toPath(target), ec);
    if (ec)
        return fail(RenameFailed);
    utf8Path = target;
    return true;
}

void filesByCreationTime(const std::filesystem::path& folder, const std::string& extension,
                         std::vector<std::filesystem::path>& out)
{
    const QDir dir(QString::fromStdString(folder.string()));
    QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.") + QString::fromStdString(extension)}, QDir::Files, QDir::Unsorted);
    const auto creationTime = [](const QFileInfo& info) {
        const QDateTime birth = info.birthTime();
        return birth.isValid() ? birth : info.lastModified();
    };
    std::vector<std::pair<QDateTime, QFileInfo>> timed;
    timed.reserve(static_cast<std::size_t>(files.size()));
    for (const QFileInfo& info : files)
        timed.emplace_back(creationTime(info), info);
    // Names break ties so that the load order does not depend on the directory order.
    std::sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.fileName() < b.second.fileName();
    });
    for (const auto& [time, info] : timed)
        out.push_back(toPath(info.absoluteFilePath().toStdString()));
}

void sanitizeFileName(std::string& utf8Name)
{
    QString name = QString::fromStdString(utf8Name);
    sanitizeFileName(name);
    utf8Name = name.toStdString();
}

void cleanBaseName(std::string& utf8Name, const std::string& extension)
{
    QString name = QString::fromStdString(utf8Name);
    cleanBaseName(name, true, QString::fromStdString(extension));
    utf8Name = name.toStdString();
}

} // namespace kelvora
