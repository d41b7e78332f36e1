// The project dialog's data tabs over real files (tests/dialogs/project/data/make-fixtures.sh):
// Cancel puts back the very objects the project held, with their placement and identifier,
// never reading a file again (so a file deleted on disk since it was loaded is not lost); the
// vector Z values leave and come back through Apply; the bitmap tab's Browse and Remove mark
// the dialog modified.

#include "project_dialog_fixture.h"

#include "dialogs/project/dlg_project_bitmap.h"
#include "dialogs/project/dlg_project_geometry.h"
#include "dialogs/project/dlg_project_vector.h"

#include "foundation/core/observer_no_progress.h"
#include "foundation/text/path_utils_qt.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/small_widgets.h"
#include "ui/toolkit/stacked_widget.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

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
class DataFileShell : public IAppShell {
public:
    QPixmap machinePicture() const override { return {}; }

    std::unique_ptr<Geometry> loadGeometryFile(const std::string& path, const TransformSet* transform, QWidget*,
                                               std::string* chosenPath) override
    {
        const std::string file = choose(path, chosenPath);
        if (file.empty())
            return nullptr;
        ++reads;
        Observer_NoProgress silent;
        GeometryLoad load(file);
        std::unique_ptr<Geometry> geometry;
        const int result = load.load(silent, &geometry, transform);
        return result == 0 || result == 8 ? std::move(geometry) : nullptr;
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
        const int result = load.load(silent, &data, preserve, &project.vectorDataCollection(), idText);
        return result == 0 || result == 8 ? std::move(data) : nullptr;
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
        return load.load(silent, &bitmap) == 0 ? std::move(bitmap) : nullptr;
    }

    std::deque<std::string> browsed; // what the open dialog answers next
    int reads = 0;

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
            made->addGeometry(shell.loadGeometryFile(file("cube.stl"), nullptr, nullptr, nullptr));
        if (vector) {
            made->setUseVectorDataZValues(true);
            made->setIsUseVectorDataZValuesSet(true);
            made->addVectorData(shell.loadVectorFile(file("polyline3d.dxf"), *made, std::string(), false, nullptr,
                                                     nullptr),
                                false);
        }
        if (bitmap)
            made->setBitmapData(shell.loadBitmapFile(file("relief_40x30.png"), nullptr, nullptr));
        shell.reads = 0;
        return made;
    }

    // Apply, with the dialog marked changed as an edit in a tab marks it.
    static void pressApply(DlgProject& dialog)
    {
        dialog.markModifiedNow();
        ASSERT_TRUE(dialog.applyChanges(false));
    }

    DataFileShell shell;
    IAppShell* previous = nullptr;
};

double maxAbsZ(const VectorData& data)
{
    double z = 0.0;
    for (int c = 0; c < data.curveCount(); ++c)
        for (int p = 0; p < data.curve(c)->count(); ++p)
            z = std::max(z, std::abs(data.curve(c)->getPoint(p)->z));
    return z;
}

// With a file of each kind loaded: each data tab lists it (pictured), Reload is offered, the
// buttons of the dialogs that do not exist yet are disabled, and opening reads nothing.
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
        EXPECT_FALSE(tab.page->findChild<QPushButton*>("buttonFileInfo")->isEnabled());
        if (tab.hasTransform) {
            EXPECT_FALSE(tab.page->findChild<QPushButton*>("buttonChangeTransformation")->isEnabled());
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
             page.onButtonAdd();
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
    auto* useZ = dialog.vectorPage()->findChild<QCheckBox*>("checkUseZValues");
    useZ->setChecked(false);
    pressApply(dialog);
    ASSERT_EQ(project->vectorDataCollection().count(), 1);
    EXPECT_FALSE(project->useVectorDataZValues());
    EXPECT_DOUBLE_EQ(maxAbsZ(*project->vectorDataCollection().at(0)), 0.0);
    EXPECT_EQ(shell.reads, 0);

    useZ->setChecked(true);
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

} // namespace
} // namespace kelvora::test
