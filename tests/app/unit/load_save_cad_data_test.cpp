// Saving design data: what the export control writes is read back by independent readers
// (admesh for STL, ezdxf for DXF) with the chosen transformations built in; failures end with
// their message.

#include "app/load/save_cad_data_control.h"

#include "load_test_support.h"

#include "geometry/bitmap_data.h"
#include "geometry/geometry_collection.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"

#include <QImage>
#include <QProcess>

#include <cstdio>
#include <optional>

namespace kelvora::test {
namespace {

// What a command prints, or nothing when it cannot run (tool not installed).
std::optional<std::string> output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started, so a missing tool and
    // one that runs longer than 60 seconds both give nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    // A failing exit code counts as nothing too. The ezdxf check below relies on this, since
    // python itself starts well but ends with an error when the import fails.
    if (process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

// The save dialog proposes the data's own file; choosing another one replaces that choice.
void choose(QFileDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    // QFileDialog declares accept as protected, while in QDialog it is public. The cast makes the
    // call possible, and as the function is virtual, the file dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
}

class SaveCadDataTest : public LoadControlFixture {
protected:
    void SetUp() override
    {
        // The base has to come first, because the machine and the cutter used below are the
        // fixture's.
        LoadControlFixture::SetUp();
        project = std::make_unique<KvProject>(false, machine);
        addBox(*project);
        project->setActivePartIndex(project->addNewPart(ball));
        folder = QString::fromStdString(makeTempDir("save_cad"));
    }
    // The project observes the fixture's machine, which the base's tear-down deletes.
    void TearDown() override
    {
        project.reset();
        LoadControlFixture::TearDown();
    }

    // A pointer lets the project be built after the base's set-up and be destroyed at a chosen
    // moment in the tear-down.
    std::unique_ptr<KvProject> project;
    QString folder;
    FileDialogDriver driver;
};

TEST_F(SaveCadDataTest, GeometryIsWrittenWithTheChosenTransformationsAsAdmeshReadsIt)
{
    if (!QFile::exists("/usr/bin/admesh"))
        GTEST_SKIP() << "admesh is not installed";
    // Only X is scaled, so a factor applied to the wrong axis would show up in the Y or Z range.
    project->activePart()->geometrySettings().setScale(2.0, 1.0, 1.0);
    // Without an extension the format's own goes on.
    driver.then([&](QFileDialog& dialog) { choose(dialog, folder + "/centred"); });
    SaveCadDataControl control(project.get());
    SaveGeometryChoices choices;
    choices.checkCenter = true;
    choices.checkScale = true;
    control.saveGeometryWith(project->geometryCollection(), choices);
    EXPECT_TRUE(messages.requests.empty());

    QProcess admesh;
    admesh.start("admesh", {folder + "/centred.stl"});
    ASSERT_TRUE(admesh.waitForFinished(60000));
    const std::string report = admesh.readAllStandardOutput().toStdString();
    EXPECT_NE(report.find("File type          : Binary STL file"), std::string::npos) << report;
    // The 50 x 40 x 12 box, centred on the origin, then twice as long in X.
    EXPECT_NE(report.find("Min X = -50.000000, Max X =  50.000000"), std::string::npos) << report;
    // The unscaled sides are simply halved by the centring: 40 gives -20 to 20, and 12 gives -6 to
    // 6. In X, 50 gives -25 to 25, which the factor 2 turns into -50 to 50.
    EXPECT_NE(report.find("Min Y = -20.000000, Max Y =  20.000000"), std::string::npos) << report;
    EXPECT_NE(report.find("Min Z = -6.000000, Max Z =  6.000000"), std::string::npos) << report;
    // A box has six sides of two triangles each, hence 12 facets.
    EXPECT_NE(report.find("Number of facets                 :    12"), std::string::npos) << report;
}

TEST_F(SaveCadDataTest, VectorDataAreWrittenAsEzdxfReadsThem)
{
    if (!output("/usr/bin/python3", {"-c", "import ezdxf"}).has_value())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    VectorDataLoad load(dataPath("vector/data/svg/shapes.svg"));
    Observer_NoProgress silent;
    std::unique_ptr<VectorData> data;
    ASSERT_EQ(load.load(silent, &data, false, nullptr, std::string()), LoadResult::Loaded);
    // The count and the plain pointer are taken before the data move into the project. Afterwards
    // data is empty, and item refers to the object the project keeps.
    const int curves = data->curveCount();
    VectorData* item = data.get();
    project->addVectorData(std::move(data), false);

    driver.then([&](QFileDialog& dialog) { choose(dialog, folder + "/shapes.dxf"); });
    SaveCadDataControl(project.get()).saveVectorDataWith(project->vectorDataCollection(), SaveVectorChoices());
    EXPECT_TRUE(messages.requests.empty());
    const std::optional<std::string> facts =
        output("/usr/bin/python3",
               {QString::fromStdString(dataPath("app/unit/data/ezdxf_polyline_facts.py")), folder + "/shapes.dxf"});
    ASSERT_TRUE(facts.has_value());
    // The line break belongs to the search text: without it, a count of 1 would also be found in
    // "polylines 12".
    EXPECT_NE(facts->find("polylines " + std::to_string(curves) + "\n"), std::string::npos) << *facts;

    // The same data read back by our reader have the same extent.
    VectorDataLoad back((folder + "/shapes.dxf").toStdString());
    std::unique_ptr<VectorData> reread;
    ASSERT_EQ(back.load(silent, &reread, false, nullptr, std::string()), LoadResult::Loaded);
    EXPECT_EQ(reread->curveCount(), curves);
    const Box3D a = item->getBoundingBox();
    const Box3D b = reread->getBoundingBox();
    // One side in each direction is compared, so a shift along either axis is noticed.
    EXPECT_NEAR(a.minX, b.minX, 1e-3);
    EXPECT_NEAR(a.maxY, b.maxY, 1e-3);

    // SVG cannot keep Z values: the user is warned and may cancel, and nothing is written.
    project->setUseVectorDataZValues(true);
    messages.answer(QMessageBox::Cancel);
    // The filter picks the format, so it is chosen before the dialog is accepted. Its text must
    // match the one that vectorFormatOfFilter knows, checked in the last test.
    driver.then([&](QFileDialog& dialog) {
        dialog.selectNameFilter("SVG-file, 2D Polylines (*.svg)");
        choose(dialog, folder + "/flat.svg");
    });
    SaveCadDataControl(project.get()).saveVectorDataWith(project->vectorDataCollection(), SaveVectorChoices());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].caption, "Kelvora - VectorData Warning");
    EXPECT_FALSE(QFile::exists(folder + "/flat.svg"));
}

TEST_F(SaveCadDataTest, BitmapIsConvertedFromItsSourceOrTheFailureIsShown)
{
    const std::string source = folder.toStdString() + "/relief copy.png";
    // A copy is used because the source is deleted further down, and the shared test data must
    // survive that.
    std::filesystem::copy_file(toPath(dataPath("model/data/bitmaps/relief_4x1.png")), toPath(source));
    BitmapData bitmap;
    bitmap.setFileName(source);

    driver.then([&](QFileDialog& dialog) { choose(dialog, folder + "/converted.png"); });
    SaveCadDataControl control(project.get());
    // The bitmap was only given a file name, so the picture has to be read from that file during
    // the save.
    control.saveBitmapData(&bitmap);
    EXPECT_TRUE(messages.requests.empty());
    // Had nothing been written, the first image would be null with a size of 0 x 0 and would not
    // match the source.
    EXPECT_EQ(QImage(folder + "/converted.png").size(), QImage(QString::fromStdString(source)).size());

    // The same BitmapData is saved again after its source is gone. The failure expected now shows
    // that the first save left no picture behind to fall back on.
    std::filesystem::remove(toPath(source));
    driver.then([&](QFileDialog& dialog) { choose(dialog, folder + "/again.png"); });
    messages.answer(QMessageBox::Ok);
    control.saveBitmapData(&bitmap);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "Could not save bitmap data!\nload");
}

TEST(SaveCadDataFilters, MapToTheirFormats)
{
    EXPECT_EQ(geometryFormatOfFilter("STL-file, Binary (*.stl)"), 2);
    EXPECT_EQ(geometryFormatOfFilter("3MF-file, 3D manufacturing format (*.3mf)"), 8);
    // An unknown filter gives a format number as well, here 9, so a caller cannot expect a failure
    // from it.
    EXPECT_EQ(geometryFormatOfFilter("Anything else"), 9);
    EXPECT_EQ(vectorFormatOfFilter("SVG-file, 2D Polylines (*.svg)"), 2);
    EXPECT_EQ(vectorFormatOfFilter(""), 3);
    // The filter lists two extensions, but both lead to the single format name JPG.
    EXPECT_EQ(bitmapFormatOfFilter("JPEG-file (*.jpg *.jpeg)"), "JPG");
    EXPECT_EQ(bitmapFormatOfFilter("GIF-file (*.gif)"), "");
}

} // namespace
} // namespace kelvora::test
