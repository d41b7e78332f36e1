#pragma once
// The NC file list in the lower half of the navigation pane: opens, shows, renames, deletes,
// removes and adds the NC program files recorded in the project. Delete, Ctrl+Delete and F2
// act on the list only while it has focus.

#include "ui/toolkit/tree_views.h"

#include <QAction>

#include <string>
#include <vector>

class QStandardItem;

namespace kelvora {

class INaviPaneHost;
class NCProgramListModel;

class KvNCListView final : public TreeView {
    Q_OBJECT

public:
    KvNCListView();
    // Writes the column widths.
    ~KvNCListView() override;

    void setControl(INaviPaneHost* control) { m_control = control; }
    INaviPaneHost* control() const { return m_control; }
    void setModel(QAbstractItemModel* model) override;
    // The entry indexes of the selected rows, highest first.
    std::vector<int> selectedEntries() const;
    // The current row's file; empty without a current row.
    std::string currentPath();

    QAction& renameAction() { return m_renameAction; }

    static QString deleteQuestion();
    static QString deleteFailedWarning();

public slots:
    void onContextMenu(const QPoint& point);
    void onModelItemChanged(QStandardItem* item);
    void onExclude();
    void onDelete();
    void onSendToMachine();
    void onShowFileLocation();
    void onOpenCurrentNCFile();
    void onRenameFile();
    void onAdd(std::string filePath);
    void onAdd();
    void onColumnSizesChanged(int logicalIndex, int oldSize, int newSize);

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyColumnWidths();
    void setActionsEnabled(bool enabled);
    void markUnsaved();

    QAction m_excludeAction;
    QAction m_deleteAction;
    QAction m_renameAction;
    QList<int> m_columnWidths;
    bool m_shown = false;
    INaviPaneHost* m_control = nullptr;
    NCProgramListModel* m_listModel = nullptr;
};

} // namespace kelvora
