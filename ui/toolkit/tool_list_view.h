#pragma once
// The list of one driver library (cutters, milling machines or postprocessors) in the library
// dialogs: ToolListModel holds one row per library entry, ToolListView shows it sorted by
// name and filtered by a typed pattern, with a file context menu.

#include "ui/toolkit/tree_views.h"

#include <QStandardItemModel>

#include <string>

class QSortFilterProxyModel;

namespace kelvora {
class File_ToolBase;
class Library_ToolBase;
class ToolBase;
} // namespace kelvora

class ToolListModel : public QStandardItemModel {
    Q_OBJECT

public:
    // The role of a row's first item that holds its library entry.
    static constexpr int EntryRole = Qt::UserRole + 2;

    using QStandardItemModel::QStandardItemModel;

    // Columns "#", "Name" and "Type" for cutters, "Name" for the others; rows in library order.
    void setLibrary(const kelvora::Library_ToolBase* library);
    // Null when no row holds the entry.
    QStandardItem* itemOfFile(const kelvora::File_ToolBase* file) const;
    static kelvora::File_ToolBase* fileOfItem(const QStandardItem* item);
};

class ToolListView : public TreeView {
    Q_OBJECT

public:
    explicit ToolListView(QWidget* parent = nullptr);

    void setLibrary(kelvora::Library_ToolBase* library);
    // False when the tool is null, unknown or filtered out.
    bool selectTool(const kelvora::ToolBase* tool);
    // True when the entry's row is visible through the filter.
    bool selectFile(const kelvora::File_ToolBase* file);
    void selectFirst();
    void scrollToCurrent();
    bool hasRows() const;
    bool hasCurrent() const;
    kelvora::File_ToolBase* currentFile() const;
    kelvora::ToolBase* currentTool() const;
    // UTF-8; empty without a current row.
    std::string currentFilePath() const;
    void setCurrentName(const std::string& name);
    // "*" stands for any text; the rest is a case-insensitive regular expression that must
    // match somewhere in a row.
    void setFilter(const QString& text);

    const ToolListModel& toolModel() const { return *m_model; }

signals:
    void toolDoubleClicked();
    void toolSingleClicked();

public slots:
    void onContextMenu(const QPoint& point);
    void onModelItemChanged(QStandardItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitColumns();

    ToolListModel* m_model;                         // owned through the view
    QSortFilterProxyModel* m_proxy;                 // owned through the view
    kelvora::Library_ToolBase* m_library = nullptr; // not owned
    bool m_cutters = false;
    int m_nameColumn = 0;
    static constexpr int kFileColumn = 0;
    static constexpr int kTypeColumn = 2;
};
