/*
 * Routes file-location and project requests to the application shell when there is one, looking it
 * up anew on each call. The context menu ends in the same openFileLocation as direct callers, and
 * its display goes through one replaceable hook shared by the whole process.
 */
#include "ui/toolkit/shell_hooks.h"

#include "ui/toolkit/i_app_shell.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

void openFolderOnDesktop(const QString& path)
{
    // The folder is opened as a local file URL, never handed to a shell.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

FileMenuRunner& runner()
{
    // Returned by reference, so setFileMenuRunner can swap the stored hook itself and hand the old
    // one back for restoring later.
    static FileMenuRunner hook;
    return hook;
}

} // namespace

ContextMenuFileItem::ContextMenuFileItem(const QString& path, QWidget* parent) : QMenu(parent), m_path(path)
{
    m_openLocation = addAction(QIcon(":/icons/toolbar/file_open.png"), tr("Open File Location"));
    connect(m_openLocation, &QAction::triggered, this, &ContextMenuFileItem::onOpenLocation);
}

void ContextMenuFileItem::onOpenLocation()
{
    openFileLocation(m_path);
}

void openFileLocation(const QString& path)
{
    if (kelvora::IAppShell* shell = kelvora::appShell())
        shell->openFileLocation(path);
    else
        openFolderOnDesktop(path);
}

FileMenuRunner setFileMenuRunner(FileMenuRunner hook)
{
    return std::exchange(runner(), std::move(hook));
}

void runFileContextMenu(const QString& path, QWidget* parent)
{
    // The menu lives on the stack and is gone on return, so a runner must not keep the reference
    // it receives.
    ContextMenuFileItem menu(path, parent);
    const QPoint at = QCursor::pos();
    if (runner())
        runner()(menu, at);
    else
        menu.exec(at);
}

kelvora::KvProject* currentProject()
{
    const kelvora::IAppShell* shell = kelvora::appShell();
    return shell ? shell->currentProject() : nullptr;
}
