#pragma once
// The file context menu ("Open File Location"), whose runner tests may replace, and the current
// project. The application shell opens the location and answers the project; without it the
// menu opens the folder through the desktop and there is no current project.

#include <QMenu>
#include <QString>

#include <functional>

namespace kelvora {
class KvProject;
} // namespace kelvora

// A context menu for one file path with the single action "Open File Location".
class ContextMenuFileItem : public QMenu {
    Q_OBJECT

public:
    explicit ContextMenuFileItem(const QString& path, QWidget* parent = nullptr);
    const QString& path() const { return m_path; }
    QAction* openLocationAction() const { return m_openLocation; }

private:
    void onOpenLocation();

    QString m_path;
    QAction* m_openLocation = nullptr;
};

// Runs a file menu modally at a global position; tests replace it to see what would be shown.
using FileMenuRunner = std::function<void(ContextMenuFileItem& menu, const QPoint& globalPos)>;

// Each setter returns the previous hook; an empty hook restores the default.
FileMenuRunner setFileMenuRunner(FileMenuRunner runner);

// Shows the file in the desktop's file manager through the application shell (its folder on the
// desktop without the shell).
void openFileLocation(const QString& path);
// Builds the menu for the path, runs it at the cursor position and destroys it.
void runFileContextMenu(const QString& path, QWidget* parent);
// The application shell's current project; null without the shell.
kelvora::KvProject* currentProject();
