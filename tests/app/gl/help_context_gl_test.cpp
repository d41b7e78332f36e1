// F1 in the main window under Xvfb: the help page follows the keyboard focus (the project tree,
// the NC file list, the views, elsewhere), through the window's shortcut.

#include "app/kv_main_window.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/unit/main_window_fixture.h"
#include "drawing/scene/drawing_view_scene.h"
#include "ui/toolkit/help_recorder.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "drawing/installed_drawing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace kelvora {
namespace {

// Brings up a real main window, gives the keyboard focus to one widget after another, presses F1
// and compares the help pages the recorder has collected. The recorder exists before the window
// and is destroyed after it, so it covers the window's whole life. One window serves the whole
// table of cases, so focus and recorded requests carry over from case to case unless they are
// reset.
class HelpContextGl : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // window would be built on a failed setup.
        if (HasFatalFailure())
            return;
        help = std::make_unique<test::HelpRecorder>();
        test::installViewScenes();
        window = std::make_unique<KvMainWindow>();
        window->resize(1000, 700);
        window->show();
        window->activateWindow();
        QElapsedTimer timer;
        timer.start();
        // Running out of the five seconds is no failure here; the test itself asserts that the
        // view set exists.
        while (!(window->drawViewSet() && window->drawViewSet()->view(0)->isValid()) && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void TearDown() override
    {
        window.reset();
        help.reset();
        AppContextFixture::TearDown();
    }

    std::unique_ptr<test::HelpRecorder> help;
    std::unique_ptr<KvMainWindow> window;
};

TEST_F(HelpContextGl, F1PicksThePageByTheFocus)
{
    KvNaviViewSet* navigation = window->naviViewSet();
    ASSERT_TRUE(navigation && window->drawViewSet());
    struct Case {
        const char* name;
        QWidget* focus;
        QString topic;
    };
    const Case cases[] = {
        {"project tree", &navigation->projectTreeView(), "hid_projecttree.htm"},
        {"NC file list", &navigation->ncListView(), "hid_ncfilelist.htm"},
        {"views", window->drawViewSet(), "hid_drawframe.htm"},
        {"elsewhere", nullptr, "hid_mainframe.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case then compares only its own F1 press.
        help->requests.clear();
        QWidget* target = c.focus ? c.focus : window.get();
        if (c.focus) {
            c.focus->setFocusPolicy(Qt::StrongFocus);
            c.focus->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* focus = QApplication::focusWidget()) {
            // The views still hold the focus from the case before.
            focus->clearFocus();
        }
        QApplication::processEvents();
        QTest::keyClick(target, Qt::Key_F1);
        // Comparing whole lists also catches a page requested twice.
        EXPECT_EQ(help->pages(), QStringList{c.topic});
    }
}

} // namespace
} // namespace kelvora
