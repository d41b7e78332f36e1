// The driver library list: columns by library kind, rows sorted by name, the typed filter,
// selection through the filter, clicks and the file context menu.

#include "ui/toolkit/tool_list_view.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "model/model_fixture.h"
#include "support/test_env.h"
#include "ui/toolkit/shell_hooks.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// The fixture fills a cutter library in an empty temporary folder and shows it in a view. The view
// works on the library by pointer, so it is declared after it and destroyed before it.
class ToolListTest : public ::testing::Test {
protected:
    ToolListTest()
    {
        cutters.loadFiles(test::makeTempDir("tool_list"), {});
        // Library order, name order and number order all differ: the numbers are added as 4, 2, 1,
        // 5, while the rows sorted by name carry 2, 5, 1, 4. A sort that did nothing or used the
        // wrong column would therefore show up.
        const struct {
            const char* name;
            CutterType type;
            double diameter;
            int number;
        } made[] = {
            {"Sample 3 mm", CutterType::Flat, 3.0, 4},
            {"ball 6 mm", CutterType::Flat, 6.0, 2},
            {"Flat 3-0 long", CutterType::Flat, 3.0, 1},
            {"Engraver 30", CutterType::ConicalVBit, 6.0, 5},
        };
        for (const auto& m : made) {
            auto cutter = std::make_unique<Cutter>(m.type, m.diameter);
            cutter->setName(m.name);
            cutter->setNumberInMachine(m.number);
            // The library takes over the cutter here, so the local pointer is empty afterwards and
            // the name comes from the table.
            cutters.addTool(std::move(cutter), m.name);
        }
        view.setLibrary(&cutters);
    }
    // Reads the rows through the view's own model, so the result has the filter and the sort
    // applied. Column 1 is the name in a cutter library; other libraries have no such column.
    QStringList shownNames() const
    {
        QStringList names;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            names << view.model()->index(r, 1).data().toString();
        return names;
    }
    File_ToolBase* entryNamed(const std::string& name) const { return cutters.findFileByName(name); }

    Library_Cutter cutters;
    ToolListView view;
};

TEST_F(ToolListTest, CutterColumnsSortedByName)
{
    EXPECT_EQ(view.model()->columnCount(), 3);
    EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal).toString(), "#");
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(view.model()->headerData(2, Qt::Horizontal).toString(), "Type");
    // The sort ignores case: by character code the lower-case "ball 6 mm" would come last, behind
    // "Sample 3 mm".
    EXPECT_EQ(shownNames(), (QStringList{"ball 6 mm", "Engraver 30", "Flat 3-0 long", "Sample 3 mm"}));
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), "2") << "tool number";
    // The model keeps library order and holds each entry in its first item.
    const ToolListModel& model = view.toolModel();
    // Row numbers of the tool model and of the view's model differ. Item and file must lead back
    // to one another here, as the selection by file depends on finding the right entry behind a
    // sorted row.
    for (int i = 0; i < cutters.count(); ++i) {
        QStandardItem* item = model.itemOfFile(cutters.entryAt(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->row(), i);
        EXPECT_EQ(ToolListModel::fileOfItem(item), cutters.entryAt(i));
    }
    EXPECT_EQ(model.itemOfFile(nullptr), nullptr);
}

// Tool numbers sort as numbers: 10 comes after 2 and 5, not between 1 and 2.
TEST_F(ToolListTest, ToolNumbersSortAsNumbers)
{
    auto cutter = std::make_unique<Cutter>(CutterType::Flat, 8.0);
    cutter->setName("Flat 8");
    cutter->setNumberInMachine(10);
    cutters.addTool(std::move(cutter), "Flat 8");
    // The library is set again after the addition and the sort is chosen after that, so the rows
    // read below include the new cutter and follow column 0.
    view.setLibrary(&cutters);
    view.sortByColumn(0, Qt::AscendingOrder);
    QStringList numbers;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        numbers << view.model()->index(r, 0).data().toString();
    EXPECT_EQ(numbers, (QStringList{"1", "2", "4", "5", "10"}));
}

