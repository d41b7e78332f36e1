#pragma once
// Lists of project items: the operations of a part with check boxes whose icons show which are
// on (ListBoxCheckableOperation), parts or operations whose starting state can be restored
// (ListBoxProjectItem, the undo of the dialogs that edit a part's operations), and the
// operations of a chain shown with their part (ListBoxChainOperation).

#include "ui/toolkit/list_widget.h"
#include "ui/toolkit/project_item_icons.h"

#include <vector>

namespace kelvora {
class Drawing_Scene;
class OperationBase;
class Part;
class ProjectItem;
} // namespace kelvora

class ListBoxCheckableOperation : public ListBoxCheckable {
    Q_OBJECT

public:
    explicit ListBoxCheckableOperation(QWidget* parent = nullptr);

    // Every operation of the part, unchecked; the last row becomes current.
    void setPart(kelvora::Part* part);
    void setPartChecked(kelvora::Part* part, const std::vector<kelvora::OperationBase*>& checked);
    // Row i is checked when the scene shows the part's i-th operation.
    void setScene(kelvora::Part* part, const kelvora::Drawing_Scene* scene);
    // Appends the checked operations; false when none is checked.
    bool checkedOperations(std::vector<kelvora::OperationBase*>& out) const;
    // Rebuilds the rows for the same part, keeping the checked operations.
    void refresh();
    // Null for a row out of range.
    kelvora::OperationBase* operationAt(int row) const;

public slots:
    // Null: every row's icon.
    void onChecksChanged(QListWidgetItem* item);

private:
    void addOperation(kelvora::OperationBase* operation);
    void updateIcon(QListWidgetItem* item);

    ProjectItemIcons m_icons;
    kelvora::Part* m_part = nullptr; // not owned
};

class ListBoxProjectItem : public ListWidget {
    Q_OBJECT

public:
    explicit ListBoxProjectItem(QWidget* parent = nullptr);
    ~ListBoxProjectItem() override;

    // A kept item survives its removal and comes back with restoreKeptItems.
    QListWidgetItem* addItem(kelvora::ProjectItem* projectItem, const QIcon& icon, bool keep);
    void removeRow(int row) override;
    void removeAllExcept(const kelvora::ProjectItem* projectItem);
    // Null for row -1 or a row out of range.
    kelvora::ProjectItem* projectItemAt(int row) const;
    kelvora::ProjectItem* currentProjectItem() const { return projectItemAt(currentRow()); }
    bool isKept(const QListWidgetItem* item) const;
    // Back to the kept items in the order they were kept.
    void restoreKeptItems();
    // The present rows become the kept items; removed kept items are freed.
    void commitItems();
    void projectItems(std::vector<kelvora::ProjectItem*>& out) const;
    void itemTexts(std::vector<std::string>& out) const;

private:
    void dropRemovedKeptItems();

    std::vector<QListWidgetItem*> m_kept;
};

class ListBoxChainOperation : public ListBoxProjectItem {
    Q_OBJECT

public:
    explicit ListBoxChainOperation(QWidget* parent = nullptr);

    // Shown as "(part) -> operation".
    void addOperation(kelvora::OperationBase* operation);
    // Null leaves the list as it is.
    void setOperations(const std::vector<kelvora::OperationBase*>* operations);
    kelvora::OperationBase* operationAt(int row) const;
    kelvora::OperationBase* currentOperation() const { return operationAt(currentRow()); }
    // Moves the current row to the end of the other list and makes it current there.
    void moveCurrentTo(ListBoxChainOperation& other);
    // Rows follow the given order; unlisted rows end up behind.
    void sortLike(const std::vector<kelvora::OperationBase*>& order);
    void removeOperationsOfPart(const kelvora::Part* part);

private:
    ProjectItemIcons m_icons;
};
