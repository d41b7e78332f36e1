/*
 * Exercises the base item tree: moving, reordering and bulk-renaming children, building unique
 * names, and tracking the modified flag. TestItem supplies the required overrides and joins its
 * children's names into one string, so an expected order is a short literal such as "BCDA".
 * Children belong to their parent, and the tests hold them as plain pointers.
 */
#include "model/project/project_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The smallest concrete item: children are plain named items.
class TestItem : public ProjectItem {
public:
    explicit TestItem(const std::string& name = "") { setName(name); }
    void setUnmodified() override { clearOwnModified(); }
    bool isModified() const override { return ownModifiedFlag(); }
    bool isValid() override { return true; }
    TestItem* add(const std::string& name)
    {
        auto item = std::make_unique<TestItem>(name);
        // Taken before the move, which leaves item empty. The parent owns the child from then on,
        // so the pointer lasts as long as the parent keeps it.
        TestItem* raw = item.get();
        appendChild(std::move(item));
        return raw;
    }
    std::string order() const
    {
        std::string text;
        for (int i = 0; i < numberOfChildren(); ++i)
            text += child(i)->name();
        return text;
    }
};

TEST(ProjectItemTest, MoveChildShiftsTheChildrenBetween)
{
    struct Case {
        const char* name;
        int from, to;
        bool moved;
        const char* order;
    } cases[] = {
        {"front to back", 0, 3, true, "BCDA"}, {"back to front", 3, 0, true, "DABC"},
        {"same index", 2, 2, false, "ABCD"},   {"negative index", -1, 0, false, "ABCD"},
        {"past the end", 1, 4, false, "ABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestItem item;
        for (const char* n : {"A", "B", "C", "D"})
            item.add(n);
        // Clears what adding the children may have left in the flag, so the last check sees just
        // the effect of moveChild.
        item.setUnmodified();
        EXPECT_EQ(item.moveChild(c.from, c.to), c.moved);
        EXPECT_EQ(item.order(), c.order);
        EXPECT_EQ(item.isModified(), c.moved);
    }
}

TEST(ProjectItemTest, ChildrenOrderKeepsListedChildrenAndDeletesTheRest)
{
    TestItem item;
    TestItem* a = item.add("A");
    item.add("B");
    TestItem* c = item.add("C");
    item.setChildrenOrder({c, a});
    EXPECT_EQ(item.order(), "CA");

    item.setChildNames({"X"}); // one name for two children renames nothing
    EXPECT_EQ(item.order(), "CA");
    // The counts match now, so names go by position: C becomes X and A becomes Y.
    item.setChildNames({"X", "Y"});
    EXPECT_EQ(item.order(), "XY");
}

TEST(ProjectItemTest, UniqueNamesContinueFromANumberedSuffix)
{
    // A taken name counts on from its own suffix: "Part [#2]" tries 3, finds it taken and ends at
    // 4. A name without a valid number starts at 2.
    struct Case {
        const char* name;
        std::vector<std::string> siblings;
        std::string proposed;
        std::string expected;
    } cases[] = {
        {"free name stays", {"Part"}, "Other", "Other"},
        {"first duplicate gets 2", {"Part"}, "Part", "Part [#2]"},
        {"third Op", {"Op", "Op [#2]"}, "Op", "Op [#3]"},
        {"copy of a numbered name", {"Part", "Part [#2]"}, "Part [#2]", "Part [#3]"},
        {"skips taken numbers", {"Part [#2]", "Part [#3]"}, "Part [#2]", "Part [#4]"},
        {"no valid number", {"Part [#x]"}, "Part [#x]", "Part [#x] [#2]"},
        {"case sensitive", {"part"}, "Part", "Part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestItem item;
        for (const std::string& s : c.siblings)
            item.add(s);
        std::string name = c.proposed;
        item.makeUniqueName(name);
        EXPECT_EQ(name, c.expected);
    }
}

TEST(ProjectItemTest, SameNameIsNoChangeAndModifiedResetsTheStatus)
{
    TestItem item("A");
    item.setUnmodified();
    EXPECT_FALSE(item.setName("A"));
    EXPECT_FALSE(item.isModified());
    EXPECT_TRUE(item.setName("B"));
    EXPECT_TRUE(item.isModified());
    EXPECT_EQ(item.status(), -1);
    // Empty notes equal those of a new item, so this is no change.
    EXPECT_FALSE(item.setNotes({}));
    EXPECT_EQ(item.project(), nullptr);
}

} // namespace
} // namespace kelvora
