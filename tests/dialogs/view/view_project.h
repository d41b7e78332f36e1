#pragma once
// A one-part project on the test drivers whose parts get the drawing layer's view scenes, for
// the view dialogs; and the screenshot of a dialog as it opens.

#include "support/dialog_screenshot.h"
#include "model/model_fixture.h"

#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <memory>
#include <string>

namespace kelvora::test {

class ViewProject {
public:
    ViewProject()
    {
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        project->setActivePartIndex(0);
    }
    ~ViewProject()
    {
        project.reset();
        test::removeViewScenes();
    }
    ViewProject(const ViewProject&) = delete;
    ViewProject& operator=(const ViewProject&) = delete;

    Part& part() const { return *project->part(0); }
    Drawing_ViewScene& scene(int view) const { return *dynamic_cast<Drawing_ViewScene*>(part().scene(view)); }

    ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
};

} // namespace kelvora::test
