#pragma once
// The item lists of the dialogs: ListWidget (row selection, owned items, editing
// operations), ListBoxCheckable (check boxes with an optional all/none box and Control or
// Control+Shift clicks that check one item alone or all), ListBoxCheckableHashItem (named,
// checkable records with a 64-bit key) and ListView (the list font only).

#include <QListView>
#include <QListWidget>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;

class ListWidget : public QListWidget {
    Q_OBJECT

public:
    explicit ListWidget(QWidget* parent = nullptr);

    virtual void clearItems();
    virtual void removeRow(int row);

    // The removal and move operations act only on a valid current row.
    void removeCurrentRow();
    void moveCurrentUp();
    void moveCurrentDown();
    bool isFirstRowCurrent() const;
    bool isLastRowCurrent() const;
    bool containsItem(const QListWidgetItem* item) const;
    void editCurrentItem();
    int selectedCount() const;

private:
    void swapCurrentWith(int otherRow);
};

// Replaces the widget's style sheet: with indicator images when on, else the plain form.
void setCheckIndicatorStyle(QWidget* widget, bool on);

class ListBoxCheckable : public ListWidget {
    Q_OBJECT

public:
    explicit ListBoxCheckable(QWidget* parent = nullptr);

    void clearItems() override;
    void addItem(const QIcon& icon, const QString& text, const QVariant& value, bool checked);
    void setAllNoneCheckBox(QCheckBox* box);
    static bool isItemChecked(const QListWidgetItem* item);
    void setItemChecked(QListWidgetItem* item, bool checked);
    // Every item but the excepted one; true when any changed.
    bool setAllChecked(bool checked, QListWidgetItem* except = nullptr);
    void checkAll() { setAllChecked(true); }
    void uncheckAll() { setAllChecked(false); }
    int checkedCount() const;
    // An empty list counts as all checked.
    bool allChecked() const { return checkedCount() == count(); }
    bool noneChecked() const { return checkedCount() == 0; }
    bool someChecked() const;

signals:
    // Null: several items changed.
    void checksChanged(QListWidgetItem* item = nullptr);

public slots:
    void onItemClicked(QListWidgetItem* item);
    void onCheckAllNone();

protected:
    // itemClicked comes from the release; its modifiers decide what a click does.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuildBits();
    void updateAllNoneBox();

    std::vector<bool> m_bits;
    QPointer<QCheckBox> m_allNone;
    Qt::KeyboardModifiers m_clickModifiers;
};

struct CheckableHashItem {
    std::string name; // UTF-8
    bool checked = false;
    std::uint64_t key = 0;
    bool operator==(const CheckableHashItem&) const = default;
};

class ListBoxCheckableHashItem : public ListBoxCheckable {
    Q_OBJECT

public:
    using ListBoxCheckable::ListBoxCheckable;
    void setItems(const std::vector<CheckableHashItem>& items);
    std::vector<CheckableHashItem> items() const;
};

class ListView : public QListView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);
};
