#pragma once
// Scenarios in the main window's 3D view: the test box loaded, the current view shown.

#include "program_scenario.h"

#include "app/kv_main_window.h"
#include "support/test_env.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

namespace kelvora::test {

class ViewScenario : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        ASSERT_TRUE(loadGeometry(scenarioBox()));
        views = window().drawViewSet();
        ASSERT_NE(views, nullptr);
        view = views->currentView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([&] { return view->isExposed(); }));
    }
    QPoint middle() const { return QPoint(view->width() / 2, view->height() / 2); }

    KvDrawViewSet* views = nullptr;
    KvDrawView* view = nullptr;
};

} // namespace kelvora::test
