#include "app/menu_recent_files.h"

#include "foundation/settings/user_settings.h"
#include "foundation/text/path_utils_qt.h"
#include "ui/toolkit/text_fitting.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct MenuRecentFilesText {
    Q_DECLARE_TR_FUNCTIONS(MenuRecentFiles)
};

const char* const kRecentFileListKey = "RecentFileList";
constexpr int kShownPathPixels = 500;

QString normalised(const QString& path)
{
    return toNativeAbsolutePath(path);
}

// Row 1 to 9 give &1 to &9, row 10 gives 1&0: the last digit is the accelerator.
QString rowNumberText(int row)
{
    QString text = QString::number(row);
    text.insert(text.size() - 1, u'&');
    return text;
}

// The path as its folder spells it when exactly one file there matches its name in any letter
// case; empty otherwise (no such file, or several that differ only in case: on a
// case-sensitive file system those are different projects).
QString spellingOnDisk(const QString& path)
{
    const QFileInfo info(path);
    const QDir folder = info.dir();
    QString found;
    int matches = 0;
    // Compared by hand: a name filter would read "[" or "*" in the name as a pattern.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            found = name;
            ++matches;
        }
    return matches == 1 ? normalised(folder.filePath(found)) : QString();
}

} // namespace

QStringList readRecentFileList()
{
    return UserSettings(QStringLiteral("Settings")).value(kRecentFileListKey).toStringList();
}

void writeRecentFileList(const QStringList& files)
{
    UserSettings(QStringLiteral("Settings")).setValue(kRecentFileListKey, files);
}

MenuRecentFiles::MenuRecentFiles(QMenu* menu) : QObject(menu), m_menu(menu)
{
    QStringList files = readRecentFileList();
    for (QString& file : files)
        file = normalised(file);
    writeRecentFileList(files);
    for (int i = 0; i < maxEntries; ++i) {
        auto* action = new QAction(menu);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MenuRecentFiles::onOpenRecentFile);
        menu->addAction(action);
        m_entryActions << action;
    }
    menu->addSeparator();
    m_clearAction = menu->addAction(QIcon(QStringLiteral(":/icons/misc/delete.png")), QStringLiteral("CLEAR LIST"));
    connect(m_clearAction, &QAction::triggered, this, &MenuRecentFiles::onClear);
    update();
    retranslate();
    // The language change reaches the menu, not this object.
    menu->installEventFilter(this);
}

void MenuRecentFiles::retranslate()
{
    m_clearAction->setText(MenuRecentFilesText::tr("&Clear List"));
}

bool MenuRecentFiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_menu && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void MenuRecentFiles::update()
{
    const QStringList files = readRecentFileList();
    const int visible = std::min<int>(files.size(), maxEntries);
    for (int row = 0; row < maxEntries; ++row) {
        QAction* action = m_entryActions[row];
        if (row < visible) {
            QString shown = compactPath(kShownPathPixels, m_menu->font(), files[row]);
            shown.replace(u'&', QStringLiteral("&&"));
            action->setText(QStringLiteral("%1 %2").arg(rowNumberText(row + 1), shown));
            action->setData(files[row]);
            action->setStatusTip(files[row]);
            action->setVisible(true);
        } else {
            action->setText(QString());
            action->setData(QString());
            action->setStatusTip(QString());
            action->setVisible(false);
        }
    }
    m_clearAction->setEnabled(visible > 0);
}

void MenuRecentFiles::addFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString file = normalised(path);
    QStringList files = readRecentFileList();
    if (!files.isEmpty() && files.first() == file) {
        update();
        return;
    }
    files.removeAll(file);
    QString first = file;
    if (files.contains(file, Qt::CaseInsensitive)) {
        if (const QString onDisk = spellingOnDisk(file); !onDisk.isEmpty()) {
            files.erase(
                std::remove_if(files.begin(), files.end(),
                               [&file](const QString& entry) { return entry.compare(file, Qt::CaseInsensitive) == 0; }),
                files.end());
            first = onDisk;
        }
    }
    files.prepend(first);
    while (files.size() > maxEntries)
        files.removeLast();
    writeRecentFileList(files);
    update();
}

void MenuRecentFiles::removeFile(const QString& path)
{
    QStringList files = readRecentFileList();
    files.removeAll(normalised(path));
    writeRecentFileList(files);
    update();
}

void MenuRecentFiles::onOpenRecentFile()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        emit openRequested(action->data().toString());
}

void MenuRecentFiles::onClear()
{
    writeRecentFileList({});
    update();
}

} // namespace kelvora
