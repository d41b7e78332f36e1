#pragma once
// The project dialog's tests run on projects written to a .kvj and read back, over the STL box
// that openscad made for the part dialog's suite (tests/dialogs/part/data/make-fixtures.sh).
// The test answers every message box and records what it was asked.

#include "support/dialog_screenshot.h"
#include "projectfile/project_file_fixture.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "dialogs/project/dlg_project.h"

#include "geometry/io/geometry_load.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QApplication>
#include <QDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvora::test {

class ProjectDialogFixture : public ProjectFileFixture {
public:
    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        folder = makeTempDir("project_dialog");
        std::filesystem::copy_file(toPath(dataPath("dialogs/part/data/box_100x50x20.stl")),
                                   toPath(folder + "/box_100x50x20.stl"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The box with one part per name, each with one geometry operation named after its part
    // ("A" gets "A1"), read back from its .kvj.
    std::unique_ptr<KvProject> projectWithParts(std::initializer_list<const char*> names)
    {
        auto made = std::make_unique<KvProject>(false, machine);
        made->setFilePath(folder + "/project.kvj");
        Observer_NoProgress silent;
        GeometryLoad load(folder + "/box_100x50x20.stl");
        std::unique_ptr<Geometry> geometry;
        EXPECT_EQ(load.load(silent, &geometry, nullptr), LoadResult::Loaded);
        geometry->setFilePath("box_100x50x20.stl");
        made->addGeometry(std::move(geometry));
        for (const char* name : names) {
            Part* part = made->part(made->addNewPart(ball));
            part->setName(name);
            part->operation(0)->setName(std::string(name) + "1");
        }
        return roundTrip(*made);
    }

    std::unique_ptr<KvProject> roundTrip(KvProject& project)
    {
        const std::string path = project.filePath();
        bareDataNames(project);
        std::ofstream(path, std::ios::binary) << write(project);
        auto read = std::make_unique<KvProject>(false, machine);
        read->setFilePath(path);
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(this->read(*read, text), 0);
        return read;
    }

    // The operation of part i (its only one).
    static OperationBase* operationOf(KvProject& project, int part) { return project.part(part)->operation(0); }

    std::vector<QString> messageTexts() const
    {
        std::vector<QString> out;
        for (const MessageBoxRequest& request : messages.requests)
            out.push_back(request.text);
        return out;
    }

    // OK after marking the dialog changed; false when it refused.
    static bool pressOk(DlgProject& dialog) { return dialog.applyChanges(true); }

    static std::string screenshot(QWidget& widget, const std::string& name)
    {
        return saveDialogScreenshot(widget, name, AfterScreenshot::KeepShown);
    }

    ScriptedMessageRunner messages;
    std::string folder;
};

} // namespace kelvora::test
