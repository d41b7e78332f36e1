// The project dialog's data tabs over real files (tests/dialogs/project/data/make-fixtures.sh):
// Cancel puts back the very objects the project held, with their placement and identifier,
// never reading a file again (so a file deleted on disk since it was loaded is not lost); the
// vector Z values leave and come back through Apply; the bitmap tab's Browse and Remove mark
// the dialog modified; Transform and File info open their dialogs on the current file, and a
// file added beside another is placed against it.

#include "project_dialog_fixture.h"

#include "dialogs/project/dlg_project_bitmap.h"
#include "dialogs/project/dlg_project_geometry.h"
#include "dialogs/project/dlg_project_vector.h"

#include "dialogs/data/dlg_bitmap_info.h"
#include "dialogs/data/dlg_geometry_info.h"
#include "dialogs/data/dlg_transform_geometry.h"
#include "dialogs/data/dlg_transform_vector_data.h"
#include "dialogs/data/dlg_vector_info.h"

#include "foundation/core/observer_no_progress.h"
#include "foundation/text/path_utils_qt.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/fake_app_shell.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/small_widgets.h"
#include "ui/toolkit/stacked_widget.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "support/modal_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kelvora::test {
namespace {

namespace fs = std::filesystem;

// Reads files with the readers below the dialogs, counts every read, and answers the open
// dialog with the queued paths.
class DataFileShell : public test::FakeAppShell {
public:
    QPixmap machinePicture() const override { return {}; }

    std::unique_ptr<Geometry> loadGeometryFile(const std::string& path, const KvProject& project,
                                               const TransformSet* transform, QWidget*,
                                               std::string* chosenPath) override
    {
        const std::string file = choose(path, chosenPath);
        if (file.empty())
            return nullptr;
        ++reads;
        Observer_NoProgress silent;
        GeometryLoad load(file);
        load.setOrientOutward(!project.flipNormals());
        std::unique_ptr<Geometry> geometry;
        const LoadResult result = load.load(silent, &geometry, transform);
        return keepsLoadedData(result) ? std::move(geometry) : nullptr;
    }
    std::unique_ptr<VectorData> loadVectorFile(const std::string& path, const KvProject& project,
                                               const std::string& idText, bool preserve, QWidget*,
                                               std::string* chosenPath) override
    {
        const std::string file = choose(path, chosenPath);
        if (file.empty())
            return nullptr;
        ++reads;
        Observer_NoProgress silent;
        VectorDataLoad load(file);
        std::unique_ptr<VectorData> data;
        const LoadResult result = load.load(silent, &data, preserve, &project.vectorDataCollection(), idText);
        return keepsLoadedData(result) ? std::move(data) : nullptr;
    }
    std::unique_ptr<BitmapData> loadBitmapFile(const std::string& path, QWidget*, std::string* chosenPath) override
    {
        const std::string file = choose(path, chosenPath);
        if (file.empty())
            return nullptr;
        ++reads;
        Observer_NoProgress silent;
        BitmapDataLoad load(file);
        std::unique_ptr<BitmapData> bitmap;
        return load.load(silent, &bitmap) == LoadResult::Loaded ? std::move(bitmap) : nullptr;
    }

    bool placesAddedDataFiles() const override { return placing; }

    std::deque<std::string> browsed; // what the open dialog answers next
    int reads = 0;
    bool placing = true;

private:
    std::string choose(const std::string& path, std::string* chosenPath)
    {
        std::string file = path;
        if (file.empty() && !browsed.empty()) {
            file = browsed.front();
            browsed.pop_front();
        }
        if (chosenPath)
            *chosenPath = file;
        return file;
    }
};

class ProjectDataPages : public ProjectDialogFixture {
public:
    void SetUp() override
    {
        ProjectDialogFixture::SetUp();
        for (const char* name : {"cube.stl", "polyline3d.dxf", "relief_40x30.png"})
            fs::copy_file(toPath(dataPath(std::string("dialogs/project/data/") + name)), toPath(folder + "/" + name),
                          fs::copy_options::overwrite_existing);
        previous = setAppShell(&shell);
    }
    void TearDown() override
    {
        setAppShell(previous);
        ProjectDialogFixture::TearDown();
    }

