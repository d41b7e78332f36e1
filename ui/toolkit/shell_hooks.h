#pragma once
// The file context menu ("Open File Location"), whose opener and runner the application and
// tests may replace, and the current project, which the application shell answers. Without an
// opener the menu opens the folder through the desktop; without the shell there is no current
// project.

#include <QMenu>
#include <QString>

#include <functional>

namespace kelvora {
class KvProject;
}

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

// Opens the folder that holds a file.
using FileLocationOpener = std::function<void(const QString& path)>;
// Runs a file menu modally at a global position; tests replace it to see what would be shown.
using FileMenuRunner = std::function<void(ContextMenuFileItem& menu, const QPoint& globalPos)>;

// Each setter returns the previous hook; an empty hook restores the default.
FileLocationOpener setFileLocationOpener(FileLocationOpener opener);
FileMenuRunner setFileMenuRunner(FileMenuRunner runner);

// Shows the file in the desktop's file manager through the installed opener (its folder on the
// desktop without one).
void openFileLocation(const QString& path);
// Builds the menu for the path, runs it at the cursor position and destroys it.
void runFileContextMenu(const QString& path, QWidget* parent);
// The application shell's current project; null without the shell.
kelvora::KvProject* currentProject();
