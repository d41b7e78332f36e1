#pragma once
// A part with its four view scenes, the preferences the views read and a view window that is
// never shown, for driving a camera and its tools without a screen picture.

#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"
#include "views/gl_base_window.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvora::test {

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setActivePreferences(&preferences);
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
        scene().camera().setViewport(QRect(0, 0, 400, 300));
    }
    void TearDown() override
    {
        project.reset();
        test::removeViewScenes();
        setActivePreferences(nullptr);
    }

    Drawing_ViewScene& scene(int view = 0) { return *dynamic_cast<Drawing_ViewScene*>(part->scene(view)); }

    ModelDrivers drivers;
    Preferences preferences{false};
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    GLBaseWindow window;
};

} // namespace kelvora::test