    std::string file(const char* name) const { return folder + "/" + name; }

    // One part, and the files read as the load command reads them.
    std::unique_ptr<KvProject> projectWith(bool geometry, bool vector, bool bitmap)
    {
        auto made = std::make_unique<KvProject>(false, machine);
        made->setFilePath(folder + "/project.kvj");
        made->addNewPart(ball);
        if (geometry)
            made->addGeometry(shell.loadGeometryFile(file("cube.stl"), *made, nullptr, nullptr, nullptr));
        if (vector) {
            made->setUseVectorDataZValues(true);
            made->setIsUseVectorDataZValuesSet(true);
            made->addVectorData(
                shell.loadVectorFile(file("polyline3d.dxf"), *made, std::string(), false, nullptr, nullptr), false);
        }
        if (bitmap)
            made->setBitmapData(shell.loadBitmapFile(file("relief_40x30.png"), nullptr, nullptr));
        shell.reads = 0;
        return made;
    }

    // Apply, as its button does once an edit in a tab enabled it.
    static void pressApply(DlgProject& dialog) { ASSERT_TRUE(dialog.applyChanges(false)); }

    DataFileShell shell;
    IAppShell* previous = nullptr;
};

// Runs action; the modal dialog of type D that it opens gets edit, then OK or Cancel. False when
// no such dialog opened.
template <typename D>
bool answerModal(const std::function<void()>& action, const std::function<void(D&)>& edit, bool ok)
{
    bool seen = false;
    ModalWait<D> wait(
        [&](D& dialog) {
            seen = true;
            edit(dialog);
            if (ok)
                dialog.accept();
            else
                dialog.reject();
        },
        ModalExpected::MayOpen);
    action();
    QApplication::processEvents(); // the answer never outlives this call
    return seen;
}

double maxAbsZ(const VectorData& data)
{
    double z = 0.0;
    for (int c = 0; c < data.curveCount(); ++c)
        for (int p = 0; p < data.curve(c)->count(); ++p)
            z = std::max(z, std::abs(data.curve(c)->getPoint(p)->z));
    return z;
}

// With a file of each kind loaded: each data tab lists it (pictured), every file button is
// offered, and opening reads nothing.
TEST_F(ProjectDataPages, DataTabsListTheLoadedFilesWithoutReadingThem)
{
    auto project = projectWith(true, true, true);
    DlgProject dialog(project.get(), false, nullptr);
    const struct {
        QWidget* page;
        const char* name;
        bool hasTransform;
    } tabs[] = {{dialog.vectorPage(), "vector", true},
                {dialog.geometryPage(), "geometry", true},
                {dialog.bitmapPage(), "bitmap", false}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.name);
        dialog.tabs()->setCurrentWidget(tab.page);
        EXPECT_FALSE(screenshot(dialog, std::string("project_data_") + tab.name).empty());
        EXPECT_TRUE(tab.page->findChild<QPushButton*>("buttonReload")->isEnabled());
        EXPECT_TRUE(tab.page->findChild<QPushButton*>("buttonRemove")->isEnabled());
        EXPECT_TRUE(tab.page->findChild<QPushButton*>("buttonFileInfo")->isEnabled());
        if (tab.hasTransform) {
            EXPECT_TRUE(tab.page->findChild<QPushButton*>("buttonChangeTransformation")->isEnabled());
        }
    }
    EXPECT_EQ(dialog.geometryPage()->fileList()->currentFile(), toNativeAbsolutePath(file("cube.stl")));
    EXPECT_EQ(dialog.bitmapPage()->pathEdit()->value(), file("relief_40x30.png"));
    dialog.reject();
    EXPECT_EQ(shell.reads, 0);
    EXPECT_EQ(project->geometryCollection().count(), 1);
    EXPECT_TRUE(project->isBitmapDataPresent());
}

