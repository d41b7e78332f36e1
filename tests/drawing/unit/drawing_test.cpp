/*
 * Exercises the base drawing as a tree node: drawing its children in order, owning and deleting
 * them, and tracking visibility and modification. Small logging drawings append their name when
 * drawn and a "~" entry when destroyed, so comparing one shared list of strings proves both the
 * order of calls and the moment of deletion. The tests clear that list between steps to keep the
 * entries of each step apart.
 */
#include "drawing/core/drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

// Records its draws and its deletion in a shared log.
class LoggingDrawing final : public Drawing {
public:
    LoggingDrawing(std::string name, std::vector<std::string>& log, int layer = 0) : m_name(std::move(name)), m_log(log)
    {
        setLayer(layer);
    }
    ~LoggingDrawing() override { m_log.push_back("~" + m_name); }
    void draw() override
    {
        if (isVisible())
            m_log.push_back(m_name);
    }

private:
    std::string m_name;
    // Written to by the destructor, so the log must outlive every drawing. The tests declare it
    // before the groups, which are then destroyed first.
    std::vector<std::string>& m_log;
};

// Adds no behaviour, so the tests run the draw and child handling inherited from Drawing.
class Group final : public Drawing {
public:
    ~Group() override = default;
};

TEST(CompositeDrawing, DrawsInListOrderOrLayerByLayer)
{
    std::vector<std::string> log;
    Group group;
    group.addDrawing(new LoggingDrawing("a1", log, 1));
    group.addDrawing(new LoggingDrawing("b0", log, 0));
    group.addDrawing(new LoggingDrawing("c3", log, 3));
    group.addDrawing(new LoggingDrawing("d-1", log, -1));
    group.addDrawing(new LoggingDrawing("e2", log, 2));

    group.draw();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b0", "c3", "d-1", "e2"}));

    log.clear();
    // Setting a maximum switches from list order to passes over layers 0, 1 and 2 in turn.
    group.setMaxLayer(2);
    group.draw();
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "a1", "e2"})) << "layer 3 and negative layers are left out";

    log.clear();
    group.setVisible(false);
    group.draw();
    EXPECT_TRUE(log.empty());
}

// Adding a drawing to a second group lists it there too, but its parent stays the first group.
TEST(CompositeDrawing, OwnsItsChildrenAndKeepsTheFirstParent)
{
    std::vector<std::string> log;
    auto first = std::make_unique<Group>();
    Group second;
    auto* shared = new LoggingDrawing("shared", log);
    first->addDrawing(shared);
    second.addDrawing(shared);
    EXPECT_EQ(shared->parent(), first.get());
    // Removing only unlists the drawing and clears its parent, even though the first group still
    // holds it. Nothing is deleted, as the empty log further down confirms.
    second.removeDrawing(shared);
    EXPECT_EQ(shared->parent(), nullptr);
    EXPECT_EQ(second.drawingCount(), 0u);
    EXPECT_EQ(first->drawingCount(), 1u);

    first->addDrawing(new LoggingDrawing("b", log));
    first->addDrawing(new LoggingDrawing("c", log));
    first->truncateDrawings(3);
    EXPECT_TRUE(log.empty()) << "a count at least the number of children does nothing";
    // Keeps the first child and deletes the rest front to back, so "b" goes before "c".
    first->truncateDrawings(1);
    EXPECT_EQ(log, (std::vector<std::string>{"~b", "~c"}));
    // Works on a child whose parent is already null: being in the group's list is enough.
    first->deleteDrawing(shared);
    EXPECT_EQ(log.back(), "~shared");
    EXPECT_EQ(first->drawingCount(), 0u);

    first->addDrawing(new LoggingDrawing("x", log));
    first->addDrawing(new LoggingDrawing("y", log));
    log.clear();
    // Resetting the pointer runs the group's destructor inside the test, while the log can still
    // be compared.
    first.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"~x", "~y"})) << "the destructor deletes the children in list order";

    Group third;
    third.addDrawing(new LoggingDrawing("z", log));
    log.clear();
    third.truncateDrawings(0);
    EXPECT_EQ(log, (std::vector<std::string>{"~z"}));
}

TEST(Drawing, VisibleAndModifiedFlags)
{
    Group drawing;
    EXPECT_TRUE(drawing.isVisible());
    EXPECT_FALSE(drawing.isModified());
    drawing.setVisible(true);
    EXPECT_FALSE(drawing.isModified()) << "an equal value changes nothing";
    drawing.setVisible(false);
    EXPECT_TRUE(drawing.isModified());
    drawing.clearModified();

    // Temporary hiding of an invisible drawing leaves it invisible and unmodified.
    drawing.hideTemporarily();
    // Restoring brings back the visibility found when hiding, here false, rather than simply
    // showing the drawing.
    drawing.restoreVisibility();
    EXPECT_FALSE(drawing.isVisible());
    EXPECT_FALSE(drawing.isModified());

    drawing.setVisible(true);
    drawing.clearModified();
    drawing.hideTemporarily();
    EXPECT_FALSE(drawing.isVisible());

    // A view copying from a temporarily hidden drawing gets the user's choice.
    Group copy;
    // A new drawing is visible by default; hiding the copy first ensures that the true below comes
    // from copyStateFrom.
    copy.setVisible(false);
    copy.copyStateFrom(drawing);
    EXPECT_TRUE(copy.isVisible());
    EXPECT_TRUE(copy.isModified()) << "the other's modified flag is copied";

    drawing.restoreVisibility();
    EXPECT_TRUE(drawing.isVisible());
    drawing.hideTemporarily();
    // Drops the remembered visibility, so the restore that follows has nothing to bring back and
    // the drawing stays hidden.
    drawing.forgetHiddenVisibility();
    drawing.restoreVisibility();
    EXPECT_FALSE(drawing.isVisible()) << "a forgotten hiding is not restored";
}

} // namespace
} // namespace kelvora
