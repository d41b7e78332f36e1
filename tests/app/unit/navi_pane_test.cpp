// The navigation pane on the offscreen platform: the split between the project tree and the
// NC file list follows the stored factor, folds the list when the handle is released near the
// bottom, and keeps the factor across folding.

#include "app/navi/kv_navi_view_set.h"
#include "foundation/settings/user_settings.h"
#include "main_window_fixture.h"
#include "ui/toolkit/duck_widget.h"

#include <QApplication>
#include <QSignalSpy>

namespace kelvora {
namespace {

class NaviPaneTest : public test::AppContextFixture {
protected:
    // The pane laid out at the given height.
    static void layOut(KvNaviViewSet& pane, int height)
    {
        pane.resize(200, height);
        pane.show();
        QApplication::processEvents();
    }
};

TEST_F(NaviPaneTest, StoredFactorSplitsThePaneAndFollowsResizes)
{
    UserLayoutSettings().setValue("ProjectTreeHeightFactor", 0.4);
    KvNaviViewSet pane;
    layOut(pane, 500);
    EXPECT_EQ(pane.panelHeights(500), std::make_pair(200, 300));
    EXPECT_EQ(pane.sizes().value(0), 200);
    EXPECT_EQ(pane.treeTitleBar()->height(), 200);
    layOut(pane, 600);
    EXPECT_EQ(pane.panelHeights(600), std::make_pair(240, 360));
    EXPECT_EQ(pane.sizes().value(0), 240);
}

TEST_F(NaviPaneTest, WithoutSettingsTheTreeTakesThreeQuarters)
{
    KvNaviViewSet pane;
    EXPECT_TRUE(pane.isNCListVisible());
    EXPECT_EQ(pane.panelHeights(400), std::make_pair(300, 100));
}

// Releasing the handle closer than 80 pixels to the bottom folds the list and keeps the
// factor, so showing the list again restores the split; at 80 pixels the factor is taken.
TEST_F(NaviPaneTest, HandleNearTheBottomFoldsTheList)
{
    const struct {
        int pos;
        bool visible;
        double factor;
        int emitted;
    } cases[] = {
        {500 - 79, false, 0.75, 1},
        {500 - 80, true, 420.0 / 500, 0},
        {100, true, 0.2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        clearUserStore(); // each pane stores its state when it goes
        KvNaviViewSet pane;
        layOut(pane, 500);
        QSignalSpy spy(&pane, &KvNaviViewSet::ncfilelistVisibilityChanged);
        pane.onSplitterMoved(c.pos, 1);
        EXPECT_EQ(pane.isNCListVisible(), c.visible);
        EXPECT_DOUBLE_EQ(pane.treeHeightFactor(), c.factor);
        ASSERT_EQ(spy.count(), c.emitted);
        if (c.emitted) {
            EXPECT_FALSE(spy.at(0).at(0).toBool());
        }
        EXPECT_EQ(pane.ncListTitleBar()->isOpen(), c.visible);
    }

    clearUserStore();
    KvNaviViewSet pane;
    layOut(pane, 500);
    QSignalSpy spy(&pane, &KvNaviViewSet::ncfilelistVisibilityChanged);
    pane.onChangeNCListVisibility(true);
    EXPECT_EQ(spy.count(), 0) << "already shown";
    pane.onChangeNCListVisibility(false);
    EXPECT_GT(pane.sizes().value(0), 450) << "the list keeps only its title bar";
    pane.onChangeNCListVisibility(true);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(pane.sizes().value(0), 375);
}

TEST_F(NaviPaneTest, FoldedStateAndFactorOutliveThePane)
{
    {
        KvNaviViewSet pane;
        layOut(pane, 500);
        pane.onSplitterMoved(200, 1);
        pane.onChangeNCListVisibility(false);
    }
    KvNaviViewSet pane;
    EXPECT_FALSE(pane.isNCListVisible());
    EXPECT_DOUBLE_EQ(pane.treeHeightFactor(), 0.4);
}

} // namespace
} // namespace kelvora
