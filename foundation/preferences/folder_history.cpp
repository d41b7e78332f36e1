/*
 * Keeps a list of used folders that grows at its end and loses vanished folders there when the
 * current one is asked for.
 */
#include "foundation/preferences/folder_history.h"

#include "foundation/text/path_utils.h"
#include "foundation/text/path_utils_qt.h"

#include <QFileInfo>

namespace kelvora {

namespace {

bool isExistingDirectory(const QString& path)
{
    return QFileInfo(path).isDir();
}

} // namespace

FolderHistory::FolderHistory(const QString& first) : m_entries{first} {}

void FolderHistory::add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString folder = directoryOf(path);
    // Case-sensitive: Linux folder names differ by case.
    if (folder == current())
        return;
    // The call of current() above may have shortened the list even when this folder is refused.
    if (isExistingDirectory(folder))
        m_entries.append(folder);
}

void FolderHistory::add(const std::filesystem::path& path)
{
    add(QString::fromStdString(toUtf8String(path)));
}

QString FolderHistory::current()
{
    // Stops at one entry, so the first is returned even when its folder is gone.
    while (m_entries.size() >= 2 && !isExistingDirectory(m_entries.last()))
        m_entries.removeLast();
    return m_entries.isEmpty() ? QString() : m_entries.last();
}

} // namespace kelvora