TEST_F(ToolListTest, OtherLibrariesShowOneColumn)
{
    // The drivers come before the view that shows their machine library, so they outlive it.
    test::ModelDrivers drivers;
    ToolListView machines;
    machines.setLibrary(&drivers.machineLibrary);
    EXPECT_EQ(machines.model()->columnCount(), 1);
    EXPECT_EQ(machines.model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(machines.model()->index(0, 0).data().toString(), "Scenario Router");
    EXPECT_TRUE(machines.selectTool(drivers.machine));
    EXPECT_EQ(machines.currentTool(), drivers.machine);
}

TEST_F(ToolListTest, Filters)
{
    struct Case {
        const char* filter;
        QStringList shown;
    };
    // The filter ignores case, as "MM" shows, and matches anywhere in the name. In "s*3" the star
    // spans any run of characters. In "3.0" the dot stands for one character, so "3-0" matches,
    // but "Engraver 30" does not, having nothing between the 3 and the 0.
    const Case cases[] = {
        {"sample", {"Sample 3 mm"}},
        {"s*3", {"Sample 3 mm"}},
        {"3.0", {"Flat 3-0 long"}},
        {"MM", {"ball 6 mm", "Sample 3 mm"}},
        {"", {"ball 6 mm", "Engraver 30", "Flat 3-0 long", "Sample 3 mm"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        view.setFilter(c.filter);
        EXPECT_EQ(shownNames(), c.shown);
        EXPECT_EQ(view.hasRows(), !c.shown.isEmpty());
    }
    // Everything hidden: nothing can be selected.
    EXPECT_FALSE(view.selectFile(entryNamed("Sample 3 mm")));
    // The last filter of the table is still in force. With no current row the file reads as null
    // and the path as an empty string, so callers need not check for a row before asking for the
    // path.
    EXPECT_FALSE(view.hasCurrent());
    EXPECT_EQ(view.currentFile(), nullptr);
    EXPECT_EQ(view.currentFilePath(), "");
}

// Names hold what a pattern reads as syntax: the library's own copies ("Name [#2]"), parentheses,
// plus signs. A typed name finds its row; "*" still stands for any run of characters.
TEST(ToolListFilter, TypedNamesFindTheirRowsWhateverTheirCharacters)
{
    // This test fills its own library, because the names of the fixture hold no brackets,
    // parentheses or plus signs.
    Library_Cutter library;
    library.loadFiles(test::makeTempDir("tool_list_literal"), {});
    for (const char* name : {"Flat 6 mm", "Flat 6 mm [#2]", "Flat (6 mm)", "V+bit 60", "Star*cut", "Ball 2 mm"}) {
        auto cutter = std::make_unique<Cutter>(CutterType::Flat, 6.0);
        cutter->setName(name);
        library.addTool(std::move(cutter), name);
    }
    ToolListView view;
    view.setLibrary(&library);
    auto shown = [&] {
        QStringList names;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            names << view.model()->index(r, 1).data().toString();
        return names;
    };
    struct Case {
        const char* filter;
        QStringList rows;
    };
    // A row is shown when its name contains the filter as typed or matches it as a pattern. "(6
    // mm)" finds one name as typed, and as a pattern its parentheses merely group, so two more
    // names with "6 mm" match. "V+bit" as a pattern wants "bit" right after a V, so its row is
    // found just as typed. Two spaces are not trimmed to an empty filter; they match no name.
    const Case cases[] = {
        {"mm [#2]", {"Flat 6 mm [#2]"}},
        {"[#2]", {"Ball 2 mm", "Flat 6 mm [#2]"}}, // as a pattern: a "#" or a "2"
        {"(6", {"Flat (6 mm)"}},                   // no valid pattern: taken as typed
        {"(6 mm)", {"Flat (6 mm)", "Flat 6 mm", "Flat 6 mm [#2]"}},
        {"V+bit", {"V+bit 60"}},
        {"star*cut", {"Star*cut"}},
        {"flat * mm", {"Flat (6 mm)", "Flat 6 mm", "Flat 6 mm [#2]"}},
        {"6 mm)", {"Flat (6 mm)"}},
        {"  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        view.setFilter(c.filter);
        EXPECT_EQ(shown(), c.rows);
    }
}

TEST_F(ToolListTest, SelectionThroughTheFilter)
{
    const auto* sample = dynamic_cast<const Cutter*>(cutters.findByName("Sample 3 mm", true));
    EXPECT_TRUE(view.selectTool(sample));
    EXPECT_EQ(view.currentTool(), sample);
    // The path is compared as UTF-8 bytes. The cast is there because u8string gives char8_t
    // characters from C++20 on, which do not convert to std::string.
    EXPECT_EQ(view.currentFilePath(),
              std::string(reinterpret_cast<const char*>(entryNamed("Sample 3 mm")->getPath().u8string().c_str())));
    EXPECT_FALSE(view.selectTool(nullptr));
    // A cutter outside the library is refused like a null one: the call returns false.
    Cutter stranger(CutterType::Flat, 1.0);
    stranger.setName("Not in the library");
    EXPECT_FALSE(view.selectTool(&stranger));

    view.setFilter("ball");
    // Selection works on shown rows, so a cutter that is in the library but hidden by the filter
    // cannot be selected.
    EXPECT_FALSE(view.selectTool(sample)) << "filtered out";
    EXPECT_TRUE(view.selectFile(entryNamed("ball 6 mm")));
    view.setFilter("");
    // The first row is the first one shown, in name order, and not the first entry of the library,
    // which was added as "Sample 3 mm".
    view.selectFirst();
    EXPECT_EQ(view.currentFile(), entryNamed("ball 6 mm"));

    view.setCurrentName("ball 6 mm renamed");
    // The current index may lie in another column, so the name is read from column 1 of its row.
    // It is fetched after the renaming, since a new name can move a sorted row.
    EXPECT_EQ(view.currentIndex().siblingAtColumn(1).data().toString(), "ball 6 mm renamed");
}

TEST_F(ToolListTest, LeftClicksSignalRightClicksDoNot)
{
    // Without a size and a shown window the row would have no dependable rectangle to click in.
    view.resize(320, 200);
    view.show();
    QSignalSpy single(&view, &ToolListView::toolSingleClicked);
    QSignalSpy twice(&view, &ToolListView::toolDoubleClicked);
    const QPoint onRow = view.visualRect(view.model()->index(1, 1)).center();
    // An item view gets its mouse events through its viewport, and visualRect gives viewport
    // coordinates, so the events go there and not to the view itself. Row 1 by name is "Engraver
    // 30".
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, onRow);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, onRow);
    QTest::mouseDClick(view.viewport(), Qt::RightButton, {}, onRow);
    EXPECT_EQ(single.count(), 0);
    EXPECT_EQ(twice.count(), 0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(single.count(), 1);
    EXPECT_EQ(view.currentFile(), entryNamed("Engraver 30"));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(twice.count(), 1);
}

TEST_F(ToolListTest, ContextMenuOnTheCurrentFile)
{
    QStringList shown;
    // The runner stands in for the opened menu, which would otherwise wait for the user. It notes
    // the path in a local list held by reference, so it must not stay installed after this test.
    setFileMenuRunner([&](ContextMenuFileItem& menu, const QPoint&) { shown << menu.path(); });
    view.setFilter("nothing like it");
    // Hiding the rows leaves no current file, and a request must then open no menu.
    emit view.customContextMenuRequested({5, 5});
    EXPECT_TRUE(shown.isEmpty());
    view.setFilter("");
    view.selectFile(entryNamed("Engraver 30"));
    emit view.customContextMenuRequested({5, 5});
    // The runner is taken out before the ASSERT, which would leave the test at once and keep a
    // runner that refers to a dead list.
    setFileMenuRunner({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].toStdString(), view.currentFilePath());
}

TEST_F(ToolListTest, Screenshot)
{
    view.selectFile(entryNamed("Flat 3-0 long"));
    view.resize(360, 160);
    EXPECT_TRUE(test::showsItsContent(view, test::saveScreenshot(view, "tool_list"), {}));
}

} // namespace
} // namespace kelvora
