// What the screen shows of the 3D view after the window around it changed: a resize of the main
// window, a dialog closed over the view and a change of the views' layout each leave on screen
// the picture the view draws now, not a stale or cleared one.

#include "screen_pictures.h"
#include "view_scenario.h"

#include "dialogs/view/dlg_view_objects.h"
#include "dialogs/view/dlg_views_layout.h"

#include <QImage>

#include <ostream>

namespace kelvora::test {
namespace {

class ViewRepaintScenarios : public ViewScenario {
protected:
    void SetUp() override
    {
        ViewScenario::SetUp();
        settleFor(200);
    }
    // The share of the view's pixels on screen that differ from the picture it draws now.
    double staleShare() { return staleShare(*view); }
    static double staleShare(KvDrawView& view)
    {
        settleFor(300);
        const QImage drawn = view.grabShownFrame().convertToFormat(QImage::Format_RGB32);
        const QImage shown = onScreen(view);
        if (drawn.size() != shown.size()) {
            ADD_FAILURE() << "the view draws " << drawn.width() << "x" << drawn.height() << ", the screen shows "
                          << shown.width() << "x" << shown.height();
            return 1.0;
        }
        return differingShare(shown, drawn);
    }
};

TEST_F(ViewRepaintScenarios, TheScreenShowsTheViewsPictureAfterTheWindowChanged)
{
    EXPECT_LT(staleShare(), 0.01) << "at the start";

    const QSize size = window().size();
    window().resize(size.width() - 160, size.height() - 120);
    EXPECT_LT(staleShare(), 0.01) << "after the window got smaller";
    window().resize(size);
    EXPECT_LT(staleShare(), 0.01) << "after the window got larger again";

    modals.then<DlgViewObjects>([](DlgViewObjects& d) {
        settleFor(100);
        pressCancel(d);
    });
    trigger(QStringLiteral("actionView_Objects"));
    EXPECT_LT(staleShare(), 0.01) << "after a dialog over the view closed";

    // Two views side by side: the first one narrower, the second one new.
    modals.then<DlgViewsLayout>([](DlgViewsLayout& d) {
        click(&d, QStringLiteral("radioLayout4"));
        pressOk(d);
    });
    trigger(QStringLiteral("actionView_Layout"));
    ASSERT_GE(views->shownViewCount(), 2);
    for (int k = 0; k < views->shownViewCount(); ++k)
        EXPECT_LT(staleShare(*views->view(k)), 0.01) << "view " << k << " after the layout changed";
}

} // namespace
} // namespace kelvora::test