// Whatever the edit on the Geometry tab, Cancel leaves exactly the geometry object loaded before
// the dialog, with its placement, and reads no file: not even when the file is gone from disk.
TEST_F(ProjectDataPages, GeometryCancelPutsTheLoadedObjectBackUnread)
{
    struct Case {
        const char* name;
        bool deleteFile;
        std::function<void(ProjectDataPages&, DlgProjectGeometry&)> edit;
        int geometriesAfterEdit;
    };
    const Case cases[] = {
        {"add a second STL", false,
         [](ProjectDataPages& t, DlgProjectGeometry& page) {
             t.shell.browsed.push_back(t.file("cube.stl"));
             EXPECT_TRUE(
                 answerModal<DlgTransformGeometry>([&] { page.onButtonAdd(); }, [](DlgTransformGeometry&) {}, false));
         },
         2},
        {"remove, file deleted", true,
         [](ProjectDataPages& t, DlgProjectGeometry& page) {
             t.messages.answer(QMessageBox::Yes);
             page.onButtonRemove();
         },
         0},
        {"reload, then cancel", false, [](ProjectDataPages&, DlgProjectGeometry& page) { page.onButtonReload(); }, 1},
        {"reload of a deleted file fails", true,
         [](ProjectDataPages&, DlgProjectGeometry& page) { page.onButtonReload(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = projectWith(true, false, false);
        Geometry* loaded = project->geometryCollection().get(0);
        TransformSet placement;
        placement.translation = {5.0, -3.0, 1.5};
        loaded->applyTransformSet(placement);
        const Box3D box = loaded->getBoundingBox();
        if (c.deleteFile)
            fs::remove(toPath(file("cube.stl")));
        {
            DlgProject dialog(project.get(), false, nullptr);
            c.edit(*this, *dialog.geometryPage());
            EXPECT_EQ(project->geometryCollection().count(), c.geometriesAfterEdit);
            dialog.reject();
        }
        ASSERT_EQ(project->geometryCollection().count(), 1);
        EXPECT_EQ(project->geometryCollection().get(0), loaded);
        EXPECT_TRUE(loaded->getTransformSet().equals(placement));
        EXPECT_DOUBLE_EQ(loaded->getBoundingBox().minX, box.minX);
        EXPECT_DOUBLE_EQ(loaded->getBoundingBox().maxZ, box.maxZ);
        EXPECT_EQ(project->geometryCollection().getFacetTotal(), 12u);
        if (c.deleteFile)
            fs::copy_file(toPath(dataPath("dialogs/project/data/cube.stl")), toPath(file("cube.stl")));
        shell.reads = 0;
        messages.requests.clear();
    }
}

// Use Z-values off and Apply flattens the 3D polyline; on and Apply reads the file again and
// brings Z back under the same identifier. Cancel afterwards changes nothing more.
TEST_F(ProjectDataPages, VectorZValuesLeaveAndComeBackThroughApply)
{
    auto project = projectWith(false, true, false);
    const VectorData* original = project->vectorDataCollection().at(0);
    const std::uint64_t id = original->getId();
    ASSERT_DOUBLE_EQ(maxAbsZ(*original), 5.0);

    DlgProject dialog(project.get(), false, nullptr);
    dialog.show();
    dialog.tabs()->setCurrentWidget(dialog.vectorPage());
    auto* useZ = dialog.vectorPage()->findChild<QCheckBox*>("checkUseZValues");
    ASSERT_TRUE(useZ->isChecked());
    useZ->click();
    pressApply(dialog);
    ASSERT_EQ(project->vectorDataCollection().count(), 1);
    EXPECT_FALSE(project->useVectorDataZValues());
    EXPECT_DOUBLE_EQ(maxAbsZ(*project->vectorDataCollection().at(0)), 0.0);
    EXPECT_EQ(shell.reads, 0);

    useZ->click();
    pressApply(dialog);
    ASSERT_EQ(project->vectorDataCollection().count(), 1);
    const VectorData* reloaded = project->vectorDataCollection().at(0);
    EXPECT_TRUE(project->useVectorDataZValues());
    EXPECT_EQ(shell.reads, 1);
    EXPECT_EQ(reloaded->getId(), id);
    EXPECT_DOUBLE_EQ(maxAbsZ(*reloaded), 5.0);
    EXPECT_DOUBLE_EQ(project->vectorDataCollection().getBoundingBox().maxZ, 5.0);

    dialog.reject();
    EXPECT_EQ(project->vectorDataCollection().at(0), reloaded);
    EXPECT_TRUE(project->useVectorDataZValues());
    EXPECT_TRUE(messages.requests.empty());
}

// Removing or replacing the vector file and cancelling puts the same data object back with its
// identifier and placement, and the Z-value flags as they were.
TEST_F(ProjectDataPages, VectorCancelKeepsIdentifierPlacementAndFlags)
{
    auto project = projectWith(false, true, false);
    VectorData* loaded = project->vectorDataCollection().at(0);
    const std::uint64_t id = loaded->getId();
    TransformSet placement;
    placement.translation = {2.0, 4.0, 0.0};
    loaded->applyTransformSet(placement);
    fs::remove(toPath(file("polyline3d.dxf")));
    {
        DlgProject dialog(project.get(), false, nullptr);
        messages.answer(QMessageBox::Yes);
        dialog.vectorPage()->onButtonRemove();
        ASSERT_EQ(project->vectorDataCollection().count(), 0);
        shell.browsed.push_back(dataPath("dialogs/project/data/polyline3d.dxf"));
        dialog.vectorPage()->onButtonAdd();
        ASSERT_EQ(project->vectorDataCollection().count(), 1);
        dialog.vectorPage()->findChild<QCheckBox*>("checkUseZValues")->setChecked(false);
        dialog.reject();
    }
    ASSERT_EQ(project->vectorDataCollection().count(), 1);
    EXPECT_EQ(project->vectorDataCollection().at(0), loaded);
    EXPECT_EQ(loaded->getId(), id);
    EXPECT_TRUE(loaded->getTransformSet().equals(placement));
    EXPECT_DOUBLE_EQ(maxAbsZ(*loaded), 5.0);
    EXPECT_TRUE(project->useVectorDataZValues());
    EXPECT_TRUE(project->isUseVectorDataZValuesSet());
}

// Browse and Remove on the Bitmap tab mark the dialog modified, so OK stores the page; Cancel
// after either puts the loaded bitmap object back unread, while Apply makes a removal stay.
TEST_F(ProjectDataPages, BitmapBrowseAndRemoveMarkModifiedAndCancelPutsBack)
{
    struct Case {
        const char* name;
        bool browse;
    };
    for (const Case c : {Case{"browse", true}, Case{"remove", false}}) {
        SCOPED_TRACE(c.name);
        auto project = projectWith(false, false, true);
        BitmapData* loaded = project->bitmapData();
        fs::remove(toPath(file("relief_40x30.png")));
        {
            DlgProject dialog(project.get(), false, nullptr);
            EXPECT_FALSE(dialog.isModified());
            if (c.browse) {
                shell.browsed.push_back(dataPath("dialogs/project/data/relief_40x30.png"));
                dialog.bitmapPage()->onButtonBrowse();
                ASSERT_NE(project->bitmapData(), nullptr);
                EXPECT_NE(project->bitmapData(), loaded);
            } else {
                messages.answer(QMessageBox::Yes);
                dialog.bitmapPage()->onButtonRemove();
                EXPECT_EQ(project->bitmapData(), nullptr);
            }
            EXPECT_TRUE(dialog.isModified());
            dialog.reject();
        }
        EXPECT_EQ(project->bitmapData(), loaded);
        fs::copy_file(toPath(dataPath("dialogs/project/data/relief_40x30.png")), toPath(file("relief_40x30.png")));
    }

    auto project = projectWith(false, false, true);
    DlgProject dialog(project.get(), false, nullptr);
    messages.answer(QMessageBox::Yes);
    dialog.bitmapPage()->onButtonRemove();
    ASSERT_TRUE(dialog.applyChanges(false));
    dialog.reject();
    EXPECT_EQ(project->bitmapData(), nullptr);
}

// Transform on a tab opens the placement dialog over its current file: OK moves that file and
// marks the tab changed, Cancel leaves both alone. File info opens the tab's information dialog
// on the file.
TEST_F(ProjectDataPages, TransformAndFileInfoActOnTheCurrentFile)
{
    auto project = projectWith(true, true, true);
    Geometry* geometry = project->geometryCollection().get(0);
    VectorData* vector = project->vectorDataCollection().at(0);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        DlgProject dialog(project.get(), false, nullptr);
        const double geometryMinX = geometry->getBoundingBox().minX;
        const double vectorMinX = vector->getBoundingBox().minX;
        EXPECT_TRUE(answerModal<DlgTransformGeometry>(
            [&] { dialog.geometryPage()->onChangeTransformation(); },
            [](DlgTransformGeometry& d) { d.translationEdit(0)->setValue(7.0); }, ok));
        EXPECT_TRUE(answerModal<DlgTransformVectorData>(
            [&] { dialog.vectorPage()->onChangeTransformation(); },
            [](DlgTransformVectorData& d) { d.translationEdit(0)->setValue(3.0); }, ok));
        EXPECT_NEAR(geometry->getBoundingBox().minX, geometryMinX + (ok ? 7.0 : 0.0), 1e-4);
        EXPECT_NEAR(vector->getBoundingBox().minX, vectorMinX + (ok ? 3.0 : 0.0), 1e-9);
        EXPECT_EQ(dialog.geometryPage()->isModified(), ok);
        EXPECT_EQ(dialog.vectorPage()->isModified(), ok);
        dialog.reject();
    }

    DlgProject dialog(project.get(), false, nullptr);
    QString shown;
    EXPECT_TRUE(answerModal<DlgGeometryInfo>(
        [&] { dialog.geometryPage()->onButtonFileInfo(); },
        [&](DlgGeometryInfo& d) { shown = d.valueLabel(1)->text() + " " + d.valueLabel(3)->text(); }, true));
    EXPECT_EQ(shown, "STL 12");
    EXPECT_TRUE(answerModal<DlgVectorInfo>(
        [&] { dialog.vectorPage()->onButtonFileInfo(); },
        [&](DlgVectorInfo& d) { shown = d.valueLabel(1)->text() + " " + d.valueLabel(4)->text(); }, true));
    EXPECT_EQ(shown, "DXF 4");
    EXPECT_TRUE(answerModal<DlgBitmapInfo>(
        [&] { dialog.bitmapPage()->onButtonFileInfo(); },
        [&](DlgBitmapInfo& d) { shown = d.valueLabel(1)->text() + " " + d.valueLabel(3)->text(); }, true));
    EXPECT_EQ(shown, "PNG 40 x 30");
    dialog.reject();
    EXPECT_EQ(shell.reads, 0);
}

// A second file added on the Geometry or Vector tab is placed against the first in the placement
// dialog, unless the application switched those dialogs off.
TEST_F(ProjectDataPages, ASecondFileIsPlacedAgainstTheFirst)
{
    for (const bool placing : {true, false}) {
        SCOPED_TRACE(placing ? "placing" : "switched off");
        shell.placing = placing;
        auto project = projectWith(true, true, false);
        DlgProject dialog(project.get(), false, nullptr);
        shell.browsed.push_back(file("cube.stl"));
        EXPECT_EQ(answerModal<DlgTransformGeometry>(
                      [&] { dialog.geometryPage()->onButtonAdd(); },
                      [](DlgTransformGeometry& d) { d.translationEdit(0)->setValue(20.0); }, true),
                  placing);
        shell.browsed.push_back(file("polyline3d.dxf"));
        EXPECT_EQ(answerModal<DlgTransformVectorData>(
                      [&] { dialog.vectorPage()->onButtonAdd(); },
                      [](DlgTransformVectorData& d) { d.translationEdit(1)->setValue(-4.0); }, true),
                  placing);
        ASSERT_EQ(project->geometryCollection().count(), 2);
        ASSERT_EQ(project->vectorDataCollection().count(), 2);
        // The cube spans x 0..10, the polyline y 0..10.
        EXPECT_NEAR(project->geometryCollection().get(0)->getBoundingBox().minX, 0.0, 1e-4);
        EXPECT_NEAR(project->geometryCollection().get(1)->getBoundingBox().minX, placing ? 20.0 : 0.0, 1e-4);
        EXPECT_NEAR(project->vectorDataCollection().at(0)->getBoundingBox().minY, 0.0, 1e-9);
        EXPECT_NEAR(project->vectorDataCollection().at(1)->getBoundingBox().minY, placing ? -4.0 : 0.0, 1e-9);
        ASSERT_TRUE(dialog.applyChanges(true));
    }
    shell.placing = true;
}

} // namespace
} // namespace kelvora::test
