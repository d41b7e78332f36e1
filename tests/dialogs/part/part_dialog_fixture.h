#pragma once
// The part dialog's tests run on projects read back from .kvj files, over fixtures that
// independent tools made (data/make-fixtures.sh): an ASCII STL box of 100 x 50 x 20 mm from
// openscad and a grey ramp of 1000 x 500 pixels at 96 DPI from ImageMagick. The test answers
// every message box and records what it was asked.

#include "support/dialog_screenshot.h"
#include "projectfile/project_file_fixture.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "dialogs/part/dlg_part.h"

#include "geometry/io/geometry_load.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvora::test {

class PartDialogFixture : public ProjectFileFixture {
public:
    static constexpr double kBoxTol = 1e-4; // the placement's matrices compare within 1e-4

    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        DlgPart::setRememberedTabSet(DlgPart::NoSet);
        folder = makeTempDir("part_dialog");
        for (const char* name : {"box_100x50x20.stl", "ramp_1000x500_96dpi.png"})
            std::filesystem::copy_file(toPath(dataPath(std::string("dialogs/part/data/") + name)),
                                       toPath(folder + "/" + name), std::filesystem::copy_options::overwrite_existing);
    }

    // A project of the STL box with one geometry operation, or of the ramp with one bitmap
    // operation, written to a .kvj and read back from it.
    std::unique_ptr<KvProject> geometryProject(MillingMachine* onMachine = nullptr)
    {
        auto made = std::make_unique<KvProject>(false, onMachine ? onMachine : machine);
        made->setFilePath(folder + "/geometry.kvj");
        Observer_NoProgress silent;
        GeometryLoad load(folder + "/box_100x50x20.stl");
        std::unique_ptr<Geometry> geometry;
        EXPECT_EQ(load.load(silent, &geometry, nullptr), LoadResult::Loaded);
        geometry->setFilePath("box_100x50x20.stl");
        made->addGeometry(std::move(geometry));
        made->addNewPart(ball);
        made->part(0)->operation(0)->setName("G1");
        return roundTrip(std::move(made), onMachine ? onMachine : machine);
    }

    std::unique_ptr<KvProject> bitmapProject()
    {
        auto made = std::make_unique<KvProject>(false, machine);
        made->setFilePath(folder + "/bitmap.kvj");
        auto bitmap = std::make_unique<BitmapData>();
        Observer_NoProgress silent;
        EXPECT_EQ(bitmap->load(silent, folder + "/ramp_1000x500_96dpi.png"), LoadResult::Loaded);
        bitmap->setFileName("ramp_1000x500_96dpi.png");
        made->setBitmapData(std::move(bitmap));
        made->addNewPart(ball);
        Part* part = made->part(0);
        part->addBitmapOperation(ball);
        part->removeOperationAt(0, true, true);
        part->operation(0)->setName("B1");
        return roundTrip(std::move(made), machine);
    }

    // The rectangles of ProjectFileFixture in a project of their own, machined by one vector
    // operation; translation methods X and Y as given.
    std::unique_ptr<KvProject> vectorProject(int methodX, int methodY)
    {
        auto made = std::make_unique<KvProject>(false, machine);
        made->setFilePath(folder + "/vector.kvj");
        made->addVectorData(makeVectorData(), false);
        made->addNewPart(ball);
        Part* part = made->part(0);
        part->addVectorOperation(ball)->setProfilingSelection(VectorOperation::kSelectAll, {}, std::string());
        part->removeOperationAt(0, true, true);
        part->setTranslation(methodX, methodY, 1, 0.0, 0.0, 0.0, 0.0);
        made->part(0)->updateBoundings(true);
        return made;
    }

    std::unique_ptr<KvProject> roundTrip(std::unique_ptr<KvProject> made, MillingMachine* onMachine)
    {
        made->part(0)->updateBoundings(true);
        const std::string path = made->filePath();
        std::ofstream(path, std::ios::binary) << write(*made);
        auto read = std::make_unique<KvProject>(false, onMachine);
        read->setFilePath(path);
        EXPECT_EQ(this->read(*read, fileText(path)), 0);
        read->part(0)->updateBoundings(true);
        return read;
    }

    static std::string fileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The project as a saved .kvj would hold it.
    std::string saved(KvProject& project)
    {
        const std::string path = project.filePath();
        const GeometryCollection& geometries = project.geometryCollection();
        for (int i = 0; i < geometries.count(); ++i)
            geometries.get(i)->setFilePath(toUtf8String(toPath(geometries.get(i)->getFilePath()).filename()));
        if (BitmapData* bitmap = project.bitmapData())
            bitmap->setFileName(toUtf8String(toPath(bitmap->fileName()).filename()));
        return write(project);
    }

    // The texts of the message boxes asked so far.
    std::vector<QString> messageTexts() const
    {
        std::vector<QString> out;
        for (const MessageBoxRequest& request : messages.requests)
            out.push_back(request.text);
        return out;
    }

    // OK on the dialog, which stores only what was changed as a person changes it (after the
    // dialog was shown); a refusal names the messages it showed.
    ::testing::AssertionResult pressOk(DlgPart& dialog)
    {
        const std::size_t before = messages.requests.size();
        if (dialog.applyChanges(true))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "refused";
        for (std::size_t i = before; i < messages.requests.size(); ++i)
            failure << "; " << messages.requests[i].text.toStdString();
        return failure;
    }

    // As a person types: the edit's text selected, the new text key by key, then Tab to leave.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    static std::string screenshot(QWidget& widget, const std::string& name)
    {
        return saveDialogScreenshot(widget, name, AfterScreenshot::KeepShown);
    }

    ScriptedMessageRunner messages;
    std::string folder;
};

} // namespace kelvora::test
