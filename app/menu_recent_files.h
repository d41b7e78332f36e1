#pragma once
// The recent projects of the main window's file menu, newest first. The list lives in the user
// settings ("Settings" / "RecentFileList"), so every running instance shares it: each change
// reads it, changes it and stores it again, and the menu rows follow.

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace kelvora {

QStringList readRecentFileList();
void writeRecentFileList(const QStringList& files);

class MenuRecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int maxEntries = 20;

    // Fills menu (which owns this object) with its rows, a separator and "&Clear List".
    explicit MenuRecentFiles(QMenu* menu);

    // Puts the file first; an empty path does nothing.
    void addFile(const QString& path);
    void removeFile(const QString& path);
    // The row's action (0-based), shown or not.
    QAction* action(int index) const { return m_entryActions.value(index); }
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void openRequested(const QString& path);

private slots:
    void onOpenRecentFile();
    void onClear();

private:
    void retranslate();

    QMenu* m_menu;
    QList<QAction*> m_entryActions;
    QAction* m_clearAction = nullptr;
};

} // namespace kelvora
