// The main view set's splitter and the control set's placement: the pane snaps shut below 75
// pixels and reopens at its last width of at least 75, a drag stores pos + 1, hidden wheels
// give the views their strip, and the frame of the current view is highlighted only when more
// than one view is shown.

#include "views/kv_main_view_set.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// One set goes through the whole cycle, each step starting from the state the last one left: the
// drag to 119 supplies the width that the click on the tree button later restores.
TEST(MainViewSet, ThePaneSnapsShutBelow75PixelsAndReopensAtItsLastWidth)
{
    KvMainViewSet set(new QWidget);
    set.resize(900, 600);
    set.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&set));
    ASSERT_TRUE(set.isNaviViewVisible());
    EXPECT_EQ(set.sizes().at(0), 240);
    // Attached once the set is on screen, so the counts below cover only the moves and the click.
    QSignalSpy visibility(&set, &KvMainViewSet::naviviewVisibilityChanged);

    // The slot is called directly with a position and handle index 1, so no mouse drag is
    // simulated.
    set.onSplitterMoved(119, 1);
    EXPECT_EQ(set.leftPaneWidth(), 120) << "pos + 1";
    EXPECT_TRUE(set.isNaviViewVisible());
    EXPECT_EQ(visibility.count(), 0);

    // 59 is stored as 60, which is under 75: the pane closes and 120 stays the width to reopen at.
    set.onSplitterMoved(59, 1);
    EXPECT_FALSE(set.isNaviViewVisible());
    EXPECT_EQ(set.sizes().at(0), 0);
    EXPECT_EQ(set.controlSet().treeButton()->arrowType(), Qt::RightArrow);
    // An assertion, because at(0) on an empty spy would abort the run.
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_FALSE(visibility.at(0).at(0).toBool());

    QTest::mouseClick(set.controlSet().treeButton(), Qt::LeftButton);
    EXPECT_TRUE(set.isNaviViewVisible());
    EXPECT_EQ(set.sizes().at(0), 120) << "the last width of 75 pixels or more, not 60";
    EXPECT_EQ(set.controlSet().treeButton()->arrowType(), Qt::LeftArrow);
    ASSERT_EQ(visibility.count(), 2);
    EXPECT_TRUE(visibility.at(1).at(0).toBool());
}

TEST(MainViewSet, HiddenWheelsGiveTheViewsTheirStrip)
{
    KvDrawViewControlSet controls;
    controls.resize(700, 500);
    // Without a shown parent isVisible() is false for every child, and the visibility checks below
    // would mean nothing.
    controls.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&controls));
    // Margins of 33 pixels left and below, 1 above and right.
    EXPECT_EQ(controls.drawViewSet().geometry(), QRect(33, 1, 700 - 34, 500 - 34));
    controls.setThumbWheelsVisible(false);
    // The left margin shrinks to 20 and the lower one to 1, so the views gain 13 pixels in width
    // and 32 in height.
    EXPECT_EQ(controls.drawViewSet().geometry(), QRect(20, 1, 700 - 21, 500 - 2));
    EXPECT_FALSE(controls.wheelRotateY().isVisible());
    EXPECT_TRUE(controls.treeButton()->isVisible()) << "the tree button stays usable";
}

TEST(MainViewSet, OnlyAShownSetOfSeveralViewsHighlightsTheCurrentFrame)
{
    KvDrawViewSet views;
    const QColor current(75, 151, 226);
    // Reads the palette afresh on each call, so it follows every change of view or layout.
    auto line = [&](int i) { return views.frame(i)->palette().color(QPalette::WindowText); };
    EXPECT_NE(line(0), current) << "layout 0 shows no highlight";
    views.setLayout(1);
    EXPECT_EQ(line(0), current);
    views.setCurrentView(3);
    EXPECT_EQ(line(3), current);
    EXPECT_NE(line(0), current);
    QSignalSpy cleared(&views, &KvDrawViewSet::currentCoordinatesChanged);
    // View 3 is current here, but layout 4 shows two views.
    views.setLayout(4);
    EXPECT_EQ(views.currentViewIndex(), 0) << "a new layout makes view 0 current";
    ASSERT_EQ(cleared.count(), 1);
    EXPECT_FALSE(cleared.at(0).at(0).toBool()) << "and clears the coordinates";
    EXPECT_FALSE(views.setLayout(4)) << "the same layout again changes nothing";
    // 9 differs from the stored 4, hence true, while the two views of layout 4 stay.
    EXPECT_TRUE(views.setLayout(9)) << "an unknown layout is stored";
    EXPECT_EQ(views.shownViewCount(), 2) << "but leaves the arrangement";
}

} // namespace
} // namespace kelvora
