// Check-box lists: plain, Control and Control+Shift clicks on the check indicator, the
// all/none box, records with keys, and the row operations of the base list.

#include "ui/toolkit/list_widget.h"

#include "artefacts.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// Reads the check state of all rows from top to bottom, so a whole list can be compared with one
// expected vector. An empty list gives an empty vector.
std::vector<bool> checks(const ListBoxCheckable& list)
{
    std::vector<bool> result;
    for (int r = 0; r < list.count(); ++r)
        result.push_back(ListBoxCheckable::isItemChecked(list.item(r)));
    return result;
}

// Clicks the item's check indicator, or its text when onText.
void clickItem(ListBoxCheckable& list, int row, Qt::KeyboardModifiers modifiers, bool onText = false)
{
    const QRect rect = list.visualItemRect(list.item(row));
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = rect;
    // The style reserves room for a check box only if the option announces one, so this must be
    // set before asking for the indicator's rectangle.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect indicator = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    // Five pixels in from the right edge is still inside the row but well away from the indicator.
    const QPoint at = onText ? QPoint(rect.right() - 5, rect.center().y()) : indicator.center();
    // visualItemRect() uses viewport coordinates, so the click has to go to the viewport and not
    // to the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, at);
}

struct ClickCase {
    const char* name;
    std::vector<bool> before;
    int row;
    Qt::KeyboardModifiers modifiers;
    bool onText;
    std::vector<bool> after;
    std::vector<int> signalRows; // -1: null (several items)
};

TEST(CheckableLists, Clicks)
{
    const Qt::KeyboardModifiers none{};
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Control+Shift gives every row the opposite of the clicked row's state: an unchecked row 0
    // checks all, a checked row 1 clears all. With Control, the signal names the row only if none
    // was checked before; with others checked it carries null, even where just one row changes, as
    // in true, true, false clicked at row 0. A click that changes nothing sends no signal.
    const ClickCase cases[] = {
        {"plain click toggles", {false, true, false}, 0, none, false, {true, true, false}, {0}},
        {"click on the text", {false, true, false}, 0, none, true, {false, true, false}, {}},
        {"ctrl: only this one", {true, false, true, false}, 1, ctrl, false, {false, true, false, false}, {-1}},
        {"ctrl on the only checked", {false, true, false}, 1, ctrl, false, {false, true, false}, {}},
        {"ctrl with none checked", {false, false, false}, 2, ctrl, false, {false, false, true}, {2}},
        {"ctrl on a checked one among others", {true, true, false}, 0, ctrl, false, {true, false, false}, {-1}},
        {"ctrl+shift checks all", {false, true, false}, 0, ctrlShift, false, {true, true, true}, {-1}},
        {"ctrl+shift unchecks all", {true, true, false}, 1, ctrlShift, false, {false, false, false}, {-1}},
    };
    for (const ClickCase& c : cases) {
        ListBoxCheckable list;
        list.resize(200, 200);
        for (size_t i = 0; i < c.before.size(); ++i)
            list.addItem(QIcon(), QString("Item %1").arg(i), int(i), c.before[i]);
        list.show();
        // Attached after the rows are added, so whatever adding them emits is not counted.
        QSignalSpy spy(&list, &ListBoxCheckable::checksChanged);
        clickItem(list, c.row, c.modifiers, c.onText);
        EXPECT_EQ(checks(list), c.after) << c.name;
        std::vector<int> rows;
        for (const QList<QVariant>& args : spy) {
            // The item pointer is turned into a row number, with -1 for null, so it can be
            // compared with the table.
            auto* item = args.at(0).value<QListWidgetItem*>();
            rows.push_back(item ? list.row(item) : -1);
        }
        EXPECT_EQ(rows, c.signalRows) << c.name;
    }
}

TEST(CheckableLists, AllNoneBox)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* box = new QCheckBox("All");
    auto* list = new ListBoxCheckable;
    layout->addWidget(box);
    layout->addWidget(list);
    list->setAllNoneCheckBox(box);
    // With no rows none is unchecked, so allChecked() is true, while the box stays disabled.
    EXPECT_TRUE(list->allChecked()); // empty
    EXPECT_FALSE(box->isEnabled());
    list->addItem(QIcon(), "One", 1, true);
    // A single row does not enable the box either.
    EXPECT_FALSE(box->isEnabled());
    list->addItem(QIcon(), "Two", 2, false);
    list->addItem(QIcon(), "Three", 3, false);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    panel.show();
    // From the partly checked state the first click checks all rows instead of clearing them; the
    // second one clears them.
    box->click();
    EXPECT_TRUE(list->allChecked());
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_FALSE(test::saveScreenshot(panel, "checkable_list").empty());
    box->click();
    EXPECT_TRUE(list->noneChecked());
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    list->clearItems();
    EXPECT_FALSE(box->isEnabled());
}

TEST(CheckableLists, RecordsKeepNamesStatesAndKeys)
{
    // The first key uses all 64 bits and would not survive a detour through int or double. The
    // last record has neither a name nor a nonzero key and must still come back.
    const std::vector<CheckableHashItem> records = {
        {"Fräse", true, 0xFFFF'FFFF'FFFF'FFFFull}, {"Laser", false, 42}, {"", true, 0}};
    ListBoxCheckableHashItem list;
    list.setItems(records);
    EXPECT_EQ(list.items(), records);
    // Setting replaces the rows rather than adding to them, so an empty vector leaves an empty
    // list.
    list.setItems({});
    EXPECT_TRUE(list.items().empty());
}

TEST(ListWidgets, RowOperations)
{
    ListWidget list;
    for (const char* text : {"a", "b", "c"})
        list.addItem(text);
    // Without a current row there is nothing to move, and the order checked below must still begin
    // with "a".
    list.moveCurrentUp(); // no current row
    list.setCurrentRow(0);
    list.moveCurrentUp();
    EXPECT_EQ(list.item(0)->text(), "a");
    // The current row travels with the moved item, so "a" and the current index both end at 1.
    list.moveCurrentDown();
    EXPECT_EQ(list.item(1)->text(), "a");
    EXPECT_EQ(list.currentRow(), 1);
    list.setCurrentRow(2);
    // The last row has nowhere to go, so "c" stays at index 2.
    list.moveCurrentDown();
    EXPECT_TRUE(list.isLastRowCurrent());
    EXPECT_EQ(list.item(2)->text(), "c");
    list.removeCurrentRow();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentRow(), 1); // the last row once the index is gone
    list.clearItems();
    EXPECT_EQ(list.count(), 0);
    // On an empty list the call must simply return, as no row is current.
    list.removeCurrentRow();
}

} // namespace
} // namespace kelvora
