#include "app/menu_recent_files.h"

#include "foundation/settings/user_settings.h"
#include "foundation/text/path_utils_qt.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct Text {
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
    m_clearAction = menu->addAction(QIcon(QStringLiteral(":/icons/misc/delete.png")), Text::tr("&Clear List"));
    connect(m_clearAction, &QAction::triggered, this, &MenuRecentFiles::onClear);
    update();
}

void MenuRecentFiles::update()
{
    const QStringList files = readRecentFileList();
    const int visible = std::min<int>(files.size(), maxEntries);
    const QFontMetrics metrics(m_menu->font());
    for (int row = 0; row < maxEntries; ++row) {
        QAction* action = m_entryActions[row];
        if (row < visible) {
            QString shown = metrics.elidedText(files[row], Qt::ElideMiddle, kShownPathPixels);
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
    files.prepend(file);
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
